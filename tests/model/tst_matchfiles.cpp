// The match file set: what save writes, that load reads it all back, that a
// load either replaces the whole match or leaves it untouched, and that a save
// that fails part-way leaves the files that were there before.
#include "model/codepage.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include "filesizelimit.h"
#include "testfiles.h"

using namespace karvio;
using namespace std::literals;
#ifdef Q_OS_UNIX
using karvio::test::FileSizeLimit;
#endif

namespace {

using karvio::test::readFile;
using karvio::test::writeFile;

// The order list, info, competitors, teams is the order the `file` columns index as 0 to 3 in the
// data tables below.
QStringList allPaths(const MatchFileNames &names)
{
    return {names.list, names.info, names.competitors, names.teams};
}

// Builds a demo match with the given numbers of competitors and teams. The seed is passed on to
// makeDemoMatch.
std::unique_ptr<Match> demo(int competitors, int teams, quint32 seed)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, teams, seed});
    return match;
}

// Values a demo match never holds: reserved fields, entries 19 and 20, every
// high byte of the code page and texts at full capacity.
void addOddities(Match &match)
{
    // All 128 bytes from 0x80 to 0xff. The name takes the first 25, the club the next 10 and the
    // weapon model the last 10, while the match director gets all of them decoded.
    QByteArray high;
    for (int b = 0x80; b <= 0xff; ++b)
        high.append(static_cast<char>(b));
    TKilpailija &k = match.Kilpailijat[2];
    k.Nimi.setBytes(high.left(25));
    k.Seura.setBytes(high.mid(25, 10));
    k.Varattu1.setBytes("R1"sv);
    k.Varattu4.setBytes("Reserved 4"sv);
    k.Lajit[19] = k.Lajit[20] = true;
    k.VarattuLuku[20] = -1;
    // The 32-bit extremes. The minimum is written as -0x7fffffff - 1 because the literal
    // 0x80000000 does not fit int and would be unsigned.
    k.Kana[19] = 0x7fffffff;
    k.Yhteensa[20] = -0x7fffffff - 1;
    k.f[5][20].setBytes("99"sv);
    k.Aseet[17].Malli.setBytes(high.right(10));
    // The last team slot, so the team file's final record carries data too.
    match.Joukkueet[100].JoukkNumero = 9;
    match.Joukkueet[100].JoukkNimi.setBytes(high.left(10));
    match.Joukkueet[100].VarattuLuku[5] = -5;
    match.info.KilpJohtaja = codepage::decode(high);
    match.info.Taso = QStringLiteral("kans.");
    // Refreshes Ennatyskelpoinen after Taso changes, so the info compares equal after a save and
    // load.
    match.info.updateEnnatyskelpoinen();
}

// The lines of a current match information file as written under fi_FI.
QList<QByteArray> infoLines()
{
    return {"Kes\xe4kisat",
            "Hyvink\xe4\xe4",
            "13.6.2026",
            "14.6.2026",
            "Lehtonen Jukka",
            "SM",
            "72",
            "FALSE",
            "FALSE",
            "FALSE",
            "FALSE",
            "FALSE",
            "60",
            "40",
            "40",
            "40",
            "80"};
}

// Every line, the last included, ends in CR LF, as save writes them.
QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// The current file with line `number` (1-based) replaced.
QByteArray infoWith(int number, const QByteArray &line)
{
    // lines is 0-based, hence number - 1.
    QList<QByteArray> lines = infoLines();
    lines[number - 1] = line;
    return joinLines(lines);
}

QByteArray oldInfoFile()
{
    return joinLines({"Kes\xe4kisat", "Hyvink\xe4\xe4", "kes\xe4kuu 2009", "Lehtonen Jukka",
                      "Kans.", "31", "TRUE", "FALSE", "TRUE", "TRUE", "FALSE", "60", "40", "40",
                      "80", "40"});
}

// The bytes of one saved competitor record, 1516 of them as the size checks below show, repeated
// to build a competitor file of `count` records.
QByteArray competitorRecords(int count)
{
    const auto match = demo(1, 0, 1);
    const QByteArray one = MatchFiles::competitorFileBytes(*match);
    return one.repeated(count);
}

// Compares every part a load can touch, the modified flag included, so a failed load must leave
// that flag as well.
bool sameMatch(const Match &a, const Match &b)
{
    return a.Kilpailijat == b.Kilpailijat && a.Joukkueet == b.Joukkueet &&
           a.KilpNumeroLaskuri == b.KilpNumeroLaskuri && a.info == b.info &&
           a.isModified() == b.isModified();
}

// How failedLoadChangesNothing damages a file after a valid save: delete it, write other bytes in
// its place, or put a folder at its path.
enum class Sabotage { Remove, Replace, Folder };
// The non-regular or oversized files specialFilesAreRefused puts in a file's place: a named pipe,
// a symbolic link to /dev/zero, or a sparse file of a given size.
enum class Special { Fifo, LinkToDevZero, Sparse };

enum class SaveFault { TeamTargetIsFolder, FolderRemoved, DiskFullAtTeams, DiskFullAtCompetitors };

} // namespace

// QTest data columns of these enum types need them registered as metatypes.
Q_DECLARE_METATYPE(Sabotage)
Q_DECLARE_METATYPE(Special)
Q_DECLARE_METATYPE(SaveFault)

class TestMatchFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test runs under fi_FI, whose d.M.yyyy dates the expected info lines use. cleanup
    // returns the default locale to C.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("fi_FI"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void fileNames_data()
    {
        QTest::addColumn<QString>("listFile");
        QTest::addColumn<QString>("base");
        QTest::newRow("krv") << "/kisat/kisa.krv"
                             << "/kisat/kisa";
        QTest::newRow("other extension") << "/kisat/kisa.abc"
                                         << "/kisat/kisa";
        // Four characters are dropped even without an extension, so "kesakisa" loses "kisa" and
        // gives "kesa".
        QTest::newRow("no extension") << "/kisat/kesakisa"
                                      << "/kisat/kesa";
        QTest::newRow("dots in folder") << "/k.2026/kisa.krv"
                                        << "/k.2026/kisa";
    }
    void fileNames()
    {
        // The base is the list file name less its last four characters, whatever they are.
        QFETCH(QString, listFile);
        QFETCH(QString, base);
        const MatchFileNames names = MatchFileNames::fromListFile(listFile);
        QCOMPARE(names.list, listFile);
        QCOMPARE(names.info, base + QStringLiteral(".dat"));
        QCOMPARE(names.competitors, base + QStringLiteral("Tulokset.dat"));
        QCOMPARE(names.teams, base + QStringLiteral("Joukkueet.dat"));
    }

    void writesTheDocumentedFiles()
    {
        // No competitor: all four files are written, the competitor file empty.
        auto match = std::make_unique<Match>();
        MatchInfo &info = match->info;
        info.KilpSeura = QStringLiteral("HyMAS");
        info.KilpPaikka = QStringLiteral("Hyvinkää");
        info.Alkupvm = QDate(2026, 6, 13);
        info.LoppuPvm = QDate(2026, 6, 14);
        info.KilpJohtaja = QStringLiteral("Lehtonen Jukka");
        info.Taso = QStringLiteral("SM");
        info.updateEnnatyskelpoinen();
        info.Kaytossa = {true, false, true, false, true};
        info.Laukaukset = {60, 40, 80, 40, 60};
        match->KilpNumeroLaskuri = 72;
        // createTeam steps the counter from 72 to 73, which is why the saved info file and the
        // load below show 73.
        match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"), QStringLiteral("A"),
                          QStringLiteral("B"), QStringLiteral("C"));
        // Marked changed so that the cleared flag after save shows that a successful save resets
        // it.
        match->markChanged();

        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        QString error;
        QVERIFY2(MatchFiles::save(*match, krv, matchHeaderLines(*match, false), &error),
                 qPrintable(error));
        QVERIFY(!match->isModified());

        // The list file holds exactly the header lines given to save, each ending in CR LF.
        QCOMPARE(readFile(krv), QByteArray("Club: HyMAS\r\n"
                                           "Place: Hyvink\xe4\xe4\r\n"
                                           "Date: 13.6.2026 - 14.6.2026\r\n"
                                           "Match Director: Lehtonen Jukka\r\n"
                                           "Kilpailut ovat enn\xe4tyskelpoiset \r\n"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("kesa.dat"))),
                 QByteArray("HyMAS\r\nHyvink\xe4\xe4\r\n13.6.2026\r\n14.6.2026\r\n"
                            "Lehtonen Jukka\r\nSM\r\n73\r\n"
                            "TRUE\r\nFALSE\r\nTRUE\r\nFALSE\r\nTRUE\r\n"
                            "60\r\n40\r\n80\r\n40\r\n60\r\n"));
        // With no competitor in use the competitor file is written empty, since records go only up
        // to the highest used slot.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("kesaTulokset.dat"))), QByteArray());
        const QByteArray teams = readFile(dir.filePath(QStringLiteral("kesaJoukkueet.dat")));
        // The team file always holds all 100 records of 120 bytes. Unused records are all zero.
        QCOMPARE(teams.size(), 100 * 120);
        // At offset 4 of the first record: a length byte equal to the name's nine characters, then
        // the name.
        QCOMPARE(teams.mid(4, 10), QByteArray("\x09Lahti BBP"));
        QCOMPARE(teams.mid(120), QByteArray(99 * 120, '\0'));

        // Loaded over a match with competitors, teams and a set modified flag, to show that a load
        // replaces all of them and clears the flag.
        auto loaded = demo(5, 5, 2);
        loaded->markChanged();
        QVERIFY2(MatchFiles::load(*loaded, krv, false, &error), qPrintable(error));
        QCOMPARE(loaded->KaytetytPaikat(), 0);
        QVERIFY(loaded->Joukkueet == match->Joukkueet);
        QCOMPARE(loaded->KilpNumeroLaskuri, 73);
        QCOMPARE(loaded->info.Alkupvm, QDate(2026, 6, 13));
        QCOMPARE(loaded->info.Kaytossa, match->info.Kaytossa);
        QVERIFY(!loaded->isModified());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("fi_FI") << "fi_FI";
        // These locales print two-digit years, so reading the dates back must still give 2026 and
        // 2027.
        QTest::newRow("en_US, two-digit year") << "en_US";
        QTest::newRow("de_DE, two-digit year") << "de_DE";
        QTest::newRow("sv_SE") << "sv_SE";
        // The C locale writes dates with month names, which the load must parse as well.
        QTest::newRow("C, month names") << "C";
    }
    void roundTrip()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        auto match = demo(40, 12, 7);
        addOddities(*match);
        // Dates across a year end test that day, month and year survive in each format.
        match->info.Alkupvm = QDate(2026, 12, 31);
        match->info.LoppuPvm = QDate(2027, 1, 2);
        match->markChanged();

        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("kesa.krv"));
        QString error;
        QVERIFY2(MatchFiles::save(*match, first, matchHeaderLines(*match, false), &error),
                 qPrintable(error));
        auto loaded = std::make_unique<Match>();
        loaded->markChanged();
        QVERIFY2(MatchFiles::load(*loaded, first, false, &error), qPrintable(error));

        QVERIFY(!loaded->isModified());
        QCOMPARE(loaded->KilpNumeroLaskuri, match->KilpNumeroLaskuri);
        QVERIFY(loaded->Kilpailijat == match->Kilpailijat);
        QVERIFY(loaded->Joukkueet == match->Joukkueet);
        QCOMPARE(loaded->info.Alkupvm, QDate(2026, 12, 31));
        QCOMPARE(loaded->info.LoppuPvm, QDate(2027, 1, 2));
        // The last date line stays behind as the free-text date.
        QCOMPARE(loaded->info.KilpPvm, loaded->dateFormat.toText(QDate(2027, 1, 2)));
        // Only the free-text date differs after loading. Every other field of the info must come
        // back equal.
        MatchInfo expected = match->info;
        expected.KilpPvm = loaded->info.KilpPvm;
        QVERIFY(loaded->info == expected);

        // Saving what was loaded gives the same four files.
        const QString second = dir.filePath(QStringLiteral("again.krv"));
        QVERIFY2(MatchFiles::save(*loaded, second, matchHeaderLines(*loaded, false), &error),
                 qPrintable(error));
        const MatchFileNames a = MatchFileNames::fromListFile(first);
        const MatchFileNames b = MatchFileNames::fromListFile(second);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readFile(allPaths(b)[i]), readFile(allPaths(a)[i]));
    }

    // The checked marks of the score cards are no part of the files: a
    // match saved with marks gives the same four files as one saved
    // without, and a load brings none (nor keeps those of the match it replaces).
    void checkedMarksStayOutOfTheFiles()
    {
        auto match = demo(40, 12, 11);
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.krv"));
        const QString marked = dir.filePath(QStringLiteral("marked.krv"));
        QString error;
        QVERIFY2(MatchFiles::save(*match, plain, matchHeaderLines(*match, false), &error),
                 qPrintable(error));
        // Ticks every entered discipline whose slot plus discipline index is even, so marks are
        // spread over many records.
        int ticked = 0;
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
            for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                if (match->Kilpailijat[slot].Lajit[d] && (slot + d) % 2 == 0) {
                    match->checks.set(slot, d, true);
                    ++ticked;
                }
            }
        }
        QVERIFY(ticked > 10);
        QVERIFY2(MatchFiles::save(*match, marked, matchHeaderLines(*match, false), &error),
                 qPrintable(error));
        const MatchFileNames a = MatchFileNames::fromListFile(plain);
        const MatchFileNames b = MatchFileNames::fromListFile(marked);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readFile(allPaths(b)[i]), readFile(allPaths(a)[i]));
        // Eight files, two sets of four: no extra file holds the marks.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 8);

        auto loaded = demo(5, 1, 3);
        // A mark set before the load must be gone after it.
        loaded->checks.set(1, BBPR, true);
        QVERIFY2(MatchFiles::load(*loaded, marked, false, &error), qPrintable(error));
        QVERIFY(!loaded->checks.any());
        QVERIFY(loaded->Kilpailijat == match->Kilpailijat);
    }

    // With oldVersion true the 16-line format is read. The two dates, which the old file lacks,
    // keep the values set here.
    void oldVersionFile()
    {
        auto match = std::make_unique<Match>();
        match->info.Alkupvm = QDate(2009, 6, 5);
        match->info.LoppuPvm = QDate(2009, 6, 7);
        match->info.Kaytossa = {false, true, false, false, true};
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("vanha.krv"));
        QVERIFY(writeFile(krv, "anything\r\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vanha.dat")), oldInfoFile()));
        // Two records make KaytetytPaikat 2.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vanhaTulokset.dat")), competitorRecords(2)));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vanhaJoukkueet.dat")), QByteArray()));

        QString error;
        QVERIFY2(MatchFiles::load(*match, krv, true, &error), qPrintable(error));
        const MatchInfo &info = match->info;
        QCOMPARE(info.KilpSeura, QStringLiteral("Kesäkisat"));
        QCOMPARE(info.KilpPaikka, QStringLiteral("Hyvinkää"));
        QCOMPARE(info.KilpPvm, QStringLiteral("kesäkuu 2009"));
        QCOMPARE(info.Alkupvm, QDate(2009, 6, 5)); // the dates are left as they were
        QCOMPARE(info.LoppuPvm, QDate(2009, 6, 7));
        QCOMPARE(info.KilpJohtaja, QStringLiteral("Lehtonen Jukka"));
        QCOMPARE(info.Taso, QStringLiteral("Kans."));
        QVERIFY(!info.Ennatyskelpoinen);
        QCOMPARE(match->KilpNumeroLaskuri, 31);
        QCOMPARE(info.Kaytossa, (std::array{true, false, true, true, false}));
        QCOMPARE(info.Laukaukset, (std::array<qint32, 5>{60, 40, 40, 80, 40}));
        QCOMPARE(match->KaytetytPaikat(), 2);
        // The header built with its second argument true shows the dates followed by the free-text
        // date.
        QCOMPARE(matchHeaderLines(*match, true).at(2),
                 QStringLiteral("Date: 5.6.2009 - 7.6.2009 real date-->kesäkuu 2009"));

        // Saving writes the current, 17-line version.
        const QString resaved = dir.filePath(QStringLiteral("uusi.krv"));
        QVERIFY2(MatchFiles::save(*match, resaved, matchHeaderLines(*match, true), &error),
                 qPrintable(error));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("uusi.dat"))),
                 QByteArray("Kes\xe4kisat\r\nHyvink\xe4\xe4\r\n5.6.2009\r\n7.6.2009\r\n"
                            "Lehtonen Jukka\r\nKans.\r\n31\r\n"
                            "TRUE\r\nFALSE\r\nTRUE\r\nTRUE\r\nFALSE\r\n"
                            "60\r\n40\r\n40\r\n80\r\n40\r\n"));
        // Splitting on LF leaves each line's CR, hence the trailing \r.
        QCOMPARE(readFile(resaved).split('\n').at(2),
                 QByteArray("Date: 5.6.2009 - 7.6.2009 real date-->kes\xe4kuu 2009\r"));
    }

    void freeSlotsInBetweenAreKept()
    {
        auto match = demo(5, 2, 3);
        // Freeing slots 3 and 4 leaves 5 as the highest used slot.
        match->removeCompetitor(3);
        match->removeCompetitor(4);
        QCOMPARE(match->KaytetytPaikat(), 5);
        const qint32 counter = match->KilpNumeroLaskuri;

        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        QString error;
        QVERIFY(MatchFiles::save(*match, krv, matchHeaderLines(*match, false), &error));
        const QByteArray records = readFile(dir.filePath(QStringLiteral("kesaTulokset.dat")));
        // Five records of 1516 bytes, 7580 in all: the free slots 3 and 4 are written as records
        // too.
        QCOMPARE(records.size(), 5 * 1516);

        // Loaded over 30 competitors: slots past the file's five records must be reset, not left
        // from the old match.
        auto loaded = demo(30, 0, 4);
        QVERIFY2(MatchFiles::load(*loaded, krv, false, &error), qPrintable(error));
        QVERIFY(loaded->Kilpailijat == match->Kilpailijat); // 6..500 cleared, not kept from before
        QVERIFY(loaded->Kilpailijat[3].isFree() && loaded->Kilpailijat[4].isFree());
        QCOMPARE(loaded->KaytetytPaikat(), 5);

        // Numbers continue from the stored counter, in the first free slot.
        QCOMPARE(loaded->createCompetitor(QStringLiteral("Uusi Ampuja"), QString(), QString()), 3);
        // The counter is read back unchanged, so the new competitor's number is counter + 1, and
        // it lands in the first free slot, 3.
        QCOMPARE(loaded->Kilpailijat[3].Kilpnumero, counter + 1);
    }

    // Only slot 500 has a name, so all 500 records are written, 500 × 1516 = 758000 bytes, the 499
    // before it as free records.
    void registryWithOnlyTheLastSlot()
    {
        auto match = std::make_unique<Match>();
        match->Kilpailijat[500].Nimi.setBytes("Viimeinen"sv);
        match->Kilpailijat[500].Kilpnumero = 500;
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("t.krv"));
        QString error;
        QVERIFY(MatchFiles::save(*match, krv, {}, &error));
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("tTulokset.dat"))).size(), 500 * 1516);
        auto loaded = std::make_unique<Match>();
        QVERIFY2(MatchFiles::load(*loaded, krv, false, &error), qPrintable(error));
        QVERIFY(loaded->Kilpailijat == match->Kilpailijat);
    }

    // The team file is cut to three 120-byte records. The load must fill teams 1 to 3 from it and
    // reset 4 to 100, which held demo teams.
    void shortTeamFileFreesTheRest()
    {
        auto source = demo(6, 3, 5);
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        QString error;
        QVERIFY(MatchFiles::save(*source, krv, {}, &error));
        const QString teamPath = dir.filePath(QStringLiteral("kesaJoukkueet.dat"));
        QVERIFY(writeFile(teamPath, readFile(teamPath).left(3 * 120)));

        auto match = demo(10, 40, 6);
        QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
        for (int t = 1; t <= 3; ++t)
            QVERIFY(match->Joukkueet[t] == source->Joukkueet[t]);
        for (int t = 4; t <= 100; ++t)
            QVERIFY(match->Joukkueet[t] == TJoukkue());
        QCOMPARE(match->VapaaJoukkuePaikka(), 4);
    }

    // Only the exact words TRUE and FALSE change a flag. Any other line, in other case, with
    // blanks, a digit or empty, leaves the flag as it was.
    void flagLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("TRUE sets") << QByteArray("TRUE") << false << true;
        QTest::newRow("FALSE clears") << QByteArray("FALSE") << true << false;
        QTest::newRow("True keeps true") << QByteArray("True") << true << true;
        QTest::newRow("True keeps false") << QByteArray("True") << false << false;
        QTest::newRow("false keeps true") << QByteArray("false") << true << true;
        QTest::newRow("trailing blank") << QByteArray("TRUE ") << false << false;
        QTest::newRow("leading blank") << QByteArray(" FALSE") << true << true;
        QTest::newRow("1") << QByteArray("1") << false << false;
        QTest::newRow("empty") << QByteArray() << true << true;
    }
    void flagLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QTemporaryDir dir;
        const QString krv = writeSet(dir, infoWith(10, line)); // the FP flag
        auto match = std::make_unique<Match>();
        match->info.kaytossa(MatchGroup::FP) = before;
        match->info.kaytossa(MatchGroup::SBR) = true;
        QString error;
        QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
        QCOMPARE(match->info.kaytossa(MatchGroup::FP), after);
        QCOMPARE(match->info.kaytossa(MatchGroup::SBR), false); // the next line still read
    }

    void infoFileCutShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("oldVersion");
        // Also the line number the error message must name.
        QTest::addColumn<int>("missing"); // the first missing line; 0: the file loads

        // The first `lines` lines of the current file, with the final CR LF chopped off if
        // `finalLineEnd` is false.
        const auto cut = [](int lines, bool finalLineEnd) {
            QByteArray bytes = joinLines(infoLines().first(lines));
            if (!finalLineEnd)
                bytes.chop(2);
            return bytes;
        };
        QTest::newRow("empty") << QByteArray() << false << 1;
        QTest::newRow("dates only") << cut(4, true) << false << 5;
        QTest::newRow("up to the level") << cut(6, true) << false << 7;
        QTest::newRow("level without line end") << cut(6, false) << false << 7;
        QTest::newRow("up to the counter") << cut(7, true) << false << 8;
        QTest::newRow("up to the flags") << cut(12, true) << false << 13;
        QTest::newRow("one shot count missing") << cut(16, true) << false << 17;
        QTest::newRow("last shot count line empty") << cut(16, true) + "\r\n" << false << 17;
        QTest::newRow("whole, last line end missing") << cut(17, false) << false << 0;
        // Empty lines after the 17th are ignored.
        QTest::newRow("whole, empty lines after") << cut(17, true) + "\r\n\r\n" << false << 0;
        QTest::newRow("old version whole") << oldInfoFile() << true << 0;
        // Chopping "40\r\n" removes the old file's 16th line, its last shot count.
        QTest::newRow("old version cut") << oldInfoFile().chopped(4) << true << 16;
    }
    void infoFileCutShort()
    {
        // A file cut short is refused at its first missing line; a whole one
        // loads, with or without its last line end.
        QFETCH(QByteArray, bytes);
        QFETCH(bool, oldVersion);
        QFETCH(int, missing);
        QTemporaryDir dir;
        const QString krv = writeSet(dir, bytes);
        auto match = demo(5, 2, 3);
        // A counter of 500 differs from both files' counters, so the 72 or 31 seen after loading
        // comes from the file.
        match->KilpNumeroLaskuri = 500;
        const auto before = std::make_unique<Match>(*match);
        QString error;
        const bool loaded = MatchFiles::load(*match, krv, oldVersion, &error);
        if (missing == 0) {
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(match->KilpNumeroLaskuri, oldVersion ? 31 : 72);
            QCOMPARE(match->info.Laukaukset[4], oldVersion ? 40 : 80);
            return;
        }
        QVERIFY(!loaded);
        // The message names the info file by its native path and the first missing line.
        QCOMPARE(error, QStringLiteral("%1, line %2: missing, the file ends before it")
                            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("kesa.dat"))))
                            .arg(missing));
        QVERIFY(sameMatch(*match, *before));
    }

    void integerAfterBlankLines()
    {
        // An integer need not start its line: blank lines before it are
        // skipped and every following line moves up by their number.
        QList<QByteArray> lines = infoLines();
        // An empty line goes in before the counter, which moves to index 7 and is replaced with a
        // number that has leading blanks and words after it. failedLoadChangesNothing refuses
        // "7x2" by contrast.
        lines.insert(6, QByteArray());
        lines[7] = "   72 kilpailijaa";
        QTemporaryDir dir;
        const QString krv = writeSet(dir, joinLines(lines));
        auto match = std::make_unique<Match>();
        QString error;
        QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
        QCOMPARE(match->KilpNumeroLaskuri, 72);
        QCOMPARE(match->info.Laukaukset, (std::array<qint32, 5>{60, 40, 40, 40, 80}));
    }

    // A counter behind the numbers its competitors carry (a file edited by
    // hand, or from another program) still loads as it is; the next new
    // competitor gets a number above all of them all the same.
    void counterBehindTheNumbersLoads_data()
    {
        // The three source competitors carry numbers 1, 10 and 3, so the next number is
        // max(counter, 10) + 1: 11 for counters 5 and 0, and 73 for 72.
        QTest::addColumn<QByteArray>("counter");
        QTest::addColumn<int>("next");
        QTest::newRow("behind") << QByteArray("5") << 11;
        QTest::newRow("zero") << QByteArray("0") << 11;
        QTest::newRow("ahead") << QByteArray("72") << 73;
        // The counter at the largest number given leaves none for a new competitor.
        QTest::newRow("the largest number given") << QByteArray("999999999") << 0;
    }

    void counterBehindTheNumbersLoads()
    {
        QFETCH(QByteArray, counter);
        QFETCH(int, next);
        auto source = std::make_unique<Match>();
        for (const char *name : {"Aho Antti", "Berg Bo", "Carlsson Eva"})
            source->createCompetitor(QString::fromLatin1(name), {}, {});
        // Slot 2's number is raised to 10, above whatever counter the file gives in the first two
        // rows.
        source->Kilpailijat[2].Kilpnumero = 10;
        QTemporaryDir dir;
        const QString krv = writeSet(dir, infoWith(7, counter));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("kesaTulokset.dat")),
                          MatchFiles::competitorFileBytes(*source)));

        auto match = std::make_unique<Match>();
        QString error;
        QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
        QCOMPARE(match->KilpNumeroLaskuri, counter.toInt());
        const int slot = match->createCompetitor(QStringLiteral("Uusi Urho"), {}, {});
        if (next == 0) {
            // No number is left above the ones in use: nothing is created.
            QCOMPARE(slot, 0);
            QCOMPARE(match->KilpNumeroLaskuri, counter.toInt());
            return;
        }
        // Slots 1 to 3 are taken by the loaded competitors.
        QCOMPARE(slot, 4);
        QCOMPARE(match->Kilpailijat[slot].Kilpnumero, next);
        QCOMPARE(match->KilpNumeroLaskuri, next);
    }

    void dateLinesInOtherFormats()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); // dd/MM/yyyy
        QTemporaryDir dir;
        const QString krv =
            writeSet(dir, infoWith(3, "2026-06-13").replace("14.6.2026", "14.06.2026"));
        auto match = std::make_unique<Match>();
        QString error;
        QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
        QCOMPARE(match->info.Alkupvm, QDate(2026, 6, 13));
        QCOMPARE(match->info.LoppuPvm, QDate(2026, 6, 14));
        QCOMPARE(match->info.KilpPvm, QStringLiteral("14.06.2026"));
    }

    void failedLoadChangesNothing_data()
    {
        QTest::addColumn<int>("file"); // 0 list, 1 info, 2 competitors, 3 teams
        QTest::addColumn<Sabotage>("sabotage");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("oldVersion");
        QTest::addColumn<QString>("message"); // %1: the damaged file

        // oldVersion defaults to false, so only the rows that need the old format pass it.
        const auto row = [](const char *name, int file, Sabotage s, const QByteArray &content,
                            const QString &message, bool oldVersion = false) {
            QTest::newRow(name) << file << s << content << oldVersion << message;
        };
        // The reason for a missing file is the platform's own text, which the test helper
        // supplies.
        const QString missing = "Cannot open %1: " + karvio::test::missingFileReason();
        row("list file missing", 0, Sabotage::Remove, {}, missing);
        row("info file missing", 1, Sabotage::Remove, {}, missing);
        row("competitor file missing", 2, Sabotage::Remove, {}, missing);
        row("team file missing", 3, Sabotage::Remove, {}, missing);
        row("competitor file is a folder", 2, Sabotage::Folder, {},
            "Cannot open %1: not a regular file");
        row("info file is a folder", 1, Sabotage::Folder, {}, "Cannot open %1: not a regular file");
        row("info file empty", 1, Sabotage::Replace, {},
            "%1, line 1: missing, the file ends before it");
        row("info file cut after the level", 1, Sabotage::Replace, joinLines(infoLines().first(6)),
            "%1, line 7: missing, the file ends before it");
        // The 17 info lines take 122 bytes, so adding a mebibyte of blanks gives 1048576 + 122 =
        // 1048698, over the 1048576-byte limit.
        row("info file too large", 1, Sabotage::Replace,
            joinLines(infoLines()) + QByteArray(1024 * 1024, ' '),
            "%1 is too large (1048698 bytes) for a match file; it may hold at most 1048576 bytes");
        // One byte over the limit is refused as well.
        row("list file too large", 0, Sabotage::Replace, QByteArray(1024 * 1024 + 1, 'x'),
            "%1 is too large (1048577 bytes) for a match file; it may hold at most 1048576 bytes");
        // A quoted line shows no control characters and only its start.
        row("date with terminal escapes", 1, Sabotage::Replace,
            infoWith(3, "\x1b]0;owned\x07\x1b[2J13.6.2026"),
            "%1, line 3: '?]0;owned??[2J13.6.2026' is not a valid date");
        // Only the line's start is quoted, followed by "...".
        row("very long date line", 1, Sabotage::Replace, infoWith(4, QByteArray(100000, '9')),
            "%1, line 4: '9999999999999999999999999999999999999999...' is not a valid date");
        // The literal is split because \x takes every following hex digit, so "\x8d2026" would
        // swallow the year. Both C1 bytes show as '?'.
        row("date with a C1 control", 1, Sabotage::Replace,
            infoWith(4, "14.6.\x81\x8d"
                        "2026"),
            "%1, line 4: '14.6.??2026' is not a valid date");
        row("counter not a number", 1, Sabotage::Replace, infoWith(7, "7x2"),
            "%1, line 7: not a whole number");
        row("counter missing, flag in its place", 1, Sabotage::Replace, infoWith(7, ""),
            "%1, line 7: not a whole number");
        // Numbers are given from the counter on: one that no save can have
        // written would give negative or overflowing numbers.
        row("counter below zero", 1, Sabotage::Replace, infoWith(7, "-1"),
            "%1, line 7: the competitor number counter -1 is not between 0 and 999999999");
        // 2147483647 fits a 32-bit int but is above 999999999 and refused.
        row("counter at the largest 32-bit number", 1, Sabotage::Replace, infoWith(7, "2147483647"),
            "%1, line 7: the competitor number counter 2147483647 is not between 0 and "
            "999999999");
        row("counter above the largest number given", 1, Sabotage::Replace,
            infoWith(7, "1000000000"),
            "%1, line 7: the competitor number counter 1000000000 is not between 0 and "
            "999999999");
        row("shot count not a number", 1, Sabotage::Replace, infoWith(15, "4O"),
            "%1, line 15: not a whole number");
        // 31 February is no date, so the day is checked against the month.
        row("start date not a date", 1, Sabotage::Replace, infoWith(3, "31.2.2026"),
            "%1, line 3: '31.2.2026' is not a valid date");
        row("end date not a date", 1, Sabotage::Replace, infoWith(4, "huomenna"),
            "%1, line 4: 'huomenna' is not a valid date");
        row("old version ticked for a current file", 1, Sabotage::Replace, joinLines(infoLines()),
            "%1, line 6: not a whole number", true);
        row("current version for an old file", 1, Sabotage::Replace, oldInfoFile(),
            "%1, line 3: 'kesäkuu 2009' is not a valid date");
        // 2 × 1516 + 1 = 3033 bytes.
        row("competitor file not whole records", 2, Sabotage::Replace, competitorRecords(2) + '\0',
            "%1 is damaged: its size (3033 bytes) is not a whole number of 1516-byte competitor "
            "records");
        // 1516 - 1 = 1515 bytes, short of even one whole record.
        row("competitor file short of one record", 2, Sabotage::Replace,
            competitorRecords(1).chopped(1),
            "%1 is damaged: its size (1515 bytes) is not a whole number of 1516-byte competitor "
            "records");
        // 501 × 1516 bytes are whole records, but one more than the 500 slots.
        row("501 competitors", 2, Sabotage::Replace, competitorRecords(501),
            "%1 holds 501 competitors; a match holds at most 500");
        // 100 × 120 - 1 = 11999 bytes.
        row("team file not whole records", 3, Sabotage::Replace, QByteArray(100 * 120 - 1, '\0'),
            "%1 is damaged: its size (11999 bytes) is not a whole number of 120-byte team records");
        // 101 × 120 = 12120 bytes: whole records, one team too many.
        row("101 teams", 3, Sabotage::Replace, QByteArray(101 * 120, '\0'),
            "%1 holds 101 teams; a match holds at most 100");
    }
    // A valid set is saved, one file is then damaged per the row, and a load over a different,
    // modified match must fail with the exact message and change nothing.
    void failedLoadChangesNothing()
    {
        QFETCH(int, file);
        QFETCH(Sabotage, sabotage);
        QFETCH(QByteArray, content);
        QFETCH(bool, oldVersion);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        const auto source = demo(20, 10, 1);
        QString error;
        QVERIFY(MatchFiles::save(*source, krv, matchHeaderLines(*source, false), &error));
        const QString broken = allPaths(MatchFileNames::fromListFile(krv)).at(file);
        // The file is removed first so that Replace and Folder start with nothing at the path.
        QVERIFY(QFile::remove(broken));
        if (sabotage == Sabotage::Replace)
            QVERIFY(writeFile(broken, content));
        else if (sabotage == Sabotage::Folder)
            QVERIFY(QDir().mkdir(broken));

        // A match that differs from the file set in every part.
        auto match = demo(7, 4, 99);
        match->KilpNumeroLaskuri = 42;
        match->info.KilpPvm = QStringLiteral("ennen");
        match->info.Kaytossa = {true, false, true, false, true};
        match->markChanged();
        // A deep copy to compare against after the failed load.
        const auto before = std::make_unique<Match>(*match);

        QVERIFY(!MatchFiles::load(*match, krv, oldVersion, &error));
        QCOMPARE(error, message.arg(QDir::toNativeSeparators(broken)));
        QVERIFY(sameMatch(*match, *before));
    }

    // A file is looked at before it is read: a pipe would block the load for
    // good, /dev/zero would fill the memory, and a huge file would take
    // minutes and gigabytes before its size was found wrong.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<int>("file"); // 0 list, 1 info, 2 competitors, 3 teams
        QTest::addColumn<Special>("special");
        QTest::addColumn<qint64>("size"); // of the sparse file
        QTest::addColumn<QString>("message");

        const QString notRegular = QStringLiteral("Cannot open %1: not a regular file");
        QTest::newRow("list file a pipe") << 0 << Special::Fifo << qint64(0) << notRegular;
        QTest::newRow("info file a pipe") << 1 << Special::Fifo << qint64(0) << notRegular;
        QTest::newRow("competitor file a pipe") << 2 << Special::Fifo << qint64(0) << notRegular;
        QTest::newRow("team file a pipe") << 3 << Special::Fifo << qint64(0) << notRegular;
        QTest::newRow("competitor file /dev/zero")
            << 2 << Special::LinkToDevZero << qint64(0) << notRegular;
        QTest::newRow("info file /dev/zero")
            << 1 << Special::LinkToDevZero << qint64(0) << notRegular;
        // 2900000 × 1516 = 4396400000 bytes. The count is reported from the size alone, with no
        // record read.
        QTest::newRow("competitor file of 4.4 GB")
            << 2 << Special::Sparse << qint64(2900000) * 1516
            << QStringLiteral("%1 holds 2900000 competitors; a match holds at most 500");
        // 500 × 1516 + 1 = 758001 bytes.
        QTest::newRow("competitor file one byte over 500 records")
            << 2 << Special::Sparse << qint64(500) * 1516 + 1
            << QStringLiteral("%1 is damaged: its size (758001 bytes) is not a whole number of "
                              "1516-byte competitor records");
        // 2^31 = 2147483648 bytes, which leaves 8 over a whole number of 120-byte records.
        QTest::newRow("team file of 2 GB")
            << 3 << Special::Sparse << (qint64(1) << 31)
            << QStringLiteral("%1 is damaged: its size (2147483648 bytes) is not a whole number "
                              "of 120-byte team records");
        // 200 × 1024 × 1024 = 209715200 bytes.
        QTest::newRow("info file of 200 MB")
            << 1 << Special::Sparse << qint64(200) * 1024 * 1024
            << QStringLiteral("%1 is too large (209715200 bytes) for a match file; it may hold "
                              "at most 1048576 bytes");
    }
    void specialFilesAreRefused()
    {
        QFETCH(int, file);
        QFETCH(Special, special);
        QFETCH(qint64, size);
        QFETCH(QString, message);
#ifndef Q_OS_UNIX
        // Only the sparse rows run off Unix.
        if (special != Special::Sparse)
            QSKIP("named pipes and /dev/zero in a folder are Unix's");
#endif

        QTemporaryDir dir;
        // A valid set whose chosen file is then removed and replaced.
        const QString krv = writeSet(dir, joinLines(infoLines()));
        const QString target = allPaths(MatchFileNames::fromListFile(krv)).at(file);
        QVERIFY(QFile::remove(target));
        switch (special) {
        case Special::Fifo:
#ifdef Q_OS_UNIX
            // mkfifo returns 0 once the named pipe exists. Mode 0600 lets only the owner read and
            // write it.
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
#endif
            break;
        case Special::LinkToDevZero:
            // On Unix QFile::link makes a symbolic link, so the path itself is not a regular file.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
            break;
        case Special::Sparse: {
            QFile sparse(target);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(size)); // a hole: no disk space, no time
            break;
        }
        }

        auto match = demo(7, 4, 99);
        const auto before = std::make_unique<Match>(*match);
        QString error;
        QVERIFY(!MatchFiles::load(*match, krv, false, &error));
        QCOMPARE(error, message.arg(QDir::toNativeSeparators(target)));
        QVERIFY(sameMatch(*match, *before));
    }

