// The "Export to database" window driven through its widgets: start state,
// connecting and the check rows, "Send Results" with the memo's progress, a
// refused upload, a wrong password, and the state kept between showings;
// the upload thread's progress bar, Cancel, the refused second upload and
// close, the connection settings row and automatic publishing.
// Server cases run against scripts/test-mariadb.sh and skip without it.
#include "accesslist.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchheader.h"
#include "output/dbsettings.h"
#include "output/reportpages.h"
#include "output/uploadrows.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/output/autopublish.h"
#include "ui/output/tdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace karvio;
using namespace Qt::StringLiterals;

namespace {

// Name of the schema the suite creates and fills; initTestCase exports it as KARVIO_DB_NAME so the
// window's settings point at this schema and not at the configured one.
const QString OwnDatabase = u"karvio_test_database"_s;
// Connection name of the suite's own QMYSQL connection, apart from the window's, used to seed
// rows, add constraints and triggers, and count what an upload left behind.
const QString Verify = u"tst_database_verify"_s;

// The memo starts with the single line "Memo1", so a fresh window yields {"Memo1"} and each
// appended line adds one entry.
QStringList memoLines(const TDatabase *window)
{
    return window->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().split(u'\n');
}

// Rows are read in id order, that is insertion order, and only neighbouring repeats are folded:
// FPP, FPP, FPPAS, BBRS gives FPP, FPPAS, BBRS, while a group met again later would show twice.
QStringList lajit(const QString &connection)
{
    QStringList out;
    QSqlQuery q(QSqlDatabase::database(connection));
    q.exec(u"select Laji from Kilpailut order by id"_s);
    while (q.next()) {
        if (out.isEmpty() || out.last() != q.value(0).toString())
            out << q.value(0).toString();
    }
    return out;
}

// Returns -1 when the query fails or gives no row, so a broken connection never passes for an
// empty table (0).
int tableCount(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.exec(u"select count(*) from Kilpailut"_s) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startState();
    void wrongPasswordShowsServerError();
    void connectShowsCheckRowsAndDisconnectEmptiesThem();
    void sendsTickedGroups();
    void refusedUploadLeavesNoRow();
    void stateSurvivesReopening();

    void progressWhileSecondUploadAndCloseAreRefused();
    void cancelRollsBack();
    void settingsRow();
    void publishesAutomatically();

private:
    // The window belongs to the app, which init rebuilds for every test, so no test sees another's
    // window state.
    TDatabase *window() const { return m_app->windows().database; }
    // A missing control stops the whole run with qFatal instead of failing one check, so a renamed
    // widget cannot pass silently.
    template <typename T> T *child(const char *name) const
    {
        T *w = window()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Goes through a real mouse click, so the button's enabled state decides whether the click has
    // any effect.
    void click(const char *name)
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    void connectOrFail();
    std::unique_ptr<Match> demo() const;
    // Every place the program shows the match's dates: the date boxes of the
    // match information window, the header lines and the printed page header.
    QStringList dateTexts();
    // Starts karvio-tcprelay in front of the server, holding each chunk
    // `delayMs` each way, and points the settings at it.
    void relayServer(int delayMs);
    // Runs on the suite's own connection and aborts the run on any SQL error; the returned query
    // sits before its first row.
    QSqlQuery query(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database(Verify));
        if (!q.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
        return q;
    }
    // Reads the first column of the first row, or -1 when there is none.
    int scalar(const QString &statement)
    {
        QSqlQuery q = query(statement);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Set only by relayServer; cleanup stops it and points KARVIO_DB_PORT back at the real server.
    std::unique_ptr<QProcess> m_relay;

    // True when KARVIO_DB_HOST is set; every test that talks to the server skips while it is
    // false.
    bool m_server = false;
    // Becomes XDG_CONFIG_HOME, so the settings file the window reads and writes lives in a
    // directory removed after the run.
    QTemporaryDir m_config;
    DbSettings m_settings;
    // The app is built on a reference to these prompts, so they must outlive it: cleanup resets
    // m_app first, and m_app, declared later, is also destroyed first.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

// Expands to an unbraced if, so it is written as a statement of its own at the top of a test;
// QSKIP leaves the test function.
#define REQUIRE_SERVER()                                                                           \
    if (!m_server)                                                                                 \
    QSKIP("KARVIO_DB_HOST is not set: start a server with scripts/test-mariadb.sh")

// Runs once: sets up the config location and, given a server, a fresh schema and the verification
// connection.
void TestDatabase::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Must come before the first settings load so that no user configuration is read or written.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Tests open and close windows one after another; closing the last one must not end the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    m_server = qEnvironmentVariableIsSet("KARVIO_DB_HOST");
    if (!m_server)
        return;
    QString error;
    // This first load gives the host, port, user and password for the verification connection.
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
    {
        // Scoped so the local QSqlDatabase handle is released at once; the connection stays
        // registered under Verify for later use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QMYSQL"_s, Verify);
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        db.setUserName(m_settings.user);
        db.setPassword(m_settings.password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(u"create database if not exists "_s + OwnDatabase),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(u"use "_s + OwnDatabase));
        // Dropping the table gives each run exactly the table the shipped schema creates.
        QVERIFY(q.exec(u"drop table if exists Kilpailut"_s));
        QFile schema(QStringLiteral(KARVIO_SOURCE_DIR "/docs/results-schema.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        // The whole schema file is sent in a single exec call.
        QVERIFY2(q.exec(QString::fromUtf8(schema.readAll())), qPrintable(q.lastError().text()));
    }
    qputenv("KARVIO_DB_NAME", OwnDatabase.toUtf8());
    // Loaded again so m_settings carries the database name from the variable set just above.
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
}

void TestDatabase::init()
{
    // Tests that switch to the C locale do not leak it: each test starts in Finnish.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_app = std::make_unique<KarvioApp>(*m_prompts);
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        // The verification connection has already switched to the test schema, so this empties the
        // table the window uploads into.
        QVERIFY(q.exec(u"delete from Kilpailut"_s));
    }
}

void TestDatabase::cleanup()
{
    // The app goes first so its window drops its connection before the relay behind it is stopped.
    m_app.reset();
    if (m_relay) {
        // Closing the relay's input gives it a chance to finish on its own; it is killed only if
        // it is still running after 30 seconds.
        m_relay->closeWriteChannel();
        if (!m_relay->waitForFinished(30000))
            m_relay->kill();
        m_relay.reset();
        // relayServer sent the app's port at the relay; this puts back the real server port.
        qputenv("KARVIO_DB_PORT", QByteArray::number(m_settings.port));
    }
    m_prompts.reset();
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        // Removes the constraint and trigger that two tests add; the results are not checked
        // because most tests add neither.
        q.exec(u"alter table Kilpailut drop constraint if exists no_bbrh"_s);
        q.exec(u"drop trigger if exists no_fpp"_s);
    }
}

void TestDatabase::cleanupTestCase()
{
    // Without a server the connection was never added, hence the check before closing and removing
    // it.
    if (QSqlDatabase::contains(Verify)) {
        QSqlDatabase::database(Verify).close();
        QSqlDatabase::removeDatabase(Verify);
    }
}

// A successful connect asks nothing; otherwise the first prompt's text becomes the failure
// message.
void TestDatabase::connectOrFail()
{
    click("ConnectButton1");
    QVERIFY2(m_prompts->asked.isEmpty(),
             qPrintable(m_prompts->asked.isEmpty() ? QString() : m_prompts->asked.first().text));
    QVERIFY(window()->isConnected());
}

// Each call builds a new match; callers move it into the app with takeMatchData and then
// recompute.
std::unique_ptr<Match> TestDatabase::demo() const
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {60, 12, 7});
    return match;
}

namespace {

// Report widths without fonts: a tenth of an inch a character.
class CharWidths : public TextMeasure
{
public:
    // Each character counts a tenth of an inch, so "abc" is 0.3 wide and the layout does not
    // depend on installed fonts.
    double width(QStringView text, bool) const override { return 0.1 * double(text.size()); }
};

} // namespace

// Collects the two date boxes, the header lines and the first text of the first report page, so a
// test can check that an upload changed none of them.
QStringList TestDatabase::dateTexts()
{
    TKilpPerustiedot *information = m_app->windows().kilpPerustiedot;
    // The information window is shown only while its date boxes are read, then hidden again.
    information->show();
    QStringList out;
    for (const char *name : {"Alkupvm", "LoppuPvm"})
        out << information->findChild<QDateEdit *>(QString::fromLatin1(name))->text();
    information->hide();
    out << matchHeaderLines(m_app->match(), false);
    const Report report = buildReport(m_app->match(), m_app->results(), ReportSelection::all(),
                                      CharWidths(), [] { return QDateTime(); });
    out << report.pages.front().texts.front().text;
    return out;
}

void TestDatabase::startState()
{
    TDatabase *w = window();
    QCOMPARE(w->windowTitle(), u"Export to database"_s);
    QCOMPARE(memoLines(w), QStringList{u"Memo1"_s});
    QCOMPARE(child<QPushButton>("ConnectButton1")->text(), u"Connnect"_s);
    QCOMPARE(child<QPushButton>("DisconnectButton")->text(), u"Disconnect"_s);
    QCOMPARE(child<QPushButton>("LahetysButton")->text(), u"Send Results"_s);
    QVERIFY(!child<QPushButton>("LahetysButton")->isEnabled());
    QVERIFY(!w->isConnected());
    const QStringList checks{u"FPCheckBox1"_s, u"BBPCheckBox1"_s, u"SBPCheckBox1"_s,
                             u"SBRCheckBox1"_s, u"BBRCheckBox1"_s};
    const QStringList captions{u"FP"_s, u"BBP"_s, u"SBP"_s, u"SBR"_s, u"BBR"_s};
    // Pairs each checkbox name with the caption at the same index; both lists hold five entries.
    for (qsizetype i = 0; i < checks.size(); ++i) {
        auto *check = w->findChild<QCheckBox *>(checks[i]);
        QVERIFY2(check, qPrintable(checks[i]));
        QCOMPARE(check->text(), captions[i]);
        QVERIFY(!check->isChecked());
    }
    QCOMPARE(child<QLabel>("Label2")->text(),
             u"Ohjeet: Paina ensin \"Connect\" nappia ja odota että ylempään ruutuun tupsahtaa "
             "jotain tuloksia (jotain räpellyksiä siihen pitäisi tulla)."_s);
    QCOMPARE(child<QLabel>("Label3")->text(),
             u"Sitten ruksaa lajit joiden tulokset haluat lähettää ja paina \"Send Results "
             "nappia\""_s);
    QVERIFY(child<QLabel>("Label6")->text().startsWith(
        u"Jos siirron aikana tulee virheilmoitus niin lähetä tulostiedostot(4kpl) s.postilla "_s));
    // Only the start of this label and the presence of an '@' are checked, not its full text.
    QVERIFY(child<QLabel>("Label6")->text().contains(u'@'));
}

void TestDatabase::wrongPasswordShowsServerError()
{
    REQUIRE_SERVER();
    window()->show();
    // A failed connect after a good one leaves no connection behind.
    connectOrFail();
    // The variable overrides the stored password for this one connect and is reset right after,
    // before any assertion can leave the test early.
    qputenv("KARVIO_DB_PASSWORD", "not-the-password");
    click("ConnectButton1");
    qputenv("KARVIO_DB_PASSWORD", m_settings.password.toUtf8());
    QCOMPARE(m_prompts->kinds(), QStringList{u"error"_s});
    const QString message = m_prompts->asked.first().text;
    QVERIFY2(message.contains(u"Access denied"_s), qPrintable(message));
    // The error shown must not echo the real password.
    QVERIFY(!message.contains(m_settings.password));
    QVERIFY(!window()->isConnected());
    QVERIFY(!child<QPushButton>("LahetysButton")->isEnabled());
    // A failed connect leaves the check grid empty, even though the connect before it had filled
    // it.
    QCOMPARE(child<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

void TestDatabase::connectShowsCheckRowsAndDisconnectEmptiesThem()
{
    REQUIRE_SERVER();
    QSqlQuery q(QSqlDatabase::database(Verify));
    // Two rows with the same match data but different names; the grid must show only the one whose
    // name equals the configured check name.
    for (const QString &name : {m_settings.checkName, u"Somebody Else"_s}) {
        // The 25 values in this insert match the 25 columns the grid is expected to show.
        QVERIFY(q.prepare(u"insert into Kilpailut values (null, '2018-05-12', '2018-05-13', "
                          "'Pori', 'PSA', 'SM', 40, 'FPP', ' ', 1, ?, 'PSA', 'FIN', "
                          "10, 10, 10, 10, 40, '', '', '', '', '', '', 'Ruger')"_s));
        q.addBindValue(name);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    window()->show();
    connectOrFail();
    QVERIFY(child<QPushButton>("LahetysButton")->isEnabled());
    QAbstractItemModel *grid = child<QTableView>("DBGrid1")->model();
    QCOMPARE(grid->rowCount(), 1);
    const auto *model = qobject_cast<QSqlQueryModel *>(grid);
    QVERIFY(model);
    QCOMPARE(model->record(0).value(u"Nimi"_s).toString(), m_settings.checkName);
    QCOMPARE(grid->columnCount(), 25);

    click("DisconnectButton");
    QVERIFY(!window()->isConnected());
    QVERIFY(!child<QPushButton>("LahetysButton")->isEnabled());
    QCOMPARE(grid->rowCount(), 0);
    // Disconnecting also removes the window's named connection from Qt's connection registry.
    QVERIFY(!QSqlDatabase::contains(window()->connectionName()));
}

void TestDatabase::sendsTickedGroups()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    // The match's own format, as under the C locale: "13 Jun 2026".
    QLocale::setDefault(QLocale::c());
    m_app->match().dateFormat.setFormat(u"d MMM yyyy"_s);
    const QStringList dates = dateTexts();
    QVERIFY2(dates.join(u'\n').contains(
                 QLocale::c().toString(m_app->match().info.Alkupvm, u"d MMM yyyy"_s)),
             qPrintable(dates.join(u'\n')));
    UploadGroups groups;
    groups.set(MatchGroup::BBR);
    groups.set(MatchGroup::FP);
    // The expected row count comes from the same row builder the window uses, for the BBR and FP
    // groups.
    const auto expected =
        static_cast<int>(uploadRows(m_app->match(), m_app->results(), groups).size());
    QVERIFY(expected > 0);

    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    connectOrFail();
    // BBR is ticked before FP, yet lajit below lists the FP kinds first, so the upload order
    // follows the groups and not the order of ticking.
    click("BBRCheckBox1");
    click("FPCheckBox1");
    QVERIFY(child<QCheckBox>("FPCheckBox1")->isChecked());
    click("LahetysButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    QCOMPARE(m_prompts->kinds(), QStringList{});

    // One dot per row between "Memo1" and "Siirto valmis!", then one publish line: with 10 rows
    // the memo holds 1 + 10 + 1 + 1 = 13 lines.
    QStringList memo{u"Memo1"_s};
    for (int i = 0; i < expected; ++i)
        memo << u"."_s;
    memo << u"Siirto valmis!"_s;
    QStringList lines = memoLines(window());
    QCOMPARE(lines.mid(0, memo.size()), memo);
    QCOMPARE(lines.size(), memo.size() + 1);
    const QRegularExpression published(
        u"^Published %1 rows at \\d\\d:\\d\\d; the results database holds %1 rows of this match\\.$"_s
            .arg(expected));
    QVERIFY2(published.match(lines.last()).hasMatch(), qPrintable(lines.last()));
    // The time of the last publish stays in the window.
    QCOMPARE(child<QLabel>("PublishStatusLabel")->text(), lines.last());
    QCOMPARE(tableCount(Verify), expected);
    QCOMPARE(lajit(Verify), (QStringList{u"FPP"_s, u"FPPAS"_s, u"BBRS"_s, u"BBRH"_s}));
    QCOMPARE(m_app->match().dateFormat.format(), u"d MMM yyyy"_s);
    // The dates read before the upload must come back unchanged.
    QCOMPARE(dateTexts(), dates);

    // A second press sends every row again.
    click("LahetysButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    // Replace is not ticked, so the second send adds a full second copy instead of replacing the
    // first.
    QCOMPARE(tableCount(Verify), 2 * expected);
    lines = memoLines(window());
    // Each upload adds its dots plus two lines: with 10 rows, 1 + 2 * (10 + 2) = 25 lines.
    QCOMPARE(lines.size(), 1 + 2 * (expected + 2));
    QVERIFY2(lines.last().contains(u"holds %1 rows"_s.arg(2 * expected)), qPrintable(lines.last()));
}

void TestDatabase::refusedUploadLeavesNoRow()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    QLocale::setDefault(QLocale::c());
    m_app->match().dateFormat.setFormat(u"d MMM yyyy"_s);
    const QStringList dates = dateTexts();
    QSqlQuery q(QSqlDatabase::database(Verify));
    // The constraint refuses only BBRH rows; since the FP rows are gone too, the upload succeeds
    // or fails as a whole.
    QVERIFY(q.exec(u"alter table Kilpailut add constraint no_bbrh check (Laji <> 'BBRH')"_s));

    window()->show();
    connectOrFail();
    click("FPCheckBox1");
    click("BBRCheckBox1");
    click("LahetysButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    QCOMPARE(m_prompts->kinds(), QStringList{u"error"_s});
    // The server's error reaches the user with the constraint's name in it.
    QVERIFY2(m_prompts->asked.first().text.contains(u"no_bbrh"_s),
             qPrintable(m_prompts->asked.first().text));
    // The rows went out in one statement, which the server refused: no dots.
    const QStringList memo = memoLines(window());
    QCOMPARE(memo, QStringList{u"Memo1"_s});
    QCOMPARE(tableCount(Verify), 0);
    QCOMPARE(m_app->match().dateFormat.format(), u"d MMM yyyy"_s);
    QCOMPARE(dateTexts(), dates);
    // A refused upload keeps the connection, and Send stays enabled so the user can try again.
    QVERIFY(window()->isConnected());
    QVERIFY(child<QPushButton>("LahetysButton")->isEnabled());
}

void TestDatabase::stateSurvivesReopening()
{
    // Also runs without a server; only then is there a connection to carry over.
    if (m_server) {
        window()->show();
        connectOrFail();
        window()->hide();
    }
    child<QCheckBox>("SBPCheckBox1")->setChecked(true);
    child<QPlainTextEdit>("Memo1")->appendPlainText(u"."_s);

    // The main window's "Database" button opens the window modally.
    bool shown = false;
    // The timer fires only once an event loop runs, which happens inside openDatabase; it records
    // visibility and modality and then closes the window so openDatabase returns.
    QTimer::singleShot(0, window(), [&] {
        shown = window()->isVisible() && window()->isModal();
        window()->reject();
    });
    m_app->mainWindow().openDatabase();
    // Still false here if openDatabase had returned without running the window.
    QVERIFY(shown);

    QVERIFY(child<QCheckBox>("SBPCheckBox1")->isChecked());
    QVERIFY(!child<QCheckBox>("FPCheckBox1")->isChecked());
    QCOMPARE(memoLines(window()), (QStringList{u"Memo1"_s, u"."_s}));
    QCOMPARE(window()->isConnected(), m_server);
    QCOMPARE(child<QPushButton>("LahetysButton")->isEnabled(), m_server);
}

// The relay holds each chunk for delayMs, so an upload lasts long enough for a test to act while
// it runs.
void TestDatabase::relayServer(int delayMs)
{
    m_relay = std::make_unique<QProcess>();
    m_relay->start(QStringLiteral(KARVIO_RELAY), {u"--to"_s, QString::number(m_settings.port),
                                                  u"--delay-ms"_s, QString::number(delayMs)});
    QVERIFY(m_relay->waitForStarted());
    QVERIFY(m_relay->waitForReadyRead(30000));
    const QByteArray line = m_relay->readLine().trimmed();
    // The relay's first output line names its own listening port, e.g. "port 40123".
    QVERIFY2(line.startsWith("port "), line.constData());
    // mid(5) drops "port ", leaving "40123"; the variable overrides the port in the settings until
    // cleanup restores it.
    qputenv("KARVIO_DB_PORT", line.mid(5));
}

void TestDatabase::progressWhileSecondUploadAndCloseAreRefused()
{
    REQUIRE_SERVER();
    // The worst case: several statements, each a step of the progress bar.
    auto match = std::make_unique<Match>();
    // A large match gives more than 4000 rows, enough for several statements and so several steps
    // of the progress bar.
    makeDemoMatch(*match, {500, 100, 1});
    m_app->match().takeMatchData(std::move(*match));
    m_app->mainWindow().recompute();
    UploadGroups all;
    for (const MatchGroup g : UploadGroups::order())
        all.set(g);
    const auto expected =
        static_cast<int>(uploadRows(m_app->match(), m_app->results(), all).size());
    QVERIFY(expected > 4000);
    relayServer(100);

    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    connectOrFail();
    for (const char *check :
         {"FPCheckBox1", "BBPCheckBox1", "SBPCheckBox1", "SBRCheckBox1", "BBRCheckBox1"})
        click(check);
    auto *bar = child<QProgressBar>("UploadProgress");
    // Records every value the bar takes, so the steps can be checked after the upload has
    // finished.
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    click("LahetysButton");
    // The relay's delay keeps the upload running while the controls are checked.
    QVERIFY(window()->isUploading());
    QVERIFY(!child<QPushButton>("LahetysButton")->isEnabled());
    QVERIFY(child<QPushButton>("CancelButton")->isEnabled());
    QVERIFY(!child<QPushButton>("DisconnectButton")->isEnabled());

    // A second upload does not start, and the window stays open and says why.
    window()->LahetysButtonClick();
    // Neither close nor Escape may close the window while it uploads; the user is told why with an
    // information box.
    window()->close();
    QVERIFY(window()->isVisible());
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(window()->isVisible());
    QVERIFY(m_prompts->kinds().contains(u"information"_s));
    QVERIFY(!m_prompts->kinds().contains(u"error"_s));

    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 120000);
    QCOMPARE(m_prompts->kinds().count(u"error"_s), 0);
    QCOMPARE(tableCount(Verify), expected);
    QCOMPARE(bar->maximum(), expected);
    QCOMPARE(bar->value(), expected);
    QList<int> seen;
    for (const QList<QVariant> &args : values)
        seen << args.first().toInt();
    // Zeros come from resetting the bar; the remaining values must be at least four steps and must
    // never go down.
    seen.removeAll(0);
    QVERIFY2(seen.size() >= 4, qPrintable(QString::number(seen.size())));
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(child<QPushButton>("LahetysButton")->isEnabled());
    QVERIFY(!child<QPushButton>("CancelButton")->isEnabled());
    // Once the upload has ended the window closes normally.
    window()->close();
    QVERIFY(!window()->isVisible());
}

void TestDatabase::cancelRollsBack()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    // The delay keeps the upload running long enough for the Cancel click to land in the middle of
    // it.
    relayServer(100);
    window()->show();
    connectOrFail();
    click("FPCheckBox1");
    click("BBRCheckBox1");
    click("LahetysButton");
    QVERIFY(window()->isUploading());
    click("CancelButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    QCOMPARE(m_prompts->kinds(), QStringList{});
    QCOMPARE(memoLines(window()).last(),
             u"Upload cancelled; nothing of it was saved in the results database."_s);
    // An empty table shows the rows already sent were rolled back, not merely that sending
    // stopped.
    QCOMPARE(tableCount(Verify), 0);
    QVERIFY(child<QPushButton>("LahetysButton")->isEnabled());
}

void TestDatabase::settingsRow()
{
    const QString path = DbSettings::userFilePath();
    // Runs without a server; showing the window writes the settings file if it is missing.
    window()->show(); // makes the file from the shipped defaults if needed
    QVERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // Puts the file's original bytes back however the test ends, a failed check included.
    const auto restore = qScopeGuard([&] {
        QFile back(path);
        if (back.open(QIODevice::WriteOnly | QIODevice::Truncate))
            back.write(original);
    });
    DbSettings stored;
    QString error;
    QVERIFY2(DbSettings::readFile(path, &stored, &error), qPrintable(error));
    // A non-empty stored password lets the test tell "kept" apart from "cleared".
    QVERIFY(!stored.password.isEmpty());

    auto *host = child<QLineEdit>("HostEdit");
    auto *password = child<QLineEdit>("PasswordEdit");
    QCOMPARE(host->text(), stored.host);
    QCOMPARE(child<QSpinBox>("PortEdit")->value(), stored.port);
    QCOMPARE(child<QLineEdit>("DatabaseEdit")->text(), stored.database);
    QCOMPARE(child<QLineEdit>("UserEdit")->text(), stored.user);
    // The stored password is never shown back.
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(password->text().isEmpty());

    // An empty password field keeps the stored one.
    host->clear();
    // Typed key by key, as a user would, so the line edit's own input handling takes part.
    QTest::keyClicks(host, u"results.example.org"_s);
    child<QSpinBox>("PortEdit")->setValue(3310);
    click("SaveSettingsButton");
    QCOMPARE(m_prompts->kinds(), QStringList{});
    DbSettings read;
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read.host, u"results.example.org"_s);
    QCOMPARE(read.port, 3310);
    // The password field was left empty, so saving keeps the stored password.
    QCOMPARE(read.password, stored.password);

    // A quote and a semicolon check that the password is stored and read back exactly as typed.
    QTest::keyClicks(password, u"uusi'salasana;"_s);
    click("SaveSettingsButton");
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read.password, u"uusi'salasana;"_s);
    // After saving, the password field is emptied again, so the password is never left visible.
    QVERIFY(password->text().isEmpty());

    // The certificate authority is picked with the browse button and kept;
    // cancelling the dialog leaves the field as it was.
    auto *ca = child<QLineEdit>("SslCaEdit");
    QVERIFY(ca->text().isEmpty());
    const QString caPath = QDir::temp().filePath(u"karvio-ca.pem"_s);
    // The scripted prompts answer the next file dialog with this path; with nothing queued, the
    // second browse counts as cancelled.
    m_prompts->paths.enqueue(caPath);
    click("SslCaBrowseButton");
    // The field shows native separators, while the file keeps the path as it was given.
    QCOMPARE(ca->text(), QDir::toNativeSeparators(caPath));
    click("SslCaBrowseButton"); // cancelled
    QCOMPARE(ca->text(), QDir::toNativeSeparators(caPath));
    click("SaveSettingsButton");
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read.sslCa, caPath);
    QCOMPARE(read.password, u"uusi'salasana;"_s);
    ca->clear();
    click("SaveSettingsButton");
    QVERIFY2(DbSettings::readFile(path, &read, &error), qPrintable(error));
    // Clearing the field and saving removes the stored certificate authority.
    QCOMPARE(read.sslCa, QString());
#ifndef Q_OS_WIN
    // On Unix, neither the settings file nor its directory may grant group or others any access.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile(path).permissions() & others, QFile::Permissions());
    QCOMPARE(QFile(QFileInfo(path).absolutePath()).permissions() & others, QFile::Permissions());
#endif

    // The variables that override the file are named.
    const QByteArray oldUser = qgetenv("KARVIO_DB_USER");
    const bool hadUser = qEnvironmentVariableIsSet("KARVIO_DB_USER");
    // The override label is filled when the window is shown, so the variable is set for one
    // hide-and-show only and restored before anything is checked.
    qputenv("KARVIO_DB_USER", "someone");
    window()->hide();
    window()->show();
    if (hadUser)
        qputenv("KARVIO_DB_USER", oldUser);
    else
        qunsetenv("KARVIO_DB_USER");
    QVERIFY2(child<QLabel>("OverridesLabel")->text().contains(u"KARVIO_DB_USER"_s),
             qPrintable(child<QLabel>("OverridesLabel")->text()));
    // The label names the variables without showing any secret value.
    QVERIFY(!child<QLabel>("OverridesLabel")->text().contains(read.password));
#ifdef Q_OS_WIN
    // Last, as it skips under wine.
    if (karvio::test::runsUnderWine())
        QSKIP("wine keeps no access lists: it maps them to Unix permission bits");
    QCOMPARE(karvio::test::accessListProblem(path), QString());
    QCOMPARE(karvio::test::accessListProblem(QFileInfo(path).absolutePath()), QString());
#endif
}

void TestDatabase::publishesAutomatically()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    // A 300 ms interval keeps the waits short; the unchanged-recompute check below waits three
    // intervals, 900 ms.
    window()->autoPublisher()->setInterval(300);
    UploadGroups fp;
    fp.set(MatchGroup::FP);
    const auto expected = static_cast<int>(uploadRows(m_app->match(), m_app->results(), fp).size());
    QVERIFY(expected > 0);
    // Rows of another match stay whatever is published.
    QSqlQuery other(QSqlDatabase::database(Verify));
    // A row from another match: replacing this match's rows must leave it in place.
    QVERIFY(other.exec(u"insert into Kilpailut values (null, '2001-01-01', '2001-01-01', "
                       "'Muu', 'MUU', 'SM', 40, 'FPP', ' ', 1, 'Muu Mies', 'MUU', 'FIN', "
                       "1, 1, 1, 1, 4, '', '', '', '', '', '', '')"_s));

    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    auto *automatic = child<QCheckBox>("AutoPublishCheckBox");
    // Automatic publishing can only be switched on once Replace is ticked.
    QVERIFY(!automatic->isEnabled()); // only with replace
    click("FPCheckBox1");
    click("ReplaceCheckBox");
    QVERIFY(automatic->isEnabled());
    click("AutoPublishCheckBox");
    // The other match's row plus one full FP upload.
    QTRY_COMPARE_WITH_TIMEOUT(tableCount(Verify), 1 + expected, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    QVERIFY2(child<QLabel>("PublishStatusLabel")->text().startsWith(u"Published automatically"_s),
             qPrintable(child<QLabel>("PublishStatusLabel")->text()));
    // The main window's status line says the same while the window is closed.
    QCOMPARE(m_app->mainWindow().statusText(), child<QLabel>("PublishStatusLabel")->text());
    // Rows inserted later get larger ids, so this maximum tells new rows apart from old ones.
    const int firstMax = scalar(u"select max(id) from Kilpailut"_s);

    // A recomputation that changes nothing sends nothing.
    m_app->mainWindow().recompute();
    QVERIFY(!window()->isUploading());
    // Waiting three intervals gives the publisher time to act if it were going to; no new id may
    // appear.
    QTest::qWait(3 * window()->autoPublisher()->interval());
    QVERIFY(!window()->isUploading());
    QCOMPARE(scalar(u"select max(id) from Kilpailut"_s), firstMax);

    // A changed result replaces this match's FP rows.
    Match &match = m_app->match();
    int slot = 1;
    // Finds the first competitor from slot 1 with entry 11 set in Lajit; the check below fails the
    // test if there is none.
    while (slot <= Match::MaxCompetitors && !match.Kilpailijat[slot].Lajit[11])
        ++slot;
    QVERIFY(slot <= Match::MaxCompetitors);
    TKilpailija &k = match.Kilpailijat[slot];
    // The new total always differs from the old one and never goes above 40: 40 becomes 39, 37
    // becomes 38. Passi moves by the same amount so the two stay consistent.
    const int newTotal = k.Yhteensa[11] == 40 ? 39 : k.Yhteensa[11] + 1;
    k.Passi[11] += newTotal - k.Yhteensa[11];
    k.Yhteensa[11] = newTotal;
    m_app->mainWindow().recompute();
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(u"select count(*) from Kilpailut where id > %1"_s.arg(firstMax)), expected, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isUploading(), 60000);
    QCOMPARE(tableCount(Verify), 1 + expected);
    QCOMPARE(scalar(u"select count(*) from Kilpailut where Nimi = 'Muu Mies'"_s), 1);

