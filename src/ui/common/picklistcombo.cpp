// The pick list combo (see picklistcombo.h).
#include "ui/common/picklistcombo.h"

#include "ui/common/namelistmodel.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace karvio {

PickListCombo::PickListCombo(QWidget *parent) : QComboBox(parent)
{
    follow(new NameListModel(this));
}

PickListCombo::PickListCombo(NameListModel *names, QWidget *parent) : QComboBox(parent)
{
    follow(names);
}

void PickListCombo::follow(NameListModel *names)
{
    m_names = names;
    setModel(m_names);
    setEditable(true);
    // Typing must never add to the list: the list follows the registry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // Typing offers the matching names in a list below the box instead of
    // completing the text in place: a name typed in part stays as typed, and
    // only a name chosen from the list (Enter or a click) becomes the text.
    auto *completer = new QCompleter(m_names, this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(12);
    setCompleter(completer);
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this, [this] {
        m_choosing = true;
        Q_EMIT editTextChanged(currentText());
        m_choosing = false;
    });
    // Connected after setModel(), so these run after the combo's own
    // handling of each change, which would otherwise replace the typed text
    // and announce a pick.
    connect(m_names, &QAbstractItemModel::modelAboutToBeReset, this,
            &PickListCombo::beginListChange);
    connect(m_names, &QAbstractItemModel::modelReset, this, [this] { endListChange(true); });
    connect(m_names, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &PickListCombo::beginListChange);
    connect(m_names, &QAbstractItemModel::rowsInserted, this, [this] { endListChange(false); });
    connect(m_names, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &PickListCombo::beginListChange);
    connect(m_names, &QAbstractItemModel::rowsRemoved, this, [this] { endListChange(false); });
}

void PickListCombo::beginListChange()
{
    m_typed = currentText();
    m_wasBlocked = blockSignals(true);
}

void PickListCombo::endListChange(bool reset)
{
    if (reset)
        setCurrentIndex(-1);
    setEditText(m_typed);
    blockSignals(m_wasBlocked);
}

bool PickListCombo::browsingPopup() const
{
    if (m_choosing || !completer())
        return false;
    const QAbstractItemView *popup = completer()->popup();
    return popup->isVisible() && popup->currentIndex().isValid();
}

QStringList PickListCombo::names() const
{
    return m_names->names();
}

void PickListCombo::setNames(const QStringList &names)
{
    m_names->setNames(names);
}

void PickListCombo::addName(const QString &name)
{
    m_names->addName(name);
}

void PickListCombo::removeName(const QString &name)
{
    m_names->removeName(name);
}

} // namespace karvio
