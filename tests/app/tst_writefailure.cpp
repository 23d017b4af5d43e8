// Every writer of karvio-cli meeting a full disk (the lists, the match file
// set and the registrations): the command fails with one line that names the
// file and gives the system's reason, and the older output it would have
// replaced is still there, byte for byte, with nothing beside it.
// The disk is full in two ways: a file-size limit on the process, and a real
// tmpfs filled up in a mount namespace of its own (where `unshare -rm` works).
#include "clirunner.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace karvio::test;

namespace {

// SmallLimit: a file-size limit far below every output of the demo match.
// LimitNearEnd: a limit that lets all but the last bytes of the largest file
// through, where a writer that leaves bytes in a buffer meets it only when it
// puts the file in place. Tmpfs: a real file system with no room left.
enum class FullDisk { SmallLimit, LimitNearEnd, Tmpfs };

constexpr FileSizeLimit::Bytes SmallLimit = 8192;
// Far more than a report's printed time can change its size by from one run
// to the next, far less than a write buffer.
constexpr FileSizeLimit::Bytes BytesCutOffAtEnd = 256;

// The free space left on the filled tmpfs: two pages, less than any output,
// so that a write first stops short and then fails.
constexpr int TmpfsFreeBytes = 8192;

// Mounts a tmpfs on OUT, copies the older output from OLD into it, fills it up
// but for a few pages, runs the command, and copies what is left to AFTER: the
// tmpfs goes with the namespace. Exit 97 says the setup itself failed.
const char TmpfsScript[] = R"(out="$1"; old="$2"; after="$3"; free="$4"; shift 4
mount -t tmpfs -o size=1m karvio-full "$out" || exit 97
cp -a "$old"/. "$out"/ || exit 97
dd if=/dev/zero of="$out/.fill" bs=4096 2>/dev/null
truncate -s "-$free" "$out/.fill" || exit 97
"$@"; status=$?
rm -f "$out/.fill"
cp -a "$out"/. "$after"/ || exit 97
exit $status
)";

QMap<QString, QByteArray> folderContents(const QString &path)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(path);
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return contents;
}

bool tmpfsAvailable()
{
    static const bool available = [] {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            return false;
        QTemporaryDir probe;
        const CliRun run =
            runProgram(QStringLiteral("unshare"),
                       {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("mount -t tmpfs -o size=64k karvio-probe \"$1\""),
                        QStringLiteral("sh"), probe.path()});
        return run.exitCode == 0;
    }();
    return available;
}

} // namespace

Q_DECLARE_METATYPE(FullDisk)

class TestWriteFailure : public QObject
{
    Q_OBJECT

