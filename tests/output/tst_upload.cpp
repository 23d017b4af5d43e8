// The results upload: which rows go out and with which values, the settings
// file and its overrides, and — against the private MariaDB server that
// scripts/test-mariadb.sh starts — the rows that arrive, texts that must not
// alter the statement, the all-or-nothing transaction, connection failures
// and karvio-cli upload. Server cases skip when KARVIO_DB_HOST is not set.
#include "accesslist.h"
#include "clirunner.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/dbsettings.h"
#include "output/reportpages.h"
#include "output/uploadbatch.h"
#include "output/uploader.h"
#include "output/uploadrows.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karvio;
using namespace Qt::StringLiterals;
using karvio::test::CliRun;
using karvio::test::runCli;

namespace {

// Exercises the results upload end to end: a small fixed match is turned into upload rows, the
// settings file and its environment overrides are checked on disk, and, when a server is
// configured, rows are sent and read back through a second connection. init rebuilds the match and
// its computed results before every test and empties the Kilpailut table, so each test starts from
// the same 17 rows and an empty table. Rows read back from the server and rows built in memory are
// both turned into string lists by texts(), so one comparison covers values, order and nulls.
// Relay and command-line cases run helper programs and inspect their output and exit codes.
const QString TestDatabase = u"karvio_test_upload"_s;
// Name of the test's own connection, opened in initTestCase on the test database; tableRows, init,
// cleanup and the constraint and trigger cases read and alter the table through it, apart from any
// Uploader connection, and cleanupTestCase closes and removes it.
const QString Verify = u"tst_upload_verify"_s;

// The discipline constants come from the model; APP and ARP are the captions
// of the two own-score disciplines.
constexpr DisciplineIndex APP = SBRLOS, ARP = SBRSOS;

// Hits on the four targets of one discipline, in the order shoot stores them; shoot adds them up
// for the total.
struct Hits {
    int kana, sika, kalkkuna, passi;
};

#ifdef Q_OS_WIN
// The settings folder and file carry the access list the program gives them:
// the current user alone. Last in a test, as it skips under wine.
void verifyOwnerOnlyAccessList(const QStringList &paths)
{
    // Checked before the loop, so under wine no path is examined at all and the whole test is
    // skipped.
    if (karvio::test::runsUnderWine())
        QSKIP("wine keeps no access lists: it maps them to Unix permission bits");
    for (const QString &path : paths)
        QVERIFY2(karvio::test::accessListProblem(path).isEmpty(),
                 qPrintable(path + u": "_s + karvio::test::accessListProblem(path)));
}
#endif

// Enters the competitor in discipline d and fills class, hits, total and gun; for example {9, 9,
// 9, 8} gives a total of 35. Malli is always the fixed text "Model", so a row whose Malli column
// shows the gun name (as valuesOfOneRow expects "Ruger") proves the upload takes the gun and not
// the model.
void shoot(TKilpailija &k, DisciplineIndex d, const char *luokka, Hits h, const char *gun = "",
           const char *caliber = "")
{
    // Without this flag the competitor is not entered in the discipline, and
    // replaceDeletesDisciplinesLeftEmpty clears it to take a shooter out again.
    k.Lajit[d] = true;
    k.Luokka[d].setText(QString::fromLatin1(luokka));
    k.Kana[d] = h.kana;
    k.Sika[d] = h.sika;
    k.Kalkkuna[d] = h.kalkkuna;
    k.Passi[d] = h.passi;
    // The total is always the sum of the four hits, so the test's totals match the hits;
    // replaceDeletesThisMatchsSentDisciplines keeps the two in step by hand when it changes one
    // hit.
    k.Yhteensa[d] = h.kana + h.sika + h.kalkkuna + h.passi;
    k.Aseet[d].Ase.setText(QString::fromLatin1(gun));
    k.Aseet[d].Malli.setText(u"Model"_s);
    k.Aseet[d].Kaliiperi.setText(QString::fromLatin1(caliber));
}

// A small match that shows every rule of the row selection:
//   FPP   Böök 35 Int, Aho 30 A, Corell 28 B (the three best), then Dahl 25
//         Int, Ek 15 "Master" (no pistol class: not sent), Frost 10 A;
//   BBPP  and BBPR one shooter each (three rows each, two of them empty),
//         BBPP sent before BBPR;
//   BBRS  the same six with rifle classes: Master before Int;
//   APP, ARP shooters who are never sent.
// Slot 1 holds a non-shooter named like Dahl, whose nationality the upload takes.
std::unique_ptr<Match> smallMatch()
{
    // The dates, place, club and level below fill the first columns of every row, as
    // valuesOfOneRow shows: "2018-05-12", "2018-05-13", "Hämeenlinna", "HAS", "SM".
    auto match = std::make_unique<Match>();
    MatchInfo &info = match->info;
    info.KilpSeura = u"HAS"_s;
    info.KilpPaikka = u"Hämeenlinna"_s;
    info.Alkupvm = QDate(2018, 5, 12);
    info.LoppuPvm = QDate(2018, 5, 13);
    info.Taso = u"SM"_s;
    // Shot counts per group; a row carries the count of its discipline's group, so FPP rows show
    // 40, BBPP rows 60 and BBRS rows 80.
    info.laukaukset(MatchGroup::FP) = 40;
    info.laukaukset(MatchGroup::BBP) = 60;
    info.laukaukset(MatchGroup::SBP) = 40;
    info.laukaukset(MatchGroup::SBR) = 40;
    info.laukaukset(MatchGroup::BBR) = 80;

    // The first competitor created, entered in no discipline; its return value is dropped because
    // only its name and nationality matter, and the Dahl who shoots (created later with "XXX") is
    // expected to get "DEN" from it.
    match->createCompetitor(u"Dahl Dan"_s, u"OSA"_s, u"DEN"_s);
    TKilpailija &aho =
        match->Kilpailijat[match->createCompetitor(u"Aho Antti"_s, u"HAS"_s, u"FIN"_s)];
    TKilpailija &book =
        match->Kilpailijat[match->createCompetitor(u"Böök Bertta"_s, u"Säkylä"_s, u"SWE"_s)];
    TKilpailija &corell =
        match->Kilpailijat[match->createCompetitor(u"Corell Carl"_s, {}, u"NOR"_s)];
    TKilpailija &dahl =
        match->Kilpailijat[match->createCompetitor(u"Dahl Dan"_s, u"OSA"_s, u"XXX"_s)];
    TKilpailija &ek = match->Kilpailijat[match->createCompetitor(u"Ek Eva"_s, u"HAS"_s, u"FIN"_s)];
    TKilpailija &frost =
        match->Kilpailijat[match->createCompetitor(u"Frost Fia"_s, u"HAS"_s, u"FIN"_s)];
    TKilpailija &gran =
        match->Kilpailijat[match->createCompetitor(u"Gran Gus"_s, u"HAS"_s, u"FIN"_s)];

    // FPP totals, highest first: Böök 35, Aho 30, Corell 28, Dahl 25, Ek 15, Frost 10.
    shoot(book, FPP, "Int", {9, 9, 9, 8}, "Ruger", ".22LR");
    // A value in f[1] for Böök's FPP; valuesOfOneRow expects it as the "9" that follows the total
    // 35 in his row.
    book.f[1][FPP].setText(u"9"_s);
    shoot(aho, FPP, "A", {8, 8, 7, 7});
    shoot(corell, FPP, "B", {7, 7, 7, 7});
    shoot(dahl, FPP, "Int", {7, 6, 6, 6});
    shoot(ek, FPP, "Master", {4, 4, 4, 3});
    shoot(frost, FPP, "A", {3, 3, 2, 2});

    // Gran alone shoots the two BBP disciplines, so each of them has one real row and two empty
    // ones.
    shoot(gran, BBPR, "Int", {9, 8, 8, 8});
    shoot(gran, BBPP, "B", {5, 5, 5, 5});

    // The same six shooters in BBRS with rifle classes, so the class order (Master before Int,
    // then A and B) shows in the rows after the three best.
    shoot(book, BBRS, "Int", {9, 9, 9, 8}, "Sako", "6.5x55");
    shoot(aho, BBRS, "Master", {8, 8, 7, 7});
    shoot(corell, BBRS, "A", {7, 7, 7, 7});
    shoot(dahl, BBRS, "Master", {7, 6, 6, 6});
    shoot(ek, BBRS, "Int", {4, 4, 4, 3});
    shoot(frost, BBRS, "B", {3, 3, 2, 2});

    // Entries in the own-score disciplines; no row of them is ever expected, and the SBR case of
    // groupsChooseDisciplines expects nothing at all.
    shoot(aho, APP, "Int", {5, 5, 5, 5});
    shoot(book, ARP, "Int", {2, 2, 3, 3});
    return match;
}

// Report widths without fonts: a tenth of an inch a character.
class CharWidths : public TextMeasure
{
public:
    // A tenth of an inch per character whatever the font flag, so "12 May 2018" is 1.1 inches
    // wide; the report can be built without fonts.
    double width(QStringView text, bool) const override { return 0.1 * double(text.size()); }
};

// A row of ordinary width for the batch arithmetic.
UploadRow smallRow()
{
    // Only dates, place, discipline and name are filled; the other fields keep UploadRow's
    // defaults.
    UploadRow row;
    row.Alkupvm = u"2018-05-12"_s;
    row.Loppupvm = u"2018-05-13"_s;
    row.Paikka = u"Pori"_s;
    row.Laji = u"FPP"_s;
    row.Nimi = u"Aho Antti"_s;
    return row;
}

// Every group that UploadGroups::order() names, so uploads built with it cover all disciplines
// that are ever sent.
UploadGroups allGroups()
{
    UploadGroups groups;
    for (const MatchGroup g : UploadGroups::order())
        groups.set(g);
    return groups;
}

// "Laji Luokka Positio Nimi" of each row, the Luokka in brackets to show the blank.
QStringList summary(const std::vector<UploadRow> &rows)
{
    // For example "FPP [ ] 1 Böök Bertta" for the best FPP row, where the single space is the
    // blank class, or "BBPP [ ] 0 " for an empty row.
    QStringList out;
    for (const UploadRow &r : rows)
        out << u"%1 [%2] %3 %4"_s.arg(r.Laji, r.Luokka).arg(r.Positio).arg(r.Nimi);
    return out;
}

// A null value shows as "<NULL>", so a null and an empty text never compare equal in a test.
QStringList texts(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << (v.isNull() ? u"<NULL>"_s : v.toString());
    return out;
}

// Backquoted column names in uploadColumns() order, so a row read back lines up column for column
// with UploadRow::values().
QString columnList()
{
    QStringList quoted;
    for (const QString &c : uploadColumns())
        quoted << u'`' + c + u'`';
    return quoted.join(u',');
}

} // namespace

