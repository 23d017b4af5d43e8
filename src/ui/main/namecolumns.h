// NameColumns: the name and club columns of the lists and of the competitor
// overview sized to the longest name and club of the match, as far as the
// view has room for them beside its other columns.
#pragma once

#include <QFont>
#include <QHash>

#include <span>

class QTableView;

namespace karvio {

class Results;

class NameColumns
{
public:
    explicit NameColumns(const Results &results) : m_results(results) {}

    // The match changed: its longest texts are measured again when next asked.
    void forget() { m_widths.clear(); }

    // Sets every column of `view` to its laid-out width (`laidOut`), then
    // widens the name and club columns to hold the longest name and club of
    // the match with the cell margins. Where the view is too narrow for all
    // of that, both share what room is left over the laid-out widths, in
    // proportion to what each would need.
    void fit(QTableView *view, std::span<const int> laidOut, int nameColumn, int clubColumn);

    // The pixels a text needs in a list cell of `view` beside its width.
    static int cellMargins(const QTableView *view);

private:
    struct Longest {
        int name = 0;
        int club = 0;
    };
    Longest longest(const QFont &font);

    const Results &m_results;
    QHash<QString, Longest> m_widths; // by the font's description
};

} // namespace karvio
