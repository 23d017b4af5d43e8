// karvio-cli import-registrations and export-registrations as a user runs
// them: every demo match round-trips through a registration file, a
// spreadsheet-style file (',' separators, quotes, Windows-1252) imports the
// right competitors, rows with errors stop the write unless skipped, an
// import into a match with results updates it without touching them, what is
// no registration file is refused at once and messages stay printable.
#include "clirunner.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karvio;
using namespace std::literals;

namespace {

using karvio::test::readFile;
using karvio::test::writeFile;

// Result of one karvio-cli call; exitCode starts at -1, so a Run that was never filled in is not
// mistaken for a success.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// karvio-cli's answers as text.
Run runCli(const QStringList &arguments)
{
    // Calls the shared runner by its full name, because this wrapper has the same name, and
    // decodes stdout and stderr as UTF-8 so the tests can compare them as QStrings.
    const karvio::test::CliRun run = karvio::test::runCli(arguments);
    return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

// A load failure is only warned about, so the caller still gets a Match and the later comparisons
// fail on its real, empty contents.
std::unique_ptr<Match> load(const QString &path)
{
    auto match = std::make_unique<Match>();
    QString error;
    if (!MatchFiles::load(*match, path, false, &error))
        qWarning("%s", qPrintable(error));
    return match;
}

// Counts the slots that are not free, which is the number the import reports as new when it starts
// from an empty match.
int usedSlots(const Match &match)
{
    int n = 0;
    for (const TKilpailija &k : match.Kilpailijat)
        n += k.isFree() ? 0 : 1;
    return n;
}

} // namespace

class TestRegistrationsCli : public QObject
{
    Q_OBJECT

private:
    // One directory serves every test function and every data row, so a file name such as demo.krv
    // is written again by each row.
    QTemporaryDir m_dir;
    // Builds a path inside the temporary directory, so nothing the tests write lands in the
    // working directory.
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    // The rows run from an empty match to 500 competitors and 100 teams; the 150 row fixes a seed.
    void everyDemoMatchRoundTrips_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("empty") << QStringList{"--competitors", "0", "--teams", "0"};
        QTest::newRow("default") << QStringList{};
        QTest::newRow("150") << QStringList{"--competitors", "150", "--teams", "40", "--seed", "5"};
        QTest::newRow("500") << QStringList{"--competitors", "500", "--teams", "100"};
    }

    // Demo, then export, then import into a new match, then export again: the two exports must
    // match byte for byte, so the import keeps everything the export writes.
    void everyDemoMatchRoundTrips()
    {
        QFETCH(QStringList, options);
        QVERIFY(m_dir.isValid());
        const QString demo = path("demo.krv");
        QCOMPARE(runCli(QStringList{"demo", demo} + options).exitCode, 0);
        // The count comes from the demo file itself because the default row names no number of
        // competitors.
        const int competitors = usedSlots(*load(demo));

        const QString exported = path("demo.csv");
        const Run out = runCli({"export-registrations", demo, exported});
        QCOMPARE(out.exitCode, 0);
        QCOMPARE(out.err, QString());

        const QString imported = path("imported.krv");
        // The "-" in the base-match position makes the import start from an empty match, unlike
        // updatesAMatchAndLeavesItsResults, which passes a match file there.
        const Run in = runCli({"import-registrations", "-", exported, imported});
        QVERIFY2(in.exitCode == 0, qPrintable(in.err));
        // With an empty base every competitor is new, so the summary gives the same count as
        // usedSlots.
        QCOMPARE(in.out,
                 QStringLiteral("%1 new, 0 updated, 0 rows with errors\n").arg(competitors));

        const QString again = path("again.csv");
        QCOMPARE(runCli({"export-registrations", imported, again}).exitCode, 0);
        QCOMPARE(readFile(again), readFile(exported));
        const auto match = load(imported);
        QCOMPARE(usedSlots(*match), competitors);
        // The numbering counter ends at the number of competitors, so the imported numbers run
        // from 1 to that count.
        QCOMPARE(match->KilpNumeroLaskuri, competitors);
        // Teams are not exported, so the imported match has an empty first team even when the demo
        // had teams.
        QVERIFY(match->Joukkueet[1].JoukkNimi.isEmpty()); // teams are not registrations
    }

