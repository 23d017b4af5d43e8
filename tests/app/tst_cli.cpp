// karvio-cli as a user runs it: a demo match resaved gives the same bytes, a
// broken file set fails with one line naming the file, and a file set that
// another tool wrote to the documented layout survives a resave intact.
#include "clirunner.h"
#include "model/shortdateformat.h"
#include "rawrecords.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace karvio::test;

namespace {

// The dates in `text` as karvio-cli writes them where the tests run it: the C
// locale's "13 Jun 2026" on Unix. Windows has no C locale; a program there
// writes its user's dates, in the format this test reads as the program does.
QByteArray writtenDates(QByteArray text)
{
#ifdef Q_OS_WIN
    // Only these three dates are swapped: 13 and 14 June 2026 and 25 February 2009, which are the
    // dates the expected texts below contain. Any other date would keep its C-locale form.
    for (const QDate date : {QDate(2026, 6, 13), QDate(2026, 6, 14), QDate(2009, 2, 25)})
        text.replace(QLocale::c().toString(date, QStringLiteral("d MMM yyyy")).toLatin1(),
                     karvio::ShortDateFormat().toText(date).toLatin1());
#endif
    return text;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs demo options with the number of competitor records they must produce. The
    // file-size checks in the test are derived from that number.
    void demoResavesByteForByte_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("competitors");
        QTest::newRow("default") << QStringList() << 60;
        QTest::newRow("full registry")
            << QStringList{QStringLiteral("--competitors"), QStringLiteral("500"),
                           QStringLiteral("--teams"),       QStringLiteral("100"),
                           QStringLiteral("--seed"),        QStringLiteral("7")}
            << 500;
        QTest::newRow("few, other seed")
            << QStringList{QStringLiteral("--seed"),        QStringLiteral("42"),
                           QStringLiteral("--competitors"), QStringLiteral("3"),
                           QStringLiteral("--teams"),       QStringLiteral("1")}
            << 3;
        // The empty edge case: the demo writes no competitors, and resave prints its notice on
        // standard error yet still writes every file.
        QTest::newRow("no competitors")
            << QStringList{QStringLiteral("--competitors"), QStringLiteral("0"),
                           QStringLiteral("--teams"), QStringLiteral("0")}
            << 0;
    }
    void demoResavesByteForByte()
    {
        QFETCH(QStringList, options);
        QFETCH(int, competitors);
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.krv"));
        const QString again = dir.filePath(QStringLiteral("again.krv"));

        // The demo run must succeed silently before its files are trusted as the reference for the
        // resave.
        CliRun run = runCli(QStringList{QStringLiteral("demo"), demo} + options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        // Index 2 of a file set is the competitor file, with exactly one fixed-size record per
        // competitor, e.g. 500 × CompetitorSize for the "full registry" row. Index 3, the team
        // file, always holds 100 records, whatever --teams asks for.
        QCOMPARE(readFile(fileSet(demo)[2]).size(), competitors * layout::CompetitorSize);
        QCOMPARE(readFile(fileSet(demo)[3]).size(), 100 * layout::TeamSize);

        // The demo set is resaved under a second name. The loop then requires all four files to
        // match byte for byte, and describeDifference reports where they first part.
        run = runCli({QStringLiteral("resave"), demo, again});
        QCOMPARE(run.exitCode, 0);
        // With nobody to store the program says so, and saves all the same.
        QCOMPARE(QString::fromUtf8(run.err).trimmed(),
                 competitors == 0 ? QStringLiteral("Eipä ole montaa tulosta tallennettavana.")
                                  : QString());
        for (int i = 0; i < 4; ++i) {
            const QByteArray expected = readFile(fileSet(demo)[i]);
            const QByteArray actual = readFile(fileSet(again)[i]);
            QVERIFY2(actual == expected,
                     qPrintable(fileSet(again)[i] + QStringLiteral(": ") +
                                QString::fromLatin1(describeDifference(actual, expected))));
        }
    }

    void resaveFailure_data()
    {
        // An empty "broken" means no file is damaged, so the failure comes from the input or
        // output path alone.
        QTest::addColumn<QString>("broken"); // file of the demo set to damage, or empty
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("input");  // list file given to resave
        QTest::addColumn<QString>("output"); // list file to write
        QTest::addColumn<QString>("named");  // the message names this file

        // Nothing exists at this path, so the message must name the missing list file itself.
        QTest::newRow("no such file set") << QString() << QByteArray() << "nope.krv"
                                          << "out.krv"
                                          << "nope.krv";
        // The competitor file is overwritten with 1516 + 700 = 2216 zero bytes. Resave must reject
        // this length and name that file.
        QTest::newRow("competitor file cut off")
            << "demoTulokset.dat" << QByteArray(1516 + 700, '\0') << "demo.krv"
            << "out.krv"
            << "demoTulokset.dat";
        // The seventh line, where a valid header has a number (80 in the foreign set below), holds
        // "many" instead.
        QTest::newRow("counter line not a number")
            << "demo.dat"
            << QByteArray("HyMAS\r\nLahti\r\n13 Jun 2026\r\n14 Jun 2026\r\nX\r\nSM\r\nmany\r\n")
            << "demo.krv"
            << "out.krv"
            << "demo.dat";
        // 101 × 120 = 12120 bytes of zeros. The resave must treat this team file as too long.
        QTest::newRow("team file too long")
            << "demoJoukkueet.dat" << QByteArray(101 * 120, '\0') << "demo.krv"
            << "out.krv"
            << "demoJoukkueet.dat";
        // The output's folder does not exist, so the message names the output path rather than any
        // input file.
        QTest::newRow("output folder missing") << QString() << QByteArray() << "demo.krv"
                                               << "missing/out.krv"
                                               << "missing/out.krv";
    }
    void resaveFailure()
    {
        QFETCH(QString, broken);
        QFETCH(QByteArray, content);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, named);
        QTemporaryDir dir;
        // A valid five-competitor set is written first. That way only the damage applied below can
        // make the resave fail.
        const CliRun demo =
            runCli({QStringLiteral("demo"), dir.filePath(QStringLiteral("demo.krv")),
                    QStringLiteral("--competitors"), QStringLiteral("5")});
        QCOMPARE(demo.exitCode, 0);
        if (!broken.isEmpty())
            QVERIFY(writeFile(dir.filePath(broken), content));

        const CliRun run =
            runCli({QStringLiteral("resave"), dir.filePath(input), dir.filePath(output)});
        // A failure means exit code 1, nothing on standard output and exactly one line, ending in
        // a newline, on standard error.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.endsWith('\n'));
        const QString message = QString::fromUtf8(run.err);
        // The path is matched with native separators, so on Windows the message must hold
        // backslashes.
        QVERIFY2(message.contains(QDir::toNativeSeparators(dir.filePath(named))),
                 qPrintable(message));
        // None of the four output files may exist after a failure. A failed resave writes nothing
        // at all rather than part of a set.
        for (const QString &path : fileSet(dir.filePath(output)))
            QVERIFY2(!QFile::exists(path), qPrintable(path));
    }

