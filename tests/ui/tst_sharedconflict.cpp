// The program on a shared match when PCs meet: the same cards changed here
// while offline and on another PC come back one by one in the conflict
// dialog, and each of its answers does what it says; another PC's change of
// the card on screen is said in the entry window without moving the box
// being typed in; the PCs on the match are listed; and edits left waiting by
// a program killed while offline are offered at the next start and reach
// the server exactly once. Real windows against the private server, with
// the relay standing in for the range's network.
#include "../shared/sharedtesting.h"
#include "endingmain.h"

#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/disciplines.h"
#include "model/match.h"
#include "scriptedprompts.h"
#include "shared/editscript.h"
#include "shared/sharedimage.h"
#include "shared/sharedjournal.h"
#include "shared/sharedsession.h"
#include "shared/sharedstore.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/historywindow.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/shared/conflictdialog.h"
#include "ui/shared/sharedmatchcontroller.h"
#include "ui/shared/sharedpcsdialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

const QString Database = QStringLiteral("karvio_test_shared_conflict");

// The relay between this PC and the server: started, its port read.
class Relay
{
public:
    bool start(int serverPort)
    {
        m_process.start(QStringLiteral(KARVIO_RELAY),
                        {QStringLiteral("--to"), QString::number(serverPort)});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(30000))
            return false;
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.startsWith("port "))
            return false;
        port = line.mid(5).toInt();
        return true;
    }
    void send(const char *command)
    {
        m_process.write(command);
        m_process.write("\n");
        m_process.waitForBytesWritten();
    }
    ~Relay()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    int port = 0;

private:
    QProcess m_process;
};

// The first discipline the competitor in `slot` shoots.
DisciplineIndex firstShot(const Match &match, int slot)
{
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
        if (match.Kilpailijat[slot].Lajit[d])
            return d;
    return 0;
}

QString scoreLine(const Match &match, int slot, DisciplineIndex d, int k, int s, int t, int p)
{
    return QStringLiteral("score %1 %2 %3 %4 %5 %6")
        .arg(match.Kilpailijat[slot].Kilpnumero)
        .arg(discipline(d).codeText())
        .arg(k)
        .arg(s)
        .arg(t)
        .arg(p);
}

// The edit a script line makes of `match` as it is now.
std::optional<MatchEdit> editOf(const Match &match, const QString &line)
{
    std::vector<ScriptLine> lines;
    QString error;
    if (!readEditScript(line + QLatin1Char('\n'), &lines, &error) || lines.empty())
        return std::nullopt;
    return scriptEdit(match, lines.front(), &error);
}

} // namespace

