// ResultListModel: one discipline or aggregate list of the main window, a
// read-only table over the list lines of the last recomputation.
#pragma once

#include "model/disciplines.h"

#include <QAbstractTableModel>

#include <span>
#include <variant>

namespace karvio {

class Results;
struct ListColumn;
struct ListLine;

class ResultListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Source = std::variant<DisciplineIndex, Aggregate>;

    ResultListModel(const Results &results, Source source, QObject *parent = nullptr);

    Source source() const { return m_source; }
    std::span<const ListColumn> columns() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    bool isHeading(int row) const;

    // The lines were rebuilt: show them.
    void refresh();

private:
    const std::vector<ListLine> &lines() const;

    const Results &m_results;
    Source m_source;
    mutable int m_cachedRow = -1;
    mutable QStringList m_cachedCells;
};

} // namespace karvio
