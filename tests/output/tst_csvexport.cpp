// The CSV export on hand-filled result tables: whole files against expected
// bytes, the quoting of team names, the names of the nine files and failing
// writes.
#include "output/csvexport.h"
#include "ranking/results.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <string_view>

using namespace karvio;

namespace {

// Index 6 here, "FPTeams.csv", is also where CsvExport::files puts the FP team file, as teamLine
// checks. Each folder test appends these endings to a stem, so "out" gives "out.csv", "outBBP.csv"
// and seven more.
const QStringList Suffixes{
    QStringLiteral(".csv"),        QStringLiteral("BBP.csv"),      QStringLiteral("SBP.csv"),
    QStringLiteral("FP.csv"),      QStringLiteral("SBR.csv"),      QStringLiteral("BBR.csv"),
    QStringLiteral("FPTeams.csv"), QStringLiteral("SBPTeams.csv"), QStringLiteral("BBPTeams.csv"),
};

// Four hit counts in the order kana, sika, kalkkuna, passi, so a brace list such as {10, 9, 8, 7}
// fills them left to right.
struct Hits {
    qint32 kana, sika, kalkkuna, passi;
};

// Builds one discipline row. The gun, model and caliber texts default to empty views, and Yhteensa
// is the sum of the four hits, so {10, 9, 8, 7} gives 34.
TLajiKilpailija shooter(qint32 position, std::string_view name, std::string_view club,
                        std::string_view cls, Hits hits, std::string_view ase = {},
                        std::string_view malli = {}, std::string_view kaliiperi = {})
{
    TLajiKilpailija row;
    row.Sijoitus = position;
    // Every row gets competitor number 1, and the expected files are built on that.
    row.Kilpnumero = 1;
    row.Nimi.setBytes(name);
    row.Seura.setBytes(club);
    row.Luokka.setBytes(cls);
    row.Kana = hits.kana;
    row.Sika = hits.sika;
    row.Kalkkuna = hits.kalkkuna;
    row.Passi = hits.passi;
    row.Yhteensa = hits.kana + hits.sika + hits.kalkkuna + hits.passi;
    row.Ase.setBytes(ase);
    row.Malli.setBytes(malli);
    row.Kaliiperi.setBytes(kaliiperi);
    return row;
}

// The shoot-off texts f sit at indices 1 to 5 while the array counts from 0, so f[k] takes element
// k - 1. An empty view leaves that shoot-off empty.
void setShootOffs(TLajiKilpailija &row, std::array<std::string_view, 5> f)
{
    for (int k = 1; k <= 5; ++k)
        row.f[k].setBytes(f[static_cast<std::size_t>(k - 1)]);
}

// Works like shooter, but for an aggregate row: it sets no class, number or gun texts, and
// Yhteensat stays as constructed until the caller sets entries.
TAggrKilpailija aggregateRow(qint32 position, std::string_view name, std::string_view club,
                             Hits hits)
{
    TAggrKilpailija row;
    row.Sijoitus = position;
    row.Nimi.setBytes(name);
    row.Seura.setBytes(club);
    row.Kana = hits.kana;
    row.Sika = hits.sika;
    row.Kalkkuna = hits.kalkkuna;
    row.Passi = hits.passi;
    row.Yhteensa = hits.kana + hits.sika + hits.kalkkuna + hits.passi;
    return row;
}

// Member p's value in column c is 100 * c + 10 * p, so a column taken from the
// wrong place shows at once.
TJoukkueTulos team(std::string_view name, std::array<std::string_view, 3> members, int columns)
{
    TJoukkueTulos row;
    row.JoukkNimi.setBytes(name);
    for (int p = 1; p <= 3; ++p) {
        row.Kilpailija[p].setBytes(members[static_cast<std::size_t>(p - 1)]);
        // Hits are p, 2p, 3p and 4p, so the 10p in Yhteensa equals their sum; member 2 gets 2, 4,
        // 6, 8 and 20.
        row.Kana[p] = p;
        row.Sika[p] = 2 * p;
        row.Kalkkuna[p] = 3 * p;
        row.Passi[p] = 4 * p;
        row.Yhteensa[p] = 10 * p;
        // Only the first `columns` discipline columns are set. With columns 2, member 3 gets 130
        // and 230, and columns 3 and 4 are left untouched.
        for (int c = 1; c <= columns; ++c)
            row.LajiYhteensa[c][p] = 100 * c + 10 * p;
    }
    return row;
}

// One shooter in BBPR and nothing else.
void fillSingle(Results &results)
{
    // Rows are filled from index 1, as every table here is. This row carries gun, model and
    // caliber, so those columns are filled in the expected file.
    results.lajiTaulu(1)[1] =
        shooter(1, "Virtanen Matti", "Lahti", "A", {10, 9, 8, 7}, "Ruger", "Redhawk", ".44 Mag");
}

// Several disciplines with podium and class lines, aggregates with an empty
// row, teams with awkward names, and tables that are not exported.
void fillFull(Results &results)
{
    LajiTaulu &sbpr = results.lajiTaulu(6);
    // The name holds quotes and the club holds a semicolon, so this table's expected file fixes
    // how such texts are quoted.
    sbpr[1] =
        shooter(1, "Matti \"Masa\" Virtanen", "Lahti;SA", "A", {10, 9, 8, 7}, "Ruger", "Mark II");
    // Only f1 and f2 are given; the empty views leave f3 to f5 empty.
    setShootOffs(sbpr[1], {"10", "9", "", "", ""});
    // "\xE4" is one byte above 127, so the expected file fixes what the export writes for a byte
    // outside ASCII.
    sbpr[2] = shooter(2, "J\xE4rvinen Ville", "Tampere", "Int", {10, 9, 8, 7}, "Ruger", "Mark II");
    setShootOffs(sbpr[2], {"9", "", "", "", ""});
    sbpr[3] = shooter(3, "Aho Kalle", "Oulu", "B", {9, 8, 7, 6});
    // From row 4 the positions start again at 1, with 0 for one row, so the expected file covers
    // rows past the podium and a zero position.
    sbpr[4] = shooter(1, "Berg Anna", "Turku", "Int", {9, 8, 7, 5});
    sbpr[5] = shooter(0, "Kivi Pekka", "Pori", "Master", {8, 8, 7, 5});
    sbpr[6] = shooter(1, "Laine Eero", "Vaasa", "B", {8, 7, 6, 5});
    sbpr[7] = shooter(1, "Salo Mia", "Kotka", "A", {8, 7, 5, 5});
    sbpr[8] = shooter(2, "Niemi Olli", "Lahti", "B", {5, 5, 5, 5});

    LajiTaulu &sbrs = results.lajiTaulu(15);
    sbrs[1] = shooter(1, "Koski Juha", "Espoo", "Master", {10, 10, 9, 8}, "Anschutz", "1712");
    sbrs[2] = shooter(2, "Lehto Timo", "Espoo", "A", {10, 9, 9, 8});
    sbrs[3] = shooter(3, "Rinne Aki", "Kerava", "Int", {9, 9, 9, 8});
    sbrs[4] = shooter(1, "Tuomi Leo", "Kerava", "Master", {9, 9, 8, 8});
    sbrs[5] = shooter(1, "M\xE4ki Ari", "Hanko", "Int", {9, 8, 8, 7});

    // Table 13 holds a single shooter with all three gun texts set.
    results.lajiTaulu(13)[1] = shooter(1, "Heikkil\xE4 Jussi", "Sein\xE4joki", "A", {8, 6, 5, 3},
                                       "Sako", "85", ".308 Win");

    // The air disciplines are not exported.
    results.lajiTaulu(17)[1] = shooter(1, "Ilma Pistooli", "Lahti", "A", {5, 5, 5, 5});
    results.lajiTaulu(18)[1] = shooter(1, "Ilma Kivaari", "Lahti", "A", {5, 5, 5, 5});

    AggrTaulu &bbp = results.aggrTaulu(Aggregate::BBP);
    bbp[1] = aggregateRow(1, "Virtanen Matti", "Lahti", {35, 30, 28, 24});
    for (int d = 1; d <= 5; ++d)
        bbp[1].Yhteensat[d] = 26 + d;
    bbp[1].PAggr = true;
    // Row 2 is left empty while row 3 holds a competitor with all hits 0, so the expected file
    // decides what a gap does to the rows after it.
    bbp[3] = aggregateRow(2, "Aho Kalle", "Oulu", {0, 0, 0, 0});

    AggrTaulu &fp = results.aggrTaulu(Aggregate::FP);
    fp[1] = aggregateRow(1, "J\xE4rvinen Ville", "Tampere", {17, 16, 14, 12});
    // Each aggregate sets its own pair of Yhteensat indices: 11 and 12 here, 15 and 16 for SBR,
    // and 13 and 14 for BBR, the same numbers as lajiTaulu(13) and lajiTaulu(15) above.
    fp[1].Yhteensat[11] = 30;
    fp[1].Yhteensat[12] = 29;

    AggrTaulu &sbr = results.aggrTaulu(Aggregate::SBR);
    sbr[1] = aggregateRow(1, "Koski Juha", "Espoo", {20, 19, 17, 12});
    sbr[1].Yhteensat[15] = 37;
    sbr[1].Yhteensat[16] = 31;

    AggrTaulu &bbr = results.aggrTaulu(Aggregate::BBR);
    bbr[1] = aggregateRow(1, "Heikkil\xE4 Jussi", "Sein\xE4joki", {14, 12, 9, 5});
    bbr[1].Yhteensat[13] = 22;
    bbr[1].Yhteensat[14] = 18;

    // No suffix names a Standing file, so this row only checks what the nine files make of it.
    results.aggrTaulu(Aggregate::Standing)[1] =
        aggregateRow(1, "Pysty Paavo", "Lahti", {1, 1, 1, 1});

    // Two named members and two discipline columns; the third member is an empty view.
    results.joukkueTaulu(TeamGroup::FP)[1] =
        team("Lahti FP", {"Virtanen Matti", "J\xE4rvinen Ville", ""}, 2);
    // The semicolon in "Ki;sa SBP" forces quotes around the team name, as teamLine's "semicolon"
    // row shows.
    results.joukkueTaulu(TeamGroup::SBP)[1] =
        team("Ki;sa SBP", {"Matti \"Masa\" Virtanen", "Aho Kalle", "Berg Anna"}, 4);
    results.joukkueTaulu(TeamGroup::SBP)[2] = team("Oulu SBP", {"Niemi Olli", "", ""}, 4);
    // The name starts with a quote, so it is quoted with its quotes doubled.
    results.joukkueTaulu(TeamGroup::BBP)[1] =
        team("\"A\" BBP", {"Virtanen Matti", "Aho Kalle", "Salo Mia"}, 4);
    // As with the Standing row, the nine suffixes include no SBR team file.
    results.joukkueTaulu(TeamGroup::SBR)[1] = team("Espoo SBR", {"Koski Juha", "", ""}, 2);
}

// A file that cannot be opened yields a marker holding its path instead of empty bytes. A failed
// comparison then names the file, and wholeFiles can tell a missing fixture from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open ") + path.toUtf8() + '>';
    return file.readAll();
}

