// A real crash: the program runs with the largest match, a change is made, the
// process is killed outright (SIGKILL; TerminateProcess on Windows) once its
// recovery copy holds the change, and karvio-cli finds the change in the copy
// and writes it out as a match; the copy's edit history holds the change too.
#include "clirunner.h"
#include "edit/historycodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Result = karvio::test::CliRun;
using karvio::test::runCli;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRecoveryCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedProgramLeavesTheChange()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("recovery"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KARVIO_RECOVERY_DIR"), root);
        const QString demo = dir.filePath(QStringLiteral("iso.krv"));
        const Result made =
            runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                    QStringLiteral("500"), QStringLiteral("--teams"), QStringLiteral("100")},
                   env);
        QCOMPARE(made.exitCode, 0);

        const QByteArray place("Rovaniemi kaatui");
        QProcessEnvironment gui = env;
        gui.insert(QStringLiteral("KARVIO_TEST_CHANGE_PLACE"), QString::fromLatin1(place));
        QProcess karvio;
        karvio.setProcessEnvironment(gui);
        karvio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        karvio.start(QStringLiteral(KARVIO_GUI), {demo});
        QVERIFY(karvio.waitForStarted(60000));

        // The copy of a first change is written at once; a loaded machine
        // may take long to start the program at all.
        QString folder;
        const auto copyHasTheChange = [&] {
            const QStringList runs = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            if (runs.size() != 1)
                return false;
            folder = QDir(root).filePath(runs.constFirst());
            return QFile::exists(folder + QStringLiteral("/recovery.ini")) &&
                   readFile(folder + QStringLiteral("/match.dat")).contains(place);
        };
        QTRY_VERIFY_WITH_TIMEOUT(copyHasTheChange() || karvio.state() == QProcess::NotRunning,
                                 60000);
        QCOMPARE(karvio.state(), QProcess::Running);
        karvio.kill(); // no chance to clean up
        QVERIFY(karvio.waitForFinished(60000));
        QCOMPARE(karvio.exitStatus(), QProcess::CrashExit);

        const Result listed = runCli({QStringLiteral("recover"), QStringLiteral("--list")}, env);
        QCOMPARE(listed.exitCode, 0);
        const QList<QByteArray> lines = listed.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QList<QByteArray> fields = lines.constFirst().split('\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(QString::fromUtf8(fields[0]), QDir::toNativeSeparators(folder));
        QCOMPARE(QString::fromUtf8(fields[2]), QDir::toNativeSeparators(demo));
        QVERIFY2(fields[3].startsWith("500 competitors, "), fields[3].constData());

        const QString out = dir.filePath(QStringLiteral("takaisin.krv"));
        const Result written =
            runCli({QStringLiteral("recover"), QDir(folder).dirName(), out}, env);
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("takaisin.dat"))).split('\n').value(1),
                 place + '\r');
        QCOMPARE(readFile(dir.filePath(QStringLiteral("takaisinTulokset.dat"))),
                 readFile(dir.filePath(QStringLiteral("isoTulokset.dat"))));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("takaisinJoukkueet.dat"))),
                 readFile(dir.filePath(QStringLiteral("isoJoukkueet.dat"))));
        // The edit is in the history the copy keeps beside the match, ready
        // to be undone after a restore.
        std::vector<karvio::HistoryEntry> done;
        std::vector<karvio::HistoryEntry> undone;
        QString error;
        QVERIFY2(karvio::historycodec::decode(readFile(folder + QStringLiteral("/history.dat")),
                                              &done, &undone, &error),
                 qPrintable(error));
        QCOMPARE(done.size(), std::size_t(1));
        const auto *edit = std::get_if<karvio::MatchInfoEdit>(&done.front().edit);
        QVERIFY(edit);
        QCOMPARE(edit->after.KilpPaikka, QString::fromLatin1(place));
        QVERIFY(edit->before.KilpPaikka != edit->after.KilpPaikka);
        QVERIFY(undone.empty());

        // The copy stays until the program restores or discards it.
        QVERIFY(QFile::exists(folder + QStringLiteral("/recovery.ini")));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryCrash)
#include "tst_recoverycrash.moc"
