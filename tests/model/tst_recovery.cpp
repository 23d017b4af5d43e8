// Recovery copies without a window: when a write is due, that a copy holds the
// whole match and its description, which copies are offered back, and that
// the helper thread writes the newest state and reports a failing write.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/processalive.h"
#include "model/recoverydebounce.h"
#include "model/recoverystore.h"
#include "model/recoverywriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace karvio;

namespace {

std::shared_ptr<Match> demo(int competitors, int teams, quint32 seed)
{
    auto match = std::make_shared<Match>();
    makeDemoMatch(*match, {competitors, teams, seed});
    return match;
}

RecoverySnapshot snapshotOf(std::shared_ptr<const Match> match, const QString &source,
                            const QDateTime &time)
{
    return {match, matchHeaderLines(*match, false), source, time};
}

const QDateTime Noon(QDate(2026, 6, 13), QTime(12, 0, 0, 250), Qt::UTC);

// A process id that no longer runs: that of a program that has ended.
// Programs every system has: one that ends at once, and one that runs until it
// is stopped (cmd.exe waits for commands on its standard input).
#ifdef Q_OS_WIN
const QString QuickProgram = QStringLiteral("cmd.exe");
const QStringList QuickArguments{QStringLiteral("/c"), QStringLiteral("exit")};
const QString WaitingProgram = QStringLiteral("cmd.exe");
const QStringList WaitingArguments;
#else
const QString QuickProgram = QStringLiteral("true");
const QStringList QuickArguments;
const QString WaitingProgram = QStringLiteral("sleep");
const QStringList WaitingArguments{QStringLiteral("60")};
#endif

qint64 endedProcessId()
{
    QProcess process;
    process.start(QuickProgram, QuickArguments);
    if (!process.waitForStarted(30000))
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished(30000);
    return pid;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("fi_FI"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Change times in, write times out (ms): the first change at once, then a
    // write 500 ms after the last change of a burst, but while changes keep
    // coming at most 800 ms after the previous write; never two writes closer
    // than 500 ms. No change waits longer than 800 ms for its write.
    void debounce_data()
    {
        QTest::addColumn<QList<int>>("changes");
        QTest::addColumn<QList<int>>("writes");
        QTest::newRow("one change") << QList<int>{0} << QList<int>{0};
        QTest::newRow("a burst") << QList<int>{0, 100, 200, 300} << QList<int>{0, 800};
        QTest::newRow("a pause just short of the quiet time")
            << QList<int>{0, 499, 998} << QList<int>{0, 800, 1498};
        QTest::newRow("a pause of the quiet time")
            << QList<int>{0, 500, 1000, 1500} << QList<int>{0, 800, 1500, 2000};
        QTest::newRow("two bursts")
            << QList<int>{0, 100, 3000, 3100} << QList<int>{0, 600, 3000, 3600};
        QTest::newRow("a change soon after a write")
            << QList<int>{0, 700, 2000} << QList<int>{0, 800, 2000};
        QList<int> typing;
        for (int t = 0; t <= 5000; t += 200)
            typing.append(t);
        QTest::newRow("typing for five seconds")
            << typing << QList<int>{0, 800, 1600, 2400, 3200, 4000, 4800, 5500};
        QList<int> fast;
        for (int t = 100; t <= 4100; t += 10)
            fast.append(t);
        QTest::newRow("a key every 10 ms")
            << fast << QList<int>{100, 900, 1700, 2500, 3300, 4100, 4600};
    }
    void debounce()
    {
        QFETCH(QList<int>, changes);
        QFETCH(QList<int>, writes);
        RecoveryDebounce debounce;
        QList<int> written;
        QList<int> unwritten;
        int longestWait = 0;
        const auto writeDue = [&](qint64 now) {
            while (debounce.isDue(now)) {
                const int at = static_cast<int>(*debounce.dueAt());
                written.append(at);
                for (int change : std::as_const(unwritten))
                    longestWait = std::max(longestWait, at - change);
                unwritten.clear();
                debounce.written(at);
            }
        };
        for (int t : changes) {
            writeDue(t);
            debounce.changed(t);
            unwritten.append(t);
        }
        QVERIFY(debounce.dueAt().has_value());
        writeDue(1000000);
        QCOMPARE(written, writes);
        QVERIFY(!debounce.dueAt().has_value());
        QVERIFY(longestWait <= 800);
    }

    // A copy holds the whole match, byte for byte, and says where it came from.
    void roundTrip()
    {
        QTemporaryDir dir;
        const RecoveryStore store(dir.filePath(QStringLiteral("recovery")), 4242, Noon);
        auto match = demo(Match::MaxCompetitors, Match::MaxTeams, 7);
        match->info.KilpPaikka = QStringLiteral("Äänekoski");
        match->checks.set(1, BBPR, true);
        match->checks.set(Match::MaxCompetitors, SBPU, true);
        const QString source = QStringLiteral("/home/tuomari/kisat, syksy/Hämeenlinna=1.krv");
        QString error;
        QVERIFY2(store.write(snapshotOf(match, source, Noon), &error), qPrintable(error));
        QCOMPARE(store.runFolder(),
                 dir.filePath(QStringLiteral("recovery/4242-20260613T120000250")));
#ifdef Q_OS_UNIX
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                             QFile::ExeUser;
        QCOMPARE(QFile::permissions(store.runFolder()), ownerOnly);
        QCOMPARE(QFile::permissions(store.root()), ownerOnly);
#endif
        const RecoveryCopy copy = RecoveryStore::read(store.runFolder());
        QCOMPARE(copy.error, QString());
        QCOMPARE(copy.sourcePath, source);
        QCOMPARE(copy.time, Noon);
        QCOMPARE(copy.pid, 4242);
        QCOMPARE(copy.clean, false);
        QCOMPARE(copy.competitors, Match::MaxCompetitors);
        QVERIFY(copy.results > 0);

        Match back;
        QVERIFY2(RecoveryStore::load(copy, back, &error), qPrintable(error));
        QCOMPARE(MatchFiles::infoFileBytes(back), MatchFiles::infoFileBytes(*match));
        QCOMPARE(MatchFiles::competitorFileBytes(back), MatchFiles::competitorFileBytes(*match));
        QCOMPARE(MatchFiles::teamFileBytes(back), MatchFiles::teamFileBytes(*match));
        QCOMPARE(back.info.KilpPaikka, QStringLiteral("Äänekoski"));
        // The checked marks come back beside the files, which hold none.
        QVERIFY(back.checks == match->checks);
        QVERIFY(back.checks.isChecked(Match::MaxCompetitors, SBPU));

        // A second write replaces the first; removing leaves nothing.
        auto changed = std::make_shared<Match>(*match);
        changed->Kilpailijat[3].Nimi.setText(QStringLiteral("Virtanen Ville"));
        changed->checks.set(1, BBPR, false);
        QVERIFY(store.write(snapshotOf(changed, source, Noon.addSecs(2)), &error));
        Match again;
        QVERIFY(RecoveryStore::load(RecoveryStore::read(store.runFolder()), again, &error));
        QCOMPARE(again.Kilpailijat[3].Nimi.text(), QStringLiteral("Virtanen Ville"));
        QVERIFY(again.checks == changed->checks);
        QVERIFY(!again.checks.isChecked(1, BBPR));
        QCOMPARE(
            QDir(store.runFolder()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("checks.dat"), QStringLiteral("match.dat"),
                         QStringLiteral("match.krv"),
                         QStringLiteral("matchJoukkueet.dat"), QStringLiteral("matchTulokset.dat"),
                         QStringLiteral("recovery.ini")}));
        QVERIFY(store.removeOwn(&error));
        QVERIFY(!QFileInfo::exists(store.runFolder()));
        QVERIFY(store.removeOwn(&error));
    }

    // Marks that cannot be read make the copy unreadable, and a load of it
    // leaves the match as it was; a copy written before marks were kept
    // (no checks.dat) loads without any.
    void checkedMarksDamagedOrMissing()
    {
        QTemporaryDir dir;
        const RecoveryStore store(dir.filePath(QStringLiteral("recovery")), 4243, Noon);
        auto match = demo(20, 2, 5);
        match->checks.set(2, BBPR, true);
        QString error;
        QVERIFY2(store.write(snapshotOf(match, QString(), Noon), &error), qPrintable(error));
        const QString checks = store.runFolder() + QStringLiteral("/checks.dat");

        QFile::remove(checks);
        Match old;
        QVERIFY2(RecoveryStore::load(RecoveryStore::read(store.runFolder()), old, &error),
                 qPrintable(error));
        QVERIFY(!old.checks.any());
        QVERIFY(old.Kilpailijat == match->Kilpailijat);

        {
            QFile damaged(checks);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("KRVC and then nonsense");
        }
        QVERIFY(!RecoveryStore::read(store.runFolder()).error.isEmpty());
        RecoveryCopy copy;
        copy.folder = store.runFolder();
        auto kept = demo(3, 1, 9);
        kept->checks.set(1, FPP, true);
        const auto before = std::make_unique<Match>(*kept);
        QVERIFY(!RecoveryStore::load(copy, *kept, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(kept->Kilpailijat == before->Kilpailijat);
        QVERIFY(kept->checks == before->checks);
    }

    // A copy's files are as private as its folder: a copy holds every name
    // and result, and stays the owner's when copied out or the folder opened.
    void copyFilesAreTheOwnersOnly()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows gives the files the folder's owner-only access list");
#else
        QTemporaryDir dir;
        const RecoveryStore store(dir.filePath(QStringLiteral("recovery")), 4242, Noon);
        auto match = demo(10, 2, 3);
        QString error;
        const QFile::Permissions ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        for (int write = 1; write <= 2; ++write) {
            QVERIFY2(store.write(snapshotOf(match, QString(), Noon.addSecs(write)), &error),
                     qPrintable(error));
            const QFileInfoList files = QDir(store.runFolder()).entryInfoList(QDir::Files);
            // The four match files, the marks of the checked cards and the description.
            QCOMPARE(files.size(), 6);
            for (const QFileInfo &file : files)
                QVERIFY2(file.permissions() == ownerOnly, qPrintable(file.fileName()));
        }
#endif
    }

    // Offered back: copies that are not clean, of programs no longer running,
    // newest first; an unreadable one is reported and kept.
    void listing()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("recovery"));
        const qint64 ended = endedProcessId();
        QVERIFY(ended > 0);
        QProcess running;
        running.start(WaitingProgram, WaitingArguments);
        QVERIFY(running.waitForStarted(30000));
        const auto match = demo(12, 2, 3);
        QString error;
        const auto writeCopy = [&](qint64 pid, const QDateTime &time, const QString &source) {
            const RecoveryStore store(root, pid, time);
            QVERIFY2(store.write(snapshotOf(match, source, time), &error), qPrintable(error));
        };
        writeCopy(ended, Noon, QStringLiteral("/kisat/vanha.krv"));
        writeCopy(ended, Noon.addSecs(60), QStringLiteral("/kisat/uusi.krv"));
        writeCopy(running.processId(), Noon.addSecs(120), QStringLiteral("/kisat/toinen.krv"));
        writeCopy(QCoreApplication::applicationPid(), Noon.addSecs(180),
                  QStringLiteral("/kisat/oma.krv"));
        // A copy marked clean (its removal failed) is not offered.
        writeCopy(ended, Noon.addSecs(240), QStringLiteral("/kisat/puhdas.krv"));
        const QString cleanFolder = RecoveryStore(root, ended, Noon.addSecs(240)).runFolder();
        {
            QSettings ini(cleanFolder + QStringLiteral("/recovery.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("recovery/clean"), true);
        }
        // A copy whose competitor file is damaged.
        writeCopy(ended, Noon.addSecs(30), QStringLiteral("/kisat/rikki.krv"));
        const QString damaged = RecoveryStore(root, ended, Noon.addSecs(30)).runFolder();
        {
            QFile file(damaged + QStringLiteral("/matchTulokset.dat"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(100));
        }
        // Something else in the recovery folder is none of ours.
        QVERIFY(QDir(root).mkdir(QStringLiteral("notes")));

        RecoveryStore own(root);
        const std::vector<RecoveryCopy> copies = own.list();
        running.kill();
        running.waitForFinished(30000);
        QStringList sources;
        for (const RecoveryCopy &copy : copies)
            sources.append(copy.error.isEmpty() ? copy.sourcePath : QStringLiteral("unreadable"));
        // The damaged copy is ordered by its folder's time: now, the newest.
        QCOMPARE(sources,
                 (QStringList{QStringLiteral("unreadable"), QStringLiteral("/kisat/uusi.krv"),
                              QStringLiteral("/kisat/vanha.krv")}));
        QVERIFY2(copies[0].error.contains(QStringLiteral("matchTulokset.dat")),
                 qPrintable(copies[0].error));
        QCOMPARE(copies[0].folder, damaged);
        QVERIFY(QFileInfo::exists(damaged + QStringLiteral("/matchTulokset.dat")));
        QCOMPARE(copies[1].competitors, 12);
        QCOMPARE(copies[1].pid, ended);
    }

#ifdef Q_OS_LINUX
    // A killed program that its parent has not collected yet is a zombie: it
    // still answers a signal but runs no more, and its copy is offered.
    void zombieHasEnded()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0)
            _exit(0);
        const auto isZombie = [child] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
        };
        QTRY_VERIFY_WITH_TIMEOUT(isZombie(), 20000);
        QVERIFY(!processAlive(child));
        waitpid(child, nullptr, 0);
        QVERIFY(!processAlive(child));
        QVERIFY(processAlive(QCoreApplication::applicationPid()));
    }
#endif