    void foreignFileSetResaves()
    {
        // Written by another tool: dates in the accepted other formats,
        // garbage after text lengths, lengths past the capacity, reserved
        // fields and entries 19 and 20 set, a record of zeros and a short
        // team file.
        const ForeignRecords foreign = foreignRecords();
        // All-zero records, placed between and after the foreign ones to check that empty slots
        // survive in place.
        const QByteArray zeroCompetitor(layout::CompetitorSize, '\0');
        const QByteArray zeroTeam(layout::TeamSize, '\0');
        QTemporaryDir dir;
        // fileSet gives the four paths of a set: 0 is the list file given on the command line, 1
        // the match lines, 2 competitors and 3 teams.
        const QStringList in = fileSet(dir.filePath(QStringLiteral("muu.krv")));
        QVERIFY(writeFile(in[0], "Vanha otsikko\r\n"));
        // The dates use two of the accepted other forms, "13.6.2026" and "2026-06-14". The resave
        // must write them as "13 Jun 2026" and "14 Jun 2026".
        QVERIFY(writeFile(in[1], "HyMAS\r\nHyvink\xe4\xe4\r\n13.6.2026\r\n2026-06-14\r\n"
                                 "Lehtonen Jukka\r\nSM\r\n80\r\n"
                                 "TRUE\r\nFALSE\r\nTRUE\r\nTRUE\r\nFALSE\r\n"
                                 "60\r\n40\r\n40\r\n80\r\n40\r\n"));
        // Three records: foreign, zeros, foreign. The zero record must come back in the middle
        // slot, not be dropped or packed away.
        QVERIFY(writeFile(in[2], foreign.competitor + zeroCompetitor + foreign.competitor));
        // The team file is short at three records. After the resave it holds 100: the resaved
        // foreign record followed by 99 zero records, i.e. the two zero records given here plus 97
        // added.
        QVERIFY(writeFile(in[3], foreign.team + zeroTeam + zeroTeam));

        const QStringList out = fileSet(dir.filePath(QStringLiteral("uusi.krv")));
        const CliRun run = runCli({QStringLiteral("resave"), in[0], out[0]});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());

