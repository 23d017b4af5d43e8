// The "Export to database" window driven through its widgets: start state,
// connecting and the check rows, "Send Results" with the memo's progress, a
// refused upload, a wrong password, and the state kept between showings.
// Server cases run against scripts/test-mariadb.sh and skip without it.
#include "model/demomatch.h"
#include "model/match.h"
#include "output/dbsettings.h"
#include "output/uploadrows.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/output/tdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace karvio;
using namespace Qt::StringLiterals;

namespace {

const QString OwnDatabase = u"karvio_test_database"_s;
const QString Verify = u"tst_database_verify"_s;

QStringList memoLines(const TDatabase *window)
{
    return window->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().split(u'\n');
}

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

private:
    TDatabase *window() const { return m_app->windows().database; }
    template <typename T> T *child(const char *name) const
    {
        T *w = window()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void click(const char *name)
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    void connectOrFail();
    std::unique_ptr<Match> demo() const;

    bool m_server = false;
    QTemporaryDir m_config;
    DbSettings m_settings;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

#define REQUIRE_SERVER()                                                                           \
    if (!m_server)                                                                                 \
    QSKIP("KARVIO_DB_HOST is not set: start a server with scripts/test-mariadb.sh")

void TestDatabase::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QApplication::setQuitOnLastWindowClosed(false);
    m_server = qEnvironmentVariableIsSet("KARVIO_DB_HOST");
    if (!m_server)
        return;
    QString error;
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
    {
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
        QVERIFY(q.exec(u"drop table if exists Kilpailut"_s));
        QFile schema(QStringLiteral(KARVIO_SOURCE_DIR "/docs/results-schema.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY2(q.exec(QString::fromUtf8(schema.readAll())), qPrintable(q.lastError().text()));
    }
    qputenv("KARVIO_DB_NAME", OwnDatabase.toUtf8());
    QVERIFY2(DbSettings::load(&m_settings, &error), qPrintable(error));
}

void TestDatabase::init()
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_app = std::make_unique<KarvioApp>(*m_prompts);
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        QVERIFY(q.exec(u"delete from Kilpailut"_s));
    }
}

void TestDatabase::cleanup()
{
    m_app.reset();
    m_prompts.reset();
    if (m_server) {
        QSqlQuery q(QSqlDatabase::database(Verify));
        q.exec(u"alter table Kilpailut drop constraint if exists no_bbrh"_s);
    }
}

void TestDatabase::cleanupTestCase()
{
    if (QSqlDatabase::contains(Verify)) {
        QSqlDatabase::database(Verify).close();
        QSqlDatabase::removeDatabase(Verify);
    }
}

void TestDatabase::connectOrFail()
{
    click("ConnectButton1");
    QVERIFY2(m_prompts->asked.isEmpty(),
             qPrintable(m_prompts->asked.isEmpty() ? QString() : m_prompts->asked.first().text));
    QVERIFY(window()->isConnected());
}

std::unique_ptr<Match> TestDatabase::demo() const
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {60, 12, 7});
    return match;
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
    QVERIFY(child<QLabel>("Label6")->text().contains(u'@'));
}

