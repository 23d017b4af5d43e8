// The program on a shared match, on its real windows against the private
// server: the open dialog lists what the server holds and opens it, another
// PC's edit (a headless client process) reaches the lists without any
// action, an edit made here reaches the server, a card ticked on either PC
// is checked on the other (the results window closes it at once), and
// saving to a file set leaves the shared mode.
#include "../shared/sharedtesting.h"
#include "endingmain.h"

#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "shared/editscript.h"
#include "shared/sharedimage.h"
#include "shared/sharedsession.h"
#include "shared/sharedstore.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/resultlistmodel.h"
#include "ui/main/tform1.h"
#include "ui/shared/sharedmatchcontroller.h"
#include "ui/shared/sharedmatchdialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace karvio;

namespace {

// Name of the database that initTestCase creates afresh and hands to the program through
// KARVIO_SHARED_DB; the shared_applied counts in offlineThenReplayed are read from it.
const QString Database = QStringLiteral("karvio_test_shared_live");

// Whether any list of the main window (the Competitors tab's or a result
// list) shows `text` in a cell.
bool shownInLists(TForm1 &form, const QString &text)
{
    // The Competitors tab's model comes first, then every result list's model. The test is a
    // substring match, so a cell that holds the text inside a longer value also counts.
    std::vector<const QAbstractItemModel *> models{form.overviewView()->model()};
    for (const ResultListModel *model : form.listModels())
        models.push_back(model);
    // Every cell of every model is read until the first hit, so the cost grows with rows times
    // columns times models. With no models or empty models the answer is false.
    for (const QAbstractItemModel *model : models) {
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString().contains(text))
                    return true;
    }
    return false;
}

// The slot of competitor number `number` in `match`, or 0.
int slotOf(const Match &match, int number)
{
    for (int i = 1; i <= Match::MaxCompetitors; ++i)
        if (!match.Kilpailijat[i].isFree() && match.Kilpailijat[i].Kilpnumero == number)
            return i;
    return 0;
}

} // namespace

