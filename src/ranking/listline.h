// ListLine: one line of a discipline or aggregate list, as data. A heading
// line carries only its text; a competitor line points at its table row and
// carries the position shown. Widgets, prints and tests read the same lines.
#pragma once

#include <QStringList>

#include <string_view>
#include <vector>

namespace karvio {

struct ListLine {
    enum class Kind { Heading, Competitor };
    Kind kind = Kind::Heading;
    std::string_view heading; // static text: a code, an aggregate code or a class
    int row = 0;              // table row (1-based) of a competitor line
    int position = 0;         // position shown on a competitor line

    static ListLine headingLine(std::string_view text) { return {Kind::Heading, text, 0, 0}; }
    static ListLine competitorLine(int row, int position)
    {
        return {Kind::Competitor, {}, row, position};
    }
    bool isHeading() const { return kind == Kind::Heading; }
    bool operator==(const ListLine &) const = default;
};

using ListLines = std::vector<ListLine>;

} // namespace karvio
