// A save replaces the four files of a match as one: stopped between any two of
// its steps, as a kill would stop it, the next load gives the old match or the
// new one, whole, and leaves no temporary or record behind.
#include "model/atomicfileset.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

std::unique_ptr<Match> demo(int competitors, int teams, quint32 seed)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, teams, seed});
    return match;
}

QStringList paths(const QString &krv)
{
    const MatchFileNames n = MatchFileNames::fromListFile(krv);
    return {n.list, n.info, n.competitors, n.teams};
}

QList<QByteArray> readSet(const QString &krv)
{
    QList<QByteArray> out;
    for (const QString &path : paths(krv)) {
        QFile file(path);
        out.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>"));
    }
    return out;
}

// What a load of the set gives, as the bytes a save of it would write.
QList<QByteArray> loadedAsBytes(const QString &krv, QString *error)
{
    Match match;
    if (!MatchFiles::load(match, krv, false, error))
        return {};
    return {MatchFiles::listFileBytes(matchHeaderLines(match, false)),
            MatchFiles::infoFileBytes(match), MatchFiles::competitorFileBytes(match),
            MatchFiles::teamFileBytes(match)};
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

const QStringList SetNames{QStringLiteral("kesa.dat"), QStringLiteral("kesa.krv"),
                           QStringLiteral("kesaJoukkueet.dat"), QStringLiteral("kesaTulokset.dat")};

} // namespace

class TestAtomicSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("fi_FI"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void stoppedAtEveryStep_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("expectNew");
        // Four new files, the record, four renames, the folder sync and the
        // removal of the record. Up to the record the old set stands; once the
        // record is synced the next load finishes the new one.
        const int steps = AtomicFileSet::stepCount(4);
        QCOMPARE(steps, 11);
        const char *names[] = {"before new list file",
                               "before new info file",
                               "before new competitor file",
                               "before new team file",
                               "before the record",
                               "before renaming the list file",
                               "before renaming the info file",
                               "before renaming the competitor file",
                               "before renaming the team file",
                               "before syncing the folder",
                               "before removing the record"};
        for (int step = 0; step < steps; ++step)
            QTest::newRow(names[step]) << step << (step >= 5);
    }
    void stoppedAtEveryStep()
    {
        QFETCH(int, stopAt);
        QFETCH(bool, expectNew);
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto old = demo(40, 8, 1);
        QString error;
        QVERIFY2(MatchFiles::save(*old, krv, matchHeaderLines(*old, false), &error),
                 qPrintable(error));
        const QList<QByteArray> oldBytes = readSet(krv);

        // The new match differs in every file: more competitors and teams, a
        // higher counter, another place.
        const auto next = demo(60, 12, 2);
        next->info.KilpPaikka = QStringLiteral("Hämeenlinna");
        const QStringList header = matchHeaderLines(*next, false);
        QVERIFY(!MatchFiles::writeFiles(*next, krv, header, &error,
                                        [&](int step) { return step != stopAt; }));
        QVERIFY(error.contains(QStringLiteral("stopped")));

        const QList<QByteArray> loaded = loadedAsBytes(krv, &error);
        QVERIFY2(!loaded.isEmpty(), qPrintable(error));
        const QList<QByteArray> onDisk = readSet(krv);
        if (expectNew) {
            QList<QByteArray> newBytes = {
                MatchFiles::listFileBytes(header), MatchFiles::infoFileBytes(*next),
                MatchFiles::competitorFileBytes(*next), MatchFiles::teamFileBytes(*next)};
            QCOMPARE(onDisk, newBytes);
        } else {
            QCOMPARE(onDisk, oldBytes);
        }
        // What was loaded is what is on the disk, all four files of one save.
        QCOMPARE(loaded.mid(1), onDisk.mid(1));
        QCOMPARE(folderEntries(dir.path()), SetNames);
    }

    // A crash while the record itself is being written leaves it cut short:
    // the save never decided anything and the old set stands.
    void recordCutShort()
    {
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto old = demo(10, 2, 1);
        QString error;
        QVERIFY(MatchFiles::save(*old, krv, matchHeaderLines(*old, false), &error));
        const QList<QByteArray> oldBytes = readSet(krv);
        const auto next = demo(20, 3, 2);
        QVERIFY(!MatchFiles::writeFiles(*next, krv, matchHeaderLines(*next, false), &error,
                                        [](int step) { return step < 5; }));
        QFile record(AtomicFileSet::recordPath(krv));
        QVERIFY(record.open(QIODevice::ReadWrite));
        QVERIFY(record.resize(record.size() - 6));
        record.close();

        QVERIFY2(!loadedAsBytes(krv, &error).isEmpty(), qPrintable(error));
        QCOMPARE(readSet(krv), oldBytes);
        QCOMPARE(folderEntries(dir.path()), SetNames);
    }

    // A new file that is not what the record says (damaged on the disk) cannot
    // be put in place: the load refuses and says which files are which.
    void damagedNewFileRefuses()
    {
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto old = demo(10, 2, 1);
        QString error;
        QVERIFY(MatchFiles::save(*old, krv, matchHeaderLines(*old, false), &error));
        const auto next = demo(20, 3, 2);
        // Stopped after the list and info files were renamed.
        QVERIFY(!MatchFiles::writeFiles(*next, krv, matchHeaderLines(*next, false), &error,
                                        [](int step) { return step < 7; }));
        const QString competitors = AtomicFileSet::temporaryPath(paths(krv)[2]);
        QFile file(competitors);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() - 1));
        file.close();
        const QStringList before = folderEntries(dir.path());

        Match match;
        QVERIFY(!MatchFiles::load(match, krv, false, &error));
        QCOMPARE(error, QStringLiteral("The last save of %1 was interrupted and cannot be "
                                       "finished: kesa.krv, kesa.dat, kesaJoukkueet.dat are "
                                       "new, kesaTulokset.dat old. The files have been left as "
                                       "they are.")
                            .arg(QDir::toNativeSeparators(krv)));
        QCOMPARE(match.KaytetytPaikat(), 0);
        QCOMPARE(folderEntries(dir.path()), before);
    }

