#include "ui/entry/tuusijoukkue.h"

#include "model/match.h"
#include "ui/entry/teamnames.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/main/picklistcombo.h"
#include "ui/main/prompts.h"
#include "ui/main/tform1.h"

#include <QLineEdit>
#include <QPushButton>

namespace karvio {

TUusiJoukkue::TUusiJoukkue(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TUusiJoukkue"));
    setWindowTitle(QStringLiteral("New Team"));
    m_fields =
        buildTeamFields(this, {"JoukkNimi",
                               {"JKilpailijaCombo1", "JKilpailijaCombo2", "JKilpailijaCombo3"},
                               "JLajiRadio1",
                               "Discipline",
                               {"BBPRadioButton1", "SBPRadioButton2", "FPRadioButton3",
                                "SBRRadioButton4", "BBRRadioButton5", "StandingRadioButton1"},
                               "Button2",
                               "Button1"});
    connect(m_fields.ok, &QPushButton::clicked, this, &TUusiJoukkue::Button2Click);
}

void TUusiJoukkue::setCompetitorNames(const QStringList &names)
{
    for (PickListCombo *combo : m_fields.members)
        combo->setNames(names);
}

void TUusiJoukkue::Button2Click()
{
    Match &match = m_context.match;
    const int slot = match.VapaaJoukkuePaikka();
    if (slot == 0) {
        m_context.prompts.information(this,
                                      QStringLiteral("Joukkuerekisteri täynnä!?! (Max. 100)."));
        reject();
        return;
    }

    // Without a group button the slot keeps the group it holds.
    QString laji = m_fields.group->selectedText();
    if (laji.isEmpty())
        laji = match.Joukkueet[slot].Laji.text();
    const QString typed = m_fields.name->text();
    // Compared as it will be stored: two teams sharing a stored name could
    // never both be reached for editing.
    const StoredTeamName stored = storedTeamName(typed, laji);
    for (const TJoukkue &team : match.Joukkueet) {
        if (!team.isFree() && team.JoukkNimi == stored) {
            m_context.prompts.information(this, QStringLiteral("This name is already in use."));
            return;
        }
    }

    TJoukkueet *teams = m_context.windows.joukkueet;
    if (typed.isEmpty()) {
        m_context.prompts.information(this, QStringLiteral("Name is not valid."));
    } else {
        match.createTeam(stored.text(), laji, m_fields.members[0]->currentText(),
                         m_fields.members[1]->currentText(), m_fields.members[2]->currentText());
        match.markChanged();
        // The members and the group stay for the next team of the same club.
        m_fields.name->clear();
        if (teams)
            teams->showNewTeam(slot);
        accept();
    }
    if (teams)
        teams->UpdateJoukkueruutu();
    if (m_context.windows.form1)
        m_context.windows.form1->UpdateClick();
}

} // namespace karvio
