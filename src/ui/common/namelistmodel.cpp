// The sorted name list behind the pick lists (see namelistmodel.h).
#include "ui/common/namelistmodel.h"

#include <algorithm>

namespace karvio {

namespace {

// Case is ignored, so "anna" and "Anna" compare equal; stable_sort keeps them in the order given.
bool byName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

NameListModel::NameListModel(QObject *parent) : QAbstractListModel(parent) {}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end, from an index made before the last change, gives no data.
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.at(index.row());
    return {};
}

void NameListModel::setNames(const QStringList &names)
{
    // A plain string list: refilling 500 names is one reset, not 500
    // insertions.
    beginResetModel();
    m_names = names;
    // Sorting is skipped when the names already come in order.
    if (!std::is_sorted(m_names.cbegin(), m_names.cend(), byName))
        std::stable_sort(m_names.begin(), m_names.end(), byName);
    endResetModel();
}

void NameListModel::addName(const QString &name)
{
    // upper_bound puts the name after every equal one: adding "anna" to {"Anna", "Bert"} gives row
    // 1, between them.
    const int at = static_cast<int>(
        std::upper_bound(m_names.cbegin(), m_names.cend(), name, byName) - m_names.cbegin());
    beginInsertRows(QModelIndex(), at, at);
    m_names.insert(at, name);
    endInsertRows();
}

void NameListModel::removeName(const QString &name)
{
    // indexOf matches exactly, letter case included, so removing "anna" leaves "Anna"; of
    // duplicates only the first goes.
    const int at = static_cast<int>(m_names.indexOf(name));
    if (at < 0)
        return;
    beginRemoveRows(QModelIndex(), at, at);
    m_names.removeAt(at);
    endRemoveRows();
}

} // namespace karvio
