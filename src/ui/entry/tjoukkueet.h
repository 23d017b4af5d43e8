// TJoukkueet: the teams window — every team listed by group, one team's group
// and members shown from the pick list, and the way into the new-team and
// edit-team dialogs. Closing it announces teamsChanged, on which the
// application recomputes every table.
#pragma once

#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace karvio {

class PickListCombo;
class TJoukkueenKorjaus;
class TUusiJoukkue;

class TJoukkueet : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueet(AppContext &context, QWidget *parent = nullptr);

    // The new-team and edit-team dialogs this window opens; it shows what
    // they did. Without them "New Team" and "Edit Team" open nothing.
    void setTeamDialogs(TUusiJoukkue *create, TJoukkueenKorjaus *edit);

    PickListCombo *teamPick() const { return m_JoukkueComboBox1; }
    QLabel *groupLabel() const { return m_LajiLabel2; }
    // member: 1..3.
    QLineEdit *memberEdit(int member) const
    {
        return m_KilpailijaEdits[static_cast<std::size_t>(member - 1)];
    }
    QTreeWidget *teamList() const { return m_Joukkueruutu; }

    // The list of teams by group, rebuilt from the registry.
    void refreshTeamList();
    // The pick list refilled with every stored name, showing team slot 1.
    void refillTeamPick();
    // The used slot the pick list names, or 0 when it names no team.
    int pickedSlot() const;
    // A team just created: into the pick list and shown.
    void showNewTeam(int slot);
    // Another match came in under the open window: the list shows its teams,
    // and the team picked is looked up again by name, or none is shown.
    void followMatch();

public Q_SLOTS:
    void pickTeam(const QString &text);
    void newTeam();    // "New Team"
    void editTeam();   // "Edit Team"
    void closeTeams(); // "Close"
    // Closing by Esc or the frame announces teamsChanged as "Close" does.
    void reject() override;

Q_SIGNALS:
    // The window was left: teams may have changed.
    void teamsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What the window does whenever it becomes active again, also when a
    // dialog opened from it closes: list and pick list rebuilt from scratch.
    void refreshAll();
    // The name of every used team slot, in slot order.
    QStringList storedTeamNames() const;
    void showTeam(int slot);
    void setPickText(const QString &text);

    AppContext &m_context;
    TUusiJoukkue *m_createDialog = nullptr;
    TJoukkueenKorjaus *m_editDialog = nullptr;
    PickListCombo *m_JoukkueComboBox1 = nullptr;
    QLabel *m_LajiLabel2 = nullptr;
    std::array<QLineEdit *, 3> m_KilpailijaEdits{};
    QTreeWidget *m_Joukkueruutu = nullptr;
};

} // namespace karvio
