/*
 * Serves the competitor overview as a five-column table read straight from the overview rows of
 * the shared results. It keeps no copy of them, so refresh() only resets the model and views ask
 * again for every row. It gives display text for each column and a tooltip for the disciplines
 * column.
 */
#include "ui/main/overviewmodel.h"

#include "ranking/results.h"

namespace karvio {

OverviewModel::OverviewModel(const Results &results, QObject *parent)
    : QAbstractTableModel(parent), m_results(results)
{
}

int OverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_results.overview.size());
}

int OverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant OverviewModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // checkIndex has already kept the row within 0..rowCount()-1, so the overview vector is
    // indexed directly.
    const OverviewRow &row = m_results.overview[static_cast<std::size_t>(index.row())];
    // The disciplines, one a line, also where the row shows them whole.
    if (role == Qt::ToolTipRole && index.column() == DisciplinesColumn)
        return row.disciplines.trimmed().replace(QLatin1Char(' '), QLatin1Char('\n'));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return row.name;
    case 1:
        return QString::number(row.number);
    case 2:
        return row.club;
    case 3:
        return row.nationality;
    case 4:
        return row.disciplines;
    }
    return {};
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const captions[] = {QT_TR_NOOP("Competitor Name"), QT_TR_NOOP("Nro"),
                                           QT_TR_NOOP("Club"), QT_TR_NOOP("Nat."),
                                           QT_TR_NOOP("Disciplines")};
    // A section outside the five captions gets no text instead of reading past the table.
    if (section < 0 || section >= 5)
        return {};
    return tr(captions[section]);
}

void OverviewModel::refresh()
{
    // The reset pair is empty because the data lives in Results; signalling it makes views drop
    // what they hold and read rowCount and data again.
    beginResetModel();
    endResetModel();
}

} // namespace karvio
