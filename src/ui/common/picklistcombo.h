// PickListCombo: a pick list — an editable drop-down over a sorted name list
// (NameListModel), either its own or one shared with other pick lists. When
// the list changes under it, the text typed in its edit stays, and the
// change is no pick: the combo says nothing of it. Typed text is completed
// in a popup list of the matching names, never in place.
#pragma once

#include <QComboBox>

namespace karvio {

class NameListModel;

class PickListCombo : public QComboBox
{
    Q_OBJECT

public:
    // A pick list with a name list of its own.
    explicit PickListCombo(QWidget *parent = nullptr);
    // A pick list showing a shared name list, which outlives it.
    explicit PickListCombo(NameListModel *names, QWidget *parent = nullptr);

    NameListModel *nameModel() const { return m_names; }
    QStringList names() const;
    // Change the name list (for a shared list: that of every combo showing it).
    void setNames(const QStringList &names);
    void addName(const QString &name);
    void removeName(const QString &name);

    // Whether the text is only a name passed over in the popup list, not yet
    // chosen: a window then keeps its competitor. Choosing the name (Enter or
    // a click) announces the text again as a change.
    bool browsingPopup() const;

private:
    void follow(NameListModel *names);
    void beginListChange();
    void endListChange(bool reset);

    NameListModel *m_names = nullptr;
    QString m_typed;
    bool m_wasBlocked = false;
    bool m_choosing = false;
};

} // namespace karvio