void TestDatabase::wrongPasswordShowsServerError()
{
    REQUIRE_SERVER();
    window()->show();
    // A failed connect after a good one leaves no connection behind.
    connectOrFail();
    qputenv("KARVIO_DB_PASSWORD", "not-the-password");
    click("ConnectButton1");
    qputenv("KARVIO_DB_PASSWORD", m_settings.password.toUtf8());
    QCOMPARE(m_prompts->kinds(), QStringList{u"error"_s});
    const QString message = m_prompts->asked.first().text;
    QVERIFY2(message.contains(u"Access denied"_s), qPrintable(message));
    QVERIFY(!message.contains(m_settings.password));
    QVERIFY(!window()->isConnected());
    QVERIFY(!child<QPushButton>("LahetysButton")->isEnabled());
    QCOMPARE(child<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

void TestDatabase::connectShowsCheckRowsAndDisconnectEmptiesThem()
{
    REQUIRE_SERVER();
    QSqlQuery q(QSqlDatabase::database(Verify));
    for (const QString &name : {m_settings.checkName, u"Somebody Else"_s}) {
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
    QVERIFY(!QSqlDatabase::contains(window()->connectionName()));
}

void TestDatabase::sendsTickedGroups()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    m_app->match().dateFormat.setFormat(u"yyyy-MM-dd"_s);
    UploadGroups groups;
    groups.set(MatchGroup::BBR);
    groups.set(MatchGroup::FP);
    const auto expected =
        static_cast<int>(uploadRows(m_app->match(), m_app->results(), groups).size());
    QVERIFY(expected > 0);

    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    connectOrFail();
    click("BBRCheckBox1");
    click("FPCheckBox1");
    QVERIFY(child<QCheckBox>("FPCheckBox1")->isChecked());
    click("LahetysButton");
    QCOMPARE(m_prompts->kinds(), QStringList{});

    QStringList memo{u"Memo1"_s};
    for (int i = 0; i < expected; ++i)
        memo << u"."_s;
    memo << u"Siirto valmis!"_s;
    QCOMPARE(memoLines(window()), memo);
    QCOMPARE(tableCount(Verify), expected);
    QCOMPARE(lajit(Verify), (QStringList{u"FPP"_s, u"FPPAS"_s, u"BBRS"_s, u"BBRH"_s}));
    QCOMPARE(m_app->match().dateFormat.format(), u"d.M.yyyy"_s);

    // A second press sends every row again.
    click("LahetysButton");
    QCOMPARE(tableCount(Verify), 2 * expected);
    QCOMPARE(memoLines(window()).size(), 1 + 2 * (expected + 1));
}

void TestDatabase::refusedUploadLeavesNoRow()
{
    REQUIRE_SERVER();
    m_app->match().takeMatchData(std::move(*demo()));
    m_app->mainWindow().recompute();
    QSqlQuery q(QSqlDatabase::database(Verify));
    QVERIFY(q.exec(u"alter table Kilpailut add constraint no_bbrh check (Laji <> 'BBRH')"_s));

    window()->show();
    connectOrFail();
    click("FPCheckBox1");
    click("BBRCheckBox1");
    click("LahetysButton");
    QCOMPARE(m_prompts->kinds(), QStringList{u"error"_s});
    QVERIFY2(m_prompts->asked.first().text.contains(u"no_bbrh"_s),
             qPrintable(m_prompts->asked.first().text));
    // The rows went out in one statement, which the server refused: no dots.
    const QStringList memo = memoLines(window());
    QCOMPARE(memo, QStringList{u"Memo1"_s});
    QCOMPARE(tableCount(Verify), 0);
    QCOMPARE(m_app->match().dateFormat.format(), u"d.M.yyyy"_s);
    QVERIFY(window()->isConnected());
    QVERIFY(child<QPushButton>("LahetysButton")->isEnabled());
}

void TestDatabase::stateSurvivesReopening()
{
    if (m_server) {
        window()->show();
        connectOrFail();
        window()->hide();
    }
    child<QCheckBox>("SBPCheckBox1")->setChecked(true);
    child<QPlainTextEdit>("Memo1")->appendPlainText(u"."_s);

    // The main window's "Database" button opens the window modally.
    bool shown = false;
    QTimer::singleShot(0, window(), [&] {
        shown = window()->isVisible() && window()->isModal();
        window()->reject();
    });
    m_app->mainWindow().openDatabase();
    QVERIFY(shown);

    QVERIFY(child<QCheckBox>("SBPCheckBox1")->isChecked());
    QVERIFY(!child<QCheckBox>("FPCheckBox1")->isChecked());
    QCOMPARE(memoLines(window()), (QStringList{u"Memo1"_s, u"."_s}));
    QCOMPARE(window()->isConnected(), m_server);
    QCOMPARE(child<QPushButton>("LahetysButton")->isEnabled(), m_server);
}

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
