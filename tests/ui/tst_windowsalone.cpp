// Every window built alone, from a match, results, the shared pick lists and
// scripted prompts, without the application or any other window: it works on
// the match and announces what it did, and opens nothing it was not given.
// The last cases check the application's wiring of those announcements.
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/appcontext.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/namelistmodel.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/registrationimportdialog.h"
#include "ui/entry/teamfields.h"
#include "ui/entry/teamnames.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/resultlistmodel.h"
#include "ui/main/tform1.h"
#include "ui/output/printsetupdialog.h"
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"
#include "ui/recovery/recoverydialog.h"
#include "ui/recovery/recoverykeeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace karvio;

namespace {

// What a window needs from a program run, and nothing else.
struct Alone {
    // Members are initialised in declaration order, so the match, results, prompts and pick lists
    // exist before the editor and context below are built from them; moving editor or context
    // above these fields would hand them unconstructed members.
    Match match;
    Results results;
    ScriptedPrompts prompts;
    CompetitorPickLists pickLists;
    // The editor and the context refer to this struct's own match, so any edit a window makes
    // through the context is visible when the test reads m->match directly.
    MatchEditor editor{match};
    AppContext context{match, results, prompts, pickLists, editor};

    // A competitor in the lowest free slot, named in the pick lists as a load
    // would name it.
    int addCompetitor(const QString &name)
    {
        // The slot is returned so tests can check what a window later reports or stores for this
        // competitor.
        const int slot = match.createCompetitor(name, QStringLiteral("PSA"), QStringLiteral("FIN"));
        // The lists are rebuilt from the whole match after each creation; without this call a
        // newly created competitor would not appear in any pick list, just as a dialog's own
        // creation leaves them empty.
        pickLists.refill(match);
        return slot;
    }
};

// The room a window has on a 1024x768 screen with a task bar of 40 pixels,
// less the window frame: a title bar of 30 and borders of 8 pixels a side.
constexpr QSize SmallScreenRoom(1024 - 2 * 8, 768 - 40 - 30 - 8);

} // namespace