    void spreadsheetWithCommasQuotesAndWindows1252()
    {
        // As a spreadsheet saves "CSV" on a Finnish Windows: the code page,
        // ',' between cells, every cell quoted, an extra column, a blank row.
        const QByteArray csv =
            "\"Nimi\",\"Seura\",\"Laji\",\"Luokka\",\"Ase\",\"Malli\",\"Kaliiperi\",\"Aggr\","
            "\"S\xE4hk\xF6posti\"\r\n"
            "\"M\xE4kel\xE4, Sari\",\"LS&PK\",\"BBPR\",\"A\",\"S&W\",\"629\",\".44 Mag\",\"C\","
            "\"sari@example.fi\"\r\n"
            "\"M\xE4kel\xE4, Sari\",\"LS&PK\",\"BBPC\",\"B\",\"Ruger\",\"\"\"Super\"\" "
            "Redhawk\",\"\",\"C\",\"\"\r\n"
            ",,,,,,,,\r\n"
            "\"\xD6hman \xC5ke\",\"SA\",\"APP\",\"\",\"Feinwerkbau\",\"800\",\"\",\"\",\"\"\r\n"
            "\"Virtanen Juha\",HyMAS,arp,master,,,,,\r\n";
        const QString in = path("spreadsheet.csv");
        QVERIFY(writeFile(in, csv));
        const QString out = path("spreadsheet.krv");
        // Here the file uses ',' and quoted cells instead of the ';' file in the other tests, and
        // the import has to read it all the same.
        const Run run = runCli({"import-registrations", "-", in, out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Only the summary line is compared because warnings follow it. There are 5 data rows but
        // 3 new competitors: Sari's two rows make one competitor, and the row of empty cells is
        // skipped. Warnings do not count as errors.
        QCOMPARE(run.out.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("3 new, 0 updated, 0 rows with errors"));
        QVERIFY2(run.out.contains(QStringLiteral(
                     "Row 3: Mäkelä, Sari: warning: BBPC model '\"Super\" Redhawk' is longer")),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("Row 5: Öhman Åke: warning: APP gun "
                                                 "'Feinwerkbau' is longer than 10 characters")),
                 qPrintable(run.out));

        const auto match = load(out);
        QCOMPARE(usedSlots(*match), 3);
        // Competitors fill slots from 1 in file order, and each one's number equals its slot here.
        const TKilpailija &sari = match->Kilpailijat[1];
        QCOMPARE(sari.Kilpnumero, 1);
        QCOMPARE(sari.Nimi.text(), QStringLiteral("Mäkelä, Sari"));
        // text() is the decoded name, while view() holds the stored bytes, which are the same
        // Windows-1252 bytes the file had.
        QCOMPARE(sari.Nimi.view(), "M\xE4kel\xE4, Sari"sv);
        QCOMPARE(sari.Seura.text(), QStringLiteral("LS&PK"));
        // Sari's BBPR and BBPC rows set disciplines 1 and 2 of one competitor; discipline 3 stays
        // unset.
        QVERIFY(sari.Lajit[1] && sari.Lajit[2] && !sari.Lajit[3]);
        QCOMPARE(sari.Luokka[1].view(), "A"sv);
        QCOMPARE(sari.Luokka[2].view(), "B"sv);
        QCOMPARE(sari.Aseet[1].Kaliiperi.text(), QStringLiteral(".44 Mag"));
        // The doubled quotes are unquoted first and the model is then cut to 10 characters: a
        // quote, Super, a quote, a space and Re make 10.
        QCOMPARE(sari.Aseet[2].Malli.text(), QStringLiteral("\"Super\" Re"));
        // Both rows give C in the Aggr column; only BBPCAggr is set and BBPPAggr stays false.
        QVERIFY(!sari.BBPPAggr && sari.BBPCAggr);
        const TKilpailija &ake = match->Kilpailijat[2];
        QCOMPARE(ake.Nimi.view(), "\xD6hman \xC5ke"sv);
        QCOMPARE(ake.Kilpnumero, 2);
        QVERIFY(ake.Lajit[17]);
        // An empty class cell for APP (discipline 17) is stored as "Eiluok".
        QCOMPARE(ake.Luokka[17].view(), "Eiluok"sv);
        // "Feinwerkbau" has 11 characters, so the stored gun keeps the first 10, as the warning
        // said.
        QCOMPARE(ake.Aseet[17].Ase.text(), QStringLiteral("Feinwerkba"));
        const TKilpailija &juha = match->Kilpailijat[3];
        QCOMPARE(juha.Seura.text(), QStringLiteral("HyMAS"));
        // Unquoted cells, the lowercase discipline "arp" and the class "master" are accepted; the
        // class is stored as "Master".
        QVERIFY(juha.Lajit[18]);
        QCOMPARE(juha.Luokka[18].view(), "Master"sv);
    }

    void rowsWithErrorsStopTheWriteUnlessSkipped()
    {
        const QString in = path("errors.csv");
        // Uses ';' separators and LF line ends. Only the first data row is valid: ZZ is no
        // discipline, BBPR has no Master class, and the last name is a single space.
        QVERIFY(writeFile(in, "Name;Discipline;Class\n"
                              "Aho Antti;BBPR;A\n"
                              "Berg Bo;ZZ;A\n"
                              "Carlsson Eva;BBPR;Master\n"
                              " ;BBPR;A\n"));
        const QString out = path("errors.krv");
        const Run refused = runCli({"import-registrations", "-", in, out});
        QCOMPARE(refused.exitCode, 1);
        // Rows are numbered with the header as row 1. The report of new competitors and errors
        // still goes to stdout when the write is refused.
        QCOMPARE(refused.out, QStringLiteral("1 new, 0 updated, 3 rows with errors\n"
                                             "Row 3: Berg Bo: unknown discipline 'ZZ'\n"
                                             "Row 4: Carlsson Eva: BBPR has no class 'Master'\n"
                                             "Row 5: the name is empty\n"));
        QVERIFY2(refused.err.contains(QStringLiteral("Nothing written")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(out));
        // The import creates no file named errorsTulokset.dat beside the refused match file
        // either.
        QVERIFY(!QFile::exists(path("errorsTulokset.dat")));

        const Run skipped = runCli({"import-registrations", "--skip-errors", "-", in, out});
        QCOMPARE(skipped.exitCode, 0);
        // --skip-errors prints the same report and only decides whether the valid rows get
        // written.
        QCOMPARE(skipped.out, refused.out);
        const auto match = load(out);
        QCOMPARE(usedSlots(*match), 1);
        QCOMPARE(match->Kilpailijat[1].Nimi.text(), QStringLiteral("Aho Antti"));
    }

    void updatesAMatchAndLeavesItsResults()
    {
        const QString demo = path("results.krv");
        QCOMPARE(runCli({"demo", demo, "--competitors", "30", "--seed", "11"}).exitCode, 0);
        const auto before = load(demo);
        // Somebody who does not shoot APP yet takes it up; a newcomer joins.
        int slot = 1;
        // Finds the first of the 30 demo competitors without discipline 17, which the spreadsheet
        // test shows is APP; the QVERIFY below fails if every one already shoots it.
        while (slot <= 30 && before->Kilpailijat[slot].Lajit[17])
            ++slot;
        QVERIFY(slot <= 30);
        const TKilpailija &k = before->Kilpailijat[slot];
        const QString in = path("more.csv");
        // The row reuses the competitor's stored name, so the import finds that competitor and
        // updates it instead of adding a new one.
        QVERIFY(writeFile(in, "Name;Discipline;Class;Gun\r\n" + k.Nimi.text().toUtf8() +
                                  ";APP;B;FWB\r\nNewcomer Nina;SBPR;A;Ruger\r\n"));
        const QString out = path("more.krv");
        // The demo match is the base here, so the import adds to its competitors rather than
        // starting from an empty match.
        const Run run = runCli({"import-registrations", demo, in, out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("1 new, 1 updated, 0 rows with errors\n"));

        const auto after = load(out);
        for (int s = 1; s <= Match::MaxCompetitors; ++s) {
            const TKilpailija &a = after->Kilpailijat[s];
            const TKilpailija &b = before->Kilpailijat[s];
            // Only the updated slot and slot 31 may differ: slot 31 is the first free slot after
            // the 30 demo competitors, and the newcomer lands there.
            if (s == slot || s == 31)
                continue;
            QVERIFY2(a == b, qPrintable(QStringLiteral("slot %1 changed").arg(s)));
        }
        const TKilpailija &updated = after->Kilpailijat[slot];
        QVERIFY(updated.Lajit[17]);
        QCOMPARE(updated.Luokka[17].view(), "B"sv);
        // Kana, Yhteensa and f must be unchanged, so adding a discipline does not touch the
        // competitor's results.
        QVERIFY(updated.Kana == k.Kana && updated.Yhteensa == k.Yhteensa && updated.f == k.f);
        const TKilpailija &newcomer = after->Kilpailijat[31];
        QCOMPARE(newcomer.Nimi.text(), QStringLiteral("Newcomer Nina"));
        // The newcomer takes the number after the base match's counter, and the counter moves on
        // by one.
        QCOMPARE(newcomer.Kilpnumero, before->KilpNumeroLaskuri + 1);
        QCOMPARE(after->KilpNumeroLaskuri, before->KilpNumeroLaskuri + 1);
        QVERIFY(after->Joukkueet == before->Joukkueet);
        QVERIFY(after->info == before->info);
    }

    // What is no registration file is refused at once, as the match loader
    // refuses it: a pipe would block the read for ever, /dev/zero would fill
    // the memory, and a huge file would be read whole before its first row.
    void refusesWhatIsNoRegistrationFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the file
        QTest::newRow("a pipe") << "fifo"
                                << "Cannot open %1: not a regular file";
        QTest::newRow("a link to /dev/zero") << "zero"
                                             << "Cannot open %1: not a regular file";
        QTest::newRow("a sparse file of 2 GB")
            << "sparse"
            << "%1 is too large (2147483648 bytes) for a registration file; it may hold at most "
               "16777216 bytes";
        QTest::newRow("a file of 16 MB and one byte")
            << "large"
            << "%1 is too large (16777217 bytes) for a registration file; it may hold at most "
               "16777216 bytes";
    }

    void refusesWhatIsNoRegistrationFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
#ifndef Q_OS_UNIX
        if (kind == QLatin1String("fifo") || kind == QLatin1String("zero"))
            QSKIP("needs a Unix file system");
#endif
        const QString in = path("outside.csv");
        QFile::remove(in);
        if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
            // A named pipe with no writer; opening it for reading would block.
            QCOMPARE(::mkfifo(QFile::encodeName(in).constData(), 0600), 0);
#endif
        } else if (kind == QLatin1String("zero")) {
            // A symbolic link, so the check has to go by the kind of file the link points to.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), in));
        } else {
            QFile file(in);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing after the write makes the file sparse. 2 << 30 is 2147483648 bytes; the
            // other case is 16777217, one byte over the 16777216 limit.
            const qint64 size =
                kind == QLatin1String("sparse") ? qint64(2) << 30 : 16 * 1024 * 1024 + 1;
            // A valid header comes first, so the only reason to refuse the file is its kind or its
            // size.
            QVERIFY(file.write("Name\r\n") == 6);
            QVERIFY(file.resize(size));
        }
        const QString out = path("outside.krv");
        const Run run = runCli({"import-registrations", "-", in, out});
        // The input is removed before the checks, so a failing row leaves no pipe or 2 GB file
        // behind.
        QFile::remove(in);
        QCOMPARE(run.exitCode, 1);
        // The whole of stderr must be this one line, with the path in native separators.
        QCOMPARE(run.err, message.arg(QDir::toNativeSeparators(in)) + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(out));
    }

