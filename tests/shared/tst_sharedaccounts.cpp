// Readying a server for shared matches (karvio-cli shared-setup) against the
// private MariaDB server, logged in as an administrator made for the test:
// the official's account made can publish, apply edits and read changes, and
// nothing else — no DROP, no CREATE, no other database, not even one whose
// name differs only where '_' stands; setting up twice is harmless; bad names
// and accounts with other rights are refused; the password is never printed.
// Then a headless PC scores with that account, through a link cut for a
// while, and the password is nowhere in its folder, its log or its output.
#include "clirunner.h"
#include "sharedtesting.h"
#include "testfiles.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/mariadbclient.h"
#include "shared/sharedaccounts.h"
#include "shared/sharedstore.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace karvio;
using karvio::test::runCli;

namespace {

// The '_' characters in this name would act as single-character wildcards in a database grant
// unless they are escaped. Neighbour exists to catch that.
const QString Database = QStringLiteral("karvio_test_setup_accounts");
// Matched by the grant if its '_' were left a wildcard.
const QString Neighbour = QStringLiteral("karvio_test_setupxaccounts");
// Admin is made in initTestCase with every right and the grant option. Official is the account
// that shared-setup makes.
const QString Admin = QStringLiteral("karvio_setup_admin");
const QString Official = QStringLiteral("karvio_ref1");
// Distinctive, with characters a careless quoting or encoding would break.
const QString OfficialPassword = QStringLiteral("Hir\u00e4-v4ara'n \"salasana\";42");

// Twenty letters from a to z, since bounded(26) gives 0 to 25 added to 'a'. The password contains
// no quote, so initTestCase can put it straight into a SQL string literal.
QString randomPassword()
{
    QString out;
    for (int i = 0; i < 20; ++i)
        out += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return out;
}

// Runs SQL as the server's root (over its socket).
bool rootSql(const QString &sql, QByteArray *output = nullptr)
{
    // The script's "sql" command is given the server directory from KARVIO_TEST_MARIADB_DIR, and
    // -N is passed on. refused() compares the output as a bare "0".
    QProcess p;
    p.start(QStringLiteral("bash"),
            {QStringLiteral(KARVIO_SOURCE_DIR "/scripts/test-mariadb.sh"), QStringLiteral("sql"),
             qEnvironmentVariable("KARVIO_TEST_MARIADB_DIR"), QStringLiteral("-N")});
    if (!p.waitForStarted())
        return false;
    p.write(sql.toUtf8());
    // Closing the write channel ends standard input, so the client runs the SQL that was written
    // and then exits.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    // This returns true only on a normal exit with code 0. A crash or a non-zero code counts as
    // failure, and the latter's standard error is logged first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A connection of its own, logged in as `user`, with the settings' server.
struct Login {
    // This is a fresh connection name, so several Logins can be open at once. The destructor
    // removes it.
    QString name;
    QSqlDatabase db;
    QString error;

    Login(const DbSettings &server, const QString &user, const QString &password,
          const QString &database = QString())
        : name(QStringLiteral("login-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        DbSettings s = server;
        s.user = user;
        s.password = password;
        // If the setup fails, db.open is not attempted, but the driver's last error is still
        // appended. Any text in error makes ok() false.
        if (!setUpMariaDbConnection(db, s, database, 5, 10, &error) || !db.open())
            error += db.lastError().text();
    }
    ~Login()
    {
        db.close();
        // The handle is reset to an empty QSqlDatabase before removeDatabase. Qt warns when a
        // connection is removed while a handle still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    bool ok() const { return error.isEmpty() && db.isOpen(); }
    bool exec(const QString &sql, QString *why = nullptr)
    {
        QSqlQuery q(db);
        const bool done = q.exec(sql);
        // why receives the query's last error text whether the query succeeded or not.
        if (why)
            *why = q.lastError().text();
        return done;
    }
    QStringList column(const QString &sql)
    {
        QSqlQuery q(db);
        QStringList out;
        // Only the first column of each row is collected. A failed query gives an empty list, the
        // same as a query with no rows.
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }
};

// Runs karvio-cli with `input` on its standard input.
karvio::test::CliRun runCliWithInput(const QStringList &args, const QProcessEnvironment &extra,
                                     const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL is forced to C.UTF-8 for a fixed locale. extra is inserted after it, and
    // KARVIO_ACCOUNT_PASSWORD is removed last, so even an inherited or passed copy is gone. The
    // password can then only come from input.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(extra);
    env.remove(QStringLiteral("KARVIO_ACCOUNT_PASSWORD"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KARVIO_CLI), args);
    karvio::test::CliRun run;
    // If the process does not start or does not finish within 120 s, the CliRun is returned as
    // default-constructed, without output.
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // An abnormal exit is reported as -1, never as the process's code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// The forms a password could be written in by mistake.
QList<QByteArray> leakForms(const QString &password)
{
    // The UTF-16 form is little-endian, built by hand with the low byte first. For example, 'a'
    // (0x61) becomes 61 00. Every character of OfficialPassword is Latin-1, so its toLatin1 form
    // is exact.
    const QByteArray utf8 = password.toUtf8();
    QByteArray utf16;
    for (const QChar c : password) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    // findLeak reports these by index: 0 UTF-8, 1 UTF-16LE, 2 Base64, 3 Base64url, 4 lower hex, 5
    // upper hex, 6 percent-encoded, 7 Latin-1.
    return {utf8,
            utf16,
            utf8.toBase64(),
            utf8.toBase64(QByteArray::Base64UrlEncoding),
            utf8.toHex(),
            utf8.toHex().toUpper(),
            utf8.toPercentEncoding(),
            password.toLatin1()};
}

// Where in `bytes` any form of `password` appears, or empty.
QString findLeak(const QByteArray &bytes, const QString &password)
{
    const QList<QByteArray> forms = leakForms(password);
    for (int i = 0; i < forms.size(); ++i) {
        // Empty forms are skipped because every byte array contains an empty one. Only the index
        // is returned, so a failure message never prints the password.
        if (!forms[i].isEmpty() && bytes.contains(forms[i]))
            return QStringLiteral("form %1").arg(i);
    }
    return {};
}

} // namespace

class TestSharedAccounts : public QObject
{
    Q_OBJECT

    DbSettings m_server; // the test account's settings, for host and port
    // These are the administrator's settings with the test's shared database, used by the direct
    // SharedAccounts::setUp calls.
    DbSettings m_admin;
    QString m_adminPassword;

    // KARVIO_ACCOUNT_PASSWORD is deliberately absent. Callers add it, or send the password on
    // standard input.
    QProcessEnvironment adminEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("KARVIO_DB_USER"), Admin);
        env.insert(QStringLiteral("KARVIO_DB_PASSWORD"), m_adminPassword);
        env.insert(QStringLiteral("KARVIO_SHARED_DB"), Database);
        return env;
    }

    // These settings log in as the official account against the test server, with its shared
    // database set.
    DbSettings official(const QString &password = OfficialPassword) const
    {
        DbSettings s = m_server;
        s.user = Official;
        s.password = password;
        s.sharedDatabase = Database;
        return s;
    }

    void setUpOfficial()
    {
        QProcessEnvironment env = adminEnvironment();
        env.insert(QStringLiteral("KARVIO_ACCOUNT_PASSWORD"), OfficialPassword);
        const auto run = runCli({QStringLiteral("shared-setup"), Official, QStringLiteral("--host"),
                                 QStringLiteral("localhost"), QStringLiteral("--host"),
                                 QStringLiteral("127.0.0.1")},
                                env);
        QVERIFY2(run.exitCode == 0, run.err.constData());
    }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_SERVER();
#ifndef Q_OS_UNIX
        QSKIP("the server's root account is reached through a shell script");
#endif
        if (qEnvironmentVariableIsEmpty("KARVIO_TEST_MARIADB_DIR"))
            QSKIP("KARVIO_TEST_MARIADB_DIR is not set (scripts/test-mariadb.sh start sets it)");
        QString error;
        QVERIFY2(DbSettings::load(&m_server, &error), qPrintable(error));
        // A fresh random password each run means an administrator left from an earlier run cannot
        // log in with a known password.
        m_adminPassword = randomPassword();
        m_admin = m_server;
        m_admin.user = Admin;
        m_admin.password = m_adminPassword;
        m_admin.sharedDatabase = Database;
        QString drop;
        // This drops all three accounts on all three hosts (nine statements), including
        // karvio_other from accountWithOtherRightsIsLeftAlone, so no earlier run's accounts
        // remain.
        for (const QString &user : {Admin, Official, QStringLiteral("karvio_other")})
            for (const char *host : {"localhost", "127.0.0.1", "%"})
                drop += QStringLiteral("DROP USER IF EXISTS '%1'@'%2';\n")
                            .arg(user, QLatin1String(host));
        // The shared database is dropped so shared-setup makes it anew. Neighbour is recreated
        // with a one-row table, secret, which the "read the look-alike" row must be denied. Admin
        // gets all rights with the grant option on both hosts.
        QVERIFY(rootSql(drop +
                        QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2;\n"
                                       "CREATE USER '%3'@'localhost' IDENTIFIED BY '%4';\n"
                                       "CREATE USER '%3'@'127.0.0.1' IDENTIFIED BY '%4';\n"
                                       "GRANT ALL PRIVILEGES ON *.* TO '%3'@'localhost', "
                                       "'%3'@'127.0.0.1' WITH GRANT OPTION;\n"
                                       "CREATE DATABASE %2; CREATE TABLE %2.secret (a INT);\n"
                                       "INSERT INTO %2.secret VALUES (7);\n")
                            .arg(Database, Neighbour, Admin, m_adminPassword)));
    }