    // The report verb starts a QGuiApplication, which warns on standard error
    // without a runtime folder of its own.
    QTemporaryDir m_runtime;
    QProcessEnvironment m_env;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    }

    void fullDiskLeavesOlderOutput_data()
    {
        QTest::addColumn<QStringList>("verb"); // the command before MATCH and OUT
        QTest::addColumn<QString>("outName");
        QTest::addColumn<FullDisk>("disk");
        QTest::addColumn<QString>("reason");

        const struct {
            const char *name;
            QStringList verb;
            QString outName;
        } writers[] = {
            {"csv", {QStringLiteral("csv")}, QStringLiteral("tulos.csv")},
            {"report html", {QStringLiteral("report")}, QStringLiteral("lists.html")},
            {"report pdf", {QStringLiteral("report")}, QStringLiteral("lists.pdf")},
            {"resave", {QStringLiteral("resave")}, QStringLiteral("kopio.krv")},
            {"export-registrations",
             {QStringLiteral("export-registrations")},
             QStringLiteral("ilmot.csv")},
        };
        for (const auto &w : writers) {
            QTest::addRow("%s, small size limit", w.name)
                << w.verb << w.outName << FullDisk::SmallLimit << QStringLiteral("File too large");
            QTest::addRow("%s, size limit near the end", w.name)
                << w.verb << w.outName << FullDisk::LimitNearEnd
                << QStringLiteral("File too large");
            QTest::addRow("%s, full tmpfs", w.name) << w.verb << w.outName << FullDisk::Tmpfs
                                                    << QStringLiteral("No space left on device");
        }
    }
    void fullDiskLeavesOlderOutput()
    {
        QFETCH(QStringList, verb);
        QFETCH(QString, outName);
        QFETCH(FullDisk, disk);
        QFETCH(QString, reason);
        if (disk != FullDisk::Tmpfs && !FileSizeLimit::Supported)
            QSKIP("this system has no file-size limit for a process");
        if (disk == FullDisk::Tmpfs && !tmpfsAvailable())
            QSKIP("unshare -rm cannot mount a tmpfs here");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString match = dir.filePath(QStringLiteral("kisa.krv"));
        const QString earlier = dir.filePath(QStringLiteral("vanha.krv"));
        QCOMPARE(runCli({QStringLiteral("demo"), match}).exitCode, 0);
        QCOMPARE(runCli({QStringLiteral("demo"), earlier, QStringLiteral("--competitors"),
                         QStringLiteral("3"), QStringLiteral("--teams"), QStringLiteral("1"),
                         QStringLiteral("--seed"), QStringLiteral("5")})
                     .exitCode,
                 0);

        // A complete older output, written from a smaller match.
        const QDir root(dir.path());
        QVERIFY(root.mkdir(QStringLiteral("out")));
        const QString out = dir.filePath(QStringLiteral("out"));
        const CliRun older = runCli(verb + QStringList{earlier, out + u'/' + outName}, m_env);
        QVERIFY2(older.exitCode == 0, older.err.constData());
        const QMap<QString, QByteArray> before = folderContents(out);
        QVERIFY(!before.isEmpty());

        const QStringList command = verb + QStringList{match, out + u'/' + outName};
        CliRun run;
        QString left = out; // where the files are looked at afterwards
        if (disk == FullDisk::SmallLimit) {
            run = runCli(command, m_env, [] { FileSizeLimit::applyForGood(SmallLimit); });
        } else if (disk == FullDisk::LimitNearEnd) {
            QVERIFY(root.mkdir(QStringLiteral("whole")));
            const QString whole = dir.filePath(QStringLiteral("whole"));
            const CliRun reference =
                runCli(verb + QStringList{match, whole + u'/' + outName}, m_env);
            QVERIFY2(reference.exitCode == 0, reference.err.constData());
            qint64 largest = 0;
            for (const QFileInfo &file : QDir(whole).entryInfoList(QDir::Files))
                largest = std::max(largest, file.size());
            QVERIFY(largest > qint64(2 * BytesCutOffAtEnd));
            const auto limit = static_cast<FileSizeLimit::Bytes>(largest) - BytesCutOffAtEnd;
            run = runCli(command, m_env, [limit] { FileSizeLimit::applyForGood(limit); });
        } else {
            QVERIFY(root.mkdir(QStringLiteral("old")) && root.mkdir(QStringLiteral("after")));
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY(QFile::rename(out + u'/' + it.key(),
                                      dir.filePath(QStringLiteral("old/") + it.key())));
            left = dir.filePath(QStringLiteral("after"));
            run = runProgram(
                QStringLiteral("unshare"),
                QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                            QString::fromLatin1(TmpfsScript), QStringLiteral("sh"), out,
                            dir.filePath(QStringLiteral("old")), left,
                            QString::number(TmpfsFreeBytes), QStringLiteral(KARVIO_CLI)} +
                    command,
                m_env);
            QVERIFY2(run.exitCode != 97, run.err.constData());
        }

        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        // One line naming a file of the output and the system's reason.
        const QString message = QString::fromUtf8(run.err);
        bool named = false;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            named = named ||
                    message == QStringLiteral("Cannot write %1: %2\n")
                                   .arg(QDir::toNativeSeparators(out + u'/' + it.key()), reason);
        }
        QVERIFY2(named, qPrintable(message));
        // The older output as it was, and no temporary file beside it.
        const QMap<QString, QByteArray> after = folderContents(left);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
