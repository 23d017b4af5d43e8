// Overloaded: one visitor of a std::variant built from a lambda per alternative.
#pragma once

namespace karvio {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without the C++20 deduction for aggregates.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace karvio