// Qt Test runs the private slots in declaration order, with init before and cleanup after each;
// data functions feed the slot of the same name row by row. Server cases call REQUIRE_SERVER first
// and skip when no server was configured.
class TestUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Rows, without a server.
    void rowsOfSmallMatch();
    void valuesOfOneRow();
    void groupsChooseDisciplines_data();
    void groupsChooseDisciplines();
    void parseGroups_data();
    void parseGroups();

    // Settings file.
    void userFileMadeOwnerOnlyFromDefaults();
    void existingUserFileKeptAndNarrowed();
    void missingDefaultsNamed();
    void shippedDefaults();
    void environmentOverrides_data();
    void environmentOverrides();
    void certificateAuthoritySetting();

    // Against the server.
    void rowsArriveInOrder();
    void textsArriveUnchanged();
    void failureRollsBackEverything();
    void connectFailures_data();
    void connectFailures();
    void uploadLeavesDateFormatAlone_data();
    void uploadLeavesDateFormatAlone();
    void cliUploads();
    void cliRefuses_data();
    void cliRefuses();

    // Multi-row statements.
    void batchSizes_data();
    void batchSizes();
    void batchedRowsEqualRowByRow_data();
    void batchedRowsEqualRowByRow();
    void failureMidBatchRollsBackEverything();

    // Unreachable servers and the settings folder.
    void settingsFolderOwnerOnly_data();
    void settingsFolderOwnerOnly();
    void unreachableServerGivesUp_data();
    void unreachableServerGivesUp();

    // A link cut at the commit.
    void lostCommit_data();
    void lostCommit();
    void silentServerGivenUpInTime();
    void serverSilentAtCommit();

    // What the server holds afterwards, and replacing earlier rows.
    void readBackCountsThisMatchOnly();
    void replaceDeletesThisMatchsSentDisciplines();
    void replaceDeletesDisciplinesLeftEmpty_data();
    void replaceDeletesDisciplinesLeftEmpty();
    void refusedDeleteChangesNothing();
    void cliReplaces();

private:
    // True only when KARVIO_DB_HOST was set for the process.
    bool haveServer() const { return m_server; }
    // Every row of Kilpailut in id order, each as the texts of its columns.
    QList<QStringList> tableRows();
    int tableCount();
    // Opens an Uploader on m_settings and sends the given groups; a failure marks the test failed
    // but returns only from this helper, so callers go on.
    void sendOrFail(Match &match, const UploadGroups &groups, int *sent);
    // The system environment with XDG_CONFIG_HOME pointing at the test's configuration folder, so
    // karvio-cli finds the same settings file as this process.
    QProcessEnvironment cliEnvironment() const;

    // Set once in initTestCase; tests that need a server skip while it is false.
    bool m_server = false;
    // A temporary folder that stands in for the user's configuration folder for this process and
    // the command-line runs.
    QTemporaryDir m_config;
    // Settings loaded in initTestCase, finally pointing at the test database; empty when no server
    // is set.
    DbSettings m_settings;
    // Rebuilt from smallMatch() in init, so changes made by one test never reach the next.
    std::unique_ptr<Match> m_match;
    // The computed results of m_match, filled by UpdateClick in init and again wherever a test
    // changes the match.
    std::unique_ptr<Results> m_results;
};

// An if without braces followed by QSKIP, which leaves the test slot; it must stand as its own
// statement at the top of a test.
#define REQUIRE_SERVER()                                                                           \
    if (!haveServer())                                                                             \
    QSKIP("KARVIO_DB_HOST is not set: start a server with scripts/test-mariadb.sh")

// Fails the whole run if the temporary folder cannot be made, since every settings test depends on
// it.
void TestUpload::initTestCase()
{
    QVERIFY(m_config.isValid());
    // The settings file is made in a configuration folder of our own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Without KARVIO_DB_HOST none of the server setup below runs and m_settings stays default.
    m_server = qEnvironmentVariableIsSet("KARVIO_DB_HOST");
    if (!m_server)
        return;

    // This program works in a database of its own, so that the window's
    // tests may run beside it.
    QString error;
    // The first load uses the database named by the settings file or environment; only its host,
    // port, user and password are used to create the test database.
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
    {
        // Opened without a database name, so "create database" can run before the test database
        // exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QMYSQL"_s, Verify);
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        db.setUserName(m_settings.user);
        db.setPassword(m_settings.password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(u"create database if not exists "_s + TestDatabase),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(u"use "_s + TestDatabase));
        // The table is dropped and made again from the schema file, so each run starts from the
        // current schema with no rows left from an earlier run.
        QVERIFY(q.exec(u"drop table if exists Kilpailut"_s));
        QFile schema(QStringLiteral(KARVIO_SOURCE_DIR "/docs/results-schema.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY2(q.exec(QString::fromUtf8(schema.readAll())), qPrintable(q.lastError().text()));
    }
    // From here on this process and every child started with cliEnvironment() work in the test
    // database, since the environment is inherited.
    qputenv("KARVIO_DB_NAME", TestDatabase.toUtf8());
    // The second load picks up KARVIO_DB_NAME, so every Uploader the tests open works in the test
    // database.
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
}

// Runs before every test, server or not.
void TestUpload::init()
{
    // The Finnish locale is the default for each test; uploadLeavesDateFormatAlone switches to the
    // C locale for its own run only.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    m_match = smallMatch();
    m_results = std::make_unique<Results>();
    // The results must be computed before uploadRows, which reads the positions from m_results.
    UpdateClick(*m_match, *m_results, false);
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        // The table is emptied before each test, so counts such as 6 + 17 and the zero rows of
        // cliRefuses hold no matter which test ran before.
        QVERIFY(q.exec(u"delete from Kilpailut"_s));
    }
}

// A test that adds the no_frost constraint may stop at a failed check before removing it; dropping
// it here keeps it from refusing rows in later tests.
void TestUpload::cleanup()
{
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        // The result is not checked: most tests never add the constraint, and "if exists" lets the
        // statement succeed without it.
        q.exec(u"alter table Kilpailut drop constraint if exists no_frost"_s);
    }
}

// Close before removal; the connection is removed only if initTestCase added it, that is when a
// server was set.
void TestUpload::cleanupTestCase()
{
    if (QSqlDatabase::contains(Verify)) {
        QSqlDatabase::database(Verify).close();
        QSqlDatabase::removeDatabase(Verify);
    }
}

QList<QStringList> TestUpload::tableRows()
{
    QList<QStringList> out;
    QSqlQuery q(QSqlDatabase::database(Verify));
    // Ordering by id gives the order of insertion, which is how the tests check that rows arrive
    // in the order built.
    if (!q.exec(u"select "_s + columnList() + u" from Kilpailut order by id"_s))
        qFatal("cannot read the table: %s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QVariantList values;
        // Every column selected by columnList(), so each entry has as many texts as
        // uploadColumns() names.
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i);
        out << texts(values);
    }
    return out;
}

int TestUpload::tableCount()
{
    // Counts by reading every row through tableRows, so a read failure is as fatal here.
    return static_cast<int>(tableRows().size());
}

void TestUpload::sendOrFail(Match &match, const UploadGroups &groups, int *sent)
{
    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    // No progress callback; the number of rows sent is written to sent.
    QVERIFY2(uploader.send(match, *m_results, groups, {}, sent, &error), qPrintable(error));
}

QProcessEnvironment TestUpload::cliEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own folder replaces the user's configuration folder for the child process.
    env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
    return env;
}

// The expected rows: the three best of a discipline with a blank class and positions 1 to 3, then
// the best remaining shooter of each class with position 1. In FPP, Dahl (25) leads Int and Frost
// (10) leads A, while Ek's "Master" is not a pistol class and gives no row. BBPP and BBPR fill
// three rows each, two of them empty with position 0 and no name. In BBRS the class order puts
// Master (Dahl) before Int (Ek) and then B (Frost); 5 + 3 + 3 + 6 = 17 rows.
void TestUpload::rowsOfSmallMatch()
{
    const QStringList expected{
        u"FPP [ ] 1 Böök Bertta"_s,
        u"FPP [ ] 2 Aho Antti"_s,
        u"FPP [ ] 3 Corell Carl"_s,
        u"FPP [Int] 1 Dahl Dan"_s,
        u"FPP [A] 1 Frost Fia"_s,
        u"BBPP [ ] 1 Gran Gus"_s,
        u"BBPP [ ] 0 "_s,
        u"BBPP [ ] 0 "_s,
        u"BBPR [ ] 1 Gran Gus"_s,
        u"BBPR [ ] 0 "_s,
        u"BBPR [ ] 0 "_s,
        u"BBRS [ ] 1 Böök Bertta"_s,
        u"BBRS [ ] 2 Aho Antti"_s,
        u"BBRS [ ] 3 Corell Carl"_s,
        u"BBRS [Master] 1 Dahl Dan"_s,
        u"BBRS [Int] 1 Ek Eva"_s,
        u"BBRS [B] 1 Frost Fia"_s,
    };
    QCOMPARE(summary(uploadRows(*m_match, *m_results, allGroups())), expected);
}

