// karvio: the desktop program. Shows the main window, builds the program's
// other windows and runs the event loop until the main window closes; an
// argument names a match file set to open at start, as a double-click on a
// match file does.
#include "app/firstshow.h"
#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/processexit.h"
#include "output/dbsettings.h"
#include "shared/sharedtypes.h"
#include "ui/common/language.h"
#include "ui/common/prompts.h"
#include "ui/entry/registrationimportdialog.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/main/windows.h"
#include "ui/output/printsetupdialog.h"
#include "ui/output/ttulostus.h"
#include "ui/recovery/recoverykeeper.h"
#include "ui/shared/sharedmatchcontroller.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace {

// A conflict on the first competitor's first card, as another PC's "anna"
// would have made it 40 seconds ago: what the conflict dialog looks like.
karvio::SharedConflict exampleConflict(const karvio::Match &match)
{
    using namespace karvio;
    SharedConflict conflict;
    int slot = 1;
    while (slot < Match::MaxCompetitors && match.Kilpailijat[slot].isFree())
        ++slot;
    DisciplineIndex d = 1;
    while (d < DisciplineCount && !match.Kilpailijat[slot].Lajit[d])
        ++d;
    const DisciplineScores before = DisciplineScores::of(match.Kilpailijat[slot], d);
    ScoreEdit yours{CompetitorRef::of(match, slot), d, before, before};
    yours.after.counts[3] = before.counts[3] + 1;
    yours.after.total = before.total + 1;
    ScoreEdit theirs = yours;
    theirs.after = before;
    theirs.after.counts[2] = before.counts[2] + 1;
    theirs.after.total = before.total + 1;
    conflict.id = QUuid::createUuid();
    conflict.yours = yours;
    conflict.theirs = theirs;
    conflict.changed = {QStringLiteral("anna@%"), QStringLiteral("Desk 2"),
                        QDateTime::currentDateTimeUtc().addSecs(-40)};
    return conflict;
}

} // namespace

namespace {

int run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Karvio"));
    QApplication::setOrganizationName(QStringLiteral("Karvio"));
    // The windows speak the chosen language from the first one on.
    karvio::language::install(karvio::language::current());

    // The main window goes on the screen first; the other windows are built
    // while the official looks at it, before any input is handled.
    karvio::QtPrompts prompts;
    karvio::KarvioApp karvio(prompts, karvio::KarvioApp::Start::MainWindowFirst);
    karvio::TForm1 &mainWindow = karvio.mainWindow();
    mainWindow.show();
    // A window that never comes up (started minimised, say) holds nothing back
    // for more than a second.
    karvio::firstshow::waitUntilExposed(mainWindow, 1000);
    // For measuring the start-up time: say when the window came up, and quit.
    const bool quitAfterShow = qEnvironmentVariableIsSet("KARVIO_QUIT_AFTER_SHOW");
    if (quitAfterShow)
        karvio::firstshow::report();
    karvio.createOtherWindows();