// Each test slot gets a fresh Alone from init and loses it in cleanup, so slots, queued answers,
// recorded prompts and pick lists never carry over from one case to the next.
class TestWindowsAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The default locale is set before anything is built, so locale-dependent sorting and
        // formatting match every run; the expected orders below put lowercase "aalto Aino" before
        // "Berg Bo" and "Öhman Åke" last.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Windows are shown and hidden throughout, and finishEntry hides its window; this keeps Qt
        // from quitting the event loop when the last visible window closes mid-test.
        QApplication::setQuitOnLastWindowClosed(false);
        // Because the match starts empty here, the first competitor or team created in a case
        // lands in slot 1, which several comparisons rely on.
        m = std::make_unique<Alone>();
    }
    void cleanup() { m.reset(); }

    // Pick lists sharing one name list keep what is typed in them while the
    // list changes, and a change of the list is no pick.
    void sharedPickListsKeepTheirText()
    {
        NameListModel *names = m->pickLists.entryNames();
        // Both combos are built on the same NameListModel, so one change to the pick lists reaches
        // both at once.
        PickListCombo first(names);
        PickListCombo second(names);
        // Text is typed into one combo before any list change, to show a model reset does not wipe
        // partial input.
        first.setEditText(QStringLiteral("Vir"));
        // The spies start after the typed text, so only signals caused by the list changes below
        // are counted as picks.
        QSignalSpy picks(&first, &QComboBox::editTextChanged);
        QSignalSpy otherPicks(&second, &QComboBox::editTextChanged);

        // Two names arrive through the registry and two directly; removing "Virtanen Juha" then
        // leaves three, tracing to the expected list.
        m->addCompetitor(QStringLiteral("Virtanen Juha"));
        m->addCompetitor(QStringLiteral("aalto Aino"));
        m->pickLists.addName(QStringLiteral("Öhman Åke"));
        m->pickLists.addName(QStringLiteral("Berg Bo"));
        m->pickLists.removeName(QStringLiteral("Virtanen Juha"));

        const QStringList expected{"aalto Aino", "Berg Bo", "Öhman Åke"};
        QCOMPARE(first.names(), expected);
        QCOMPARE(second.names(), expected);
        QCOMPARE(first.currentText(), QStringLiteral("Vir"));
        // The second combo was never typed into, so it must stay empty rather than take the first
        // name of the refilled list.
        QCOMPARE(second.currentText(), QString());
        QCOMPARE(picks.count(), 0);
        QCOMPARE(otherPicks.count(), 0);
        // The team dialogs' list follows the registry as well.
        QCOMPARE(m->pickLists.teamNames()->names(), expected);
    }

    void competitorEntryAlone()
    {
        m->addCompetitor(QStringLiteral("Virtanen Juha"));
        const int second = m->addCompetitor(QStringLiteral("Berg Bo"));
        // The window is built after both competitors exist, so its first showing already has names
        // to present.
        TKilpSyotto window(m->context);
        QSignalSpy changed(&window, &TKilpSyotto::competitorsChanged);
        window.show();
        // On opening, the window shows the first competitor added, not the last.
        QCOMPARE(window.shownName(), QStringLiteral("Virtanen Juha"));

        // Setting the edit text alone selects the competitor and moves the entry slot, without any
        // confirming key.
        window.competitorPick()->setEditText(QStringLiteral("Berg Bo"));
        QCOMPARE(window.SyottoPaikka(), second);
        QCOMPARE(window.shownName(), QStringLiteral("Berg Bo"));
        // The box is found by its object name as it stands; checking it writes to the shown
        // competitor's Lajit at once, with no separate store step.
        QCheckBox *box = window.findChild<QCheckBox *>(QStringLiteral("BBPR"));
        QVERIFY(box);
        box->setChecked(true);
        QVERIFY(m->match.Kilpailijat[second].Lajit[1]);

        // Without its dialogs "New" and "Edit" open nothing.
        window.newCompetitor();
        // The context carries no dialogs, so both calls must return without opening anything and
        // without hiding the window.
        window.editCompetitor();
        QVERIFY(window.isVisible());

        // Finishing emits competitorsChanged exactly once and hides the window.
        window.finishEntry();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void newCompetitorAlone()
    {
        TUusiKilpailija dialog(m->context);
        QSignalSpy created(&dialog, &TUusiKilpailija::competitorCreated);
        dialog.show();
        dialog.nameEdit()->setText(QStringLiteral("Mäkelä Sari"));
        // The stored club keeps the '&' exactly as typed.
        dialog.clubCombo()->setEditText(QStringLiteral("LS&PK"));
        dialog.createCompetitor();
        QCOMPARE(created.count(), 1);
        // The announcement carries the new slot first and the name second; slot 1 follows from the
        // empty match.
        QCOMPARE(created[0][0].toInt(), 1);
        QCOMPARE(created[0][1].toString(), QStringLiteral("Mäkelä Sari"));
        QCOMPARE(m->match.Kilpailijat[1].Seura.text(), QStringLiteral("LS&PK"));
        // The pick lists are the application's business, not the dialog's.
        QVERIFY(m->pickLists.entryNames()->names().isEmpty());

        // A second creation under the same name must neither emit nor create; instead the prompt
        // text is recorded in prompts.asked.
        dialog.show();
        dialog.nameEdit()->setText(QStringLiteral("Mäkelä Sari"));
        dialog.createCompetitor();
        QCOMPARE(created.count(), 1);
        QCOMPARE(m->prompts.asked.last().text, QStringLiteral("This name is already in use"));
    }

    void editCompetitorAlone()
    {
        m->addCompetitor(QStringLiteral("Virtanen Juha"));
        const int slot = m->addCompetitor(QStringLiteral("Berg Bo"));
        TKilpKorjaus dialog(m->context);
        QSignalSpy renamed(&dialog, &TKilpKorjaus::competitorRenamed);
        QSignalSpy removed(&dialog, &TKilpKorjaus::competitorRemoved);

        // The slot is set before showing, so the fields are filled from that competitor when the
        // dialog opens.
        dialog.setCompetitorSlot(slot);
        dialog.show();
        QCOMPARE(dialog.KorjausPaikka(), slot);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Berg Bo"));
        // Selecting all and then sending key clicks replaces the name through real typing, unlike
        // the setText calls elsewhere.
        dialog.nameEdit()->selectAll();
        QTest::keyClicks(dialog.nameEdit(), QStringLiteral("Berg Bertil"));
        dialog.nationalityCombo()->setEditText(QStringLiteral("SWE"));
        dialog.storeChanges();
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed[0][0].toInt(), slot);
        // The rename announcement carries the slot, the old name and the new name, in that order.
        QCOMPARE(renamed[0][1].toString(), QStringLiteral("Berg Bo"));
        QCOMPARE(renamed[0][2].toString(), QStringLiteral("Berg Bertil"));
        QCOMPARE(m->match.Kilpailijat[slot].Maa.text(), QStringLiteral("SWE"));

        // A yes answer is queued before removal, so the question the removal asks is answered and
        // the slot is freed.
        m->prompts.answers.enqueue(true);
        dialog.show();
        dialog.removeCompetitor();
        QCOMPARE(removed.count(), 1);
        // The removal announces the name as it stood after the rename, not the name the competitor
        // was created with.
        QCOMPARE(removed[0][1].toString(), QStringLiteral("Berg Bertil"));
        QVERIFY(m->match.Kilpailijat[slot].isFree());

        // A slot without a competitor gives the dialog nothing to work on.
        dialog.show();
        // The removed slot is free, so on reopening the dialog reports slot 0.
        QCOMPARE(dialog.KorjausPaikka(), 0);
        // Storing with no competitor shows the invalid-name prompt and emits no second rename.
        dialog.storeChanges();
        QCOMPARE(m->prompts.asked.last().text, QStringLiteral("Nimi ei ole kelvollinen."));
        QCOMPARE(renamed.count(), 1);
    }

    void resultsEntryAlone()
    {
        const int slot = m->addCompetitor(QStringLiteral("Virtanen Juha"));
        // Entering the competitor in Lajit[1] is what enables row 1 in the results window, while
        // row 2 stays disabled.
        m->match.Kilpailijat[slot].Lajit[1] = true;
        TTulostenLisays window(m->context);
        QSignalSpy changed(&window, &TTulostenLisays::resultsChanged);
        window.show();
        QCOMPARE(window.competitorPick()->currentText(), QStringLiteral("Virtanen Juha"));
        // The pick list holds exactly the one competitor in the match.
        QCOMPARE(window.competitorPick()->names(), QStringList{"Virtanen Juha"});

        const TTulostenLisays::Row &row = window.row(1);
        QVERIFY(row.counts[0]->isEnabled());
        QVERIFY(!window.row(2).counts[0]->isEnabled());
        // Only the first and fourth count fields are filled; 7 + 5 gives the total of 12, which
        // appears in the row and in Yhteensa[1] at once, without a store step.
        row.counts[0]->setText(QStringLiteral("7"));
        row.counts[3]->setText(QStringLiteral("5"));
        QCOMPARE(row.total->text(), QStringLiteral("12"));
        QCOMPARE(m->match.Kilpailijat[slot].Yhteensa[1], 12);

        // Without the competitor window "Edit" opens nothing.
        window.editCompetitor();
        window.finishEntry();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void matchInformationAlone()
    {
        TKilpPerustiedot window(m->context);
        QSignalSpy confirmed(&window, &TKilpPerustiedot::matchInformationConfirmed);
        window.show();
        window.placeEdit()->setText(QStringLiteral("Hyvinkää"));
        window.directorEdit()->setText(QStringLiteral("Ranta Risto"));
        window.groupCheck(MatchGroup::SBR)->setChecked(true);
        window.shotButton(MatchGroup::SBR, 2)->setChecked(true);
        // Confirming copies the place, the director, the group choice and the shot choice into
        // match.info and emits once.
        window.confirm();
        QCOMPARE(confirmed.count(), 1);
        QCOMPARE(m->match.info.KilpPaikka, QStringLiteral("Hyvinkää"));
        QCOMPARE(m->match.info.KilpJohtaja, QStringLiteral("Ranta Risto"));
        QVERIFY(m->match.info.kaytossa(MatchGroup::SBR));
        QCOMPARE(m->match.info.laukaukset(MatchGroup::SBR), 80);

        // The second round edits the place and cancels: nothing is emitted and the confirmed place
        // stays in the match.
        window.show();
        window.placeEdit()->setText(QStringLiteral("Riihimäki"));
        window.cancel();
        QCOMPARE(confirmed.count(), 1);
        QCOMPARE(m->match.info.KilpPaikka, QStringLiteral("Hyvinkää"));
    }

    void teamsWindowsAlone()
    {
        // These names are capitalised, so the expected member list is simply in slot order.
        m->addCompetitor(QStringLiteral("Aalto Aino"));
        m->addCompetitor(QStringLiteral("Berg Bo"));
        TUusiJoukkue create(m->context);
        TJoukkueenKorjaus edit(m->context);
        // The member pick lists show the team dialogs' list of names.
        QCOMPARE(create.memberCombo(3)->names(), (QStringList{"Aalto Aino", "Berg Bo"}));
        QCOMPARE(edit.memberCombo(1)->names(), create.memberCombo(1)->names());

        QSignalSpy created(&create, &TUusiJoukkue::teamCreated);
        QSignalSpy createdAny(&create, &TUusiJoukkue::teamsChanged);
        create.show();
        create.nameEdit()->setText(QStringLiteral("Vaasa"));
        create.memberCombo(1)->setEditText(QStringLiteral("Berg Bo"));
        // The chosen group is appended to the stored team name, giving "Vaasa BBP", while the edit
        // dialog later shows only "Vaasa".
        create.groupChoice()->button(TeamGroup::BBP)->setChecked(true);
        // One creation emits both teamCreated with slot 1 and teamsChanged once.
        create.createTeam();
        QCOMPARE(created.count(), 1);
        QCOMPARE(created[0][0].toInt(), 1);
        QCOMPARE(createdAny.count(), 1);
        QCOMPARE(m->match.Joukkueet[1].JoukkNimi.text(), QStringLiteral("Vaasa BBP"));
        QCOMPARE(m->match.Joukkueet[1].Kilpailija[1].text(), QStringLiteral("Berg Bo"));

        TJoukkueet teams(m->context);
        QSignalSpy left(&teams, &TJoukkueet::teamsChanged);
        teams.show();
        QCOMPARE(teams.teamPick()->currentText(), QStringLiteral("Vaasa BBP"));
        QCOMPARE(teams.groupLabel()->text(), QStringLiteral("BBP"));
        QCOMPARE(teams.memberEdit(1)->text(), QStringLiteral("Berg Bo"));
        // The team list has one top-level item per team group plus one more.
        QCOMPARE(teams.teamList()->topLevelItemCount(), TeamGroupCount + 1);
        // Without its dialogs "Edit Team" opens nothing.
        teams.editTeam();
        // Closing and rejecting each emit teamsChanged, so the count goes 1 then 2.
        teams.closeTeams();
        QCOMPARE(left.count(), 1);
        teams.show();
        teams.reject();
        QCOMPARE(left.count(), 2);

        QSignalSpy changed(&edit, &TJoukkueenKorjaus::teamChanged);
        edit.setTeamSlot(1);
        edit.show();
        QCOMPARE(edit.nameEdit()->text(), QStringLiteral("Vaasa"));
        QCOMPARE(edit.memberCombo(1)->currentText(), QStringLiteral("Berg Bo"));
        // Storing a cleared name frees the team slot, and teamChanged is still emitted with slot
        // 1.
        edit.nameEdit()->clear();
        edit.storeChanges();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toInt(), 1);
        QVERIFY(m->match.Joukkueet[1].isFree());
    }

    void printWindowAlone()
    {
        TTulostus window(m->context);
        // Selecting all checks every report list from 1 to ReportListCount except the air pistol
        // and air rifle lists.
        window.selectAll();
        for (int number = 1; number <= ReportListCount; ++number) {
            const bool airGun = number == AirPistolList || number == AirRifleList;
            QCOMPARE(window.listCheckBox(number)->isChecked(), !airGun);
        }
        window.clearSelection();
        // Clearing leaves no list in the selection.
        QCOMPARE(window.selection().count(), 0);
    }

    void databaseWindowAlone()
    {
        TDatabase window(m->context);
        // Building the window neither connects nor asks anything, so no prompt is recorded.
        QVERIFY(!window.isConnected());
        QVERIFY(m->prompts.asked.isEmpty());
    }

    // Each window's minimum size fits 1024x768 minus a task bar, and so does
    // the size it asks for when it opens: where the content is larger, the
    // window scrolls.
    void everyWindowFitsASmallScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name :
             {"main window", "match information", "competitor entry", "results entry", "teams",
              "new team", "edit team", "new competitor", "edit competitor", "print", "print setup",
              "database", "recovery", "registration import"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyWindowFitsASmallScreen()
    {
        QFETCH(QString, window);
        // The demo match and refilled pick lists give every window realistic content to measure.
        makeDemoMatch(m->match, {});
        m->pickLists.refill(m->match);
        // An empty Windows set means the main window has no other windows to open.
        const Windows none;
        // The recovery store writes under a temporary directory removed when the test ends.
        QTemporaryDir recoveryRoot;
        QVERIFY(recoveryRoot.isValid());
        // form and keeper are declared before w, so as locals they are destroyed after it; the
        // dialog is given *keeper and the keeper *form.
        std::unique_ptr<TForm1> form;
        std::unique_ptr<RecoveryKeeper> keeper;
        std::unique_ptr<QWidget> w;
        // Each branch must match a data row's name exactly; an unmatched name leaves w null and
        // fails QVERIFY(w).
        if (window == "main window") {
            w = std::make_unique<TForm1>(m->context, none);
        } else if (window == "match information") {
            w = std::make_unique<TKilpPerustiedot>(m->context);
        } else if (window == "competitor entry") {
            w = std::make_unique<TKilpSyotto>(m->context);
        } else if (window == "results entry") {
            w = std::make_unique<TTulostenLisays>(m->context);
        } else if (window == "teams") {
            w = std::make_unique<TJoukkueet>(m->context);
        } else if (window == "new team") {
            w = std::make_unique<TUusiJoukkue>(m->context);
        } else if (window == "edit team") {
            w = std::make_unique<TJoukkueenKorjaus>(m->context);
        } else if (window == "new competitor") {
            w = std::make_unique<TUusiKilpailija>(m->context);
        } else if (window == "edit competitor") {
            w = std::make_unique<TKilpKorjaus>(m->context);
        } else if (window == "print") {
            w = std::make_unique<TTulostus>(m->context);
        } else if (window == "print setup") {
            w = std::make_unique<PrintSetupDialog>();
        } else if (window == "database") {
            w = std::make_unique<TDatabase>(m->context);
        } else if (window == "recovery") {
            form = std::make_unique<TForm1>(m->context, none);
            keeper = std::make_unique<RecoveryKeeper>(
                m->match, m->results, m->prompts, *form,
                RecoveryStore(recoveryRoot.path(), 1, QDateTime::currentDateTime()));
            RecoveryCopy copy;
            copy.time = QDateTime::currentDateTime();
            copy.sourcePath = QStringLiteral("/kisat/kesa.krv");
            // Three identical copies fill the dialog's list with rows to size.
            copy.competitors = 60;
            copy.results = 120;
            w = std::make_unique<RecoveryDialog>(*keeper, m->prompts,
                                                 std::vector<RecoveryCopy>{copy, copy, copy});
        } else if (window == "registration import") {
            w = std::make_unique<RegistrationImportDialog>(m->match, m->prompts);
        }
        QVERIFY(w);
        w->show();
        // Sizes are read only after the window is exposed, so they come from a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Either the explicit minimum or the layout's hint can bound how small the window goes, so
        // the larger of each dimension is taken.
        const QSize minimum = w->minimumSize().expandedTo(w->minimumSizeHint());
        const QSize wanted = w->sizeHint();
        // This text is the failure message for all four checks, giving both sizes at once.
        const QByteArray sizes = QStringLiteral("minimum %1x%2, asks for %3x%4")
                                     .arg(minimum.width())
                                     .arg(minimum.height())
                                     .arg(wanted.width())
                                     .arg(wanted.height())
                                     .toUtf8();
        // SmallScreenRoom works out to 1024 - 16 = 1008 wide and 768 - 40 - 30 - 8 = 690 high, so,
        // for example, a minimum of 1008x690 passes and 1009 wide fails.
        QVERIFY2(minimum.width() <= SmallScreenRoom.width(), sizes);
        QVERIFY2(minimum.height() <= SmallScreenRoom.height(), sizes);
        QVERIFY2(wanted.width() <= SmallScreenRoom.width(), sizes);
        QVERIFY2(wanted.height() <= SmallScreenRoom.height(), sizes);
    }

    // The main window alone opens nothing, and a new match refills the pick
    // lists and every list.
    void mainWindowAlone()
    {
        // With an empty Windows set, each open and show call must return without opening anything.
        const Windows none;
        TForm1 form(m->context, none);
        form.openCompetitorEntry();
        form.openResultsEntry();
        form.openPrint();
        form.openMatchInformation();
        form.openTeams();
        form.openDatabase();
        form.showCompetitorEntry();
        form.showResultsEntry();

        // The demo match is loaded first and showNewMatch then refills: 60 entry names, an
        // identical team list, 5 header lines and a non-empty first list.
        makeDemoMatch(m->match, {});
        form.showNewMatch();
        QCOMPARE(m->pickLists.entryNames()->names().size(), 60);
        QCOMPARE(m->pickLists.teamNames()->names(), m->pickLists.entryNames()->names());
        QCOMPARE(form.headerList()->count(), 5);
        QVERIFY(form.listModels().front()->rowCount() > 0);
    }

    // The application connects what the windows announce: every pick list
    // follows the competitor dialogs, leaving an entry window recomputes, and
    // confirmed match information shows in the tabs and the header lines.
    void applicationWiresTheAnnouncements()
    {
        // The full application uses scripted prompts, so no real question blocks the run.
        ScriptedPrompts prompts;
        KarvioApp app(prompts);
        const Windows &w = app.windows();
        w.kilpSyotto->show();
        w.uusiKilpailija->nameEdit()->setText(QStringLiteral("Berg Bo"));
        // Unlike the lone dialog, creation here reaches every pick list and the entry window's
        // shown name, through the application's connections.
        w.uusiKilpailija->createCompetitor();
        QCOMPARE(w.kilpSyotto->competitorPick()->names(), QStringList{"Berg Bo"});
        QCOMPARE(w.tulostenLisays->competitorPick()->names(), QStringList{"Berg Bo"});
        QCOMPARE(w.uusiJoukkue->memberCombo(1)->names(), QStringList{"Berg Bo"});
        QCOMPARE(w.kilpSyotto->shownName(), QStringLiteral("Berg Bo"));

        w.kilpKorjaus->show();
        w.kilpKorjaus->nameEdit()->setText(QStringLiteral("Berg Bertil"));
        // The rename reaches the results pick list, the team edit combos and the entry window's
        // shown name.
        w.kilpKorjaus->storeChanges();
        QCOMPARE(w.tulostenLisays->competitorPick()->names(), QStringList{"Berg Bertil"});
        QCOMPARE(w.joukkueenKorjaus->memberCombo(2)->names(), QStringList{"Berg Bertil"});
        QCOMPARE(w.kilpSyotto->shownName(), QStringLiteral("Berg Bertil"));

        // Header lines stay empty until leaving the entry window triggers a recomputation.
        QVERIFY(app.results().headerLines.isEmpty());
        w.kilpSyotto->finishEntry();
        QCOMPARE(app.results().headerLines.size(), 5);
        QCOMPARE(app.mainWindow().headerList()->count(), 5);

        // The place is set straight on the match; confirming then shows it in the header line at
        // index 1.
        app.match().info.KilpPaikka = QStringLiteral("Hyvinkää");
        w.kilpPerustiedot->show();
        w.kilpPerustiedot->groupCheck(MatchGroup::BBP)->setChecked(false);
        w.kilpPerustiedot->groupCheck(MatchGroup::FP)->setChecked(true);
        w.kilpPerustiedot->confirm();
        QTabWidget *tabs = app.mainWindow().pageControl();
        int bbpShown = 0;
        int fpShown = 0;
        // Tabs are counted by the object-name prefix of their page: unchecking BBP must hide every
        // BBP page, and checking FP must show at least one.
        for (int i = 0; i < tabs->count(); ++i) {
            const QString name = tabs->widget(i)->objectName();
            if (tabs->isTabVisible(i) && name.startsWith(QStringLiteral("BBP")))
                ++bbpShown;
            if (tabs->isTabVisible(i) && name.startsWith(QStringLiteral("FP")))
                ++fpShown;
        }
        QCOMPARE(bbpShown, 0);
        QVERIFY(fpShown > 0);
        QCOMPARE(app.mainWindow().headerList()->item(1)->text(), QStringLiteral("Place: Hyvinkää"));
    }

private:
    // Per-test state, created in init and released in cleanup.
    std::unique_ptr<Alone> m;
};

// QTEST_MAIN supplies main, which creates the application object widgets need and runs each
// private slot in order, with init and cleanup around each.
QTEST_MAIN(TestWindowsAlone)
#include "tst_windowsalone.moc"