void TestUpload::valuesOfOneRow()
{
    // All groups, so rows 0 to 4 are FPP, 5 to 7 BBPP, 8 to 10 BBPR and 11 to 16 BBRS, as in
    // rowsOfSmallMatch.
    const std::vector<UploadRow> rows = uploadRows(*m_match, *m_results, allGroups());
    // At least 12 rows, since row 11 is read below.
    QVERIFY(rows.size() >= 12);
    // The best of FPP: dates as year-month-day, the group's shot count, the
    // gun (not the model) in Malli.
    QCOMPARE(texts(rows[0].values()),
             (QStringList{
                 u"2018-05-12"_s, u"2018-05-13"_s, u"Hämeenlinna"_s, u"HAS"_s,  u"SM"_s,
                 u"40"_s,         u"FPP"_s,        u" "_s,           u"1"_s,    u"Böök Bertta"_s,
                 u"Säkylä"_s,     u"SWE"_s,        u"9"_s,           u"9"_s,    u"9"_s,
                 u"8"_s,          u"35"_s,         u"9"_s,           u""_s,     u""_s,
                 u""_s,           u""_s,           u".22LR"_s,       u"Ruger"_s}));
    // Nationality from the first slot of that name; another group's shot count.
    QCOMPARE(rows[3].Kansallisuus, u"DEN"_s);
    // Row 5 is Gran's BBPP row and takes the BBP shot count, 60.
    QCOMPARE(rows[5].Shots, 60);
    // Row 11 is Böök's BBRS row: the BBR shot count, 80, and the rifle's caliber.
    QCOMPARE(rows[11].Shots, 80);
    QCOMPARE(rows[11].Kaliiperi, u"6.5x55"_s);
    // An empty row: zeros and empty texts, none of them null.
    const QVariantList empty = rows[6].values();
    // 24 values per row, one for each upload column.
    QCOMPARE(empty.size(), 24);
    // From the position column onward; the first eight values are the match's own data and are
    // filled even in an empty row.
    for (qsizetype i = 8; i < empty.size(); ++i) {
        QVERIFY2(!empty[i].isNull() &&
                     !(empty[i].typeId() == QMetaType::QString && empty[i].toString().isNull()),
                 qPrintable(uploadColumns()[i]));
    }
    // Position 0, empty name, club and nationality, zero hits and total, and empty texts for the
    // remaining seven columns.
    QCOMPARE(texts(empty).mid(8),
             (QStringList{u"0"_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                          u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
}

void TestUpload::groupsChooseDisciplines_data()
{
    // A comma list of groups as typed, and the distinct disciplines expected in the order their
    // rows come.
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("disciplines");
    QTest::newRow("none") << u""_s << QStringList{};
    // The groups are named BBR first, yet FPP rows are expected first: the rows follow a fixed
    // group order, not the order of the list.
    QTest::newRow("BBR before FP as named, sent FP first")
        << u"BBR,FP"_s << QStringList{u"FPP"_s, u"BBRS"_s};
    QTest::newRow("BBP: BBPP before BBPR") << u"BBP"_s << QStringList{u"BBPP"_s, u"BBPR"_s};
    // SBR is known, but its only entries in the small match are the own-score disciplines, which
    // are never sent.
    QTest::newRow("SBR holds only APP and ARP shooters") << u"SBR"_s << QStringList{};
    QTest::newRow("SBP has no shooters") << u"SBP"_s << QStringList{};
}

void TestUpload::groupsChooseDisciplines()
{
    QFETCH(QString, groups);
    QFETCH(QStringList, disciplines);
    UploadGroups parsed;
    QString error;
    // Every list in the data is valid; an empty list gives a valid selection of no groups.
    QVERIFY2(UploadGroups::parse(groups, &parsed, &error), qPrintable(error));
    QStringList sent;
    // Consecutive rows of one discipline are merged, so the list holds each discipline once if its
    // rows come together.
    for (const UploadRow &row : uploadRows(*m_match, *m_results, parsed)) {
        if (sent.isEmpty() || sent.last() != row.Laji)
            sent << row.Laji;
    }
    QCOMPARE(sent, disciplines);
}

void TestUpload::parseGroups_data()
{
    // The list to parse, whether it is accepted, and the name the error must quote when it is not.
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("named");
    QTest::newRow("all five") << u"FP,BBP,SBP,SBR,BBR"_s << true << u""_s;
    // Blanks round the names are accepted, and a group named twice is no error.
    QTest::newRow("blanks and repeats") << u" SBR , SBR"_s << true << u""_s;
    // APP is a discipline, not a group, so the list is refused and the error quotes it.
    QTest::newRow("air pistol is no group") << u"FP,APP"_s << false << u"APP"_s;
    // Names are matched with case, so lower-case "fp" is refused.
    QTest::newRow("case matters") << u"fp"_s << false << u"fp"_s;
}

void TestUpload::parseGroups()
{
    QFETCH(QString, list);
    QFETCH(bool, ok);
    QFETCH(QString, named);
    UploadGroups groups;
    QString error;
    QCOMPARE(UploadGroups::parse(list, &groups, &error), ok);
    // The error quotes the offending name, for example "APP".
    if (!ok)
        QVERIFY2(error.contains(u'"' + named + u'"'), qPrintable(error));
}

// The defaults file is made readable to group and others, so the owner-only copy shows that the
// program narrows the permissions instead of copying them.
void TestUpload::userFileMadeOwnerOnlyFromDefaults()
{
    QTemporaryDir dir;
    const QString defaults = dir.filePath(u"shipped/database.ini"_s);
    QVERIFY(QDir(dir.path()).mkpath(u"shipped"_s));
    QFile file(defaults);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every key is set, and the leading comment line must reappear at the start of the user's
    // copy, showing that the file is copied as it stands.
    file.write("; comment kept\n[Database]\nHost=db.example\nPort=3307\nName=Tulokset\nUser=kvarn\n"
               "Password=secret\nCheckName=Testi\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFile::ReadOther | QFile::ReadGroup));

    const QString user = dir.filePath(u"config/Karvio/database.ini"_s);
    QString error;
    // The first candidate does not exist; the call is expected to skip it and copy from the
    // second, and to create the missing config/Karvio folders on the way.
    QVERIFY2(DbSettings::ensureUserFile(user, {dir.filePath(u"missing.ini"_s), defaults}, &error),
             qPrintable(error));
    QFile made(user);
    QVERIFY(made.open(QIODevice::ReadOnly));
    QVERIFY(made.readAll().startsWith("; comment kept\n"));
#ifndef Q_OS_WIN
    // Every permission bit other than owner read and write must be clear.
    QCOMPARE(made.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::ReadOwner | QFile::WriteOwner);
#endif

    DbSettings read;
    QVERIFY2(DbSettings::readFile(user, &read, &error), qPrintable(error));
    QCOMPARE(read.host, u"db.example"_s);
    QCOMPARE(read.port, 3307);
    QCOMPARE(read.password, u"secret"_s);
    QCOMPARE(read.checkName, u"Testi"_s);
    // The description puts user, host, port and database as user@host:port/name and leaves the
    // password out.
    QCOMPARE(read.description(), u"kvarn@db.example:3307/Tulokset"_s);
#ifdef Q_OS_WIN
    verifyOwnerOnlyAccessList({user});
#endif
}

// An existing user file is kept as it is: ensureUserFile gets no defaults to copy from, and the
// file's own content must survive.
void TestUpload::existingUserFileKeptAndNarrowed()
{
    QTemporaryDir dir;
    const QString user = dir.filePath(u"database.ini"_s);
    QFile file(user);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Database]\nHost=mine\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                QFile::ReadOther));
    QString error;
    QVERIFY2(DbSettings::ensureUserFile(user, {}, &error), qPrintable(error));
#ifndef Q_OS_WIN
    // The group and other read bits set above must be gone.
    QVERIFY(!(QFile(user).permissions() & (QFile::ReadGroup | QFile::ReadOther)));
#endif
    DbSettings read;
    QVERIFY(DbSettings::readFile(user, &read, &error));
    QCOMPARE(read.host, u"mine"_s);
    // The file names no port, so the default 3306 is expected.
    QCOMPARE(read.port, 3306);
#ifdef Q_OS_WIN
    verifyOwnerOnlyAccessList({user});
#endif
}

// Every candidate is missing: the call fails and the error names the user file in the platform's
// separators.
void TestUpload::missingDefaultsNamed()
{
    QTemporaryDir dir;
    const QString user = dir.filePath(u"Karvio/database.ini"_s);
    QString error;
    QVERIFY(!DbSettings::ensureUserFile(user, {dir.filePath(u"nowhere.ini"_s)}, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(user)), qPrintable(error));
    // Nothing is left behind after the failure.
    QVERIFY(!QFile::exists(user));
}

// Runs without a server: it reads the defaults file kept in the source tree.
void TestUpload::shippedDefaults()
{
    // What a development build finds when the user has no file yet.
    const QStringList candidates = DbSettings::defaultFileCandidates();
    QVERIFY(!candidates.isEmpty());
    // The source tree's file comes last among the candidates.
    QCOMPARE(candidates.last(), QStringLiteral(KARVIO_SOURCE_DIR "/config/database.ini"));
    DbSettings read;
    QString error;
    QVERIFY2(DbSettings::readFile(candidates.last(), &read, &error), qPrintable(error));
    QCOMPARE(read.database, u"Tulokset"_s);
    QCOMPARE(read.user, u"kvarn"_s);
    QCOMPARE(read.port, 3306);
    QVERIFY(!read.password.isEmpty());
    QVERIFY(!read.checkName.isEmpty());
}

// The pinned certificate authority: kept in the file, overridden and named
// by its variable, cleared by an empty value.
void TestUpload::certificateAuthoritySetting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Karvio/database.ini"_s);
    // In the order host, port, database, user, password and check name, as the description
    // "kvarn@db:3306/Tulokset" in environmentOverrides shows.
    DbSettings settings{u"db"_s, 3306, u"Tulokset"_s, u"kvarn"_s, u"pw"_s, u"Testi"_s};
    settings.sslCa = u"/etc/karvio/range ca.pem"_s;
    QString error;
    QVERIFY2(settings.writeFile(path, true, &error), qPrintable(error));
    DbSettings read;
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read.sslCa, u"/etc/karvio/range ca.pem"_s);

    QProcessEnvironment env;
    env.insert(u"KARVIO_DB_SSL_CA"_s, u"/tmp/other.pem"_s);
    QVERIFY(read.applyEnvironment(env, &error));
    QCOMPARE(read.sslCa, u"/tmp/other.pem"_s);
    // The overriding variable is reported by name, so the program can say which setting came from
    // the environment.
    QVERIFY(DbSettings::overridingVariables(env).contains(u"KARVIO_DB_SSL_CA"_s));
    // A variable that is set but empty clears the setting, unlike a variable that is not set at
    // all.
    env.insert(u"KARVIO_DB_SSL_CA"_s, QString());
    QVERIFY(read.applyEnvironment(env, &error));
    QCOMPARE(read.sslCa, QString());

    read.sslCa.clear();
    // Written with an empty value; reading the file back must give an empty path and keep the
    // other keys, such as the password.
    QVERIFY2(read.writeFile(path, false, &error), qPrintable(error));
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read.sslCa, QString());
    QCOMPARE(read.password, u"pw"_s);
}