    // Recovery copies of this run, and those earlier runs left, offered back
    // before the main window takes any input.
    karvio::RecoveryKeeper recovery(karvio.match(), karvio.results(), prompts, mainWindow);
    const bool restored = !quitAfterShow && recovery.offerRestore();
    // A shared match keeps its own copy and journal beside each other.
    karvio::SharedMatchController &shared = karvio.sharedMatch();
    QObject::connect(&shared, &karvio::SharedMatchController::sharedOpened, &recovery,
                     [&recovery] { recovery.setSuspended(true); });
    QObject::connect(&shared, &karvio::SharedMatchController::left, &recovery,
                     [&recovery] { recovery.setSuspended(false); });
    // Edits of a shared match that never reached its server (the program
    // was stopped while offline) are offered next.
    const bool resumed = !quitAfterShow && !restored && shared.offerWaitingEdits();

    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !restored && !resumed)
        mainWindow.openMatchFile(args.at(1));

    // For the crash test: a change as typing makes it, once the program runs.
    const QString testPlace = qEnvironmentVariable("KARVIO_TEST_CHANGE_PLACE");
    if (!testPlace.isEmpty()) {
        QTimer::singleShot(0, &app, [&karvio, testPlace] {
            karvio::MatchInfo info = karvio.match().info;
            info.KilpPaikka = testPlace;
            karvio.editor().apply(karvio::MatchInfoEdit{karvio.match().info, info});
        });
    }

    // KARVIO_PREVIEW_REGISTRATIONS=FILE opens the import preview of that
    // registration file over the main window, as for a screenshot.
    const QString registrations = qEnvironmentVariable("KARVIO_PREVIEW_REGISTRATIONS");
    if (!registrations.isEmpty()) {
        QTimer::singleShot(0, &mainWindow, [&] {
            if (karvio::RegistrationImportDialog::importFile(karvio.match(), prompts, registrations,
                                                             &mainWindow)) {
                mainWindow.showNewMatch();
            }
        });
    }

    // KARVIO_CHECK_CARDS=N ticks the first N score cards as checked (in slot
    // and discipline order), as a second official would, for a screenshot.
    const int checkCards = qEnvironmentVariableIntValue("KARVIO_CHECK_CARDS");
    if (checkCards > 0) {
        QTimer::singleShot(0, &mainWindow, [&karvio, checkCards] {
            int left = checkCards;
            const karvio::Match &match = karvio.match();
            for (int slot = 1; slot <= karvio::Match::MaxCompetitors && left > 0; ++slot) {
                for (karvio::DisciplineIndex d = 1; d <= karvio::DisciplineCount && left > 0; ++d) {
                    if (match.Kilpailijat[slot].isFree() || !match.Kilpailijat[slot].Lajit[d])
                        continue;
                    if (const auto edit = karvio::cardCheck(match, slot, d, true))
                        karvio.editor().apply(*edit);
                    --left;
                }
            }
        });
    }

    // KARVIO_OPEN_WINDOW=NAME opens one window over the main window, as the
    // tool bar would, for a screenshot: competitor-entry, results-entry,
    // match-information, teams, new-team, print or database; and the windows
    // those open: new-competitor, edit-competitor and edit-team (the first
    // competitor or team), print-setup; and history.
    const QString openWindow = qEnvironmentVariable("KARVIO_OPEN_WINDOW");
    if (!openWindow.isEmpty() && openWindow != QLatin1String("shared-pcs") &&
        openWindow != QLatin1String("conflict-example")) {
        QTimer::singleShot(0, &mainWindow, [&mainWindow, &karvio, openWindow] {
            if (openWindow == QLatin1String("competitor-entry"))
                mainWindow.openCompetitorEntry();
            else if (openWindow == QLatin1String("results-entry"))
                mainWindow.openResultsEntry();
            else if (openWindow == QLatin1String("match-information"))
                mainWindow.openMatchInformation();
            else if (openWindow == QLatin1String("teams"))
                mainWindow.openTeams();
            else if (openWindow == QLatin1String("new-team"))
                karvio.windows().uusiJoukkue->exec();
            else if (openWindow == QLatin1String("print"))
                mainWindow.openPrint();
            else if (openWindow == QLatin1String("database"))
                mainWindow.openDatabase();
            else if (openWindow == QLatin1String("new-competitor"))
                karvio.windows().uusiKilpailija->exec();
            else if (openWindow == QLatin1String("edit-competitor")) {
                karvio.windows().kilpKorjaus->setCompetitorSlot(1);
                karvio.windows().kilpKorjaus->exec();
            } else if (openWindow == QLatin1String("edit-team")) {
                karvio.windows().joukkueenKorjaus->setTeamSlot(1);
                karvio.windows().joukkueenKorjaus->exec();
            } else if (openWindow == QLatin1String("print-setup"))
                karvio.windows().tulostus->setupDialog()->exec();
            else if (openWindow == QLatin1String("history"))
                mainWindow.showHistory();
            else if (openWindow == QLatin1String("open-shared"))
                karvio.sharedMatch().openFromMenu();
        });
    }

    // KARVIO_OPEN_SHARED=NAME works on the shared match NAME of the Database
    // window's server from the start (the password from the settings file
    // or KARVIO_DB_PASSWORD). With it, KARVIO_OPEN_WINDOW=shared-pcs or
    // conflict-example opens, once the match is read, the list of PCs or a
    // conflict made up from the first competitor's card, for a screenshot.
    const QString openShared = qEnvironmentVariable("KARVIO_OPEN_SHARED");
    if (!openShared.isEmpty()) {
        QObject::connect(&shared, &karvio::SharedMatchController::sharedOpened, &mainWindow,
                         [&karvio, &shared, openWindow] {
                             if (openWindow == QLatin1String("shared-pcs"))
                                 shared.showPcs();
                             else if (openWindow == QLatin1String("conflict-example"))
                                 shared.conflictArrived(exampleConflict(karvio.match()));
                         });
        QTimer::singleShot(0, &mainWindow, [&shared, &prompts, &mainWindow, openShared] {
            karvio::DbSettings settings;
            QString error;
            if (!karvio::DbSettings::load(&settings, &error))
                prompts.error(&mainWindow, error);
            else
                shared.open(settings, openShared);
        });
    }

    // KARVIO_SHOW_TAB=CODE brings a list's tab ("BBPR", "BBPAgg") or the
    // Competitors tab to the front, for a screenshot.
    const QString showTab = qEnvironmentVariable("KARVIO_SHOW_TAB");
    if (!showTab.isEmpty()) {
        QTimer::singleShot(0, &mainWindow, [&mainWindow, showTab] {
            QTabWidget *tabs = mainWindow.pageControl();
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->objectName() == showTab)
                    tabs->setCurrentIndex(i);
            }
        });
    }

    if (quitAfterShow)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const int code = run(argc, argv);
    // Every window is closed and every file written: a shared match's
    // threads must not keep the process from ending.
    karvio::endProcess(code);
    return code;
}
