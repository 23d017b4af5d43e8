// TJoukkueet: the teams window — every team listed by group, one team's group
// and members shown from the pick list, and the way into the new-team and
// edit-team dialogs. Closing it recomputes every table.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace karvio {

class PickListCombo;

class TJoukkueet : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueet(AppContext &context, QWidget *parent = nullptr);

    PickListCombo *JoukkueComboBox1() const { return m_JoukkueComboBox1; }
    QLabel *LajiLabel2() const { return m_LajiLabel2; }
    QLineEdit *KilpailijaEdit(int member) const
    {
        return m_KilpailijaEdits[static_cast<std::size_t>(member - 1)];
    }
    QTreeWidget *Joukkueruutu() const { return m_Joukkueruutu; }

    // The list of teams by group, rebuilt from the registry.
    void UpdateJoukkueruutu();
    // The pick list refilled with every stored name, showing team slot 1.
    void UpdateJoukkueCombo1();
    // The used slot the pick list names, or 0 when it names no team.
    int pickedSlot() const;
    // A team just created: into the pick list and shown.
    void showNewTeam(int slot);

public Q_SLOTS:
    void JoukkueComboBox1Change(const QString &text);
    void Button2Click();                // "New Team"
    void JoukkueenKorjausButtonClick(); // "Edit Team"
    void Button1Click();                // "Close"
    // Closing by Esc or the frame recomputes as "Close" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What the window does whenever it becomes active again, also when a
    // dialog opened from it closes: list and pick list rebuilt from scratch.
    void FormActivate();
    void showTeam(int slot);
    void setPickText(const QString &text);

    AppContext &m_context;
    PickListCombo *m_JoukkueComboBox1 = nullptr;
    QLabel *m_LajiLabel2 = nullptr;
    std::array<QLineEdit *, 3> m_KilpailijaEdits{};
    QTreeWidget *m_Joukkueruutu = nullptr;
};

} // namespace karvio