        // The list file is rebuilt from the match lines rather than copied, so its old first line
        // is not in the expected output.
        const QList<QByteArray> expected{
            writtenDates(
                "Club: HyMAS\r\nPlace: Hyvink\xe4\xe4\r\nDate: 13 Jun 2026 - 14 Jun 2026\r\n"
                "Match Director: Lehtonen Jukka\r\nKilpailut ovat enn\xe4tyskelpoiset \r\n"),
            writtenDates(
                "HyMAS\r\nHyvink\xe4\xe4\r\n13 Jun 2026\r\n14 Jun 2026\r\nLehtonen "
                "Jukka\r\nSM\r\n80\r\n"
                "TRUE\r\nFALSE\r\nTRUE\r\nTRUE\r\nFALSE\r\n60\r\n40\r\n40\r\n80\r\n40\r\n"),
            foreign.competitorResaved + zeroCompetitor + foreign.competitorResaved,
            foreign.teamResaved + zeroTeam.repeated(99),
        };
        for (int i = 0; i < 4; ++i) {
            const QByteArray actual = readFile(out[i]);
            QVERIFY2(actual == expected[i],
                     qPrintable(out[i] + QStringLiteral(": ") +
                                QString::fromLatin1(describeDifference(actual, expected[i]))));
        }
    }

    // With --old-version the match lines have one free-text date line and no separate start and
    // end dates.
    void resaveOldVersion()
    {
        QTemporaryDir dir;
        const QStringList in = fileSet(dir.filePath(QStringLiteral("vanha.krv")));
        QVERIFY(writeFile(in[0], QByteArray()));
        QVERIFY(writeFile(in[1],
                          "SA\r\nSein\xe4joki\r\nkes\xe4kuu 2009\r\nAho Antti\r\nKans.\r\n4\r\n"
                          "TRUE\r\nTRUE\r\nFALSE\r\nFALSE\r\nFALSE\r\n"
                          "40\r\n40\r\n40\r\n40\r\n40\r\n"));
        QVERIFY(writeFile(in[2], QByteArray()));
        QVERIFY(writeFile(in[3], QByteArray()));
        const QStringList out = fileSet(dir.filePath(QStringLiteral("uusi.krv")));
        const CliRun run =
            runCli({QStringLiteral("resave"), QStringLiteral("--old-version"), in[0], out[0]});
        QCOMPARE(run.exitCode, 0);
        // The dates were never in the file: they keep their starting value.
        QCOMPARE(readFile(out[0]).split('\n').at(2),
                 writtenDates("Date: 25 Feb 2009 - 25 Feb 2009 real date-->kes\xe4kuu 2009\r"));
        // The rewritten match lines gain the two standard date lines, and the old free-text date
        // is not carried into them.
        QCOMPARE(readFile(out[1]),
                 writtenDates("SA\r\nSein\xe4joki\r\n25 Feb 2009\r\n25 Feb 2009\r\n"
                              "Aho Antti\r\nKans.\r\n4\r\n"
                              "TRUE\r\nTRUE\r\nFALSE\r\nFALSE\r\nFALSE\r\n"
                              "40\r\n40\r\n40\r\n40\r\n40\r\n"));
    }

    void help()
    {
        // Only the usage lines of resave and demo are checked, not the whole help text.
        const CliRun run = runCli({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("resave [--old-version] MATCH.krv OUT.krv"));
        QVERIFY(run.out.contains("demo OUT.krv [--competitors N] [--teams N] [--seed S]"));
    }

    void version()
    {
        const CliRun run = runCli({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        // KARVIO_VERSION is a string literal joined at compile time, so the printed version must
        // equal the one this test was built with.
        QCOMPARE(run.out, QByteArray("karvio-cli " KARVIO_VERSION "\n"));
        QCOMPARE(run.err, QByteArray());
    }

    // A report that cannot start Qt's drawing (the platform plugin is missing
    // from the package) fails with one line that names the plugin, not with an
    // abort and Qt's lines on the debugger's output.
    void reportWithoutPlatformPlugin()
    {
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.krv"));
        QCOMPARE(runCli({QStringLiteral("demo"), demo}).exitCode, 0);
        QProcessEnvironment env;
        // A platform name that no plugin provides makes the report's Qt startup fail in the child
        // process only.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform"));
        const QString out = dir.filePath(QStringLiteral("report.html"));
        const CliRun run = runCli({QStringLiteral("report"), demo, out}, env);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.startsWith("report: the Qt platform plugin \"nosuchplatform\" is missing"),
                 run.err.constData());
        // The failed report must leave no output file behind.
        QVERIFY(!QFile::exists(out));
    }

    // The language the windows speak is interface, not data: whatever
    // KARVIO_LANG says, the match files, the CSV files, the report and what
    // the program prints are the same bytes. The report's page header holds
    // the time it was made, the one thing two runs may differ in.
    void outputsDoNotDependOnTheLanguage()
    {
        QTemporaryDir dir;
        // Runs the same six commands in a folder named after the language. It records each
        // command's exit code, standard output and standard error, then every file the folder ends
        // up holding.
        const auto outputs = [&](const QString &language) {
            QProcessEnvironment env;
            env.insert(QStringLiteral("KARVIO_LANG"), language);
            const QDir folder(dir.filePath(language));
            // qFatal is used because QVERIFY expands to a bare return, which cannot compile inside
            // a lambda that returns a map.
            if (!folder.mkpath(QStringLiteral(".")))
                qFatal("cannot make %s", qPrintable(folder.path()));
            const QString demo = folder.filePath(QStringLiteral("demo.krv"));
            const QList<QStringList> runs{
                {QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                 QStringLiteral("80")},
                {QStringLiteral("resave"), demo, folder.filePath(QStringLiteral("again.krv"))},
                {QStringLiteral("csv"), demo, folder.filePath(QStringLiteral("out.csv"))},
                {QStringLiteral("report"), demo, folder.filePath(QStringLiteral("report.html"))},
                // A match with nobody in it: the program says so while it saves.
                {QStringLiteral("demo"), folder.filePath(QStringLiteral("empty.krv")),
                 QStringLiteral("--competitors"), QStringLiteral("0"), QStringLiteral("--teams"),
                 QStringLiteral("0")},
                {QStringLiteral("resave"), folder.filePath(QStringLiteral("empty.krv")),
                 folder.filePath(QStringLiteral("empty2.krv"))},
            };
            QMap<QString, QByteArray> out;
            for (const QStringList &args : runs) {
                const CliRun run = runCli(args, env);
                // Keys such as "resave empty.krv" drop the folder, which differs per language, so
                // the same command lines up across runs.
                const QString verb =
                    args.first() + QLatin1Char(' ') + QFileInfo(args[1]).fileName();
                out.insert(verb + QStringLiteral(" exit"), QByteArray::number(run.exitCode));
                out.insert(verb + QStringLiteral(" out"), run.out);
                out.insert(verb + QStringLiteral(" err"), run.err);
            }
            // Matches a printed time such as "13.6.2026 9:05:07". It is replaced only in HTML
            // files, since the report's page header is the one output that varies from run to run.
            static const QRegularExpression printed(
                QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d{1,2}:\\d{1,2}:\\d{1,2}"));
            // The listing is sorted by name and includes hidden files too? No: QDir::Files without
            // QDir::Hidden skips hidden files, so only the visible outputs are compared.
            for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
                QByteArray bytes = readFile(file.filePath());
                if (file.suffix() == QLatin1String("html"))
                    bytes = QString::fromUtf8(bytes)
                                .replace(printed, QStringLiteral("(printing time)"))
                                .toUtf8();
                out.insert(file.fileName(), bytes);
            }
            return out;
        };
        // The three checks show the baseline really ran: a CSV output exists, the report's time
        // was replaced, and the empty-match notice was printed. Without them, two empty maps would
        // compare equal and the test would pass.
        const QMap<QString, QByteArray> untranslated = outputs(QStringLiteral("C"));
        QVERIFY(untranslated.contains(QStringLiteral("outFPTeams.csv")));
        QVERIFY(untranslated.value(QStringLiteral("report.html")).contains("(printing time)"));
        QVERIFY(untranslated.value(QStringLiteral("resave empty.krv err")).contains("Eip"));
        for (const QString &language : {QStringLiteral("fi"), QStringLiteral("en")}) {
            const QMap<QString, QByteArray> translated = outputs(language);
            // Equal key lists mean no language makes, omits or renames a file or a command's
            // output.
            QCOMPARE(translated.keys(), untranslated.keys());
            for (auto it = untranslated.cbegin(); it != untranslated.cend(); ++it) {
                QVERIFY2(translated.value(it.key()) == it.value(),
                         qPrintable(language + QStringLiteral(": ") + it.key() +
                                    QStringLiteral(" differs: ") +
                                    QString::fromLatin1(describeDifference(
                                        translated.value(it.key()), it.value()))));
            }
        }
    }
};

// QCoreApplication is enough here, because the CLI, including its report verb, runs in a separate
// process.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
