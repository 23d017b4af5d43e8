// NameColumns: the text columns of the lists and of the competitor overview
// (name, club, and the gun, model and caliber of the discipline lists) sized
// to the longest such text of the match, as far as the view has room for
// them beside its other columns.
#pragma once

#include <QFont>
#include <QHash>

#include <array>
#include <span>

class QTableView;

namespace karvio {

class Results;

class NameColumns
{
public:
    enum Text { Name, Club, Gun, Model, Caliber };
    static constexpr int TextCount = 5;
    // The column of a view that shows each text; -1 where it shows none.
    using Columns = std::array<int, TextCount>;

    explicit NameColumns(const Results &results) : m_results(results) {}

    // The match changed: its longest texts are measured again when next asked.
    void forget() { m_widths.clear(); }

    // Sets every column of `view` to its laid-out width (`laidOut`), then
    // widens the text columns to hold the longest such text of the match
    // with the cell margins. Where the view is too narrow for all of that,
    // they share what room is left over the laid-out widths, in proportion
    // to what each would need. A last column that stretches is left to the
    // view.
    void fit(QTableView *view, std::span<const int> laidOut, const Columns &columns);

    // The pixels a text needs in a list cell of `view` beside its width.
    static int cellMargins(const QTableView *view);

private:
    using Longest = std::array<int, TextCount>;
    Longest longest(const QFont &font);

    const Results &m_results;
    QHash<QString, Longest> m_widths; // by the font's description
};

} // namespace karvio
