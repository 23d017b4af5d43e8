// OverviewModel: the competitor overview of the Competitors tab.
#pragma once

#include <QAbstractTableModel>

namespace karvio {

class Results;

class OverviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit OverviewModel(const Results &results, QObject *parent = nullptr);

    // Starting pixel widths of the columns in display order; the last one is the disciplines
    // column given by DisciplinesColumn.
    static constexpr int ColumnWidths[] = {130, 50, 50, 50, 520};
    static constexpr int DisciplinesColumn = 4;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void refresh();

private:
    // Held by reference, so the Results must outlive the model.
    const Results &m_results;
};

} // namespace karvio
