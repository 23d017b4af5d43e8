/*
 * Keeps the combo's names in a QStringListModel in case-insensitive order. setNames sorts a copy
 * only when the given names are out of order, and addName inserts at the upper bound so the order
 * holds. Every change runs with the combo's signals blocked and puts back the text that was typed.
 */
#include "ui/main/picklistcombo.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>

namespace karvio {

namespace {

bool byName(const QString &a, const QString &b)
{
    // Names equal but for case keep their given order, because both stable_sort and upper_bound
    // respect this ordering.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

PickListCombo::PickListCombo(QWidget *parent)
    : QComboBox(parent), m_names(new QStringListModel(this))
{
    // A plain string list: refilling 500 names is one model reset, not 500
    // item objects built and torn down.
    setModel(m_names);
    setEditable(true);
    // Typing must never add to the list: the list follows the registry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

QStringList PickListCombo::names() const
{
    return m_names->stringList();
}

void PickListCombo::setNames(const QStringList &names)
{
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    if (std::is_sorted(names.cbegin(), names.cend(), byName)) {
        m_names->setStringList(names);
    } else {
        QStringList sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), byName);
        m_names->setStringList(sorted);
    }
    // Clearing the current item before restoring the text keeps a list entry from being chosen, so
    // the edit shows only what was typed.
    setCurrentIndex(-1);
    setEditText(typed);
}

void PickListCombo::addName(const QString &name)
{
    const QStringList &list = m_names->stringList();
    // The new name goes after any equal names: with {Aho, Berg, Koski}, "berg" is inserted at
    // index 2.
    const int at = static_cast<int>(std::upper_bound(list.cbegin(), list.cend(), name, byName) -
                                    list.cbegin());
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    insertItem(at, name);
    setEditText(typed);
}

void PickListCombo::removeName(const QString &name)
{
    // Matching is exact and case-sensitive; with duplicates, only the first match is removed.
    const int at = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0)
        return;
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    removeItem(at);
    setEditText(typed);
}

} // namespace karvio
