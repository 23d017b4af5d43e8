/*
 * Shows one list from Results as a table. The source variant picks an aggregate or a discipline,
 * and that choice decides both the column set and the line vector that is read. Cells are built as
 * text a whole row at a time and kept in a one-row cache. The cache is keyed by row number only,
 * so refresh() must clear it whenever the lines are rebuilt, or old text would show for the same
 * row.
 */
#include "ui/main/resultlistmodel.h"

#include "ranking/listcells.h"
#include "ranking/results.h"

#include <QCoreApplication>

namespace karvio {

ResultListModel::ResultListModel(const Results &results, Source source, QObject *parent)
    : QAbstractTableModel(parent), m_results(results), m_source(source)
{
}

std::span<const ListColumn> ResultListModel::columns() const
{
    // columns() and lines() branch on the variant the same way; the source is set only in the
    // constructor.
    if (const auto *a = std::get_if<Aggregate>(&m_source))
        return aggregateColumns(*a);
    return disciplineColumns();
}

const std::vector<ListLine> &ResultListModel::lines() const
{
    if (const auto *a = std::get_if<Aggregate>(&m_source))
        return m_results.lines(*a);
    return m_results.lines(std::get<DisciplineIndex>(m_source));
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines().size());
}

int ResultListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns().size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ListLine &line = lines()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // Cells are formatted on demand, a line at a time: only the rows on
        // screen cost anything, and a view asks for a line's cells in a row.
        if (m_cachedRow != index.row()) {
            // Asking for row 3's cells one after another formats row 3 once; moving on to row 4
            // formats that row in turn.
            m_cachedCells =
                std::holds_alternative<Aggregate>(m_source)
                    ? aggregateCells(m_results, std::get<Aggregate>(m_source), line)
                    : disciplineCells(m_results, std::get<DisciplineIndex>(m_source), line);
            m_cachedRow = index.row();
        }
        // QStringList::value gives an empty string for a column beyond the formatted cells.
        return m_cachedCells.value(index.column());
    case Qt::TextAlignmentRole:
        // A heading is left-aligned whatever its column's alignment, since its text stands alone
        // on the line.
        if (line.isHeading())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(columns()[static_cast<std::size_t>(index.column())].alignment);
    default:
        return {};
    }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is checked against columnCount() before columns() is indexed.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("karvio::ListColumn",
                                           columns()[static_cast<std::size_t>(section)].caption);
    return {};
}

bool ResultListModel::isHeading(int row) const
{
    return row >= 0 && row < rowCount() && lines()[static_cast<std::size_t>(row)].isHeading();
}

void ResultListModel::refresh()
{
    beginResetModel();
    // Cleared between begin and end so that no call to data() during the reset reuses cells of the
    // old lines.
    m_cachedRow = -1;
    m_cachedCells.clear();
    endResetModel();
}

} // namespace karvio
