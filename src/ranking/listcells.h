// The columns of the discipline and aggregate lists and the cell texts of a
// line, shared by the list models of the main window and by tests.
#pragma once

#include "ranking/listline.h"
#include "ranking/tables.h"

#include <Qt>
#include <QStringList>

#include <span>

namespace karvio {

class Results;

struct ListColumn {
    const char *caption; // "" for the untitled first column
    int width;           // pixels; 0: the widget's default
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// 17 columns: blank, Position, Name, Club, Chicken, Pig, Turkey, Ram, Total,
// f1..f5, Gun, Model, Caliber.
std::span<const ListColumn> disciplineColumns();
// blank, Position, Name, Club, the member columns, Total, Chicken, Pig, Turkey, Ram.
std::span<const ListColumn> aggregateColumns(Aggregate a);

// The cells of a line: a heading line gives its text in the first cell and
// empty cells after it; a competitor line gives every column's text.
QStringList disciplineCells(const Results &results, DisciplineIndex d, const ListLine &line);
QStringList aggregateCells(const Results &results, Aggregate a, const ListLine &line);

} // namespace karvio