void TestUpload::environmentOverrides_data()
{
    // Each entry is NAME=VALUE; a value may itself be empty, as in "password only".
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ok");
    QTest::newRow("nothing set") << QStringList{} << u"kvarn@db:3306/Tulokset"_s << u"pw"_s << true;
    QTest::newRow("all five") << QStringList{u"KARVIO_DB_HOST=127.0.0.1"_s,
                                             u"KARVIO_DB_PORT=40123"_s, u"KARVIO_DB_NAME=Other"_s,
                                             u"KARVIO_DB_USER=tester"_s,
                                             u"KARVIO_DB_PASSWORD=x'y;z"_s}
                              << u"tester@127.0.0.1:40123/Other"_s << u"x'y;z"_s << true;
    QTest::newRow("password only")
        << QStringList{u"KARVIO_DB_PASSWORD="_s} << u"kvarn@db:3306/Tulokset"_s << u""_s << true;
    QTest::newRow("port not a number")
        << QStringList{u"KARVIO_DB_PORT=33o6"_s} << u""_s << u""_s << false;
    QTest::newRow("port out of range")
        << QStringList{u"KARVIO_DB_PORT=70000"_s} << u""_s << u""_s << false;
}

void TestUpload::environmentOverrides()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, description);
    QFETCH(QString, password);
    QFETCH(bool, ok);
    QProcessEnvironment env;
    for (const QString &pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    DbSettings settings{u"db"_s, 3306, u"Tulokset"_s, u"kvarn"_s, u"pw"_s, u"Testi"_s};
    QString error;
    QCOMPARE(settings.applyEnvironment(env, &error), ok);
    if (!ok) {
        // A refused port names the variable in the error; the other fields are not checked then.
        QVERIFY2(error.contains(u"KARVIO_DB_PORT"_s), qPrintable(error));
        return;
    }
    QCOMPARE(settings.description(), description);
    QCOMPARE(settings.password, password);
}

void TestUpload::rowsArriveInOrder()
{
    REQUIRE_SERVER();
    // As in a match whose information window was never confirmed.
    m_match->info.KilpPaikka = QString();
    const std::vector<UploadRow> expected = uploadRows(*m_match, *m_results, allGroups());
    QList<QStringList> expectedTexts;
    for (const UploadRow &row : expected)
        expectedTexts << texts(row.values());

    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    int calls = 0;
    int sent = 0;
    // The callback runs once per row, so 17 rows give 17 calls; sent is the number of rows stored.
    QVERIFY2(uploader.send(
                 *m_match, *m_results, allGroups(), [&] { ++calls; }, &sent, &error),
             qPrintable(error));
    QCOMPARE(sent, 17);
    QCOMPARE(calls, 17);
    // The blank class, empty texts as '' and the columns Pässi and Yhteensä
    // arrive as sent, row for row.
    QCOMPARE(tableRows(), expectedTexts);

    // Pressing again sends everything again.
    QVERIFY2(uploader.send(*m_match, *m_results, allGroups(), {}, &sent, &error),
             qPrintable(error));
    // Sending without replace mode adds the same 17 rows again, leaving 34 rows in all.
    QCOMPARE(tableRows(), expectedTexts + expectedTexts);
}

void TestUpload::textsArriveUnchanged()
{
    REQUIRE_SERVER();
    // Quotes, a semicolon, SQL keywords and a comment marker, all of which must reach the table as
    // plain text.
    const QString name = u"O'Hä\"; DROP TABLE x;--"_s; // 24 characters
    // Backslashes and an escaped quote as well, to test the server's escape handling too.
    const QString place = u"Pori'); delete from Kilpailut; -- ä \\ \\'"_s;
    // Slot 2 is Aho Antti, the second FPP row.
    m_match->Kilpailijat[2].Nimi.setText(name);
    m_match->Kilpailijat[2].Seura.setText(u"a'b;c\\"_s);
    m_match->info.KilpPaikka = place;
    // The results are computed again after the names change.
    UpdateClick(*m_match, *m_results, false);
    UploadGroups fp;
    fp.set(MatchGroup::FP);
    int sent = 0;
    sendOrFail(*m_match, fp, &sent);
    // Only FP is sent: the five FPP rows of the small match.
    QCOMPARE(sent, 5);

    const QList<QStringList> rows = tableRows();
    QCOMPARE(rows.size(), 5);
    // Column 9 is Nimi and column 10 is Seura, in uploadColumns() order.
    const QStringList aho = rows[1]; // second in FPP
    QCOMPARE(aho[9], name);
    QCOMPARE(aho[10], u"a'b;c\\"_s);
    // Column 2 is the place, in every row.
    for (const QStringList &row : rows)
        QCOMPARE(row[2], place);
}

void TestUpload::failureRollsBackEverything()
{
    REQUIRE_SERVER();
    // An earlier, complete upload stays as it was.
    UploadGroups bbp;
    // BBP alone gives six rows: three BBPP and three BBPR.
    bbp.set(MatchGroup::BBP);
    int sent = 0;
    sendOrFail(*m_match, bbp, &sent);
    const QList<QStringList> before = tableRows();
    QCOMPARE(before.size(), 6);

    // The server refuses the fifth FPP row: four rows of this upload went in first.
    QSqlQuery q(QSqlDatabase::database(Verify));
    // Refuses only the row named "Frost Fia", which comes fifth among the FPP rows that are sent
    // first.
    QVERIFY2(q.exec(u"alter table Kilpailut add constraint no_frost check (Nimi <> 'Frost Fia')"_s),
             qPrintable(q.lastError().text()));
    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    int calls = 0;
    // The whole upload fails; the four FPP rows before Frost's must not stay behind.
    QVERIFY(!uploader.send(
        *m_match, *m_results, allGroups(), [&] { ++calls; }, &sent, &error));
    // The dots of a statement come after it has run: the refused one gives none.
    QCOMPARE(calls, 0);
    // Nothing stored counts as sent after a failure.
    QCOMPARE(sent, 0);
    // The server's own message, naming the constraint, reaches the caller.
    QVERIFY2(error.contains(u"no_frost"_s), qPrintable(error));
    // The six BBP rows of the earlier upload are still there and unchanged.
    QCOMPARE(tableRows(), before);

    // Once the server accepts the rows, sending again leaves each row once.
    QVERIFY(q.exec(u"alter table Kilpailut drop constraint no_frost"_s));
    QVERIFY2(uploader.send(*m_match, *m_results, allGroups(), {}, &sent, &error),
             qPrintable(error));
    QCOMPARE(sent, 17);
    // 6 + 17 = 23 rows: none of the four rows from the failed attempt stayed.
    QCOMPARE(tableCount(), 6 + 17);
}

void TestUpload::connectFailures_data()
{
    // Which setting is spoiled, and a text the error must contain.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << u"password"_s << u"Access denied"_s;
    QTest::newRow("unknown database") << u"database"_s << u"karvio_test_none"_s;
    // Port 1, where no server is expected to listen.
    QTest::newRow("no server on the port") << u"port"_s << u"Can't connect"_s;
}

