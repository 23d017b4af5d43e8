// karvio-cli csv end to end: a demo match loaded, ranked and exported by the
// real binary, and the ways the command refuses.
#include "clirunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace karvio::test;

namespace {

// Returns empty bytes if the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fields of one line, with ';' inside quotes kept in the field.
int fieldCount(const QByteArray &line)
{
    // Starts at 1 because n separators make n + 1 fields. An escaped "" flips the quote state
    // twice and leaves it as it was.
    int fields = 1;
    bool inQuotes = false;
    for (const char c : line) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (c == ';' && !inQuotes)
            ++fields;
    }
    return fields;
}

// One export writes these nine files from the one output name. The test expects exactly these and
// nothing else.
const QStringList Suffixes{
    u".csv"_s,    u"BBP.csv"_s,     u"SBP.csv"_s,      u"FP.csv"_s,       u"SBR.csv"_s,
    u"BBR.csv"_s, u"FPTeams.csv"_s, u"SBPTeams.csv"_s, u"BBPTeams.csv"_s,
};

// The files of one match are read before and after the export to show that the export leaves them
// untouched.
QStringList matchFiles(const QString &stem)
{
    return {stem + u".krv"_s, stem + u".dat"_s, stem + u"Tulokset.dat"_s,
            stem + u"Joukkueet.dat"_s};
}

} // namespace

class TestCsvCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportsDemoMatch()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString match = dir.filePath(u"kisa.krv"_s);
        QCOMPARE(runCli({u"demo"_s, match}).exitCode, 0);
        QList<QByteArray> matchBytes;
        for (const QString &file : matchFiles(dir.filePath(u"kisa"_s)))
            matchBytes << readAll(file);

        // The output folder is made first; the "missing output folder" row shows the command
        // refuses when it is absent.
        QVERIFY(QDir(dir.path()).mkdir(u"out"_s));
        const CliRun run = runCli({u"csv"_s, match, dir.filePath(u"out/tulos.csv"_s)});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);

        QStringList expected;
        for (const QString &suffix : Suffixes)
            expected << u"tulos"_s + suffix;
        expected.sort();
        // Hidden files are listed too, so a stray hidden file would also fail the comparison.
        QStringList written = QDir(dir.filePath(u"out"_s)).entryList(QDir::Files | QDir::Hidden);
        written.sort();
        QCOMPARE(written, expected);

        // Every line ends in CR LF and has as many fields as its header.
        for (const QString &suffix : Suffixes) {
            const QByteArray bytes = readAll(dir.filePath(u"out/tulos"_s + suffix));
            QVERIFY2(bytes.endsWith("\r\n"), qPrintable(suffix));
            // Splitting after the final CR LF leaves an empty last piece, which removeLast drops.
            QList<QByteArray> lines = bytes.split('\n');
            lines.removeLast();
            QVERIFY2(lines.size() > 1, qPrintable(suffix)); // the demo fills every file
            const int columns = fieldCount(lines.first());
            for (const QByteArray &line : lines) {
                QVERIFY2(line.endsWith('\r'), line.constData());
                QVERIFY2(fieldCount(line) == columns, line.constData());
            }
        }
        // Exporting does not save: the match files are as the demo wrote them.
        QList<QByteArray> after;
        for (const QString &file : matchFiles(dir.filePath(u"kisa"_s)))
            after << readAll(file);
        QCOMPARE(after, matchBytes);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("matchName"); // in the temporary folder
        QTest::addColumn<QString>("outName");   // in the temporary folder
        QTest::addColumn<QString>("message");   // the whole of stderr; %1 is the folder
        // empty.krv is the demo written with --competitors 0 in refuses().
        QTest::newRow("no competitors")
            << u"empty.krv"_s << u"tulos.csv"_s << u"There is nothing much to save."_s;
        // For these rows, the message is the path that could not be used.
        QTest::newRow("missing match file") << u"none.krv"_s << u"tulos.csv"_s << u"%1/none.krv"_s;
        QTest::newRow("missing output folder")
            << u"kisa.krv"_s << u"gone/tulos.csv"_s << u"%1/gone/tulos.csv"_s;
    }
    void refuses()
    {
        QFETCH(QString, matchName);
        QFETCH(QString, outName);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(
            runCli({u"demo"_s, dir.filePath(u"empty.krv"_s), u"--competitors"_s, u"0"_s}).exitCode,
            0);
        QCOMPARE(runCli({u"demo"_s, dir.filePath(u"kisa.krv"_s)}).exitCode, 0);
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const CliRun run = runCli({u"csv"_s, dir.filePath(matchName), dir.filePath(outName)});
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromUtf8(run.err);
        // The refusal must be exactly one line on stderr.
        QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        // %1 is replaced with the folder and the separators are made native before the message is
        // matched.
        QVERIFY2(err.contains(QDir::toNativeSeparators(message.replace(u"%1"_s, dir.path()))),
                 qPrintable(err));
        // A refusal must leave the folder as it was, with no partial output files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCsvCli)
#include "tst_csvcli.moc"