#ifdef Q_OS_UNIX
    void failedSaveKeepsTheOldFiles_data()
    {
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("team file path is a folder")
            << SaveFault::TeamTargetIsFolder << "kesaJoukkueet.dat"
            << "Filename refers to a directory";
        QTest::newRow("folder removed") << SaveFault::FolderRemoved << "kesa.krv"
                                        << "No such file or directory";
        // The system's own reason, whether the limit is met at the start of
        // a file or part-way through it.
        QTest::newRow("disk full at the team file")
            << SaveFault::DiskFullAtTeams << "kesaJoukkueet.dat"
            << "File too large";
        QTest::newRow("disk full at the competitor file")
            << SaveFault::DiskFullAtCompetitors << "kesaTulokset.dat"
            << "File too large";
    }
    void failedSaveKeepsTheOldFiles()
    {
        QFETCH(SaveFault, fault);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("kisat"));
        QVERIFY(QDir().mkdir(folder));
        const QString krv = folder + QStringLiteral("/kesa.krv");
        const MatchFileNames names = MatchFileNames::fromListFile(krv);

        // A small saved set, whose bytes are kept to show that the failed save leaves them.
        const auto old = demo(2, 1, 1);
        QString error;
        QVERIFY(MatchFiles::save(*old, krv, matchHeaderLines(*old, false), &error));
        QList<QByteArray> oldBytes;
        for (const QString &path : allPaths(names))
            oldBytes.append(readFile(path));

        // Two competitors fit below the size limit; twelve are written past it.
        auto match = demo(fault == SaveFault::DiskFullAtTeams ? 2 : 12, 10, 2);
        match->markChanged();
        std::unique_ptr<FileSizeLimit> limit;
        switch (fault) {
        case SaveFault::TeamTargetIsFolder:
            QVERIFY(QFile::remove(names.teams));
            QVERIFY(QDir().mkdir(names.teams));
            break;
        case SaveFault::FolderRemoved:
            QVERIFY(QDir(folder).removeRecursively());
            break;
        case SaveFault::DiskFullAtTeams:
        case SaveFault::DiskFullAtCompetitors:
            // Reading the limit as bytes: two records, 3032 bytes, fit; twelve, 18192, do not; and
            // the team file, 12000, never does. The twelve-competitor row failing at the
            // competitor file therefore shows that file is written before the team file.
            limit = std::make_unique<FileSizeLimit>(5000);
            QVERIFY(limit->active());
            break;
        }

        const bool saved = MatchFiles::save(*match, krv, matchHeaderLines(*match, false), &error);
        // The limit is lifted right after the save so that the reads and checks below run without
        // it.
        limit.reset();
        QVERIFY(!saved);
        QCOMPARE(error,
                 QStringLiteral("Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + failing), reason));
        // A failed save leaves the match marked changed.
        QVERIFY(match->isModified());
        // With the folder gone there is no old file left to compare.
        if (fault == SaveFault::FolderRemoved) {
            QVERIFY(!QFileInfo::exists(folder));
            return;
        }
        // Each old file keeps its earlier bytes. Where the team path was made a folder, the folder
        // is still there.
        for (int i = 0; i < 4; ++i) {
            if (fault == SaveFault::TeamTargetIsFolder && i == 3)
                QVERIFY(QFileInfo(names.teams).isDir());
            else
                QCOMPARE(readFile(allPaths(names)[i]), oldBytes[i]);
        }
        // No temporary file is left beside them.
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{QStringLiteral("kesa.dat"), QStringLiteral("kesa.krv"),
                         QStringLiteral("kesaJoukkueet.dat"), QStringLiteral("kesaTulokset.dat")}));
    }
#endif

private:
    // A valid file set with the given match information file; returns its list file.
    static QString writeSet(const QTemporaryDir &dir, const QByteArray &info)
    {
        // The list file's content is not compared by the loads here, so one header line is enough.
        const QString krv = dir.filePath(QStringLiteral("kesa.krv"));
        writeFile(krv, "Club: \r\n");
        writeFile(dir.filePath(QStringLiteral("kesa.dat")), info);
        // One competitor record and one all-zero team record make the competitor and team files
        // valid, leaving the info file as the only thing under test.
        writeFile(dir.filePath(QStringLiteral("kesaTulokset.dat")), competitorRecords(1));
        writeFile(dir.filePath(QStringLiteral("kesaJoukkueet.dat")), QByteArray(120, '\0'));
        return krv;
    }
};

QTEST_GUILESS_MAIN(TestMatchFiles)
#include "tst_matchfiles.moc"