#ifdef Q_OS_UNIX
    // A rename that fails leaves a half-done save that says so; opening the
    // match again finishes it.
    void failedRenameIsFinishedByTheNextLoad()
    {
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto old = demo(10, 2, 1);
        QString error;
        QVERIFY(MatchFiles::save(*old, krv, matchHeaderLines(*old, false), &error));
        const auto next = demo(20, 3, 2);
        const QString teams = paths(krv)[3];
        // Just before the team file is renamed, something puts a folder with a
        // file in it where the team file was.
        const auto hook = [&](int step) {
            if (step == 8) {
                QFile::remove(teams);
                QDir().mkpath(teams + QStringLiteral("/busy"));
            }
            return true;
        };
        const QStringList header = matchHeaderLines(*next, false);
        QVERIFY(!MatchFiles::writeFiles(*next, krv, header, &error, hook));
        QVERIFY2(error.startsWith(
                     QStringLiteral("The save of %1 is half done: %2 could not be "
                                    "put in place (")
                         .arg(QDir::toNativeSeparators(krv), QDir::toNativeSeparators(teams))),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("). kesa.krv, kesa.dat, kesaTulokset.dat are new, "
                                               "kesaJoukkueet.dat still old. Opening the match "
                                               "again finishes the save.")),
                 qPrintable(error));

        QVERIFY(QDir(teams).removeRecursively());
        const QList<QByteArray> loaded = loadedAsBytes(krv, &error);
        QVERIFY2(!loaded.isEmpty(), qPrintable(error));
        QCOMPARE(loaded.mid(1), (QList<QByteArray>{MatchFiles::infoFileBytes(*next),
                                                   MatchFiles::competitorFileBytes(*next),
                                                   MatchFiles::teamFileBytes(*next)}));
        QCOMPARE(folderEntries(dir.path()), SetNames);
    }
#endif

    // Temporaries of a save that never wrote its record are swept by a load,
    // and an ordinary save leaves nothing but the four files.
    void strayTemporariesAreRemoved()
    {
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto match = demo(5, 1, 1);
        QString error;
        QVERIFY(MatchFiles::save(*match, krv, matchHeaderLines(*match, false), &error));
        QCOMPARE(folderEntries(dir.path()), SetNames);
        for (const QString &path : paths(krv)) {
            QFile stray(AtomicFileSet::temporaryPath(path));
            QVERIFY(stray.open(QIODevice::WriteOnly));
            stray.write("half");
        }
        QVERIFY2(!loadedAsBytes(krv, &error).isEmpty(), qPrintable(error));
        QCOMPARE(folderEntries(dir.path()), SetNames);
    }
};

QTEST_GUILESS_MAIN(TestAtomicSave)
#include "tst_atomicsave.moc"
