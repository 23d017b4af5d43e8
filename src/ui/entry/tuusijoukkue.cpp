#include "ui/entry/tuusijoukkue.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/common/prompts.h"
#include "ui/entry/teamnames.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace karvio {

TUusiJoukkue::TUusiJoukkue(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TUusiJoukkue"));
    setWindowTitle(tr("New Team"));
    m_fields = buildTeamFields(this, m_context.pickLists.teamNames(),
                               {"JoukkNimi",
                                {"JKilpailijaCombo1", "JKilpailijaCombo2", "JKilpailijaCombo3"},
                                "JLajiRadio1",
                                QT_TRANSLATE_NOOP("karvio::TeamFields", "Discipline"),
                                {"BBPRadioButton1", "SBPRadioButton2", "FPRadioButton3",
                                 "SBRRadioButton4", "BBRRadioButton5", "StandingRadioButton1"},
                                "Button2",
                                "Button1"});
    connect(m_fields.ok, &QPushButton::clicked, this, &TUusiJoukkue::createTeam);
    markUnknownMembers(m_fields, m_context.match);
}

void TUusiJoukkue::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A new team starts with its name.
    if (!event->spontaneous())
        m_fields.name->setFocus(Qt::OtherFocusReason);
}

void TUusiJoukkue::clearFields()
{
    clearTeamFields(m_fields);
}

void TUusiJoukkue::createTeam()
{
    const Match &match = m_context.match;
    const int slot = match.VapaaJoukkuePaikka();
    if (slot == 0) {
        m_context.prompts.information(this, tr("Joukkuerekisteri täynnä!?! (Max. 100)."));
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
            m_context.prompts.information(this, tr("This name is already in use."));
            return;
        }
    }

    if (typed.isEmpty()) {
        m_context.prompts.information(this, tr("Name is not valid."));
    } else {
        if (!confirmMembers(m_fields, match, m_context.prompts, this))
            return;
        // The free slot was checked above.
        m_context.editor.apply(
            *teamCreation(match, stored.text(), laji, m_fields.members[0]->currentText(),
                          m_fields.members[1]->currentText(), m_fields.members[2]->currentText()));
        // The members and the group stay for the next team of the same club.
        m_fields.name->clear();
        Q_EMIT teamCreated(slot);
        accept();
    }
    Q_EMIT teamsChanged();
}

} // namespace karvio