class TstSharedConflict : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        REQUIRE_SERVER();
        // No session folder of an earlier run of this test is offered.
        QDir(SharedMatchController::sharedRoot()).removeRecursively();
        QString error;
        QVERIFY2(karvio::test::freshSharedDatabase(Database, &m_settings, &error),
                 qPrintable(error));
        qputenv("KARVIO_SHARED_DB", Database.toUtf8());
        QVERIFY(m_dir.isValid());

        Match match;
        makeDemoMatch(match, {40, 6, 7});
        SharedStore store(QStringLiteral("setup"));
        QVERIFY2(store.open(m_settings, &error), qPrintable(error));
        QVERIFY2(store.publish(match, QStringLiteral("meet"), &m_name, &error),
                 qPrintable(error));

        m_app = std::make_unique<KarvioApp>(m_prompts);
        m_app->sharedMatch().pollMs = 250;
        m_app->sharedMatch().retryMs = 500;
        m_app->mainWindow().show();
    }

    void cleanupTestCase()
    {
        if (m_app)
            m_app->sharedMatch().leave();
        m_app.reset();
    }

    // Three cards changed here while the link is cut and, meanwhile, on
    // another PC: after the restore each comes up in its turn, and Keep
    // theirs, Save mine over it and Edit each do what they say.
    void conflictsOnReplayAnsweredOneByOne()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        Relay relay;
        QVERIFY(relay.start(m_settings.port));
        const auto leave = qScopeGuard([&] { shared.leave(); });
        DbSettings through = m_settings;
        through.port = relay.port;
        shared.open(through, m_name);
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shared.indicator()->text().startsWith(QStringLiteral("Connected")),
                                 10000);

        const Match &local = m_app->match();
        const std::array<int, 3> slots{2, 3, 4};
        std::array<DisciplineIndex, 3> cards{};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            cards[i] = firstShot(local, slots[i]);
            QVERIFY(cards[i] != 0);
        }

        relay.send("cut");
        QTRY_VERIFY_WITH_TIMEOUT(
            shared.indicator()->text().startsWith(QStringLiteral("Offline since")), 15000);
        // Here: 1 1 1 1 on each card.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto edit = editOf(local, scoreLine(local, slots[i], cards[i], 1, 1, 1, 1));
            QVERIFY(edit && m_app->editor().apply(*edit));
            m_app->editor().seal();
        }
        // There: 2 2 2 2 on the same cards, straight to the server.
        SharedStore other(QStringLiteral("Desk 2"));
        QString error;
        QVERIFY2(other.open(m_settings, &error), qPrintable(error));
        SharedImage image;
        QVERIFY2(other.fetch(m_name, &image, &error), qPrintable(error));
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto edit =
                editOf(image.match(), scoreLine(image.match(), slots[i], cards[i], 2, 2, 2, 2));
            QVERIFY(edit);
            const EditOutcome outcome = other.apply(image, QUuid::createUuid(), *edit);
            QCOMPARE(outcome.status, EditOutcome::Status::Applied);
        }
        const auto serverCard = [&](std::size_t i) {
            SharedImage now;
            QString why;
            if (!other.fetch(m_name, &now, &why))
                return -1;
            return DisciplineScores::of(now.match().Kilpailijat[slots[i]], cards[i]).counts[0];
        };

        relay.send("restore");
        // The first conflict is asked about; the others wait their turn.
        QTRY_VERIFY_WITH_TIMEOUT(shared.conflictDialog() != nullptr, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(shared.conflictsWaiting(), 3, 15000);
        QVERIFY2(shared.indicator()->text().contains(QStringLiteral("3 conflicts waiting")),
                 qPrintable(shared.indicator()->text()));

        ConflictDialog *dialog = shared.conflictDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(scopeOf(dialog->conflict().yours).slot, slots[0]);
        const QString mine = dialog->findChild<QLabel *>(QStringLiteral("ConflictYours"))->text();
        const QString theirs =
            dialog->findChild<QLabel *>(QStringLiteral("ConflictTheirs"))->text();
        const QString who = dialog->findChild<QLabel *>(QStringLiteral("ConflictWho"))->text();
        QVERIFY2(mine.contains(QStringLiteral("→ 1")), qPrintable(mine));
        QVERIFY2(theirs.contains(QStringLiteral("→ 2")), qPrintable(theirs));
        QVERIFY2(who.startsWith(QStringLiteral("changed on PC 'Desk 2' by ")), qPrintable(who));
        // Escape is not an answer.
        dialog->reject();
        QVERIFY(dialog->isVisible());
        // The server's value is on screen while the question is open.
        QCOMPARE(DisciplineScores::of(local.Kilpailijat[slots[0]], cards[0]).counts[0], 2);

        // Keep theirs: nothing is sent; their value stays everywhere.
        const int applied =
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt();
        const auto asking = [&](int slot) {
            return shared.conflictDialog() &&
                   scopeOf(shared.conflictDialog()->conflict().yours).slot == slot;
        };
        dialog->keepTheirsButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(asking(slots[1]), 5000);
        QCOMPARE(serverCard(0), 2);
        QCOMPARE(DisciplineScores::of(local.Kilpailijat[slots[0]], cards[0]).counts[0], 2);
        QCOMPARE(shared.conflictsWaiting(), 2);

        // Save mine over it: a new edit based on theirs reaches the server.
        dialog = shared.conflictDialog();
        QCOMPARE(scopeOf(dialog->conflict().yours).slot, slots[1]);
        dialog->saveMineButton()->click();
        QCOMPARE(DisciplineScores::of(local.Kilpailijat[slots[1]], cards[1]).counts[0], 1);
        QTRY_COMPARE_WITH_TIMEOUT(serverCard(1), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt(),
            applied + 1, 10000);

        // Edit: the card opens in the results window, the keyboard in its
        // first count; nothing was sent for it.
        QTRY_VERIFY_WITH_TIMEOUT(asking(slots[2]), 5000);
        dialog = shared.conflictDialog();
        QCOMPARE(scopeOf(dialog->conflict().yours).slot, slots[2]);
        dialog->editButton()->click();
        TTulostenLisays *results = m_app->windows().tulostenLisays;
        QTRY_VERIFY_WITH_TIMEOUT(results->isVisible(), 5000);
        QCOMPARE(results->TulosPaikka(), slots[2]);
        QLineEdit *first = results->row(cards[2]).counts[0];
        QTRY_VERIFY_WITH_TIMEOUT(first->hasFocus(), 5000);
        QCOMPARE(first->text(), QStringLiteral("2"));
        QCOMPARE(serverCard(2), 2);
        QCOMPARE(shared.conflictsWaiting(), 0);
        QVERIFY(shared.conflictDialog() == nullptr);
        // What is typed there now is an ordinary edit on top of theirs.
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("3"));
        QCOMPARE(DisciplineScores::of(local.Kilpailijat[slots[2]], cards[2]).counts[0], 3);
        QTRY_COMPARE_WITH_TIMEOUT(serverCard(2), 3, 15000);
        results->finishEntry();
        QVERIFY2(!shared.indicator()->text().contains(QStringLiteral("conflict")),
                 qPrintable(shared.indicator()->text()));
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(shared.session()->waiting()), 0, 15000);
    }

    // Another PC's change of the card on screen shows at once with who and
    // when, the box being typed in keeps what is typed, and the PCs on the
    // match are counted and listed.
    void otherPcNoticedAndListed()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        const auto leave = qScopeGuard([&] { shared.leave(); });
        shared.open(m_settings, m_name);
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);

        const Match &local = m_app->match();
        const int slot = 5;
        const DisciplineIndex d = firstShot(local, slot);
        QVERIFY(d != 0);
        TTulostenLisays *results = m_app->windows().tulostenLisays;
        m_app->mainWindow().showResultsEntry();
        QTRY_VERIFY_WITH_TIMEOUT(results->isVisible(), 5000);
        results->showCard(slot, d);
        QLineEdit *total = results->row(d).total;
        total->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(total->hasFocus(), 5000);
        total->selectAll();
        QTest::keyClicks(total, QStringLiteral("77"));

        const QString script = m_dir.filePath(QStringLiteral("desk2.txt"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((scoreLine(local, slot, d, 4, 4, 4, 4) + QLatin1Char('\n')).toUtf8());
        }
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral(KARVIO_CLI),
                     {QStringLiteral("shared"), m_name, QStringLiteral("--script"), script,
                      QStringLiteral("--folder"), m_dir.filePath(QStringLiteral("desk2")),
                      QStringLiteral("--pc"), QStringLiteral("Desk 2"), QStringLiteral("--follow"),
                      QStringLiteral("12000")});
        const auto stop = qScopeGuard([&] {
            client.kill();
            client.waitForFinished();
        });

        QTRY_COMPARE_WITH_TIMEOUT(results->row(d).counts[0]->text(), QStringLiteral("4"), 15000);
        QVERIFY2(results->messageLine()->text().contains(QStringLiteral("changed on PC 'Desk 2' by")),
                 qPrintable(results->messageLine()->text()));
        QVERIFY(results->messageLine()->text().startsWith(discipline(d).codeText()));
        // The box with the keyboard in it was not changed under the cursor.
        QVERIFY(total->hasFocus());
        QCOMPARE(total->text(), QStringLiteral("77"));

        // Both PCs beat: counted in the indicator and listed.
        QTRY_VERIFY_WITH_TIMEOUT(shared.indicator()->text().contains(QStringLiteral("— 2 PCs")),
                                 15000);
        shared.pcsAction()->trigger();
        SharedPcsDialog *pcs = shared.pcsDialog();
        QVERIFY(pcs && pcs->isVisible());
        QStringList names;
        for (int r = 0; r < pcs->table()->rowCount(); ++r)
            names << pcs->table()->item(r, 0)->text();
        QVERIFY2(names.contains(QStringLiteral("Desk 2")), qPrintable(names.join(u',')));
        for (int r = 0; r < pcs->table()->rowCount(); ++r)
            QCOMPARE(pcs->table()->item(r, 3)->text(), QStringLiteral("connected"));
        pcs->close();

        // Leaving the box stores what was typed, over the other PC's total.
        QTest::keyClick(total, Qt::Key_Tab);
        QCOMPARE(local.Kilpailijat[slot].Yhteensa[d], 77);
        results->finishEntry();
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(shared.session()->waiting()), 0, 15000);

        // The history lists the other PC's edit with who made it; it is not
        // this PC's to undo.
        HistoryWindow *history = m_app->mainWindow().historyWindow();
        history->show();
        QAbstractItemModel *lines = history->list()->model();
        QVERIFY(!history->list()->isColumnHidden(HistoryModel::By));
        int theirs = -1;
        for (int r = 0; r < lines->rowCount(); ++r) {
            if (lines->index(r, HistoryModel::By).data().toString() ==
                QStringLiteral("%1 (Desk 2)").arg(m_settings.user))
                theirs = r;
        }
        QVERIFY(theirs >= 0);
        QVERIFY2(lines->index(theirs, HistoryModel::Change).data().toString().contains(u'→'),
                 qPrintable(lines->index(theirs, HistoryModel::Change).data().toString()));
        history->list()->selectRow(theirs);
        QVERIFY(!history->undoButton()->isEnabled());
        history->close();

    }

    // A program killed while offline with edits waiting: the next start
    // offers them, and accepted they reach the server once each.
    void killedWhileOfflineOfferedAtStart()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        shared.leave();
        Relay relay;
        QVERIFY(relay.start(m_settings.port));
        DbSettings through = m_settings;
        through.port = relay.port;
        const QString folder = SharedMatchController::folderFor(through, m_name);

        SharedImage before;
        SharedStore look(QStringLiteral("look"));
        QString error;
        QVERIFY2(look.open(m_settings, &error), qPrintable(error));
        QVERIFY2(look.fetch(m_name, &before, &error), qPrintable(error));
        const int slot = 7;
        const DisciplineIndex d = firstShot(before.match(), slot);
        const int number = before.match().Kilpailijat[slot].Kilpnumero;
        const QString script = m_dir.filePath(QStringLiteral("killed.txt"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("wait 2500\n%1\nclub %2 Kaatunut\n")
                           .arg(scoreLine(before.match(), slot, d, 5, 0, 5, 0))
                           .arg(number)
                           .toUtf8());
        }
        const QString log = m_dir.filePath(QStringLiteral("killed.log"));
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVIO_DB_PORT"), QString::number(relay.port));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(KARVIO_CLI),
                     {QStringLiteral("shared"), m_name, QStringLiteral("--script"), script,
                      QStringLiteral("--folder"), folder, QStringLiteral("--log"), log,
                      QStringLiteral("--pc"), QStringLiteral("Killed"), QStringLiteral("--follow"),
                      QStringLiteral("60000")});
        QVERIFY(client.waitForStarted());
        QVERIFY(client.waitForReadyRead(30000));
        QVERIFY2(client.readLine().startsWith("opened"), "the client did not open the match");
        relay.send("cut");
        const auto made = [&] {
            QFile file(log);
            int lines = 0;
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : file.readAll().split('\n'))
                    lines += line.startsWith("made\t") ? 1 : 0;
            }
            return lines;
        };
        QTRY_COMPARE_WITH_TIMEOUT(made(), 2, 20000);
        // kill -9: nothing of the client's own ending runs.
        client.kill();
        QVERIFY(client.waitForFinished());
        const int applied =
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt();

        // Nothing is offered for a folder whose program still runs.
        QCOMPARE(SharedSession::leftBehind(SharedMatchController::sharedRoot(),
                                           [](qint64) { return true; })
                     .size(),
                 std::size_t(0));
        const auto left =
            SharedSession::leftBehind(SharedMatchController::sharedRoot(), [](qint64) {
                return false;
            });
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left.front().waiting, 2);
        QCOMPARE(left.front().name, m_name);
        QCOMPARE(left.front().settings.port, relay.port);
        // The password is not kept beside the journal. (Closed again at
        // once: Windows replaces no open file, and the session rewrites it.)
        {
            QFile owner(folder + QStringLiteral("/session.ini"));
            QVERIFY(owner.open(QIODevice::ReadOnly));
            QVERIFY(!owner.readAll().contains(m_settings.password.toUtf8()));
        }

        relay.send("restore");
        // Declined: kept for later, nothing sent.
        m_prompts.answers.enqueue(false);
        const qsizetype asked = m_prompts.asked.size();
        QVERIFY(!shared.offerWaitingEdits());
        QCOMPARE(m_prompts.asked.size(), asked + 1);
        QVERIFY2(m_prompts.asked.last().text.startsWith(QStringLiteral("2 edits made on this PC")),
                 qPrintable(m_prompts.asked.last().text));
        QVERIFY(!shared.isShared());

        // Accepted: the shared match opens and the two edits go, once each.
        m_prompts.answers.enqueue(true);
        QVERIFY(shared.offerWaitingEdits());
        const auto leave = qScopeGuard([&] { shared.leave(); });
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(shared.session()->waiting()), 0, 20000);
        QCOMPARE(
            karvio::test::scalar(Database, QStringLiteral("SELECT COUNT(*) FROM shared_applied"))
                .toInt(),
            applied + 2);
        SharedImage after;
        QVERIFY2(look.fetch(m_name, &after, &error), qPrintable(error));
        QCOMPARE(after.match().Kilpailijat[slot].Seura.text(), QStringLiteral("Kaatunut"));
        QCOMPARE(DisciplineScores::of(after.match().Kilpailijat[slot], d).counts[0], 5);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->match().Kilpailijat[slot].Seura.text(),
                                  QStringLiteral("Kaatunut"), 10000);
        // Nothing is offered again.
        QVERIFY(SharedSession::leftBehind(SharedMatchController::sharedRoot(), [](qint64) {
                    return false;
                }).empty());
    }

    // A shared match open in another program on this computer is not opened
    // here too: two programs would write one journal.
    void openInAnotherProgramRefused()
    {
        SharedMatchController &shared = m_app->sharedMatch();
        shared.leave();
        // Any program that runs until stopped stands for the other Karvio.
        QProcess other;
        other.start(QStringLiteral(KARVIO_RELAY), {QStringLiteral("--to"), QStringLiteral("1")});
        QVERIFY(other.waitForStarted());
        const auto stop = qScopeGuard([&] {
            other.kill();
            other.waitForFinished();
        });
        const QString folder = SharedMatchController::folderFor(m_settings, m_name);
        QVERIFY(QDir().mkpath(folder));
        {
            QSettings owner(folder + QStringLiteral("/session.ini"), QSettings::IniFormat);
            owner.setValue(QStringLiteral("pid"), other.processId());
        }
        const qsizetype asked = m_prompts.asked.size();
        shared.open(m_settings, m_name);
        QVERIFY(!shared.isShared());
        QCOMPARE(m_prompts.asked.size(), asked + 1);
        QVERIFY2(m_prompts.asked.last().text.contains(QStringLiteral("already open in another")),
                 qPrintable(m_prompts.asked.last().text));

        // Once that program is gone, the match opens here.
        other.kill();
        other.waitForFinished();
        shared.open(m_settings, m_name);
        const auto leave = qScopeGuard([&] { shared.leave(); });
        QTRY_VERIFY_WITH_TIMEOUT(shared.isShared() && shared.session()->isOpen(), 20000);
    }

private:
    ScriptedPrompts m_prompts;
    DbSettings m_settings;
    QTemporaryDir m_dir;
    QString m_name;
    std::unique_ptr<KarvioApp> m_app;
};

KARVIO_ENDING_TEST_MAIN(TstSharedConflict)
#include "tst_sharedconflict.moc"
