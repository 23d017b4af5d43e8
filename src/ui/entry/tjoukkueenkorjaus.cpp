/*
 * Edit-team dialog over the shared team fields. setTeamSlot names a slot, each showing by the
 * program loads that slot into the fields, and Ok writes name, members and group back as one team
 * change through the match editor and emits teamChanged. The requested slot is read only in
 * showEvent, so it must be set before the dialog is shown.
 */
#include "ui/entry/tjoukkueenkorjaus.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/common/prompts.h"
#include "ui/entry/teamnames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace karvio {

TJoukkueenKorjaus::TJoukkueenKorjaus(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TJoukkueenKorjaus"));
    setWindowTitle(tr("Edit Team"));
    m_fields = buildTeamFields(this, m_context.pickLists.teamNames(),
                               {"JoukkNimi1",
                                {"JKilpailijaCombo11", "JKilpailijaCombo12", "JKilpailijaCombo13"},
                                "JLajiRadio11",
                                QT_TRANSLATE_NOOP("karvio::TeamFields", "Team Discipline"),
                                {"BBPRadioButton11", "SBPRadioButton12", "FPRadioButton13",
                                 "SBRRadioButton14", "BBRRadioButton15", "StandingRadioButton1"},
                                "Button12",
                                "Button11"});
    auto *note = new QLabel(tr("To remove team: Clear team name and press OK"), this);
    note->setObjectName(QStringLiteral("Label5"));
    // Row 2 of the shared grid, spanning both columns, is the room left below the buttons.
    m_fields.layout->addWidget(note, 2, 0, 1, 2);
    connect(m_fields.ok, &QPushButton::clicked, this, &TJoukkueenKorjaus::storeChanges);
    markUnknownMembers(m_fields, m_context.match);
}

void TJoukkueenKorjaus::clearFields()
{
    clearTeamFields(m_fields);
}

void TJoukkueenKorjaus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // reloading then would overwrite what the user is typing.
    if (!event->spontaneous()) {
        showTeamToEdit();
        // The name first: typed over, or cleared to remove the team.
        m_fields.name->setFocus(Qt::OtherFocusReason);
        m_fields.name->selectAll();
    }
}

void TJoukkueenKorjaus::showTeamToEdit()
{
    // A requested slot outside 1..MaxTeams becomes 0, and the fields then keep whatever they last
    // held.
    m_slot = m_requestedSlot >= 1 && m_requestedSlot <= Match::MaxTeams ? m_requestedSlot : 0;
    if (m_slot == 0)
        return;
    const TJoukkue &team = m_context.match.Joukkueet[m_slot];
    m_fields.name->setText(shownTeamName(team.JoukkNimi.text()));
    for (int m = 1; m <= 3; ++m)
        m_fields.members[static_cast<std::size_t>(m - 1)]->setEditText(team.Kilpailija[m].text());
    // An unknown group leaves the buttons as the last use left them.
    m_fields.group->select(team.Laji.text());
}

void TJoukkueenKorjaus::storeChanges()
{
    // No team to work on: Ok just closes, storing nothing and emitting no signal.
    if (m_slot == 0) {
        accept();
        return;
    }
    // A team being removed needs no members; one being kept is warned of
    // members who would score nothing.
    if (!m_fields.name->text().isEmpty() &&
        !confirmMembers(m_fields, m_context.match, m_context.prompts, this))
        return;
    // A copy of the record: the match itself changes only when the editor applies the team change.
    TJoukkue team = m_context.match.Joukkueet[m_slot];
    for (int m = 1; m <= 3; ++m)
        team.Kilpailija[m].setText(
            m_fields.members[static_cast<std::size_t>(m - 1)]->currentText());
    // With no button selected the team keeps its stored group.
    const QString laji = m_fields.group->selectedText();
    if (!laji.isEmpty())
        team.Laji.setText(laji);
    const QString typed = m_fields.name->text();
    if (typed.isEmpty()) {
        // Freeing the slot; the members stay until a new team takes it.
        team.JoukkNimi.clear();
        team.Laji.clear();
    } else {
        // Example: typed "Bears" with group text g is stored as "Bears g", using the newly picked
        // group when there is one, else the old one.
        team.JoukkNimi = storedTeamName(typed, team.Laji.text());
    }
    // OK stores, changed or not, as it always has.
    m_context.editor.apply(teamChange(m_context.match, m_slot, team));
    Q_EMIT teamChanged(m_slot);
    accept();
}

} // namespace karvio
