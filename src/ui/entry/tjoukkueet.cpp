/*
 * Teams window: a tree lists every named team under a heading per group, and a pick list of stored
 * names drives a read-only group label and three member fields. All shown state is rebuilt from
 * the match in the application context, on each programmatic showing and after either team dialog
 * closes. pickTeam keeps the pick list to a stored name or nothing, and setPickText changes its
 * text with signals blocked so that pickTeam does not run on those changes. setTeamDialogs must be
 * called for New Team and Edit Team to open anything and for this window to follow what the
 * dialogs did.
 */
#include "ui/entry/tjoukkueet.h"

#include "model/match.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/teamnames.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tuusijoukkue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace karvio {

namespace {

// Column 0 holds group headings, column 1 the shown team name and columns 2 to 4 the three
// members; the sixth column has an empty header and is never filled.
enum Column { DisciplineColumn, TeamColumn, Member1Column, ColumnCount = 6 };

} // namespace

TJoukkueet::TJoukkueet(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TJoukkueet"));
    setWindowTitle(tr("Teams"));
    auto *layout = new QVBoxLayout(this);

    auto *team = new QGroupBox(tr("Team"), this);
    team->setObjectName(QStringLiteral("GroupBox1"));
    auto *teamLayout = new QGridLayout(team);
    auto *label = new QLabel(tr("Team Name"), team);
    label->setObjectName(QStringLiteral("Label1"));
    teamLayout->addWidget(label, 0, 0);
    m_JoukkueComboBox1 = new PickListCombo(team);
    m_JoukkueComboBox1->setObjectName(QStringLiteral("JoukkueComboBox1"));
    // Only whole stored names mean anything here; completing a partial text
    // would hide that a typed text is replaced.
    m_JoukkueComboBox1->setCompleter(nullptr);
    m_JoukkueComboBox1->setMinimumWidth(140);
    // The pick list compares whole stored names, so its edit accepts as many characters as a
    // stored name holds.
    m_JoukkueComboBox1->lineEdit()->setMaxLength(decltype(TJoukkue::JoukkNimi)::capacity());
    teamLayout->addWidget(m_JoukkueComboBox1, 1, 0);
    m_LajiLabel2 = new QLabel(team);
    m_LajiLabel2->setObjectName(QStringLiteral("LajiLabel2"));
    m_LajiLabel2->setMinimumWidth(50);
    teamLayout->addWidget(m_LajiLabel2, 1, 1);
    for (int m = 0; m < 3; ++m) {
        auto *edit = new QLineEdit(team);
        edit->setObjectName(QStringLiteral("KilpailijaEdit%1").arg(m + 1));
        // Read only: these fields just show the picked team's members.
        edit->setReadOnly(true);
        teamLayout->addWidget(edit, 1, 2 + m);
        m_KilpailijaEdits[static_cast<std::size_t>(m)] = edit;
    }
    teamLayout->setColumnStretch(2, 1);
    teamLayout->setColumnStretch(3, 1);
    teamLayout->setColumnStretch(4, 1);
    layout->addWidget(team);

    m_Joukkueruutu = new QTreeWidget(this);
    m_Joukkueruutu->setObjectName(QStringLiteral("Joukkueruutu"));
    m_Joukkueruutu->setColumnCount(ColumnCount);
    m_Joukkueruutu->setHeaderLabels(
        {tr("Discipline"), tr("Team"), QString(), QString(), QString(), QString()});
    m_Joukkueruutu->setRootIsDecorated(false);
    m_Joukkueruutu->setUniformRowHeights(true);
    m_Joukkueruutu->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Joukkueruutu->header()->setSectionsMovable(false);
    m_Joukkueruutu->setColumnWidth(DisciplineColumn, 80);
    m_Joukkueruutu->setColumnWidth(TeamColumn, 70);
    for (int c = Member1Column; c < Member1Column + 3; ++c)
        m_Joukkueruutu->setColumnWidth(c, 150);
    QPalette palette = m_Joukkueruutu->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::AlternateBase, QColor(192, 192, 192));
    m_Joukkueruutu->setPalette(palette);
    layout->addWidget(m_Joukkueruutu, 1);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const char *name, const QString &caption, auto slot) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Without auto-default, focusing one of these buttons does not make it the default, so
        // Enter in the pick list presses none of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    addButton("Button2", tr("New Team"), &TJoukkueet::newTeam);
    addButton("JoukkueenKorjausButton", tr("Edit Team"), &TJoukkueet::editTeam);
    buttons->addStretch(1);
    addButton("Button1", tr("Close"), &TJoukkueet::closeTeams);
    layout->addLayout(buttons);

    // Every change of the pick list's text, typed or set, runs pickTeam unless signals are
    // blocked.
    connect(m_JoukkueComboBox1, &QComboBox::editTextChanged, this, &TJoukkueet::pickTeam);
    resize(720, 480);
}

