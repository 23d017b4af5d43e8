// OneBased: a fixed array indexed from 1, as slots, disciplines and members are
// numbered everywhere in the match data. Keeps every index the way officials count.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace karvio {

template <typename T, int N> class OneBased
{
public:
    static constexpr int size() { return N; }

    T &operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return m_items[static_cast<std::size_t>(i - 1)];
    }
    const T &operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return m_items[static_cast<std::size_t>(i - 1)];
    }

    void fill(const T &value) { m_items.fill(value); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const OneBased &) const = default;

private:
    std::array<T, N> m_items{};
};

} // namespace karvio