    void cleanupTestCase()
    {
        // Cleanup only acts when initTestCase could have run. It drops only Neighbour, and the
        // accounts and shared database are dropped by the next initTestCase.
        if (!test::haveServer() || qEnvironmentVariableIsEmpty("KARVIO_TEST_MARIADB_DIR"))
            return;
        rootSql(QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(Neighbour));
    }

    // The hash the account is made with is the server's own for the password.
    void hashIsTheServers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("malva417");
        QTest::newRow("quotes and semicolon") << OfficialPassword;
        QTest::newRow("non-Latin") << QStringLiteral("\u0436\u00e5\U0001F3AF");
    }
    void hashIsTheServers()
    {
        QFETCH(QString, password);
        Login admin(m_server, Admin, m_adminPassword);
        QVERIFY2(admin.ok(), qPrintable(admin.error));
        // The password is bound as a parameter rather than written into the SQL, so quotes and
        // semicolons reach PASSWORD() unchanged. The last row includes a character outside the
        // Basic Multilingual Plane.
        QSqlQuery q(admin.db);
        QVERIFY(q.prepare(QStringLiteral("SELECT PASSWORD(?)")));
        q.addBindValue(password);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(SharedAccounts::nativePasswordHash(password), q.value(0).toString());
    }

    void setUpTwiceIsHarmless()
    {
        QProcessEnvironment env = adminEnvironment();
        env.insert(QStringLiteral("KARVIO_ACCOUNT_PASSWORD"), OfficialPassword);
        const QStringList args{QStringLiteral("shared-setup"), Official,
                               QStringLiteral("--host"),       QStringLiteral("localhost"),
                               QStringLiteral("--host"),       QStringLiteral("127.0.0.1")};
        // The first run takes the password from the environment and must report "made" for both
        // hosts.
        const auto first = runCli(args, env);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        QVERIFY2(first.out.contains("made 'karvio_ref1'@'localhost'"), first.out.constData());
        QVERIFY(first.out.contains("made 'karvio_ref1'@'127.0.0.1'"));
        QVERIFY(first.out.contains("database karvio_test_setup_accounts ready"));

        // Again, the password from standard input, as an administrator types it.
        const auto second =
            runCliWithInput(args, adminEnvironment(), OfficialPassword.toUtf8() + "\n");
        QVERIFY2(second.exitCode == 0, second.err.constData());
        QVERIFY2(second.out.contains("updated 'karvio_ref1'@'localhost'"), second.out.constData());
        QVERIFY(second.out.contains("updated 'karvio_ref1'@'127.0.0.1'"));
        // Both runs' standard output and standard error are searched for every leak form. Standard
        // output is also searched for the account's hash.
        for (const auto *run : {&first, &second}) {
            QVERIFY(findLeak(run->out + run->err, OfficialPassword).isEmpty());
            QVERIFY(
                !run->out.contains(SharedAccounts::nativePasswordHash(OfficialPassword).toUtf8()));
        }

        Login admin(m_server, Admin, m_adminPassword);
        QVERIFY2(admin.ok(), qPrintable(admin.error));
        // SHOW GRANTS returns one row per grant. The rows are joined with newlines so one string
        // can be searched and counted.
        const auto grantsOf = [&](const char *host) {
            return admin
                .column(
                    QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(Official, QLatin1String(host)))
                .join(QLatin1Char('\n'));
        };
        QString grants = grantsOf("127.0.0.1");
        // Nothing but USAGE and the four rights on the one database, its
        // '_' escaped so that they are on no other.
        QVERIFY2(grants.contains(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON "
                                                "`karvio\\_test\\_setup\\_accounts`.* TO")),
                 qPrintable(grants));
        // Counting "GRANT " occurrences catches any extra right, such as one on a database other
        // than the escaped name.
        QCOMPARE(grants.count(QStringLiteral("GRANT ")), 2);
        Login login(m_server, Official, OfficialPassword, Database);
        QVERIFY2(login.ok(), qPrintable(login.error));
        // The table count must equal SharedStore::tableNames(), so setup made every table and the
        // official account can see them all.
        QCOMPARE(login.column(QStringLiteral("SHOW TABLES")).size(), SharedStore::tableNames().size());

        // An account given more by hand on the database gets exactly the rights again.
        QVERIFY(rootSql(QStringLiteral("GRANT DROP, ALTER ON `karvio\\_test\\_setup\\_accounts`.* "
                                       "TO '%1'@'localhost';")
                            .arg(Official)));
        setUpOfficial();
        grants = grantsOf("localhost");
        QVERIFY2(!grants.contains(QStringLiteral("DROP")) &&
                     !grants.contains(QStringLiteral("ALTER")),
                 qPrintable(grants));
    }

    // What a PC needs: the store opens (the tables are there), a match is
    // published, an edit applied, another PC reads the change.
    void officialCanScore()
    {
        setUpOfficial();
        // Store a publishes and applies with the default role. Store b, opened in the Read role,
        // must still read the change a made.
        SharedStore a(QStringLiteral("A"));
        SharedStore b(QStringLiteral("B"));
        QString error;
        QVERIFY2(a.open(official(), &error), qPrintable(error));
        QVERIFY2(b.open(official(), &error, SharedStore::Role::Read), qPrintable(error));
        auto match = std::make_unique<Match>();
        match->createCompetitor(QStringLiteral("Virtanen Kari"), QStringLiteral("HyMAS"),
                                QStringLiteral("FIN"));
        QString name;
        QVERIFY2(a.publish(*match, QStringLiteral("tuomari"), &name, &error), qPrintable(error));
        SharedImage image;
        QVERIFY2(a.fetch(name, &image, &error), qPrintable(error));
        const MatchEdit registration =
            *competitorCreation(image.match(), QStringLiteral("Aho Antti"), {}, {});
        const EditOutcome outcome = a.apply(image, QUuid::createUuid(), registration);
        QCOMPARE(int(outcome.status), int(EditOutcome::Status::Applied));
        SharedChanges changes;
        // Asking for changes after seq 1 must reach seq 2 with one row: the single registration
        // applied above.
        QVERIFY2(b.changesSince(image.matchId, 1, &changes, &error), qPrintable(error));
        QCOMPARE(changes.seq, quint64(2));
        QCOMPARE(changes.rows.size(), std::size_t(1));
    }

    // A table missing (say, one a newer Karvio adds): the official's PC
    // cannot make it and says who can; setting up again makes it.
    void missingTableMadeBySetUp()
    {
        setUpOfficial();
        Login admin(m_server, Admin, m_adminPassword, Database);
        QVERIFY2(admin.ok(), qPrintable(admin.error));
        // The administrator drops one table. The official lacks CREATE, so open must fail and name
        // both the table and shared-setup.
        QVERIFY(admin.exec(QStringLiteral("DROP TABLE shared_number")));
        SharedStore store;
        QString error;
        QVERIFY(!store.open(official(), &error));
        QVERIFY2(error.contains(QLatin1StringView("shared_number")) &&
                     error.contains(QLatin1StringView("shared-setup")),
                 qPrintable(error));
        setUpOfficial();
        // The same store object opens once setup has made the table again.
        QVERIFY2(store.open(official(), &error), qPrintable(error));
    }

    // Each statement needs a right the official does not have. The server's error text must
    // contain "denied", not merely report a failure.
    void officialCannot_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("drop a table") << QStringLiteral("DROP TABLE shared_applied");
        QTest::newRow("empty a table") << QStringLiteral("TRUNCATE TABLE shared_applied");
        QTest::newRow("alter a table")
            << QStringLiteral("ALTER TABLE shared_match ADD COLUMN extra INT");
        QTest::newRow("make a table") << QStringLiteral("CREATE TABLE shared_extra (a INT)");
        QTest::newRow("drop the database")
            << QStringLiteral("DROP DATABASE karvio_test_setup_accounts");
        QTest::newRow("make a database") << QStringLiteral("CREATE DATABASE karvio_test_other");
        QTest::newRow("use another database") << QStringLiteral("USE Tulokset");
        QTest::newRow("read another database")
            << QStringLiteral("SELECT COUNT(*) FROM Tulokset.Tulokset");
        // Neighbour's secret table is readable only if the grant's '_' were left as a wildcard.
        QTest::newRow("read the look-alike")
            << QStringLiteral("SELECT a FROM karvio_test_setupxaccounts.secret");
        QTest::newRow("read the accounts") << QStringLiteral("SELECT * FROM mysql.user");
        QTest::newRow("grant onwards") << QStringLiteral(
            "GRANT SELECT ON karvio_test_setup_accounts.* TO 'kvarn'@'localhost'");
        QTest::newRow("make an account") << QStringLiteral("CREATE USER 'sneak'@'%'");
        // Writing a file needs a server-wide right, which the official must not hold.
        QTest::newRow("write a file")
            << QStringLiteral("SELECT 1 INTO OUTFILE '/tmp/karvio-setup-test.txt'");
    }
    void officialCannot()
    {
        QFETCH(QString, sql);
        setUpOfficial();
        Login login(m_server, Official, OfficialPassword, Database);
        QVERIFY2(login.ok(), qPrintable(login.error));
        QString why;
        QVERIFY2(!login.exec(sql, &why), "the statement went through");
        QVERIFY2(why.contains(QLatin1StringView("denied")), qPrintable(why));
        Login admin(m_server, Admin, m_adminPassword, Database);
        // The administrator counts the tables afterwards. A table made or dropped by a statement
        // that was wrongly let through would change the count.
        QCOMPARE(admin.column(QStringLiteral("SHOW TABLES")).size(), SharedStore::tableNames().size());
    }

    void officialSeesOnlyItsDatabase()
    {
        setUpOfficial();
        Login login(m_server, Official, OfficialPassword);
        QVERIFY2(login.ok(), qPrintable(login.error));
        QStringList seen = login.column(QStringLiteral("SHOW DATABASES"));
        seen.sort();
        // SHOW DATABASES gives no fixed order, so the list is sorted; information_schema sorts
        // before the karvio name.
        QCOMPARE(seen, (QStringList{QStringLiteral("information_schema"), Database}));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        // Every row but the last uses valid values except in one column, so the expected text
        // names the part that was refused. The host "%" stands for any host.
        const QString ok = QStringLiteral("karvio_fine");
        const QString any = QStringLiteral("%");
        const QString pw = QStringLiteral("pw");
        QTest::newRow("quote in name") << QStringLiteral("x'@'%' IDENTIFIED BY 'y") << any
                                       << Database << pw << QStringLiteral("account name");
        QTest::newRow("space in name")
            << QStringLiteral("a b") << any << Database << pw << QStringLiteral("account name");
        QTest::newRow("backtick in name")
            << QStringLiteral("a`b") << any << Database << pw << QStringLiteral("account name");
        QTest::newRow("empty name")
            << QString() << any << Database << pw << QStringLiteral("account name");
        QTest::newRow("name too long") << QString(33, QLatin1Char('a')) << any << Database << pw
                                       << QStringLiteral("account name");
        QTest::newRow("non-ASCII name") << QStringLiteral("tuomari\u00e4") << any << Database << pw
                                        << QStringLiteral("account name");
        QTest::newRow("starts with a dash")
            << QStringLiteral("-x") << any << Database << pw << QStringLiteral("account name");
        QTest::newRow("quote in host")
            << ok << QStringLiteral("x' OR '1") << Database << pw << QStringLiteral("host");
        QTest::newRow("empty host") << ok << QString() << Database << pw << QStringLiteral("host");
        QTest::newRow("backtick in database")
            << ok << any << QStringLiteral("a`; DROP DATABASE x; `") << pw
            << QStringLiteral("database name");
        QTest::newRow("wildcard database")
            << ok << any << QStringLiteral("karvio%") << pw << QStringLiteral("database name");
        QTest::newRow("empty password")
            << ok << any << Database << QString() << QStringLiteral("password");
        // Setting up the very account the administrator is logged in with must be refused.
        QTest::newRow("the administrator")
            << Admin << any << Database << pw << QStringLiteral("logged in with");
    }
    void refused()
    {
        QFETCH(QString, account);
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        DbSettings admin = m_admin;
        admin.sharedDatabase = database;
        SharedAccountReport report;
        QString error;
        // The host is passed as a one-item list. A refusal must leave the report's made and
        // updated lists empty.
        QVERIFY(!SharedAccounts::setUp(admin, account, {host}, password, &report, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        QVERIFY(report.made.isEmpty() && report.updated.isEmpty());
        QByteArray users;
        // Only the expected accounts may exist, so a count of 0 shows that no refused call made an
        // account. 'kvarn' appears in the list too.
        QVERIFY(rootSql(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User NOT IN "
                                       "('root', 'mysql', 'mariadb.sys', 'kvarn', '%1', '%2', "
                                       "'karvio_other')")
                            .arg(Admin, Official),
                        &users));
        // trimmed() drops the newline the client prints after the count.
        QCOMPARE(users.trimmed(), QByteArray("0"));
    }

    void badNameRefusedByTheCli()
    {
        QProcessEnvironment env = adminEnvironment();
        env.insert(QStringLiteral("KARVIO_ACCOUNT_PASSWORD"), OfficialPassword);
        // This name carries a quote and a statement. The command must exit with 1, say "not
        // usable" and print no form of the password.
        const auto run =
            runCli({QStringLiteral("shared-setup"), QStringLiteral("x';DROP USER root")}, env);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("not usable"), run.err.constData());
        QVERIFY(findLeak(run.out + run.err, OfficialPassword).isEmpty());
    }

    // An account someone made for other work is not taken over.
    void accountWithOtherRightsIsLeftAlone()
    {
        const QString before = QStringLiteral("other-password");
        QVERIFY(rootSql(QStringLiteral("CREATE USER IF NOT EXISTS 'karvio_other'@'127.0.0.1' "
                                       "IDENTIFIED BY '%1';\n"
                                       "GRANT SELECT ON Tulokset.* TO 'karvio_other'@'127.0.0.1';")
                            .arg(before)));
        SharedAccountReport report;
        QString error;
        QVERIFY(!SharedAccounts::setUp(m_admin, QStringLiteral("karvio_other"),
                                       {QStringLiteral("127.0.0.1")}, QStringLiteral("new"),
                                       &report, &error));
        QVERIFY2(error.contains(QLatin1StringView("rights beyond")), qPrintable(error));
        Login login(m_server, QStringLiteral("karvio_other"), before);
        QVERIFY2(login.ok(), qPrintable(login.error));
    }

    // A headless PC scores a shared match with the official's account, part
    // of it with the link cut; the password appears nowhere it wrote.
    void passwordNeverWritten()
    {
        setUpOfficial();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString match = dir.filePath(QStringLiteral("source.krv"));
        {
            auto m = std::make_unique<Match>();
            m->createCompetitor(QStringLiteral("Virtanen Kari"), QStringLiteral("HyMAS"),
                                QStringLiteral("FIN"));
            // Competitor 1 gets Lajit[FPP], matching the script's "score 1 FPP" line.
            m->Kilpailijat[1].Lajit[FPP] = true;
            QString error;
            QVERIFY2(MatchFiles::save(*m, match, matchHeaderLines(*m, false), &error),
                     qPrintable(error));
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("KARVIO_DB_USER"), Official);
        env.insert(QStringLiteral("KARVIO_DB_PASSWORD"), OfficialPassword);
        env.insert(QStringLiteral("KARVIO_SHARED_DB"), Database);
        const auto shared = runCli(
            {QStringLiteral("share"), match, QStringLiteral("--name"), QStringLiteral("salainen")},
            env);
        QVERIFY2(shared.exitCode == 0, shared.err.constData());
        // share prints the match's shared name. It is trimmed and passed to the "shared" command
        // below.
        const QString name = QString::fromUtf8(shared.out.trimmed());

        // The relay forwards to the server's port. Its first line, "port N", gives the port the
        // client must use, which is why mid(5) is taken at the port setting.
        QProcess relay;
        relay.start(QStringLiteral(KARVIO_RELAY),
                    {QStringLiteral("--to"), QString::number(m_server.port)});
        QVERIFY(relay.waitForStarted() && relay.waitForReadyRead(30000));
        const QByteArray first = relay.readLine().trimmed();
        QVERIFY(first.startsWith("port "));
        // This writes a command and waits up to 100 × 300 ms (about 30 s) for the echo "ok
        // <command>", discarding other lines.
        const auto command = [&](const QByteArray &line) {
            relay.write(line + '\n');
            for (int i = 0; i < 100; ++i) {
                if (relay.canReadLine() || relay.waitForReadyRead(300))
                    if (relay.readLine().trimmed() == "ok " + line)
                        return true;
            }
            return false;
        };

        const QString folder = dir.filePath(QStringLiteral("session"));
        const QString log = dir.filePath(QStringLiteral("client.log"));
        const QString script = dir.filePath(QStringLiteral("edits.txt"));
        // The script waits 1500 ms before its three edits, and all three must later be reported as
        // "applied 3".
        QVERIFY(karvio::test::writeFile(script, "wait 1500\n"
                                                "score 1 FPP 3 4 5 6\n"
                                                "register Salasanaton Sami | OSA | FIN\n"
                                                "club 1 Uusi seura\n"));
        QProcess client;
        QProcessEnvironment clientEnv = QProcessEnvironment::systemEnvironment();
        clientEnv.insert(env);
        // Only the port is overridden, pointing the client at the relay. The account and shared
        // database come from env.
        clientEnv.insert(QStringLiteral("KARVIO_DB_PORT"), QString::fromLatin1(first.mid(5)));
        client.setProcessEnvironment(clientEnv);
        client.start(QStringLiteral(KARVIO_CLI),
                     {QStringLiteral("shared"), name, QStringLiteral("--script"), script,
                      QStringLiteral("--folder"), folder, QStringLiteral("--log"), log,
                      QStringLiteral("--out"), dir.filePath(QStringLiteral("out.krv")),
                      QStringLiteral("--poll-ms"), QStringLiteral("200")});
        QByteArray out;
        // Standard output builds up in out. The wait stops once the text appears, the time runs
        // out or the client exits.
        const auto waitFor = [&](const QByteArray &text, int ms) {
            QElapsedTimer t;
            t.start();
            while (!out.contains(text) && t.elapsed() < ms) {
                client.waitForReadyRead(200);
                out += client.readAllStandardOutput();
                if (client.state() == QProcess::NotRunning)
                    break;
            }
            return out.contains(text);
        };
        QVERIFY2(waitFor("opened", 30000), client.readAllStandardError().constData());
        // The link goes before the edits are made, and comes back after.
        QVERIFY(command("cut"));
        // The 3500 ms cut lasts past the script's 1500 ms wait, so the edits are made while the
        // server cannot be reached.
        QTest::qWait(3500);
        QVERIFY(command("restore"));
        QVERIFY(client.waitForFinished(120000));
        out += client.readAllStandardOutput();
        const QByteArray err = client.readAllStandardError();
        QCOMPARE(client.exitCode(), 0);
        QVERIFY2(out.contains("applied 3"), out.constData());
        // Closing the relay's input lets it end. If it has not ended after 10 s, it is killed.
        relay.closeWriteChannel();
        if (!relay.waitForFinished(10000))
            relay.kill();
        // A log line starting "reach", whose third tab-separated field is "0", is taken to mean
        // the client saw the link cut.
        bool seenCut = false;
        for (const QByteArray &line : karvio::test::readFile(log).split('\n'))
            seenCut = seenCut || (line.startsWith("reach\t") && line.split('\t').value(2) == "0");
        QVERIFY2(seenCut, "the link was never seen cut");

        // This searches the client's output together with the output of the earlier share run.
        QVERIFY2(findLeak(out + err + shared.out + shared.err, OfficialPassword).isEmpty(),
                 "the password is in the program's output");
        // The journal must exist, so the walk below covers a real session folder and not just an
        // empty directory.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/journal.dat")));
        // Every file under the temporary directory, hidden and system ones included, at any depth,
        // is searched: the match, the script, the log, the session folder and out.krv.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString leak = findLeak(karvio::test::readFile(path), OfficialPassword);
            QVERIFY2(leak.isEmpty(), qPrintable(path + QStringLiteral(": ") + leak));
        }
    }
};

QTEST_GUILESS_MAIN(TestSharedAccounts)
#include "tst_sharedaccounts.moc"