void TestUpload::connectFailures()
{
    REQUIRE_SERVER();
    QFETCH(QString, field);
    QFETCH(QString, message);
    // A copy, so m_settings stays as it was for the other tests.
    DbSettings settings = m_settings;
    if (field == u"password")
        settings.password += u"-wrong"_s;
    else if (field == u"database")
        settings.database = u"karvio_test_none"_s;
    else
        settings.port = 1;
    Uploader uploader;
    QString error;
    QVERIFY(!uploader.open(settings, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // The error must never show the real password, which the "-wrong" text is built on.
    QVERIFY(!error.contains(m_settings.password));
    QVERIFY(!uploader.isOpen());
    int sent = 0;
    // An uploader that did not open must refuse to send.
    QVERIFY(!uploader.send(*m_match, *m_results, allGroups(), {}, &sent, &error));
}

// Whether the upload completes, is refused by the server, or never connects; the date format must
// stay the same in each case.
void TestUpload::uploadLeavesDateFormatAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("complete") << u"complete"_s;
    QTest::newRow("refused by the server") << u"refused"_s;
    QTest::newRow("not connected") << u"unconnected"_s;
}

void TestUpload::uploadLeavesDateFormatAlone()
{
    QFETCH(QString, how);
    // The unconnected case needs no server, so it runs without one.
    if (how != u"unconnected")
        REQUIRE_SERVER();
    // The short format of a program run without a locale: "12 May 2018".
    QLocale::setDefault(QLocale::c());
    m_match->dateFormat = ShortDateFormat(u"d MMM yyyy"_s);
    const std::vector<UploadRow> rows = uploadRows(*m_match, *m_results, allGroups());
    // The match header lines plus the first text of the first report page; a fixed empty time
    // keeps the report the same between calls.
    const auto dateTexts = [this] {
        QStringList out = matchHeaderLines(*m_match, false);
        const Report report = buildReport(*m_match, *m_results, ReportSelection::all(),
                                          CharWidths(), [] { return QDateTime(); });
        out << report.pages.front().texts.front().text;
        return out;
    };
    const QStringList before = dateTexts();
    // The header with the dates in the program's format, before the upload.
    QVERIFY2(before.contains(u"HAS Hämeenlinna 12 May 2018 - 13 May 2018"_s),
             qPrintable(before.join(u'\n')));

    Uploader uploader;
    QString error;
    if (how != u"unconnected")
        QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    if (how == u"refused") {
        QSqlQuery q(QSqlDatabase::database(Verify));
        QVERIFY(
            q.exec(u"alter table Kilpailut add constraint no_frost check (Nimi <> 'Frost Fia')"_s));
    }
    int sent = 0;
    // True only in the complete case; the refused and unconnected ones fail.
    QCOMPARE(uploader.send(*m_match, *m_results, allGroups(), {}, &sent, &error),
             how == u"complete");
    QCOMPARE(m_match->dateFormat.format(), u"d MMM yyyy"_s);
    QCOMPARE(dateTexts(), before);
    // The rows carry their dates as year-month-day whatever the program shows.
    QCOMPARE(uploadRows(*m_match, *m_results, allGroups()), rows);
    if (how == u"complete") {
        QList<QStringList> expected;
        for (const UploadRow &row : rows)
            expected << texts(row.values());
        QCOMPARE(tableRows(), expected);
        // The first two columns of the first row read back hold the dates as year-month-day.
        QCOMPARE(tableRows().first().mid(0, 2), (QStringList{u"2018-05-12"_s, u"2018-05-13"_s}));
    }
}

void TestUpload::cliUploads()
{
    REQUIRE_SERVER();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kisa.krv"_s);
    QString error;
    // The match is saved as a file for karvio-cli to read, with its header lines.
    QVERIFY2(MatchFiles::save(*m_match, path, matchHeaderLines(*m_match, false), &error),
             qPrintable(error));
    UploadGroups groups;
    groups.set(MatchGroup::BBR);
    groups.set(MatchGroup::BBP);
    QList<QStringList> expected;
    for (const UploadRow &row : uploadRows(*m_match, *m_results, groups))
        expected << texts(row.values());

    // BBR and BBP give six BBRS and six BBP rows, 12 in all, which the output must count first as
    // "12 rows".
    const CliRun cli = runCli({u"upload"_s, path, u"--groups"_s, u"BBR,BBP"_s}, cliEnvironment());
    QVERIFY(cli.exitCode != -1);
    const QByteArray &out = cli.out;
    const QByteArray &err = cli.err;
    QVERIFY2(cli.exitCode == 0, err.constData());
    QVERIFY2(out.startsWith(QByteArray(QByteArray::number(expected.size()) + " rows")),
             out.constData());
    // The password must not appear in anything the program prints.
    QVERIFY(!out.contains(m_settings.password.toUtf8()));
    QCOMPARE(tableRows(), expected);
}

void TestUpload::cliRefuses_data()
{
    // Extra arguments after the match file, a password that overrides the real one when given, and
    // a text the error output must contain.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("password"); // empty: the real one
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown group")
        << QStringList{u"--groups"_s, u"FP,ARP"_s} << u""_s << u"\"ARP\""_s;
    // Leaving --groups out is refused, and the error names the option.
    QTest::newRow("no groups") << QStringList{} << u""_s << u"--groups"_s;
    QTest::newRow("wrong password")
        << QStringList{u"--groups"_s, u"FP"_s} << u"not-it"_s << u"Access denied"_s;
}

void TestUpload::cliRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // Only the wrong password needs a server; the other two cases are refused before any
    // connection.
    if (!password.isEmpty())
        REQUIRE_SERVER();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kisa.krv"_s);
    QString error;
    QVERIFY2(MatchFiles::save(*m_match, path, matchHeaderLines(*m_match, false), &error),
             qPrintable(error));
    QProcessEnvironment env = cliEnvironment();
    if (!password.isEmpty())
        env.insert(u"KARVIO_DB_PASSWORD"_s, password);
    const CliRun cli = runCli(QStringList{u"upload"_s, path} + arguments, env);
    QVERIFY(cli.exitCode != -1);
    // The program exits with 1, writes its error to the error stream and prints nothing on
    // standard output.
    QCOMPARE(cli.exitCode, 1);
    const QString err = QString::fromUtf8(cli.err);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(cli.out.isEmpty());
    if (m_server)
        QCOMPARE(tableCount(), 0);
}

namespace {

// The match of a named case: "empty" (no competitor), "one" (one competitor
// in one discipline), "small" (smallMatch()), "demo" (the default demo) and
// "worst" (500 competitors in every discipline).
std::unique_ptr<Match> namedMatch(const QString &name)
{
    if (name == u"small")
        return smallMatch();
    auto match = std::make_unique<Match>();
    if (name == u"demo") {
        makeDemoMatch(*match, {});
    } else if (name == u"worst") {
        makeDemoMatch(*match, {500, 100, 1});
    } else if (name == u"one") {
        // One competitor with one day's dates, shooting FPP in class A, so a single FPP row is
        // expected.
        match->info.Alkupvm = QDate(2019, 6, 1);
        match->info.LoppuPvm = QDate(2019, 6, 1);
        TKilpailija &k =
            match->Kilpailijat[match->createCompetitor(u"Yksi Yrjö"_s, u"HAS"_s, u"FIN"_s)];
        shoot(k, FPP, "A", {5, 4, 3, 2});
    }
    return match;
}

// Computes results of its own for the match and builds the rows for all groups; take keeps the
// first rows only, and a negative take or one above the row count keeps them all, so take 2001 of
// a larger match leaves 2001 rows.
std::vector<UploadRow> rowsOf(const Match &match, int take)
{
    auto results = std::make_unique<Results>();
    // UpdateClick takes a non-const match, so the const is cast away to compute the results.
    UpdateClick(const_cast<Match &>(match), *results, false);
    std::vector<UploadRow> rows = uploadRows(match, *results, allGroups());
    if (take >= 0 && static_cast<std::size_t>(take) < rows.size())
        rows.resize(static_cast<std::size_t>(take));
    return rows;
}

// The row count of each batch, in batch order.
std::vector<std::size_t> sizes(const std::vector<UploadBatch> &batches)
{
    std::vector<std::size_t> out;
    for (const UploadBatch &b : batches)
        out.push_back(b.count);
    return out;
}

} // namespace

void TestUpload::batchSizes_data()
{
    // Row count, the row limit per statement, and the expected row counts of the statements.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("none") << 0 << 2000 << QList<int>{};
    QTest::newRow("one") << 1 << 2000 << QList<int>{1};
    QTest::newRow("limit - 1") << 1999 << 2000 << QList<int>{1999};
    QTest::newRow("limit") << 2000 << 2000 << QList<int>{2000};
    // 2001 rows over a limit of 2000 need two statements, split as evenly as possible: 1001 and
    // 1000, not 2000 and 1.
    QTest::newRow("limit + 1: two even halves") << 2001 << 2000 << QList<int>{1001, 1000};
    // 7957 rows need four statements of at most 2000; 7957 / 4 is 1989.25, so one statement takes
    // 1990 and three take 1989.
    QTest::newRow("worst case") << 7957 << 2000 << QList<int>{1990, 1989, 1989, 1989};
    // A limit of one row gives one statement for each row.
    QTest::newRow("limit of one row") << 3 << 1 << QList<int>{1, 1, 1};
}