void TJoukkueet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        refreshAll();
        // A team is looked up by its name.
        m_JoukkueComboBox1->setFocus(Qt::OtherFocusReason);
        m_JoukkueComboBox1->lineEdit()->selectAll();
    }
}

void TJoukkueet::refreshAll()
{
    refreshTeamList();
    refillTeamPick();
}

void TJoukkueet::refreshTeamList()
{
    const Match &match = m_context.match;
    // Rebuilt from scratch: one bold heading row per group in enum order, even for a group with no
    // teams, each followed by that group's rows.
    m_Joukkueruutu->clear();
    QFont headingFont = m_Joukkueruutu->font();
    headingFont.setBold(true);
    for (int g = 0; g < TeamGroupCount; ++g) {
        const auto group = static_cast<TeamGroup>(g);
        auto *heading = new QTreeWidgetItem(m_Joukkueruutu);
        heading->setText(DisciplineColumn, teamGroupCaption(group));
        heading->setFont(DisciplineColumn, headingFont);
        const QString laji = teamGroupText(group);
        // A team whose group text equals no group's text appears under no heading.
        for (const TJoukkue &team : match.Joukkueet) {
            // A loaded file may hold a group in a free slot; a slot without a
            // name is no team, so it is not listed.
            if (team.isFree() || team.Laji.text() != laji)
                continue;
            auto *row = new QTreeWidgetItem(m_Joukkueruutu);
            row->setText(TeamColumn, shownTeamName(team.JoukkNimi.text()));
            for (int m = 1; m <= 3; ++m)
                row->setText(Member1Column + m - 1, team.Kilpailija[m].text());
        }
    }
}

QStringList TJoukkueet::storedTeamNames() const
{
    QStringList names;
    for (const TJoukkue &team : m_context.match.Joukkueet) {
        if (!team.isFree())
            names.append(team.JoukkNimi.text());
    }
    return names;
}

void TJoukkueet::refillTeamPick()
{
    m_JoukkueComboBox1->setNames(storedTeamNames());
    // Slot 1's stored name is set with signals blocked and slot 1 shown directly; a free slot 1
    // leaves the pick empty and shows nothing.
    const TJoukkue &first = m_context.match.Joukkueet[1];
    setPickText(first.isFree() ? QString() : first.JoukkNimi.text());
    showTeam(1);
}

void TJoukkueet::setPickText(const QString &text)
{
    // setEditText would emit editTextChanged and run pickTeam; blocking leaves the caller to
    // choose what showTeam shows.
    const QSignalBlocker blocker(m_JoukkueComboBox1);
    m_JoukkueComboBox1->setEditText(text);
}

void TJoukkueet::showTeam(int slot)
{
    // Slot 0 or a free slot shows nothing, whatever a removed team left there.
    const TJoukkue *team = slot > 0 ? &m_context.match.Joukkueet[slot] : nullptr;
    if (team && team->isFree())
        team = nullptr;
    m_LajiLabel2->setText(team ? team->Laji.text() : QString());
    for (int m = 1; m <= 3; ++m)
        memberEdit(m)->setText(team ? team->Kilpailija[m].text() : QString());
}