    // The helper thread writes the newest snapshot handed to it.
    void writerWritesTheNewestState()
    {
        QTemporaryDir dir;
        RecoveryWriter writer(RecoveryStore(dir.path(), 77, Noon));
        std::atomic<int> reported = 0;
        writer.written = [&](const QString &error) {
            if (error.isEmpty())
                ++reported;
        };
        auto match = demo(30, 4, 5);
        for (int i = 1; i <= 20; ++i) {
            auto step = std::make_shared<Match>(*match);
            step->KilpNumeroLaskuri = 1000 + i;
            writer.submit(snapshotOf(step, QString(), Noon.addSecs(i)));
        }
        writer.waitUntilIdle();
        QCOMPARE(writer.lastError(), QString());
        QVERIFY(writer.writesDone() >= 1 && writer.writesDone() <= 20);
        QCOMPARE(reported.load(), writer.writesDone());
        Match back;
        QString error;
        const RecoveryCopy copy = RecoveryStore::read(writer.store().runFolder());
        QVERIFY2(RecoveryStore::load(copy, back, &error), qPrintable(error));
        QCOMPARE(back.KilpNumeroLaskuri, 1020);
        QCOMPARE(copy.time, Noon.addSecs(20));
    }

    // A write that cannot be made is reported, not dropped silently.
    void writerFailure()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        RecoveryWriter writer(RecoveryStore(blocker + QStringLiteral("/recovery"), 78, Noon));
        QString reported;
        writer.written = [&](const QString &error) { reported = error; };
        writer.submit(snapshotOf(demo(3, 1, 1), QString(), Noon));
        writer.waitUntilIdle();
        const QString expected = QStringLiteral("Cannot create the recovery folder %1")
                                     .arg(QDir::toNativeSeparators(blocker + "/recovery"));
        QCOMPARE(writer.lastError(), expected);
        QCOMPARE(reported, expected);
    }
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