void TestUpload::batchSizes()
{
    QFETCH(int, rows);
    QFETCH(int, maxRows);
    QFETCH(QList<int>, expected);
    // Copies of one small row, so the counts depend only on the row limit.
    const std::vector<UploadRow> all(static_cast<std::size_t>(rows), smallRow());
    const std::vector<UploadBatch> batches =
        uploadBatches(all, {static_cast<std::size_t>(maxRows), 512 * 1024});
    std::vector<std::size_t> want;
    for (const int n : expected)
        want.push_back(static_cast<std::size_t>(n));
    QCOMPARE(sizes(batches), want);
    // In order, each row once.
    std::size_t next = 0;
    // Each batch starts where the one before ended, and together they cover all rows, so no row is
    // sent twice or left out.
    for (const UploadBatch &b : batches) {
        QCOMPARE(b.first, next);
        next += b.count;
    }
    QCOMPARE(next, all.size());

    // Wide rows: the byte limit splits too, keeping the sizes even.
    UploadRow wide = smallRow();
    // 200 characters of ä make each row much wider, so a 64 KiB byte limit splits the rows before
    // the row limit of 2000 does.
    wide.Paikka = QString(200, u'ä');
    const std::vector<UploadRow> wideRows(static_cast<std::size_t>(rows), wide);
    std::size_t wideSum = 0;
    std::size_t smallest = SIZE_MAX, largest = 0;
    for (const UploadBatch &b : uploadBatches(wideRows, {2000, 64 * 1024})) {
        // No statement exceeds the byte limit, counted as rows times the width of one row.
        QVERIFY(b.count * uploadRowBytes(wide) <= 64 * 1024);
        smallest = std::min(smallest, b.count);
        largest = std::max(largest, b.count);
        wideSum += b.count;
    }
    QCOMPARE(wideSum, wideRows.size());
    if (wideSum > 0)
        QVERIFY(largest - smallest <= 1);
}

void TestUpload::batchedRowsEqualRowByRow_data()
{
    QTest::addColumn<QString>("match");
    // The number of first rows to keep, or -1 for all of them.
    QTest::addColumn<int>("take"); // the first rows only; -1: all
    QTest::addColumn<int>("maxRows");
    QTest::newRow("empty match") << u"empty"_s << -1 << 2000;
    QTest::newRow("one competitor") << u"one"_s << -1 << 2000;
    QTest::newRow("small match, one statement") << u"small"_s << -1 << 2000;
    // 17 rows at limits of 16, 17 and 18: just over, exactly at and just under one statement's
    // worth.
    QTest::newRow("small match, limit - 1") << u"small"_s << -1 << 16;
    QTest::newRow("small match, limit") << u"small"_s << -1 << 17;
    QTest::newRow("small match, limit + 1") << u"small"_s << -1 << 18;
    QTest::newRow("demo") << u"demo"_s << -1 << 2000;
    // Many statements of at most seven rows each.
    QTest::newRow("demo, statements of 7 rows") << u"demo"_s << -1 << 7;
    // The worst-case match cut to 1999, 2000 and 2001 rows round the default row limit.
    QTest::newRow("worst case, 1999 rows") << u"worst"_s << 1999 << 2000;
    QTest::newRow("worst case, 2000 rows") << u"worst"_s << 2000 << 2000;
    QTest::newRow("worst case, 2001 rows") << u"worst"_s << 2001 << 2000;
}

void TestUpload::batchedRowsEqualRowByRow()
{
    REQUIRE_SERVER();
    QFETCH(QString, match);
    QFETCH(int, take);
    QFETCH(int, maxRows);
    const std::unique_ptr<Match> m = namedMatch(match);
    UploadRequest request;
    request.rows = rowsOf(*m, take);
    // The key that names the match the rows belong to.
    request.key = UploadMatchKey::of(*m);
    request.limits.maxRows = static_cast<std::size_t>(maxRows);

    // The reference: one statement per row, as the program sent them before.
    {
        // The reference is sent on the test's own connection, one prepared statement per row with
        // the values bound in order.
        QSqlQuery q(QSqlDatabase::database(Verify));
        QVERIFY(q.prepare(uploadStatement()));
        for (const UploadRow &row : request.rows) {
            const QVariantList values = row.values();
            for (qsizetype i = 0; i < values.size(); ++i)
                q.bindValue(static_cast<int>(i), values[i]);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    const QList<QStringList> rowByRow = tableRows();
    QCOMPARE(rowByRow.size(), static_cast<qsizetype>(request.rows.size()));
    // The reference rows are deleted, so the batched upload starts from an empty table and its ids
    // keep the same order.
    QSqlQuery(QSqlDatabase::database(Verify)).exec(u"delete from Kilpailut"_s);

    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    QList<int> progress;
    Uploader::Callbacks callbacks;
    // Called after each statement with the rows sent so far and the total; the total is checked on
    // every call.
    callbacks.progress = [&](int sent, int total) {
        QCOMPARE(total, static_cast<int>(request.rows.size()));
        progress << sent;
    };
    const UploadOutcome outcome = uploader.send(request, callbacks);
    QVERIFY2(outcome.sent(), qPrintable(outcome.message));
    QCOMPARE(outcome.rowsSent, static_cast<int>(request.rows.size()));
    // Same rows, same values, same id order.
    QCOMPARE(tableRows(), rowByRow);
    // One progress report per statement, ending with every row.
    QList<int> expected;
    // Each statement reports the row count up to its end, so statements of 1001 and 1000 rows
    // would report 1001, then 2001.
    for (const UploadBatch &b : uploadBatches(request.rows, request.limits))
        expected << static_cast<int>(b.first + b.count);
    QCOMPARE(progress, expected);
    // The table held only this upload's rows, so the count read back equals the rows sent.
    QCOMPARE(totalOf(outcome.held), static_cast<int>(request.rows.size()));
}

void TestUpload::failureMidBatchRollsBackEverything()
{
    REQUIRE_SERVER();
    UploadGroups bbp;
    bbp.set(MatchGroup::BBP);
    int sent = 0;
    // An earlier upload of six BBP rows that must survive the failure.
    sendOrFail(*m_match, bbp, &sent);
    const QList<QStringList> before = tableRows();

    // Statements of 7 rows: the refused row is the third of the second one.
    const std::unique_ptr<Match> demo = namedMatch(u"demo"_s);
    UploadRequest request;
    request.rows = rowsOf(*demo, -1);
    request.key = UploadMatchKey::of(*demo);
    request.limits.maxRows = 7;
    QVERIFY(request.rows.size() > 14);
    // Row index 9 is the third row of the second statement of seven, indices 7 to 13.
    const QString refused = request.rows[9].Nimi;
    QSqlQuery q(QSqlDatabase::database(Verify));
    // The name is put in an SQL literal with each quote doubled.
    QVERIFY(q.prepare(u"alter table Kilpailut add constraint no_frost check (Nimi <> '"_s +
                      QString(refused).replace(u'\'', u"''"_s) + u"')"_s));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // No earlier row has the same name, so the first statement passes and the refusal comes at row
    // 9.
    for (std::size_t i = 0; i < 9; ++i)
        QVERIFY(request.rows[i].Nimi != refused);

    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(m_settings, &error), qPrintable(error));
    QList<int> progress;
    Uploader::Callbacks callbacks;
    callbacks.progress = [&](int done, int) { progress << done; };
    const UploadOutcome outcome = uploader.send(request, callbacks);
    QCOMPARE(outcome.status, UploadOutcome::Status::Failed);
    QVERIFY2(outcome.message.contains(u"no_frost"_s), qPrintable(outcome.message));
    QCOMPARE(outcome.rowsSent, 0);
    // The first statement of seven ran and reported 7; the second was refused before it could
    // report.
    QCOMPARE(progress, QList<int>{7});
    // Even the seven rows of the statement that ran are gone: the upload commits all or nothing.
    QCOMPARE(tableRows(), before);
}

void TestUpload::settingsFolderOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("fileExists");
    // Under umask 000 nothing narrows the new folder or file for the program, so any owner-only
    // permissions come from the program itself.
    QTest::newRow("made afresh under umask 000") << false << false;
    QTest::newRow("existing folder open to all") << true << false;
    QTest::newRow("existing folder and file") << true << true;
}