    // A file's names and values reach the terminal as printable excerpts,
    // never as the escape sequences they hold.
    void rowMessagesArePrintable()
    {
        const QString in = path("escapes.csv");
        QVERIFY(writeFile(in, "Name;Club;Discipline\r\n"
                              "\x1b[31mRed\x1b[0m;;BB\x1b[5mPR\x07\r\n"
                              "Bell\x07 Ben;\x1b[2JClub of Bells;BBPR\r\n"));
        const Run run = runCli({"import-registrations", "-", in, path("escapes.krv")});
        QCOMPARE(run.exitCode, 1);
        // ESC and BEL are each replaced by '?'. Row 2 fails on its discipline, so the summary says
        // "1 row" and the exit code is 1. The club cell is cut to 10 characters counting ESC,
        // which gives "?[2JClub o".
        QCOMPARE(run.out,
                 QStringLiteral("1 new, 0 updated, 1 row with errors\n"
                                "Row 2: ?[31mRed?[0m: unknown discipline 'BB?[5mPR?'\n"
                                "Row 3: Bell? Ben: warning: Club '?[2JClub of Bells' is longer "
                                "than 10 characters; stored as '?[2JClub o'\n"));
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The import needs a base match, an input and an output after the command, so two operands
        // are refused.
        QTest::newRow("too few arguments") << QStringList{"import-registrations", "-", "x.csv"}
                                           << "import-registrations: expected";
        QTest::newRow("missing file")
            << QStringList{"import-registrations", "-", "no-such.csv", "out.krv"} << "no-such.csv";
        QTest::newRow("missing match")
            << QStringList{"export-registrations", "no-such.krv", "out.csv"} << "no-such";
        QTest::newRow("export arguments")
            << QStringList{"export-registrations", "x.krv"} << "export-registrations: expected";
    }

    void refusesBadInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runCli(arguments);
        // Every bad call exits with 1 and names the problem on stderr.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // These outputs are relative to the working directory, not the temporary directory,
        // because the bad calls use bare names.
        QVERIFY(!QFile::exists(QStringLiteral("out.krv")) &&
                !QFile::exists(QStringLiteral("out.csv")));
    }
};

// Runs the tests without a GUI application, since only files and a child process are used.
QTEST_GUILESS_MAIN(TestRegistrationsCli)
#include "tst_registrationscli.moc"