// Lists hidden files and folders too, skipping only . and .., so a leftover temporary file or a
// folder counts. Sorting removes any dependence on the file system's order.
QStringList sortedEntries(const QString &dir)
{
    QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.sort();
    return entries;
}

// Sorted the same way as sortedEntries, so the two lists compare equal when the folder holds
// exactly the nine files.
QStringList namesFor(const QString &stem)
{
    QStringList names;
    for (const QString &suffix : Suffixes)
        names << stem + suffix;
    names.sort();
    return names;
}

} // namespace

// Each _data slot adds named rows whose columns the slot of the same name reads with QFETCH, and
// QtTest runs that slot once per row.
class TestCsvExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case is a folder of the nine expected files, named from "out.csv".
    void wholeFiles_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("one BBPR shooter") << QStringLiteral("single");
        QTest::newRow("disciplines, aggregates, teams") << QStringLiteral("full");
    }
    void wholeFiles()
    {
        QFETCH(QString, caseName);
        auto results = std::make_unique<Results>();
        // Any case name except "single" gets the full fill, so a new row needs its own branch here
        // and its own fixture folder.
        if (caseName == QLatin1StringView("single"))
            fillSingle(*results);
        else
            fillFull(*results);

        // The temporary folder and everything in it is removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(CsvExport::write(*results, dir.filePath(QStringLiteral("out.csv")), &error),
                 qPrintable(error));
        // Exactly the nine files, with no temporary or extra entry left behind.
        QCOMPARE(sortedEntries(dir.path()), namesFor(QStringLiteral("out")));

        // KARVIO_FIXTURES must expand to a string literal, because it is pasted next to "/csv/"
        // inside QStringLiteral.
        const QString expectedDir = QStringLiteral(KARVIO_FIXTURES "/csv/") + caseName;
        for (const QString &suffix : Suffixes) {
            const QString name = QStringLiteral("out") + suffix;
            const QByteArray expected = readAll(expectedDir + u'/' + name);
            // Stops on a missing fixture file, which would otherwise show only as a mismatch
            // against the marker text.
            QVERIFY2(!expected.startsWith("<cannot open"), qPrintable(expectedDir + u'/' + name));
            QCOMPARE(readAll(dir.filePath(name)), expected);
        }
    }

    // The team name is the one text written without quotes; it gets them only
    // when it holds a byte that would split the field or the line. Quotes
    // inside a quoted text are doubled.
    void teamLine_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("expected");
        // Each expected value is the start of the first member line: the quoted group "FP", the
        // team name, then the quoted member name. The numbers are appended in teamLine.
        QTest::newRow("blank") << QByteArray("Lahti FP") << QByteArray("Aho Kalle")
                               << QByteArray("\"FP\";Lahti FP;\"Aho Kalle\";");
        // An empty team name leaves an empty field, while an empty member name still gets its two
        // quotes.
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray("\"FP\";;\"\";");
        QTest::newRow("code page byte") << QByteArray("\xC4\xE4ni FP") << QByteArray("M\xE4ki Ari")
                                        << QByteArray("\"FP\";\xC4\xE4ni FP;\"M\xE4ki Ari\";");
        QTest::newRow("semicolon") << QByteArray("A;B FP") << QByteArray("a;b")
                                   << QByteArray("\"FP\";\"A;B FP\";\"a;b\";");
        QTest::newRow("quotes") << QByteArray("\"X\" FP") << QByteArray("Matti \"Masa\"")
                                << QByteArray("\"FP\";\"\"\"X\"\" FP\";\"Matti \"\"Masa\"\"\";");
        QTest::newRow("lone quote") << QByteArray("O\"Neil FP") << QByteArray("\"")
                                    << QByteArray("\"FP\";\"O\"\"Neil FP\";\"\"\"\";");
        // A lone CR or LF also brings quotes, since either would end the line.
        QTest::newRow("CR") << QByteArray("A\rB FP") << QByteArray("x")
                            << QByteArray("\"FP\";\"A\rB FP\";\"x\";");
        QTest::newRow("LF") << QByteArray("A\nB FP") << QByteArray("x")
                            << QByteArray("\"FP\";\"A\nB FP\";\"x\";");
    }
    void teamLine()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, expected);
        auto results = std::make_unique<Results>();
        TJoukkueTulos &row = results->joukkueTaulu(TeamGroup::FP)[1];
        row.JoukkNimi.setBytes(name);
        row.Kilpailija[1].setBytes(member);
        // Only member 1's Yhteensa is set, and it appears as the 7 in the third number field of
        // the member line.
        row.Yhteensa[1] = 7;
        // An empty name ends the table, so a second team keeps the first one in.
        results->joukkueTaulu(TeamGroup::FP)[2].JoukkNimi.setBytes(std::string_view("Z FP"));

        // The FP team file is checked in the path-and-bytes list that files returns.
        const auto files = CsvExport::files(*results, QStringLiteral("x.csv"));
        QCOMPARE(files[6].path, QStringLiteral("xFPTeams.csv"));
        // The text after the first CRLF, past the header line, is the first member line.
        const QByteArray firstMember = files[6].bytes.mid(files[6].bytes.indexOf("\r\n") + 2);
        // On failure the first 60 bytes are printed percent-encoded. Spaces, semicolons and quotes
        // are kept readable, while CR, LF and high bytes show as codes.
        QVERIFY2(firstMember.startsWith(QByteArray(expected + "0;0;7;0;0;0;0\r\n")),
                 firstMember.left(60).toPercentEncoding(" ;\"").constData());
    }

    // The base is the chosen path less its last four characters, whatever they are.
    void fileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stem");
        QTest::newRow("x.csv") << QStringLiteral("x.csv") << QStringLiteral("x");
        QTest::newRow("x.abc") << QStringLiteral("x.abc") << QStringLiteral("x");
        QTest::newRow("two dots") << QStringLiteral("kisa.2024.csv") << QStringLiteral("kisa.2024");
        // With no extension, four characters are still cut: "tulokset" becomes "tulo".
        QTest::newRow("no extension") << QStringLiteral("tulokset") << QStringLiteral("tulo");
    }
    void fileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stem);
        auto results = std::make_unique<Results>();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        // An empty Results still produces all nine files.
        QVERIFY2(CsvExport::write(*results, dir.filePath(chosen), &error), qPrintable(error));
        QCOMPARE(sortedEntries(dir.path()), namesFor(stem));
        // Every file holds at least its header line, also with no results at all.
        QCOMPARE(readAll(dir.filePath(stem + QStringLiteral("FP.csv"))),
                 QByteArray("\"Laji\";\"Sijoitus\";\"Nimi\";\"Seura\";\"FPP\";\"FPPAS\";"
                            "\"Yhteensa\";\"Passi\";\"Kalkkuna\";\"Sika\";\"Kana\"\r\n"));
    }

    void missingFolderIsReported()
    {
        auto results = std::make_unique<Results>();
        fillSingle(*results);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The "gone" folder is never made, so the write cannot place its files.
        const QString chosen = dir.filePath(QStringLiteral("gone/out.csv"));
        QString error;
        QVERIFY(!CsvExport::write(*results, chosen, &error));
        // The error names the chosen path in the platform's own separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(chosen)), qPrintable(error));
        // Nothing is left in the folder, not even "gone".
        QCOMPARE(sortedEntries(dir.path()), QStringList());
    }

    // A target that cannot be replaced stops the export before any file is put
    // in place: the older files keep their contents and no new file appears.
    void failingTargetReplacesNothing()
    {
        auto results = std::make_unique<Results>();
        fillFull(*results);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray old("old\r\n");
        // Three older files share target names and must keep their text.
        for (const char *name : {"out.csv", "outBBP.csv", "outBBPTeams.csv"}) {
            QFile file(dir.filePath(QLatin1StringView(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // A folder named like the SBR file stands where that file would go, so replacing it fails.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("outSBR.csv")));
        const QStringList before = sortedEntries(dir.path());

        QString error;
        QVERIFY(!CsvExport::write(*results, dir.filePath(QStringLiteral("out.csv")), &error));
        // The error names the blocked target, not the chosen path.
        QVERIFY2(
            error.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("outSBR.csv")))),
            qPrintable(error));
        QCOMPARE(sortedEntries(dir.path()), before);
        for (const char *name : {"out.csv", "outBBP.csv", "outBBPTeams.csv"})
            QCOMPARE(readAll(dir.filePath(QLatin1StringView(name))), old);
    }

    void stoppedExportReplacesNothing_data()
    {
        QTest::addColumn<int>("stopAt"); // the step whose question says stop
        // The nine files are made in steps 0 to 8 and written in 9 to 17.
        QTest::newRow("before anything") << 0;
        // Step 4 is the fifth file being made; step 12 is the fourth write, and step 17 the ninth.
        QTest::newRow("while making the files") << 4;
        QTest::newRow("while writing the files") << 12;
        QTest::newRow("before the last file is written") << 17;
    }

    // A stop leaves the folder as it was: the older files keep their
    // contents, no new file and no temporary file is left behind.
    void stoppedExportReplacesNothing()
    {
        QFETCH(int, stopAt);
        auto results = std::make_unique<Results>();
        fillFull(*results);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray old("old\r\n");
        for (const char *name : {"out.csv", "outBBP.csv", "outBBPTeams.csv"}) {
            QFile file(dir.filePath(QLatin1StringView(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QStringList before = sortedEntries(dir.path());

        QList<qint64> asked;
        qint64 total = 0;
        QString error;
        const bool written = CsvExport::write(*results, dir.filePath(QStringLiteral("out.csv")),
                                              &error, [&](qint64 done, qint64 all) {
                                                  asked.append(done);
                                                  total = all;
                                                  // The first false comes at done == stopAt, so with
                                                  // stopAt 0 the very first question already stops the
                                                  // export.
                                                  return done < stopAt;
                                              });
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        // Eighteen steps: nine files made and nine written.
        QCOMPARE(total, 18);
        QCOMPARE(asked.back(), qint64(stopAt)); // nothing went on after the stop
        QCOMPARE(sortedEntries(dir.path()), before);
        for (const char *name : {"out.csv", "outBBP.csv", "outBBPTeams.csv"})
            QCOMPARE(readAll(dir.filePath(QLatin1StringView(name))), old);

        // Going on to the end writes all nine, the progress counting up to the last step.
        asked.clear();
        // A second run in the same folder, whose callback always says go on, must succeed after
        // the stopped run.
        QVERIFY2(CsvExport::write(*results, dir.filePath(QStringLiteral("out.csv")), &error,
                                  [&](qint64 done, qint64) {
                                      asked.append(done);
                                      return true;
                                  }),
                 qPrintable(error));
        // One question per step, numbered 0 to 17.
        QCOMPARE(asked.size(), 18);
        QCOMPARE(asked.back(), qint64(17));
        // The nine files stand, with no temporary file left from either run.
        QCOMPARE(sortedEntries(dir.path()), namesFor(QStringLiteral("out")));
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc file included below is
// needed because TestCsvExport is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