    // A failure shows in the status line, never in a box.
    QVERIFY2(other.exec(u"create trigger no_fpp before insert on Kilpailut for each row "
                        "if new.Laji = 'FPPAS' then signal sqlstate '45000' "
                        "set message_text = 'no_fpp refuses FPPAS'; end if"_s),
             qPrintable(other.lastError().text()));
    // Changed again, by the same rule, so the new total differs from newTotal; Yhteensa is set
    // first here and Passi moves by the difference from newTotal.
    k.Yhteensa[11] = newTotal == 40 ? 39 : newTotal + 1;
    k.Passi[11] += k.Yhteensa[11] - newTotal;
    m_app->mainWindow().recompute();
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QLabel>("PublishStatusLabel")->text().startsWith(u"Automatic publishing failed"_s),
        60000);
    QVERIFY2(child<QLabel>("PublishStatusLabel")->text().contains(u"no_fpp"_s),
             qPrintable(child<QLabel>("PublishStatusLabel")->text()));
    QCOMPARE(m_app->mainWindow().statusText(), child<QLabel>("PublishStatusLabel")->text());
    // No prompt appears: the failure is reported only in the status lines.
    QCOMPARE(m_prompts->kinds(), QStringList{});
    // The failed replace leaves the previously published rows in place.
    QCOMPARE(tableCount(Verify), 1 + expected);
}

// Creates the QApplication the widgets need and runs every slot, each test wrapped in init and
// cleanup.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
