// The team windows: stored names, the counter step and the duplicate test of a
// new team, the list by group and the pick list, editing and removing a team,
// the team tables after each recomputation and the unsaved-changes flag.
#include "model/match.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/teamfields.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace karvio;

namespace {

// The headings the team list shows, in the order it shows them. expectedRows writes one row per
// heading even when no team sits under it, so a registry with no grouped team still lists six
// rows.
const QStringList Headings{"BBP", "SBP", "FP", "SBR", "BBR", "Standing"};

// One competitor for init: the name and the two totals it stores into discipline slots 11 and 12.
struct Shooter {
    const char *name;
    int fpp;   // total in FPP
    int fppas; // total in FPPAS
};
// Shooters of both field pistol disciplines, so they make the FP aggregate.
const Shooter Shooters[] = {
    {"Aalto Aino", 30, 31}, {"Berg Bo", 20, 21},   {"Carlsson Cid", 10, 11},
    {"Dahl Dan", 5, 6},     {"Eklund Eva", 40, 1}, {"Forss Frans", 2, 3},
};

// Selecting all and deleting first makes the text replace what the box held. The dialogs keep
// their values between uses, so keyClicks alone would append to the old text.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks near the left edge and halfway down, where a radio button draws its indicator, instead of
// at the widget's centre.
void clickBox(QAbstractButton *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Every row of the team list, all six columns.
QList<QStringList> listRows(const QTreeWidget *tree)
{
    // Reads only top-level items. The heading rows and the team rows must therefore all be
    // top-level for the comparison with expectedRows to match.
    QList<QStringList> rows;
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < tree->columnCount(); ++c)
            row.append(tree->topLevelItem(r)->text(c));
        rows.append(row);
    }
    return rows;
}

// One team as the list should show it: the heading it falls under, its name without the group
// suffix, and its three member texts.
struct ListedTeam {
    QString heading;
    QString shown;
    QStringList members;
};
// The list as it should read: the six headings, each followed by its teams.
QList<QStringList> expectedRows(const QList<ListedTeam> &teams)
{
    // Each team row is an empty first cell, the shown name, the three members and an empty last
    // cell. For example, {"FP", "Lahti", {a, b, c}} gives ["", "Lahti", a, b, c, ""]. Teams under
    // one heading keep the order they have in the argument.
    QList<QStringList> rows;
    for (const QString &heading : Headings) {
        rows.append({heading, "", "", "", "", ""});
        for (const ListedTeam &t : teams) {
            if (t.heading == heading)
                rows.append(QStringList{"", t.shown} + t.members + QStringList{""});
        }
    }
    return rows;
}

} // namespace

