#include "ui/main/picklistcombo.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace karvio {

PickListCombo::PickListCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Typing must never add to the list: the list follows the registry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

QStringList PickListCombo::names() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(itemText(i));
    return out;
}

void PickListCombo::setNames(const QStringList &names)
{
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    clear();
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    addItems(sorted);
    setCurrentIndex(-1);
    setEditText(typed);
}

void PickListCombo::addName(const QString &name)
{
    int at = 0;
    while (at < count() && itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    insertItem(at, name);
    setEditText(typed);
}

void PickListCombo::removeName(const QString &name)
{
    const int at = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0)
        return;
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    removeItem(at);
    setEditText(typed);
}

} // namespace karvio
