// PickListCombo: a competitor pick list — an editable drop-down that keeps
// its names in alphabetical order ignoring letter case, whatever the order
// in which they are added.
#pragma once

#include <QComboBox>

class QStringListModel;

namespace karvio {

class PickListCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit PickListCombo(QWidget *parent = nullptr);

    QStringList names() const;
    // Replaces every name; the text typed in the edit is kept.
    void setNames(const QStringList &names);
    void addName(const QString &name);
    // Removes one entry with exactly this text.
    void removeName(const QString &name);

private:
    QStringListModel *m_names;
};

} // namespace karvio