// Each test function and each data row gets a fresh program from init, and cleanup tears it down,
// so no test sees another's teams or counter.
class TestJoukkueet : public QObject
{
    Q_OBJECT

private:
    // m_app is built on a reference to these prompts, so cleanup destroys the app first and the
    // prompts after it.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    TJoukkueet *teams() { return m_app->windows().joukkueet; }
    TUusiJoukkue *newDialog() { return m_app->windows().uusiJoukkue; }
    TJoukkueenKorjaus *editDialog() { return m_app->windows().joukkueenKorjaus; }
    QPushButton *teamsButton(const char *name)
    {
        return teams()->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Fills the new-team dialog as a user does and presses Ok. The dialog
    // keeps members and group from its last use; group -1 leaves the buttons
    // as they are.
    void enterTeam(const QString &typed, int group, const QStringList &members)
    {
        // Shows the dialog only when it is hidden. Inside whenModal the dialog is already running
        // modally, and enterTeam then just types into it.
        TUusiJoukkue *dialog = newDialog();
        if (!dialog->isVisible())
            dialog->show();
        typeInto(dialog->nameEdit(), typed);
        // A negative group leaves the buttons as they are. On a fresh dialog no button is checked,
        // so the team gets no group.
        if (group >= 0)
            clickBox(dialog->groupChoice()->button(static_cast<TeamGroup>(group)));
        const PickListCombo *combos[] = {dialog->memberCombo(1), dialog->memberCombo(2),
                                         dialog->memberCombo(3)};
        // Only as many member boxes as names are typed. Passing {} therefore keeps the members
        // from the dialog's last use.
        for (int m = 0; m < members.size(); ++m)
            typeInto(combos[m]->lineEdit(), members[m]);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }

    // Runs `step` once `dialog` is up in its own modal loop, then makes sure
    // the loop ends, so a failing step never hangs the test.
    void whenModal(QDialog *dialog, std::function<void()> step)
    {
        // The zero-delay timer fires inside the modal loop that the following button click starts.
        // With the dialog as context, no call is made if the dialog is gone.
        QTimer::singleShot(0, dialog, [dialog, step] {
            if (dialog->isVisible())
                step();
            // A failing QCOMPARE returns from the lambda early. Rejecting here still ends exec, so
            // the click that opened the dialog returns.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    QStringList pickListItems() { return teams()->teamPick()->names(); }

private Q_SLOTS:
    void init()
    {
        // Every test starts under the same default locale.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // The tests hide windows freely, and hiding the last visible one must not quit the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
        m_prompts = std::make_unique<ScriptedPrompts>();
        // Every prompt goes to ScriptedPrompts. Tests read what was asked through asked and kinds,
        // and supply replies through answers.
        m_app = std::make_unique<KarvioApp>(*m_prompts);
        for (const Shooter &s : Shooters) {
            const int slot = match().createCompetitor(QString::fromLatin1(s.name), "HyMAS", "FIN");
            TKilpailija &k = match().Kilpailijat[slot];
            k.Lajit[11] = k.Lajit[12] = true;
            // Kana and Yhteensa both get the total. For example, Aalto Aino holds 30 in slot 11
            // and 31 in slot 12.
            k.Kana[11] = k.Yhteensa[11] = s.fpp;
            k.Kana[12] = k.Yhteensa[12] = s.fppas;
        }
        // The competitors were added straight to the match, so the pick lists are refilled for the
        // member combos to offer them. windowsCarryTheirTexts counts six.
        m_app->pickLists().refill(m_app->match());
        // Setting up the competitors marked the match changed. Clearing the flag lets each test's
        // isModified checks see only its own actions.
        match().setModified(false);
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
    }

    void windowsCarryTheirTexts()
    {
        QCOMPARE(teams()->windowTitle(), QStringLiteral("Teams"));
        QCOMPARE(newDialog()->windowTitle(), QStringLiteral("New Team"));
        QCOMPARE(editDialog()->windowTitle(), QStringLiteral("Edit Team"));
        QTreeWidget *list = teams()->teamList();
        QCOMPARE(list->objectName(), QStringLiteral("Joukkueruutu"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Discipline"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Team"));
        QCOMPARE(list->columnCount(), 6);
        // The object names differ between the two dialogs except for Standing, which both call
        // StandingRadioButton1.
        const QStringList captions{"BBP", "SBP", "FP", "SBR", "BBR", "Standing"};
        const QStringList newNames{"BBPRadioButton1", "SBPRadioButton2", "FPRadioButton3",
                                   "SBRRadioButton4", "BBRRadioButton5", "StandingRadioButton1"};
        const QStringList editNames{"BBPRadioButton11", "SBPRadioButton12", "FPRadioButton13",
                                    "SBRRadioButton14", "BBRRadioButton15", "StandingRadioButton1"};
        for (int g = 0; g < TeamGroupCount; ++g) {
            QRadioButton *n = newDialog()->groupChoice()->button(static_cast<TeamGroup>(g));
            QRadioButton *e = editDialog()->groupChoice()->button(static_cast<TeamGroup>(g));
            QCOMPARE(n->text(), captions[g]);
            QCOMPARE(n->objectName(), newNames[g]);
            QCOMPARE(e->text(), captions[g]);
            QCOMPARE(e->objectName(), editNames[g]);
            // A fresh dialog has no group chosen. The "no group" data row relies on this.
            QVERIFY(!n->isChecked());
            QVERIFY(!e->isChecked());
        }
        QCOMPARE(newDialog()->groupChoice()->title(), QStringLiteral("Discipline"));
        QCOMPARE(editDialog()->groupChoice()->title(), QStringLiteral("Team Discipline"));
        auto *note = editDialog()->findChild<QLabel *>(QStringLiteral("Label5"));
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("To remove team: Clear team name and press OK"));
        // The member lists offer the competitors, alphabetically.
        QCOMPARE(newDialog()->memberCombo(2)->names().value(0), QStringLiteral("Aalto Aino"));
        QCOMPARE(editDialog()->memberCombo(3)->names().size(), 6);
    }

    // The stored name is the typed name, a space and the group text, cut to ten characters. For
    // example, "Tampere" + " BBP" is 11 characters and is kept as "Tampere BB", while "Pori" + "
    // Stand" is exactly 10.
    void newTeamIsStoredListedAndCounted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("laji");
        QTest::addColumn<QString>("heading"); // empty: listed under no heading
        QTest::addColumn<QString>("shown");
        QTest::newRow("Lahti in SBR") << "Lahti" << int(TeamGroup::SBR) << "Lahti SBR"
                                      << "SBR"
                                      << "SBR"
                                      << "Lahti";
        QTest::newRow("group cut off") << "Tampere" << int(TeamGroup::BBP) << "Tampere BB"
                                       << "BBP"
                                       << "BBP"
                                       << "Tampere";
        QTest::newRow("ten characters kept whole")
            << "Tampere123" << int(TeamGroup::FP) << "Tampere123"
            << "FP"
            << "FP"
            << "Tampere123";
        QTest::newRow("Standing stores Stand") << "Pori" << int(TeamGroup::Stand) << "Pori Stand"
                                               << "Stand"
                                               << "Standing"
                                               << "Pori";
        // No button is checked, so Laji is empty and the stored name keeps only the trailing
        // space: "Lahti ".
        QTest::newRow("no group") << "Lahti" << -1 << "Lahti "
                                  << ""
                                  << ""
                                  << "Lahti";
    }
    void newTeamIsStoredListedAndCounted()
    {
        QFETCH(QString, typed);
        QFETCH(int, group);
        QFETCH(QString, stored);
        QFETCH(QString, laji);
        QFETCH(QString, heading);
        QFETCH(QString, shown);
        const QStringList members{"Aalto Aino", "Berg Bo", "Carlsson Cid"};
        // The counter is read before entry, so the step of one can be checked afterwards.
        const qint32 counter = match().KilpNumeroLaskuri;

        enterTeam(typed, group, members);

        QCOMPARE(m_prompts->asked.size(), 0);
        QVERIFY(!newDialog()->isVisible());
        // Slot numbering starts at 1, and the first free slot is 1 in a fresh match.
        const TJoukkue &team = match().Joukkueet[1];
        QCOMPARE(team.JoukkNimi.text(), stored);
        QCOMPARE(team.Laji.text(), laji);
        QCOMPARE(team.Kilpailija[1].text(), members[0]);
        QCOMPARE(team.Kilpailija[3].text(), members[2]);
        QVERIFY(match().isModified());
        // The team takes a number from the competitor counter.
        QCOMPARE(match().KilpNumeroLaskuri, counter + 1);
        // The next competitor gets counter + 2, which shows that the team consumed counter + 1
        // from the same counter that numbers competitors.
        const int next = match().createCompetitor("Nurmi Niko", "", "");
        QCOMPARE(match().Kilpailijat[next].Kilpnumero, counter + 2);

        // The name is emptied for the next team; members and group stay.
        QCOMPARE(newDialog()->nameEdit()->text(), QString());
        QCOMPARE(newDialog()->memberCombo(2)->currentText(), members[1]);
        // For the "no group" row both sides are empty.
        QCOMPARE(newDialog()->groupChoice()->selectedText(), laji);

        QList<ListedTeam> listed;
        // A team without a group is listed under no heading, so the list then holds only the six
        // heading rows.
        if (!heading.isEmpty())
            listed.append({heading, shown, members});
        QCOMPARE(listRows(teams()->teamList()), expectedRows(listed));
        QCOMPARE(pickListItems(), QStringList{stored});

        // The new team is ranked at once: the dialog recomputes.
        if (group >= 0) {
            const TJoukkueTulos &row = m_app->results().joukkueTaulu(TeamGroup(group))[1];
            QCOMPARE(row.JoukkNimi.text(), stored);
        }
    }

    // Refusal compares the stored, cut names. "Tampere123" with BBP and "Tampere1234" with SBP
    // both become "Tampere123", because the box keeps ten characters and the suffix is cut off, so
    // even different groups clash.
    void duplicateStoredNameIsRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("firstGroup");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondGroup");
        QTest::addColumn<bool>("refused");
        const int bbp = int(TeamGroup::BBP);
        const int sbp = int(TeamGroup::SBP);
        QTest::newRow("same name and group") << "Lahti" << sbp << "Lahti" << sbp << true;
        // Both would be stored as "Tampere BB".
        QTest::newRow("equal once cut") << "Tampere" << bbp << "Tampere" << bbp << true;
        QTest::newRow("equal in ten characters")
            << "Tampere123" << bbp << "Tampere1234" << sbp << true;
        QTest::newRow("other group") << "Lahti" << bbp << "Lahti" << sbp << false;
        // "Lahti BBP" and "lahti BBP" differ only in case, and the second is accepted, so the
        // comparison is case-sensitive.
        QTest::newRow("letter case differs") << "Lahti" << bbp << "lahti" << bbp << false;
    }
    void duplicateStoredNameIsRefused()
    {
        QFETCH(QString, first);
        QFETCH(int, firstGroup);
        QFETCH(QString, second);
        QFETCH(int, secondGroup);
        QFETCH(bool, refused);
        enterTeam(first, firstGroup, {"Aalto Aino", "Berg Bo", "Carlsson Cid"});
        // Clearing the flag after the first team lets a refused second entry prove that it marked
        // nothing.
        match().setModified(false);
        const qint32 counter = match().KilpNumeroLaskuri;

        // The empty member list keeps the first team's members in the combos. Only the name and
        // group are entered again.
        enterTeam(second, secondGroup, {});

        if (refused) {
            QCOMPARE(m_prompts->kinds(), QStringList{"information"});
            QCOMPARE(m_prompts->asked[0].text, QStringLiteral("This name is already in use."));
            // The dialog stays open with the name, for the user to change it.
            QVERIFY(newDialog()->isVisible());
            // The box holds no more than the ten characters a name keeps.
            QCOMPARE(newDialog()->nameEdit()->text(), second.left(10));
            // A refused name takes no slot, no number and no pick-list entry.
            QVERIFY(match().Joukkueet[2].isFree());
            QCOMPARE(match().KilpNumeroLaskuri, counter);
            QVERIFY(!match().isModified());
            QCOMPARE(pickListItems().size(), 1);
        } else {
            QCOMPARE(m_prompts->asked.size(), 0);
            QVERIFY(!match().Joukkueet[2].isFree());
            QCOMPARE(match().KilpNumeroLaskuri, counter + 1);
            QCOMPARE(pickListItems().size(), 2);
        }
    }

    void emptyNameIsRefused()
    {
        const qint32 counter = match().KilpNumeroLaskuri;
        enterTeam("", int(TeamGroup::BBP), {"Aalto Aino"});
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        QCOMPARE(m_prompts->asked[0].text, QStringLiteral("Name is not valid."));
        QVERIFY(newDialog()->isVisible());
        // VapaaJoukkuePaikka still reports slot 1 as the first free one.
        QCOMPARE(match().VapaaJoukkuePaikka(), 1);
        QCOMPARE(match().KilpNumeroLaskuri, counter);
        QVERIFY(!match().isModified());
    }

    void fullRegistryAddsNothing()
    {
        // All MaxTeams slots are filled directly, bypassing the dialog, so the dialog's Ok meets a
        // full registry.
        for (int t = 1; t <= Match::MaxTeams; ++t)
            QVERIFY(match().createTeam(QStringLiteral("T%1 BBP").arg(t), "BBP", "", "", ""));
        match().setModified(false);
        const qint32 counter = match().KilpNumeroLaskuri;
        const auto before = match().Joukkueet;
        enterTeam("Extra", int(TeamGroup::SBP), {"Aalto Aino"});
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        QCOMPARE(m_prompts->asked[0].text,
                 QStringLiteral("Joukkuerekisteri täynnä!?! (Max. 100)."));
        // Unlike a refused name, a full registry closes the dialog.
        QVERIFY(!newDialog()->isVisible());
        QCOMPARE(match().KilpNumeroLaskuri, counter);
        // Comparing against the whole copied array shows that no slot was touched.
        QVERIFY(match().Joukkueet == before);
        QVERIFY(!match().isModified());
    }

    // The pick list offers every stored name; choosing one shows its group and
    // members, and a text that names no team gives way to slot 1's name.
    void pickListShowsTheChosenTeam()
    {
        enterTeam("Pori", int(TeamGroup::SBR), {"Aalto Aino", "Berg Bo", "Carlsson Cid"});
        enterTeam("Lahti", int(TeamGroup::BBP), {"Dahl Dan", "Eklund Eva", "Forss Frans"});
        teams()->show();
        PickListCombo *pick = teams()->teamPick();
        // The pick list is sorted by name, so "Lahti BBP" in slot 2 comes before "Pori SBR" in
        // slot 1.
        QCOMPARE(pickListItems(), QStringList({"Lahti BBP", "Pori SBR"}));
        // Showing the window shows team slot 1.
        QCOMPARE(pick->currentText(), QStringLiteral("Pori SBR"));
        QCOMPARE(teams()->groupLabel()->text(), QStringLiteral("SBR"));
        QCOMPARE(teams()->memberEdit(1)->text(), QStringLiteral("Aalto Aino"));

        pick->setCurrentIndex(0);
        QCOMPARE(pick->currentText(), QStringLiteral("Lahti BBP"));
        QCOMPARE(teams()->groupLabel()->text(), QStringLiteral("BBP"));
        QCOMPARE(teams()->memberEdit(1)->text(), QStringLiteral("Dahl Dan"));
        QCOMPARE(teams()->memberEdit(3)->text(), QStringLiteral("Forss Frans"));

        // Moving the cursor to the end without selecting makes the "x" append, giving "Lahti
        // BBPx", which names no team.
        pick->lineEdit()->end(false);
        QTest::keyClicks(pick->lineEdit(), "x");
        QCOMPARE(pick->currentText(), QStringLiteral("Pori SBR"));
        // After falling back to slot 1's name, the group label still shows the last chosen team's
        // group.
        QCOMPARE(teams()->groupLabel()->text(), QStringLiteral("BBP"));
        teams()->hide();
    }

    // The whole road through the teams window: "New Team" opens the dialog
    // modally, the team is ranked at once, and the window then shows slot 1.
    void newTeamFromTheTeamsWindowIsRanked()
    {
        // Pori is entered with the dialog shown plainly and takes slot 1. Its other two member
        // boxes were never filled and stay empty.
        enterTeam("Pori", int(TeamGroup::BBP), {"Dahl Dan"});
        teams()->show();
        // The step runs once the "New Team" click below has put the dialog into its modal loop. Ok
        // closes the dialog, so whenModal's reject is skipped.
        whenModal(newDialog(), [this] {
            enterTeam("Lahti", int(TeamGroup::FP), {"Aalto Aino", "Berg Bo", "Carlsson Cid"});
        });
        QTest::mouseClick(teamsButton("Button2"), Qt::LeftButton);

        QCOMPARE(match().Joukkueet[2].JoukkNimi.text(), QStringLiteral("Lahti FP"));
        QCOMPARE(pickListItems(), QStringList({"Lahti FP", "Pori BBP"}));
        // After the modal dialog closes, the window shows slot 1 again and not the new team.
        QCOMPARE(teams()->teamPick()->currentText(), QStringLiteral("Pori BBP"));
        QCOMPARE(listRows(teams()->teamList()),
                 expectedRows({{"BBP", "Pori", {"Dahl Dan", "", ""}},
                               {"FP", "Lahti", {"Aalto Aino", "Berg Bo", "Carlsson Cid"}}}));
        const TJoukkueTulos &row = m_app->results().joukkueTaulu(TeamGroup::FP)[1];
        QCOMPARE(row.JoukkNimi.text(), QStringLiteral("Lahti FP"));
        // Lahti's three members sum their FPP and FPPAS totals: 61 + 41 + 21 = 123.
        QCOMPARE(row.Yhteensa[4], (30 + 31) + (20 + 21) + (10 + 11));
        teams()->hide();
    }

    // Editing waits for "Close" to be ranked; a group change to Standing
    // stores "Stand" and appends it before the cut to ten characters.
    void editMovesTheTeamToStanding()
    {
        enterTeam("Lahti", int(TeamGroup::FP), {"Aalto Aino", "Berg Bo", "Carlsson Cid"});
        QCOMPARE(m_app->results().joukkueTaulu(TeamGroup::FP)[1].JoukkNimi.text(),
                 QStringLiteral("Lahti FP"));
        match().setModified(false);
        // Editing must take no number from the counter, which the check further on confirms.
        const qint32 counter = match().KilpNumeroLaskuri;
        teams()->show();
        // "Nobody Here" is no competitor: the team is stored after the warning.
        m_prompts->answers.enqueue(true);

        // The dialog's contents are captured inside the modal step and compared only after exec
        // returns, so a failed check cannot leave the loop running.
        QString shownName, shownMember;
        bool fpSelected = false;
        whenModal(editDialog(), [&] {
            TJoukkueenKorjaus *d = editDialog();
            shownName = d->nameEdit()->text();
            shownMember = d->memberCombo(2)->currentText();
            fpSelected = d->groupChoice()->button(TeamGroup::FP)->isChecked();
            clickBox(d->groupChoice()->button(TeamGroup::Stand));
            typeInto(d->memberCombo(3)->lineEdit(), "Nobody Here");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // The edit dialog opens on the team the pick list shows, here slot 1.
        QTest::mouseClick(teamsButton("JoukkueenKorjausButton"), Qt::LeftButton);

        // The edit dialog shows the name without its group suffix.
        QCOMPARE(shownName, QStringLiteral("Lahti"));
        QCOMPARE(shownMember, QStringLiteral("Berg Bo"));
        QVERIFY(fpSelected);
        const TJoukkue &team = match().Joukkueet[1];
        QCOMPARE(team.Laji.text(), QStringLiteral("Stand"));
        // "Lahti" + " Stand" is 11 characters and is cut to "Lahti Stan".
        QCOMPARE(team.JoukkNimi.text(), QStringLiteral("Lahti Stan"));
        // Any member text is kept once the user has been warned of it.
        QCOMPARE(team.Kilpailija[3].text(), QStringLiteral("Nobody Here"));
        QCOMPARE(m_prompts->kinds(), QStringList{QStringLiteral("question")});
        QVERIFY(match().isModified());
        // Editing leaves the counter where it was.
        QCOMPARE(match().KilpNumeroLaskuri, counter);
        QCOMPARE(pickListItems(), QStringList{"Lahti Stan"});
        QCOMPARE(listRows(teams()->teamList()),
                 expectedRows({{"Standing", "Lahti", {"Aalto Aino", "Berg Bo", "Nobody Here"}}}));

        // Still the last recomputation's tables until the window closes.
        QCOMPARE(m_app->results().joukkueTaulu(TeamGroup::FP)[1].JoukkNimi.text(),
                 QStringLiteral("Lahti FP"));
        QTest::mouseClick(teamsButton("Button1"), Qt::LeftButton);
        QVERIFY(!teams()->isVisible());
        // Closing the window moves the team out of the FP table and into the Stand table.
        QVERIFY(m_app->results().joukkueTaulu(TeamGroup::FP)[1].isEmpty());
        QCOMPARE(m_app->results().joukkueTaulu(TeamGroup::Stand)[1].JoukkNimi.text(),
                 QStringLiteral("Lahti Stan"));
    }

    // Clearing the name removes the team; its slot is the next one taken.
    void clearedNameRemovesTheTeam()
    {
        enterTeam("Pori", int(TeamGroup::SBR), {"Aalto Aino", "Berg Bo", "Carlsson Cid"});
        enterTeam("Lahti", int(TeamGroup::FP), {"Dahl Dan", "Eklund Eva", "Forss Frans"});
        match().setModified(false);
        teams()->show();
        // Index 0 is "Lahti FP" because the list is sorted. Lahti itself sits in slot 2.
        teams()->teamPick()->setCurrentIndex(0); // "Lahti FP"

        whenModal(editDialog(), [this] {
            TJoukkueenKorjaus *d = editDialog();
            // An empty string only clears the box.
            typeInto(d->nameEdit(), "");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(teamsButton("JoukkueenKorjausButton"), Qt::LeftButton);

        const TJoukkue &freed = match().Joukkueet[2];
        QVERIFY(freed.isFree());
        QVERIFY(freed.Laji.isEmpty());
        // Removal frees the slot and empties Laji but leaves the member texts in place.
        QCOMPARE(freed.Kilpailija[1].text(), QStringLiteral("Dahl Dan"));
        QVERIFY(match().isModified());
        QCOMPARE(pickListItems(), QStringList{"Pori SBR"});
        QCOMPARE(listRows(teams()->teamList()),
                 expectedRows({{"SBR", "Pori", {"Aalto Aino", "Berg Bo", "Carlsson Cid"}}}));

        // Closing the window recomputes, and the FP table loses the team.
        QTest::mouseClick(teamsButton("Button1"), Qt::LeftButton);
        QVERIFY(m_app->results().joukkueTaulu(TeamGroup::FP)[1].isEmpty());

        // The next team takes the freed slot and its own members.
        enterTeam("Vaasa", int(TeamGroup::BBR), {"Berg Bo", "Dahl Dan", "Aalto Aino"});
        QCOMPARE(match().Joukkueet[2].JoukkNimi.text(), QStringLiteral("Vaasa BBR"));
        QCOMPARE(match().Joukkueet[2].Kilpailija[1].text(), QStringLiteral("Berg Bo"));
    }

    // With no team to name, "Edit Team" opens nothing and changes nothing.
    void editWithoutATeamDoesNothing()
    {
        teams()->show();
        // With no team stored, the pick list has no text.
        QCOMPARE(teams()->teamPick()->currentText(), QString());
        bool opened = false;
        whenModal(editDialog(), [&] { opened = true; });
        QTest::mouseClick(teamsButton("JoukkueenKorjausButton"), Qt::LeftButton);
        // The wait lets the zero-delay timer fire. The dialog never became visible, so the step
        // does not run and opened stays false.
        QTest::qWait(20);
        QVERIFY(!opened);
        QVERIFY(!editDialog()->isVisible());
        QCOMPARE(match().VapaaJoukkuePaikka(), 1);
        QVERIFY(!match().isModified());

        // Shown by other means, its Ok still touches no slot.
        editDialog()->show();
        typeInto(editDialog()->nameEdit(), "Ghost");
        QTest::mouseClick(editDialog()->okButton(), Qt::LeftButton);
        QVERIFY(match().Joukkueet[1].isFree());
        QVERIFY(!match().isModified());
        teams()->hide();
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TestJoukkueet)
#include "tst_joukkueet.moc"