// The slots run in declaration order on one KarvioApp and depend on what the one before left.
// openDialogListsAndOpens opens the match that the next three use. saveAsLeavesTheSharedMode
// leaves it and sets the "Tasa PC" club, which shareDialogPublishes expects to find while not
// shared.
class TstSharedLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test locations, so settings and session folders of
        // this run stay apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        REQUIRE_SERVER();
        QString error;
        // Besides making the database, this fills m_settings with the connection settings that
        // every SharedStore and shared.open below use.
        QVERIFY2(karvio::test::freshSharedDatabase(Database, &m_settings, &error),
                 qPrintable(error));
        qputenv("KARVIO_SHARED_DB", Database.toUtf8());
        QVERIFY(m_dir.isValid());

        Match match;
        makeDemoMatch(match, {40, 6, 7});
        // The place is set so that openDialogListsAndOpens can recognise this match by the
        // listing's column 1.
        match.info.KilpPaikka = QStringLiteral("Live range");
        SharedStore store(QStringLiteral("setup"));
        QVERIFY2(store.open(m_settings, &error), qPrintable(error));
        // The name actually stored comes back in m_name; it need not equal the requested one
        // (compare "Second Day" and "second-day" in shareDialogPublishes), so all later lookups
        // use m_name.
        QVERIFY2(store.publish(match, QStringLiteral("live"), &m_name, &error), qPrintable(error));
        // Kept to compare with the competitor count the open dialog lists in its column 3.
        m_competitors = match.KaytetytPaikat();

        // The app is given m_prompts: questions and file dialogs are answered from its queues
        // (answers, paths), and each question is recorded in asked.
        m_app = std::make_unique<KarvioApp>(m_prompts);
        // Short poll and retry intervals make remote edits and reconnects show up well within the
        // QTRY timeouts used below.
        m_app->sharedMatch().pollMs = 250;
        m_app->sharedMatch().retryMs = 500;
        m_app->mainWindow().show();
    }

    void cleanupTestCase() { m_app.reset(); }

    // File > Open shared match…: the list of the server's matches, one picked.
    void openDialogListsAndOpens()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        QString listedPlace;
        QString listedCount;
        // The zero timer is queued before trigger(). trigger() runs the modal dialog, so the timer
        // fires inside the dialog's event loop, where activeModalWidget is that dialog. If no such
        // dialog exists, nothing is answered.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<SharedMatchDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // A backstop: if no listing ever arrives, the dialog is rejected after 20 s so that
            // the test fails instead of hanging.
            QTimer::singleShot(20000, dialog, &QDialog::reject);
            // On a successful listing, the row whose column 0 is m_name is read, selected and
            // accepted. On a failed listing or a missing row the dialog is rejected, and
            // listedPlace stays empty, so the QCOMPARE below fails.
            connect(dialog, &SharedMatchDialog::listed, dialog, [&, dialog](bool ok) {
                QTableWidget *table = dialog->matchTable();
                for (int r = 0; ok && r < table->rowCount(); ++r) {
                    if (table->item(r, 0)->text() != m_name)
                        continue;
                    listedPlace = table->item(r, 1)->text();
                    listedCount = table->item(r, 3)->text();
                    table->selectRow(r);
                    dialog->accept();
                    return;
                }
                dialog->reject();
            });
        });
        // The comparisons right after this call assume that trigger() returns only once the dialog
        // has closed.
        shared.openAction()->trigger();
        QCOMPARE(listedPlace, QStringLiteral("Live range"));
        QCOMPARE(listedCount, QString::number(m_competitors));
        // Opening goes on after the dialog closes, so the open session is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
        QVERIFY2(m_app->mainWindow().windowTitle().startsWith(
                     QStringLiteral("%1 @ %2").arg(m_name, m_settings.host)),
                 qPrintable(m_app->mainWindow().windowTitle()));
        QTRY_VERIFY_WITH_TIMEOUT(shared.indicator()->text().startsWith(QStringLiteral("Connected")),
                                 10000);
        QVERIFY(shared.indicator()->isVisible());
        // A match opened from the server counts as unmodified; nothing is waiting to be saved to a
        // file.
        QVERIFY(!m_app->match().isModified());
    }

    // Another PC renames a competitor: the lists show it with no action here.
    void remoteEditReachesTheLists()
    {
        // This relies on openDialogListsAndOpens having left the match open.
        QVERIFY(m_app->sharedMatch().isShared());
        const int number = m_app->match().Kilpailijat[3].Kilpnumero;
        const QString newName = QStringLiteral("Etainen Muutos");
        // The name must be absent first, so that finding it later can only come from the other PC.
        QVERIFY(!shownInLists(m_app->mainWindow(), newName));
        const QString script = m_dir.filePath(QStringLiteral("remote.txt"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("name %1 %2\n").arg(number).arg(newName).toUtf8());
        }
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The headless client gets its own folder, desk2, so its journal is kept apart from this
        // program's. It names itself "Desk 2" and writes its copy to desk2.krv.
        client.start(QStringLiteral(KARVIO_CLI),
                     {QStringLiteral("shared"), m_name, QStringLiteral("--script"), script,
                      QStringLiteral("--folder"), m_dir.filePath(QStringLiteral("desk2")),
                      QStringLiteral("--out"), m_dir.filePath(QStringLiteral("desk2.krv")),
                      QStringLiteral("--pc"), QStringLiteral("Desk 2")});
        // A zero exit code is taken as proof that the client made its edit; up to 60 s are allowed
        // for it.
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
        // The time it took is reported, not asserted: the benchmark of the
        // shared store measures the delay.
        QElapsedTimer shown;
        // The timer starts only after the client has ended, so the elapsed time runs from there
        // until the lists show the name.
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(shownInLists(m_app->mainWindow(), newName), 15000);
        qInfo("the other PC's edit was in the lists %lld ms after its client ended",
              shown.elapsed());
        QCOMPARE(m_app->match().Kilpailijat[slotOf(m_app->match(), number)].Nimi.text(), newName);
        // An edit that arrives from the server does not mark the match as modified.
        QVERIFY(!m_app->match().isModified());
    }

    // An edit made here goes to the server through the session's threads.
    void localEditReachesTheServer()
    {
        QVERIFY(m_app->sharedMatch().isShared());
        const int number = m_app->match().Kilpailijat[5].Kilpnumero;
        // readEditScript parses the text into ScriptLines, and scriptEdit turns the first one into
        // a MatchEdit against the match as it is now. Applied through the editor, the edit takes
        // the same path as one made in a window.
        std::vector<ScriptLine> lines;
        QString error;
        QVERIFY(readEditScript(QStringLiteral("club %1 Ohjelma\n").arg(number), &lines, &error));
        std::optional<MatchEdit> edit = scriptEdit(m_app->match(), lines.front(), &error);
        QVERIFY2(edit, qPrintable(error));
        QVERIFY(m_app->editor().apply(*edit));

        // A separate store reads the server independently of the app's session.
        SharedStore store(QStringLiteral("look"));
        QVERIFY2(store.open(m_settings, &error), qPrintable(error));
        // On a failed fetch or a missing competitor this returns an empty string rather than
        // failing, so QTRY simply retries until the timeout.
        const auto serverClub = [&] {
            SharedImage image;
            QString why;
            if (!store.fetch(m_name, &image, &why))
                return QString();
            const int slot = slotOf(image.match(), number);
            return slot ? image.match().Kilpailijat[slot].Seura.text() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(serverClub(), QStringLiteral("Ohjelma"), 15000);
        // waiting() at 0 means no edit of this PC is still queued for the server.
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(m_app->sharedMatch().session()->waiting()), 0,
                                  10000);
        QVERIFY(!m_app->match().isModified());
    }

    // Another PC ticks a card of the competitor the results window shows:
    // the tick and the closed row come with no action here. A tick made here
    // reaches the server.
    void ticksGoBothWays()
    {
        QVERIFY(m_app->sharedMatch().isShared());
        const Match &match = m_app->match();
        int slot = 0;
        DisciplineIndex theirs = 0;
        DisciplineIndex mine = 0;
        // The search finds the first taken slot that shoots at least two disciplines. theirs is
        // its first discipline and mine its second. For example, a slot shooting only discipline 2
        // gives theirs 2 and mine 0, so the search goes on; a next slot shooting 1 and 3 gives
        // theirs 1 and mine 3 and ends the loop with slot set to it.
        for (int i = 1; i <= Match::MaxCompetitors && mine == 0; ++i) {
            theirs = mine = 0;
            for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                if (match.Kilpailijat[i].isFree() || !match.Kilpailijat[i].Lajit[d])
                    continue;
                if (theirs == 0)
                    theirs = d;
                else if (mine == 0)
                    mine = d;
            }
            slot = i;
        }
        // If no competitor shoots two disciplines, mine stays 0 and the test stops here.
        QVERIFY(mine != 0);
        const int number = match.Kilpailijat[slot].Kilpnumero;
        TTulostenLisays *results = m_app->windows().tulostenLisays;
        results->show();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        // Picking by number loads that competitor into the results window; theirs's box must start
        // unticked for the check below to mean anything.
        results->numberBox()->setText(QString::number(number));
        QVERIFY(results->pickByNumber());
        const QString code = discipline(theirs).codeText();
        auto *box = results->findChild<QCheckBox *>(QStringLiteral("Checked") + code);
        QVERIFY(box && !box->isChecked());

        const QString script = m_dir.filePath(QStringLiteral("tick.txt"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("check %1 %2\n").arg(number).arg(code).toUtf8());
        }
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral(KARVIO_CLI),
                     {QStringLiteral("shared"), m_name, QStringLiteral("--script"), script,
                      QStringLiteral("--folder"), m_dir.filePath(QStringLiteral("desk3")),
                      QStringLiteral("--pc"), QStringLiteral("Desk 3")});
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
        // The tick comes only through polling; nothing is done here to fetch it.
        QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), 15000);
        QVERIFY(match.checks.isChecked(slot, theirs));
        // A ticked card is closed: its count boxes become read-only.
        QVERIFY(results->row(theirs).counts[0]->isReadOnly());
        // Another PC's tick is not this PC's to undo.
        QVERIFY(m_app->editor().history().empty() ||
                !std::holds_alternative<CardCheckEdit>(m_app->editor().history().back().edit));

        auto *myBox = results->findChild<QCheckBox *>(QStringLiteral("Checked") +
                                                      discipline(mine).codeText());
        // A real mouse click ticks the second discipline here, and it takes effect locally at
        // once.
        QTest::mouseClick(myBox, Qt::LeftButton);
        QVERIFY(match.checks.isChecked(slot, mine));
        SharedStore store(QStringLiteral("look"));
        QString error;
        QVERIFY2(store.open(m_settings, &error), qPrintable(error));
        // The local mask holds both ticks, so the two become equal only once both are on the
        // server. A failed fetch gives 0u and is retried.
        const auto serverChecks = [&] {
            SharedImage image;
            QString why;
            return store.fetch(m_name, &image, &why) ? image.match().checks.mask(slot) : 0u;
        };
        QTRY_COMPARE_WITH_TIMEOUT(serverChecks(), match.checks.mask(slot), 15000);
        results->finishEntry();
    }

    // Save As… writes an ordinary file set and the window leaves the shared match.
    void saveAsLeavesTheSharedMode()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        QVERIFY(shared.isShared());
        const QString path = m_dir.filePath(QStringLiteral("saved.krv"));
        // The queued path answers the save dialog that saveMatch opens.
        m_prompts.paths.enqueue(path);
        m_app->mainWindow().saveMatch();
        QVERIFY(QFile::exists(path));
        QVERIFY(!shared.isShared());
        QVERIFY(!shared.indicator()->isVisible());
        QVERIFY2(m_app->mainWindow().windowTitle().startsWith(QStringLiteral("saved.krv")),
                 qPrintable(m_app->mainWindow().windowTitle()));
        // Edits from now on stay on this PC.
        const int number = m_app->match().Kilpailijat[6].Kilpnumero;
        std::vector<ScriptLine> lines;
        QString error;
        QVERIFY(readEditScript(QStringLiteral("club %1 Tasa PC\n").arg(number), &lines, &error));
        std::optional<MatchEdit> edit = scriptEdit(m_app->match(), lines.front(), &error);
        QVERIFY(edit && m_app->editor().apply(*edit));
        QTest::qWait(800);
        SharedStore store(QStringLiteral("look"));
        SharedImage image;
        QVERIFY2(store.open(m_settings, &error) && store.fetch(m_name, &image, &error),
                 qPrintable(error));
        QCOMPARE(m_app->match().Kilpailijat[6].Seura.text(), QStringLiteral("Tasa PC"));
        // The server still holds the club from before, so the edit stayed on this PC.
        QVERIFY(image.match().Kilpailijat[slotOf(image.match(), number)].Seura.text() !=
                QStringLiteral("Tasa PC"));
    }

    // File > Share match on server…: the match on screen published under the
    // name asked for, and the window on it from then on.
    void shareDialogPublishes()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        QVERIFY(!shared.isShared());
        // The same zero-timer trick as in openDialogListsAndOpens, this time typing the name into
        // SharedNameBox and accepting.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<SharedMatchDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QLineEdit *>(QStringLiteral("SharedNameBox"))
                ->setText(QStringLiteral("Second Day"));
            dialog->accept();
        });
        shared.shareAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
        // The typed "Second Day" is stored as "second-day"; the published name is derived from
        // what was typed.
        QCOMPARE(shared.session()->options().name, QStringLiteral("second-day"));
        SharedStore store(QStringLiteral("look"));
        SharedImage image;
        QString error;
        QVERIFY2(store.open(m_settings, &error) &&
                     store.fetch(QStringLiteral("second-day"), &image, &error),
                 qPrintable(error));
        // The competitor count and the "Tasa PC" club made only on this PC show that the match on
        // screen is what was published.
        QCOMPARE(image.match().KaytetytPaikat(), m_app->match().KaytetytPaikat());
        QCOMPARE(image.match().Kilpailijat[6].Seura.text(), QStringLiteral("Tasa PC"));
        // Left here so offlineThenReplayed can open the first match again through its relay.
        shared.leave();
    }

    // The server out of reach (the relay cuts every link): the edit counts
    // as made, the indicator says since when and how many wait; once the
    // server is back the edit reaches it once.
    void offlineThenReplayed()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        // The relay listens on a port of its own, which it reports as a "port N" line, and
        // forwards to the server. The commands "cut" and "restore" on its input break and restore
        // the links.
        QProcess relay;
        relay.start(QStringLiteral(KARVIO_RELAY),
                    {QStringLiteral("--to"), QString::number(m_settings.port)});
        QVERIFY(relay.waitForStarted());
        // Leaving the shared match comes before killing the relay, and the guard runs also when a
        // QVERIFY returns early.
        const auto stopRelay = qScopeGuard([&] {
            shared.leave();
            relay.kill();
            relay.waitForFinished();
        });
        QVERIFY(relay.waitForReadyRead(30000));
        const QByteArray line = relay.readLine().trimmed();
        QVERIFY2(line.startsWith("port "), line.constData());
        DbSettings through = m_settings;
        through.port = line.mid(5).toInt();
        // Opened through the relay, so a cut there cuts this program off from the server.
        shared.open(through, m_name);
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shared.indicator()->text().startsWith(QStringLiteral("Connected")),
                                 10000);
        // Later counts are compared with this one, so that each edit is seen to be applied exactly
        // once.
        const int appliedBefore =
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt();

        relay.write("cut\n");
        // Nothing to send: the feed's polls that no longer come back tell.
        QTRY_VERIFY_WITH_TIMEOUT(
            shared.indicator()->text().startsWith(QStringLiteral("Offline since")), 15000);
        // A registration needs the server's numbers: refused, with why.
        const int registered = m_app->match().KaytetytPaikat();
        TUusiKilpailija *creation = m_app->windows().uusiKilpailija;
        creation->nameEdit()->setText(QStringLiteral("Uusi Ampuja"));
        const qsizetype asked = m_prompts.asked.size();
        creation->createCompetitor();
        QCOMPARE(m_app->match().KaytetytPaikat(), registered);
        QCOMPARE(m_prompts.asked.size(), asked + 1);
        QVERIFY2(m_prompts.asked.last().text.contains(QStringLiteral("cannot be reached")),
                 qPrintable(m_prompts.asked.last().text));
        QCOMPARE(creation->nameEdit()->text(), QStringLiteral("Uusi Ampuja"));

        // A club change, unlike a registration, is accepted offline. It shows locally, does not
        // mark the match modified, and is counted as one waiting edit in the indicator.
        const int number = m_app->match().Kilpailijat[8].Kilpnumero;
        std::vector<ScriptLine> lines;
        QString error;
        QVERIFY(readEditScript(QStringLiteral("club %1 Katko\n").arg(number), &lines, &error));
        std::optional<MatchEdit> edit = scriptEdit(m_app->match(), lines.front(), &error);
        QVERIFY(edit && m_app->editor().apply(*edit));
        QCOMPARE(m_app->match().Kilpailijat[8].Seura.text(), QStringLiteral("Katko"));
        QVERIFY(!m_app->match().isModified());
        QTRY_VERIFY_WITH_TIMEOUT(
            shared.indicator()->text().startsWith(QStringLiteral("Offline since")), 15000);
        QVERIFY2(shared.indicator()->text().endsWith(QStringLiteral("— 1 edit waiting")),
                 qPrintable(shared.indicator()->text()));

        relay.write("restore\n");
        SharedStore store(QStringLiteral("look"));
        QVERIFY2(store.open(m_settings, &error), qPrintable(error));
        const auto serverClub = [&] {
            SharedImage image;
            QString why;
            if (!store.fetch(m_name, &image, &why))
                return QString();
            const int slot = slotOf(image.match(), number);
            return slot ? image.match().Kilpailijat[slot].Seura.text() : QString();
        };
        // Up to 30 s is allowed for the reconnect and the replay of the waiting edit.
        QTRY_COMPARE_WITH_TIMEOUT(serverClub(), QStringLiteral("Katko"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shared.indicator()->text().startsWith(QStringLiteral("Connected")),
                                 15000);
        QCOMPARE(static_cast<int>(shared.session()->waiting()), 0);
        // Exactly one more applied row: the replay did not send the edit twice.
        QCOMPARE(
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt(),
            appliedBefore + 1);

        // Connected again: the registration goes through.
        creation->createCompetitor();
        QCOMPARE(m_app->match().KaytetytPaikat(), registered + 1);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(shared.session()->waiting()), 0, 10000);
        // The registration becomes the second applied edit since appliedBefore.
        QTRY_COMPARE_WITH_TIMEOUT(
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt(),
            appliedBefore + 2, 10000);
    }

private:
    ScriptedPrompts m_prompts;
    DbSettings m_settings;
    QTemporaryDir m_dir;
    // The name the server gave the published match, as returned by publish.
    QString m_name;
    int m_competitors = 0;
    // Declared last, so it is destroyed before the other members.
    std::unique_ptr<KarvioApp> m_app;
};

KARVIO_ENDING_TEST_MAIN(TstSharedLive)
#include "tst_sharedlive.moc"