void TestUpload::settingsFolderOwnerOnly()
{
    QFETCH(bool, existing);
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    const QString defaults = dir.filePath(u"database-default.ini"_s);
    QFile file(defaults);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file with a password, as a user's settings would have.
    file.write("[Database]\nHost=db.example\nPassword=secret\n");
    file.close();

    const QString folder = dir.filePath(u"config/Karvio"_s);
    const QString user = folder + u"/database.ini"_s;
#ifdef Q_OS_UNIX
    // The old mask is kept so it can be put back right after the call.
    const mode_t oldMask = ::umask(0);
#endif
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        // rwx for owner and others and r-x for group; the program must narrow it to the owner.
        QVERIFY(QFile(folder).setPermissions(
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
            QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        if (fileExists)
            QVERIFY(QFile::copy(defaults, user));
    }
    QString error;
    const bool ok = DbSettings::ensureUserFile(user, {defaults}, &error);
#ifdef Q_OS_UNIX
    ::umask(oldMask);
#endif
    QVERIFY2(ok, qPrintable(error));
    QVERIFY(QFile::exists(user));
#ifdef Q_OS_WIN
    verifyOwnerOnlyAccessList({folder, user});
#else
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The folder allows owner read, write and search only.
    QCOMPARE(QFile(folder).permissions() & all,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file allows owner read and write only.
    QCOMPARE(QFile(user).permissions() & all, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

void TestUpload::unreachableServerGivesUp_data()
{
    QTest::addColumn<bool>("silent"); // a port that takes the connection and never answers
    QTest::newRow("closed port") << false;
    QTest::newRow("server that never answers") << true;
}

void TestUpload::unreachableServerGivesUp()
{
    QFETCH(bool, silent);
    // No server needed: the listening socket below is never served (no event
    // loop runs while the client waits), so the system completes the
    // handshake and the client waits for a greeting.
    QTcpServer listener;
    // A free port on the local host, chosen by the system.
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const int port = listener.serverPort();
    if (!silent)
        listener.close();

    // The password is a text that must not show in the error.
    DbSettings settings{u"127.0.0.1"_s, port, u"Tulokset"_s, u"kvarn"_s, u"pw-not-shown"_s, {}};
    Uploader uploader;
    QString error;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!uploader.open(settings, &error));
    // A generous bound: the connect timeout is a few seconds.
    QVERIFY2(timer.elapsed() < 25000, qPrintable(QString::number(timer.elapsed())));
    // The error names the host and port that failed, the settings file to change and the text
    // "Export to database".
    QVERIFY2(error.contains(u"127.0.0.1:%1"_s.arg(port)), qPrintable(error));
    QVERIFY2(error.contains(u"could not be reached"_s), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(DbSettings::userFilePath())),
             qPrintable(error));
    QVERIFY2(error.contains(u"Export to database"_s), qPrintable(error));
    QVERIFY(!error.contains(u"pw-not-shown"_s));
    QVERIFY(!uploader.isOpen());
}

void TestUpload::lostCommit_data()
{
    // The relay option that cuts the link at the commit, and whether the rows are expected to
    // arrive.
    QTest::addColumn<QString>("relayMode");
    QTest::addColumn<bool>("arrived");
    QTest::newRow("the reply to COMMIT is lost") << u"--lose-commit-reply"_s << true;
    // The commit is dropped before the server gets it, so the server rolls back.
    QTest::newRow("COMMIT never reaches the server") << u"--drop-commit"_s << false;
}

void TestUpload::lostCommit()
{
    REQUIRE_SERVER();
    QFETCH(QString, relayMode);
    QFETCH(bool, arrived);
    // Another match's rows, sent earlier, must not count as this upload's.
    const std::unique_ptr<Match> other = namedMatch(u"one"_s);
    other->info = m_match->info;
    {
        Uploader direct;
        QString error;
        QVERIFY2(direct.open(m_settings, &error), qPrintable(error));
        UploadRequest earlier = UploadRequest::of(*m_match, *m_results, allGroups());
        // An earlier, complete upload of this match, made directly without the relay.
        QVERIFY(direct.send(earlier).sent());
    }
    const QList<QStringList> before = tableRows();

    QProcess relay;
    // The relay forwards to the server's port and writes its own listening port as its first line.
    relay.start(QStringLiteral(KARVIO_RELAY),
                {u"--to"_s, QString::number(m_settings.port), relayMode});
    QVERIFY(relay.waitForStarted());
    QVERIFY(relay.waitForReadyRead(30000));
    const QByteArray first = relay.readLine().trimmed();
    QVERIFY2(first.startsWith("port "), first.constData());
    DbSettings viaRelay = m_settings;
    // The five characters of "port " are skipped to read the number.
    viaRelay.port = first.mid(5).toInt();
    viaRelay.host = u"127.0.0.1"_s;
    // Closing the relay's input ends it; it is killed if it does not end within 30 seconds, so the
    // test never hangs.
    const auto stopRelay = qScopeGuard([&] {
        relay.closeWriteChannel();
        if (!relay.waitForFinished(30000))
            relay.kill();
    });

    // The driver's own line about a statement it could not free must not
    // reach the user beside the upload's message.
    QTest::failOnWarning(QRegularExpression(u"unable to free statement handle"_s));
    const UploadRequest request = UploadRequest::of(*m_match, *m_results, allGroups());
    Uploader uploader;
    QString error;
    QVERIFY2(uploader.open(viaRelay, &error), qPrintable(error));
    const UploadOutcome outcome = uploader.send(request);
    // Both modes are expected to lose the reply to the commit.
    QVERIFY(outcome.commitReplyLost);
    const QList<QStringList> after = tableRows();
    if (arrived) {
        QCOMPARE(outcome.status, UploadOutcome::Status::Sent);
        QVERIFY2(outcome.message.contains(u"the upload arrived"_s), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(u"Do not send it again"_s), qPrintable(outcome.message));
        // The earlier rows come first and unchanged, then the new ones.
        QCOMPARE(after.size(), before.size() + static_cast<qsizetype>(request.rows.size()));
        QCOMPARE(after.mid(0, before.size()), before);
        // The read-back counts the earlier upload of the same match too.
        QCOMPARE(totalOf(outcome.held), static_cast<int>(after.size()));
    } else {
        QCOMPARE(outcome.status, UploadOutcome::Status::Failed);
        QVERIFY2(outcome.message.contains(u"nothing was saved"_s), qPrintable(outcome.message));
        // Nothing of this upload was saved.
        QCOMPARE(after, before);
    }
}

namespace {

// Sends `request` on a connection of its own; the outcome.
UploadOutcome sendRequest(const DbSettings &settings, const UploadRequest &request)
{
    Uploader uploader;
    UploadOutcome failed;
    if (!uploader.open(settings, &failed.message))
        return failed;
    return uploader.send(request);
}

} // namespace

// Runs without a server: it compares the default give-up time with SilentServerGiveUpSeconds and
// checks that a new Uploader starts with the defaults.
void TestUpload::silentServerGivenUpInTime()
{
    // A server that stops answering at the commit is waited for, then
    // reconnected to and counted: all of it within the promise.
    const UploadTimeouts defaults;
    QVERIFY2(defaults.giveUpSeconds() < SilentServerGiveUpSeconds,
             qPrintable(QString::number(defaults.giveUpSeconds())));
    QVERIFY(Uploader().timeouts().giveUpSeconds() == defaults.giveUpSeconds());
}

void TestUpload::serverSilentAtCommit()
{
    REQUIRE_SERVER();
    UploadGroups bbp;
    bbp.set(MatchGroup::BBP);
    // An earlier upload of six BBP rows that must stay after the stalled one.
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, bbp)).sent());
    const QList<QStringList> before = tableRows();

    QProcess relay;
    relay.start(QStringLiteral(KARVIO_RELAY),
                {u"--to"_s, QString::number(m_settings.port), u"--stall-commit"_s});
    QVERIFY(relay.waitForStarted());
    QVERIFY(relay.waitForReadyRead(30000));
    const QByteArray first = relay.readLine().trimmed();
    QVERIFY2(first.startsWith("port "), first.constData());
    DbSettings viaRelay = m_settings;
    viaRelay.port = first.mid(5).toInt();
    viaRelay.host = u"127.0.0.1"_s;
    bool relayStopped = false;
    // relayStopped lets the relay be stopped once, whether the test calls stopRelay itself or the
    // guard does at the end.
    const auto stopRelay = [&] {
        if (relayStopped)
            return;
        relayStopped = true;
        relay.closeWriteChannel();
        if (!relay.waitForFinished(30000))
            relay.kill();
    };
    const auto stopAtEnd = qScopeGuard(stopRelay);

    // Short waits, so that the test does not wait the real ones out.
    UploadTimeouts timeouts;
    timeouts.connect = 2;
    timeouts.reply = 2;
    timeouts.checkConnect = 1;
    timeouts.checkReply = 1;
    Uploader uploader;
    uploader.setTimeouts(timeouts);
    QString error;
    QVERIFY2(uploader.open(viaRelay, &error), qPrintable(error));
    const UploadRequest request = UploadRequest::of(*m_match, *m_results, allGroups());
    const UploadOutcome outcome = uploader.send(request);
    // The relay is stopped before its output is read, so all of its lines are written by then.
    stopRelay();

    // The commit went unanswered, the check found the server silent too, and
    // the message says just that.
    QCOMPARE(outcome.status, UploadOutcome::Status::Unknown);
    QVERIFY(outcome.commitReplyLost);
    QVERIFY2(outcome.message.contains(u"did not answer whether it saved them, and the rows "
                                      "could not be counted afterwards"_s),
             qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains(u"Do not send the results again"_s),
             qPrintable(outcome.message));
    // In this order: the commit stalled, then one reconnect was tried, which
    // the server never answered.
    QList<QByteArray> events;
    // (A Windows relay ends its lines in CR LF.)
    for (const QByteArray &line : relay.readAllStandardOutput().split('\n')) {
        const QByteArray event = line.trimmed();
        // Lines about round trips are left out; only the relay's event lines are compared.
        if (!event.isEmpty() && !event.startsWith("round trips"))
            events << event;
    }
    // The events must be the stall at the commit, then exactly one silent connection.
    QCOMPARE(events, (QList<QByteArray>{"stalled at commit", "silent connection"}));
    // The server never saw the commit and rolled the upload back.
    QCOMPARE(tableRows(), before);
}