int TJoukkueet::pickedSlot() const
{
    // The whole stored name, group suffix included, must match; with duplicate names the lowest
    // slot wins.
    const QString text = m_JoukkueComboBox1->currentText();
    const Match &match = m_context.match;
    for (int slot = 1; slot <= Match::MaxTeams; ++slot) {
        const TJoukkue &team = match.Joukkueet[slot];
        if (!team.isFree() && team.JoukkNimi.text() == text)
            return slot;
    }
    return 0;
}

// Runs on each keystroke in the pick list, so a name can only be chosen from the list or pasted
// whole: a partial text already triggers the reset below.
void TJoukkueet::pickTeam(const QString &text)
{
    if (text.isEmpty()) {
        showTeam(0);
        return;
    }
    if (const int slot = pickedSlot()) {
        showTeam(slot);
        return;
    }
    // A text that names no team gives way to team slot 1's name at once, so
    // the pick list only ever holds a stored name or nothing.
    const TJoukkue &first = m_context.match.Joukkueet[1];
    setPickText(first.isFree() ? QString() : first.JoukkNimi.text());
}

void TJoukkueet::showNewTeam(int slot)
{
    // The new team's stored name is appended rather than the list being refilled, then picked with
    // signals blocked and shown directly.
    const QString name = m_context.match.Joukkueet[slot].JoukkNimi.text();
    m_JoukkueComboBox1->addName(name);
    setPickText(name);
    showTeam(slot);
}

void TJoukkueet::followMatch()
{
    // A hidden window is rebuilt anyway by its next showing.
    if (!isVisible())
        return;
    const QString picked = m_JoukkueComboBox1->currentText();
    refreshTeamList();
    const QStringList names = storedTeamNames();
    m_JoukkueComboBox1->setNames(names);
    // A picked name missing from the new match empties the pick list, and pickedSlot then yields
    // 0, so showTeam clears the fields.
    setPickText(names.contains(picked) ? picked : QString());
    showTeam(pickedSlot());
}

void TJoukkueet::setTeamDialogs(TUusiJoukkue *create, TJoukkueenKorjaus *edit)
{
    m_createDialog = create;
    m_editDialog = edit;
    // Each dialog is connected only when given; after the new-team dialog creates a team the new
    // team is picked, while an edit refills the pick list back to slot 1.
    if (create) {
        connect(create, &TUusiJoukkue::teamCreated, this, &TJoukkueet::showNewTeam);
        connect(create, &TUusiJoukkue::teamsChanged, this, &TJoukkueet::refreshTeamList);
    }
    if (edit) {
        connect(edit, &TJoukkueenKorjaus::teamChanged, this, [this] {
            refreshTeamList();
            refillTeamPick();
        });
    }
}

void TJoukkueet::newTeam()
{
    // Runs the dialog modally; the window is rebuilt afterwards whether it was accepted or
    // cancelled, which also resets the pick list to slot 1.
    if (m_createDialog)
        m_createDialog->exec();
    refreshAll();
}

void TJoukkueet::editTeam()
{
    // Nothing to edit while the pick list names no team.
    const int slot = pickedSlot();
    if (slot == 0 || !m_editDialog)
        return;
    // The slot is handed over before exec because the dialog reads it when shown.
    m_editDialog->setTeamSlot(slot);
    m_editDialog->exec();
    // Shown by other means, the dialog has no team to work on.
    m_editDialog->setTeamSlot(0);
    refreshAll();
}

void TJoukkueet::closeTeams()
{
    // Announced on every Close, whether or not anything changed.
    Q_EMIT teamsChanged();
    QDialog::accept();
}

void TJoukkueet::reject()
{
    Q_EMIT teamsChanged();
    QDialog::reject();
}

} // namespace karvio
