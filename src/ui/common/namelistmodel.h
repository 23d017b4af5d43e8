// NameListModel: the names of a pick list, kept in alphabetical order
// ignoring letter case whatever the order in which they come. Several combo
// boxes may show one model; each change is one reset, one insertion or one
// removal, with the row's text in place when the views hear of it.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace karvio {

class NameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NameListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &names() const { return m_names; }
    // Replaces every name.
    void setNames(const QStringList &names);
    // Adds one name after any equal to it.
    void addName(const QString &name);
    // Removes the first entry with exactly this text; none, nothing changes.
    void removeName(const QString &name);

private:
    QStringList m_names;
};

} // namespace karvio