void TestUpload::readBackCountsThisMatchOnly()
{
    REQUIRE_SERVER();
    // Another match on the same days in another place, and one in the same
    // place a week later.
    auto elsewhere = smallMatch();
    // The same days in another place.
    elsewhere->info.KilpPaikka = u"Pori"_s;
    auto later = smallMatch();
    // The same place, ending a week later.
    later->info.LoppuPvm = later->info.LoppuPvm.addDays(7);
    auto otherClub = smallMatch();
    // The same days and place with another club.
    otherClub->info.KilpSeura = u"PSA"_s;
    // Each of the three gets 17 rows that the read-back must not count as this match's.
    for (Match *m : {elsewhere.get(), later.get(), otherClub.get()})
        QVERIFY(sendRequest(m_settings, UploadRequest::of(*m, *m_results, allGroups())).sent());

    UploadGroups bbp;
    bbp.set(MatchGroup::BBP);
    // Six BBP rows of this match, then all 17: the read-back must count both uploads.
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, bbp)).sent());
    const UploadOutcome outcome =
        sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups()));
    QVERIFY2(outcome.sent(), qPrintable(outcome.message));
    QCOMPARE(outcome.rowsSent, 17);
    QVERIFY2(outcome.readBackError.isEmpty(), qPrintable(outcome.readBackError));
    // BBPP and BBPR each hold 3 + 3 rows; FPP 5 and BBRS 6, 23 rows of this match in all.
    const DisciplineCounts expected{{u"BBPP"_s, 6}, {u"BBPR"_s, 6}, {u"FPP"_s, 5}, {u"BBRS"_s, 6}};
    QCOMPARE(outcome.held, expected);
    // A fixed time makes the line exact: 17 rows sent, 23 of this match held.
    QCOMPARE(publishedLine(outcome, QTime(14, 5)),
             u"Published 17 rows at 14:05; the results database holds 23 rows of this match."_s);
}

void TestUpload::replaceDeletesThisMatchsSentDisciplines()
{
    REQUIRE_SERVER();
    auto elsewhere = smallMatch();
    elsewhere->info.KilpPaikka = u"Pori"_s;
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*elsewhere, *m_results, allGroups())).sent());
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups())).sent());
    // This match is sent twice, so 51 rows in all: 17 of the Pori match and 34 of this one.
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups())).sent());
    QCOMPARE(tableCount(), 3 * 17);
    const QList<QStringList> before = tableRows();

    // A result changes; FP is sent again in replace mode.
    m_match->Kilpailijat[2].Kana[FPP] = 10; // Aho Antti
    m_match->Kilpailijat[2].Yhteensa[FPP] += 2;
    UpdateClick(*m_match, *m_results, false);
    UploadGroups fp;
    fp.set(MatchGroup::FP);
    // The last argument selects replace mode.
    const UploadRequest request = UploadRequest::of(*m_match, *m_results, fp, true);
    const UploadOutcome outcome = sendRequest(m_settings, request);
    QVERIFY2(outcome.sent(), qPrintable(outcome.message));
    // FPP holds only the five new rows, while the other disciplines keep both earlier uploads: 6,
    // 6 and 12.
    QCOMPARE(outcome.held,
             (DisciplineCounts{{u"BBPP"_s, 6}, {u"BBPR"_s, 6}, {u"BBRS"_s, 12}, {u"FPP"_s, 5}}));

    // Kept: the other match's rows and this match's other disciplines, in
    // their order; then the new FPP rows.
    QList<QStringList> kept;
    for (const QStringList &row : before) {
        // Column 2 is the place and column 6 the discipline: rows of the Pori match or not FPP are
        // kept.
        if (row[2] == u"Pori" || row[6] != u"FPP")
            kept << row;
    }
    QList<QStringList> sent;
    for (const UploadRow &row : request.rows)
        sent << texts(row.values());
    // The kept rows in their order, then the new FPP rows, which have the highest ids.
    QCOMPARE(tableRows(), kept + sent);
}

void TestUpload::replaceDeletesDisciplinesLeftEmpty_data()
{
    // The disciplines Gran Gus gives up, and whether karvio-cli does the upload.
    QTest::addColumn<QList<int>>("dropped"); // BBP disciplines no one shoots any more
    QTest::addColumn<bool>("viaCli");
    // One BBP discipline left with no shooter.
    QTest::newRow("BBPR left empty") << QList<int>{BBPR} << false;
    // Both BBP disciplines left with no shooter, so no BBP rows at all are sent.
    QTest::newRow("the whole group left empty") << QList<int>{BBPR, BBPP} << false;
    QTest::newRow("BBPR left empty, karvio-cli upload --replace") << QList<int>{BBPR} << true;
}

void TestUpload::replaceDeletesDisciplinesLeftEmpty()
{
    REQUIRE_SERVER();
    QFETCH(QList<int>, dropped);
    QFETCH(bool, viaCli);
    auto elsewhere = smallMatch();
    elsewhere->info.KilpPaikka = u"Pori"_s;
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*elsewhere, *m_results, allGroups())).sent());
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups())).sent());
    const QList<QStringList> before = tableRows();

    // Gran Gus, the only BBP shooter, gives up disciplines; BBP is sent again
    // in replace mode without rows for them.
    int gran = 1;
    // The slots are searched from slot 1 for Gran Gus.
    while (m_match->Kilpailijat[gran].Nimi.text() != u"Gran Gus")
        ++gran;
    for (const int d : dropped)
        m_match->Kilpailijat[gran].Lajit[d] = false;
    UpdateClick(*m_match, *m_results, false);
    UploadGroups bbp;
    bbp.set(MatchGroup::BBP);
    const UploadRequest request = UploadRequest::of(*m_match, *m_results, bbp, true);
    // The request holds no row of a dropped discipline.
    for (const UploadRow &row : request.rows) {
        for (const int d : dropped)
            QVERIFY(row.Laji != discipline(d).codeText());
    }
    if (viaCli) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kisa.krv"_s);
        QString error;
        QVERIFY2(MatchFiles::save(*m_match, path, matchHeaderLines(*m_match, false), &error),
                 qPrintable(error));
        const CliRun cli =
            runCli({u"upload"_s, path, u"--groups"_s, u"BBP"_s, u"--replace"_s}, cliEnvironment());
        QVERIFY2(cli.exitCode == 0, cli.err.constData());
        // Each BBP discipline had three rows, so 17 - 3 = 14 rows remain with one dropped, and 11
        // with two.
        const QByteArray holds = "the results database holds " +
                                 QByteArray::number(17 - 3 * dropped.size()) +
                                 " rows of this match.";
        QVERIFY2(cli.out.contains(holds), cli.out.constData());
    } else {
        const UploadOutcome outcome = sendRequest(m_settings, request);
        QVERIFY2(outcome.sent(), qPrintable(outcome.message));
        QCOMPARE(outcome.rowsSent, static_cast<int>(request.rows.size()));
        // The rows of a discipline left empty must be deleted too, though no new row names it.
        QCOMPARE(totalOf(outcome.held), 17 - 3 * static_cast<int>(dropped.size()));
    }

    // Kept: the other match's rows and this match's other groups; then the
    // BBP rows just sent, and nothing of the disciplines left empty.
    QList<QStringList> kept;
    for (const QStringList &row : before) {
        // Rows whose discipline starts with BBP are this match's BBP rows; rows of other groups or
        // of the Pori match are kept.
        if (row[2] == u"Pori" || !row[6].startsWith(u"BBP"))
            kept << row;
    }
    QList<QStringList> sent;
    for (const UploadRow &row : request.rows)
        sent << texts(row.values());
    QCOMPARE(tableRows(), kept + sent);
}

void TestUpload::refusedDeleteChangesNothing()
{
    REQUIRE_SERVER();
    QVERIFY(sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups())).sent());
    const QList<QStringList> before = tableRows();
    // As for an account that may insert but not delete.
    QSqlQuery q(QSqlDatabase::database(Verify));
    // The trigger refuses every delete with its own message, as an account with no right to delete
    // would be refused.
    QVERIFY2(q.exec(u"create trigger no_delete before delete on Kilpailut for each row "
                    "signal sqlstate '45000' set message_text = 'This account may not delete'"_s),
             qPrintable(q.lastError().text()));
    // The trigger is dropped even if a check fails, so it cannot block the deletes in init of
    // later tests.
    const auto dropTrigger = qScopeGuard(
        [] { QSqlQuery(QSqlDatabase::database(Verify)).exec(u"drop trigger no_delete"_s); });
    const UploadOutcome outcome =
        sendRequest(m_settings, UploadRequest::of(*m_match, *m_results, allGroups(), true));
    QCOMPARE(outcome.status, UploadOutcome::Status::Failed);
    QVERIFY2(outcome.message.contains(u"This account may not delete"_s),
             qPrintable(outcome.message));
    // The insert never runs after the refused delete, so no row counts as sent.
    QCOMPARE(outcome.rowsSent, 0);
    QCOMPARE(tableRows(), before);
}

void TestUpload::cliReplaces()
{
    REQUIRE_SERVER();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kisa.krv"_s);
    QString error;
    QVERIFY2(MatchFiles::save(*m_match, path, matchHeaderLines(*m_match, false), &error),
             qPrintable(error));
    QList<QStringList> expected;
    for (const UploadRow &row : uploadRows(*m_match, *m_results, allGroups()))
        expected << texts(row.values());
    // Two rounds: each replaces all five groups, so the table holds 17 rows after the second
    // round, not 34.
    for (int round = 0; round < 2; ++round) {
        const CliRun cli =
            runCli({u"upload"_s, path, u"--groups"_s, u"FP,BBP,SBP,SBR,BBR"_s, u"--replace"_s},
                   cliEnvironment());
        QVERIFY(cli.exitCode != -1);
        const QString out = QString::fromUtf8(cli.out);
        QVERIFY2(cli.exitCode == 0, cli.err.constData());
        // The line stands on its own with any time of day as hh:mm, and both counts are 17.
        QVERIFY2(QRegularExpression(u"\nPublished 17 rows at \\d\\d:\\d\\d; the results database "
                                    "holds 17 rows of this match\\.\n"_s)
                     .match(out)
                     .hasMatch(),
                 qPrintable(out));
        QVERIFY(!out.contains(m_settings.password));
        QCOMPARE(tableRows(), expected);
    }
}

// A main function without a GUI application, for running the tests headless.
QTEST_GUILESS_MAIN(TestUpload)
#include "tst_upload.moc"
