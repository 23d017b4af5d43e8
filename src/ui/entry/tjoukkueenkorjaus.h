// TJoukkueenKorjaus: the edit-team dialog. It works on the team that the
// teams window's pick list names: changes its name, group and members, or
// removes it when the name is cleared, and says so (teamChanged).
#pragma once

#include "ui/common/appcontext.h"
#include "ui/entry/teamfields.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace karvio {

class PickListCombo;

class TJoukkueenKorjaus : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueenKorjaus(AppContext &context, QWidget *parent = nullptr);

    // member: 1..3.
    PickListCombo *memberCombo(int member) const
    {
        return m_fields.members[static_cast<std::size_t>(member - 1)];
    }
    QLineEdit *nameEdit() const { return m_fields.name; }
    TeamGroupChoice *groupChoice() const { return m_fields.group; }
    QPushButton *okButton() const { return m_fields.ok; }
    // The team slot the next showing works on: the one the teams window's
    // pick list names, 0 for none.
    void setTeamSlot(int slot) { m_requestedSlot = slot; }
    // The slot being edited; 0 when the pick list named no team.
    int JoukkuePaikka() const { return m_slot; }

public Q_SLOTS:
    // "Ok": stores the changes, or removes the team when its name is empty.
    void storeChanges();
    // A new match: the dialog keeps nothing of the last one.
    void clearFields();

Q_SIGNALS:
    // Ok stored or removed the team of `slot`.
    void teamChanged(int slot);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTeamToEdit();

    AppContext &m_context;
    TeamFields m_fields;
    int m_requestedSlot = 0;
    int m_slot = 0;
};

} // namespace karvio
