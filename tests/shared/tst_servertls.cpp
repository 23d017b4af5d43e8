// Connections with a pinned certificate authority, against a private server
// of their own that offers TLS (scripts/test-mariadb.sh start-tls; the other
// tests' server stays plain): with the authority that signed the server's
// certificate the upload, the shared store and the list of shared matches
// connect, and the session is encrypted; with another authority, a missing
// file, or against a server that offers no TLS, each is refused with a
// message that says why; with no authority set, the plain server is used as
// before.
#include "sharedtesting.h"

#include "output/mariadbclient.h"
#include "output/uploader.h"
#include "shared/sharedcatalog.h"
#include "shared/sharedstore.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace karvio;

namespace {

// The same script path is used to start the TLS server and, in cleanupTestCase, to stop it; both
// times the TLS server's own directory is passed as the last argument.
const QString Script = QStringLiteral(KARVIO_SOURCE_DIR "/scripts/test-mariadb.sh");
// This is set as sharedDatabase on both servers, and ensureDatabase creates it on each, so the
// shared store and the list of shared matches have a database to open.
const QString Database = QStringLiteral("karvio_test_tls");

// The value of each "export NAME=VALUE" line.
QMap<QString, QString> exportsOf(const QByteArray &output)
{
    // Any line not starting with "export " is skipped. The name is the text between "export " and
    // the first '='. Only one outer pair of single quotes is stripped from the value. For example,
    // "export KARVIO_DB_PORT='3307'" gives the key KARVIO_DB_PORT and the value 3307.
    QMap<QString, QString> out;
    for (const QByteArray &raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1StringView("export ")))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QString value = line.mid(eq + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) &&
            value.endsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        // The 7 is the length of "export ", so the key runs from just after it up to the '='.
        out[line.mid(7, eq - 7)] = value;
    }
    return out;
}

// The session's cipher over a connection made as every connection is, or
// "refused: why".
QString cipherOf(const DbSettings &settings)
{
    // Each call registers a connection under a fresh name, so removing it at the end cannot touch
    // any other connection.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        QString error;
        // A failure while configuring the connection counts as a refusal, just as a failure to
        // open does. Its error text becomes the reason.
        if (!setUpMariaDbConnection(db, settings, settings.database, 5, 10, &error)) {
            result = QStringLiteral("refused: ") + error;
        } else if (QSqlError openError; !openMariaDb(db, settings, &openError)) {
            // Open errors go through mariaDbOpenErrorText, so the reason is the same text that the
            // Uploader and SharedStore checks in refused() must also contain.
            result = QStringLiteral("refused: ") + mariaDbOpenErrorText(openError, settings);
        } else {
            QSqlQuery q(db);
            // The Ssl_cipher row holds the cipher in column 1. It is empty on an unencrypted
            // session, which is why noAuthorityAsBefore compares it with an empty string.
            if (q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && q.next())
                result = q.value(1).toString();
            else
                result = QStringLiteral("refused: ") + q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Makes the shared-match database of `settings` when it is missing.
bool ensureDatabase(const DbSettings &settings, QString *error)
{
    // This uses the same fresh-name and inner-scope pattern as cipherOf.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        // No database is named here, so the connection can open even before the shared database
        // exists.
        if (setUpMariaDbConnection(db, settings, QString(), 5, 10, error)) {
            QSqlQuery q(db);
            ok = db.open() &&
                 q.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + settings.sharedDatabase);
            // Both error texts are appended, because the failure may come from db.open or from the
            // CREATE statement.
            if (!ok)
                *error = db.lastError().text() + q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

// The TLS server is started once in initTestCase and stopped in cleanupTestCase. Every test
// compares settings that differ from m_plain or m_tls only in the authority.
class TestServerTls : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DbSettings m_plain; // the other tests' server, without TLS
    DbSettings m_tls;   // the TLS server, with its authority pinned
    QString m_stranger; // an authority that signed nothing here
    // This is set only after the start script exits with 0, so cleanupTestCase stops the server
    // only when it was actually started.
    bool m_started = false;

    // Only sslCa is replaced. Host, port, account and databases stay those of the given server, so
    // each refused row changes one thing.
    DbSettings withCa(const DbSettings &server, const QString &ca) const
    {
        DbSettings s = server;
        s.sslCa = ca;
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_SERVER();
#ifndef Q_OS_UNIX
        QSKIP("the TLS server is started by a shell script");
#endif
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(DbSettings::load(&m_plain, &error), qPrintable(error));
        // The authority is cleared whatever the loaded settings held, so m_plain truly has none.
        // m_tls is copied from m_plain and inherits its sharedDatabase.
        m_plain.sslCa.clear();
        m_plain.sharedDatabase = Database;

        QProcess start;
        start.start(QStringLiteral("bash"),
                    {Script, QStringLiteral("start-tls"), QStringLiteral(KARVIO_TLS_SERVER_DIR)});
        // 180000 ms gives the script up to three minutes to bring the TLS server up.
        QVERIFY(start.waitForFinished(180000));
        // Standard error is read before the exit check so it can serve as the failure message here
        // and at the later port and authority check.
        const QByteArray err = start.readAllStandardError();
        QVERIFY2(start.exitCode() == 0, err.constData());
        m_started = true;
        const QMap<QString, QString> env = exportsOf(start.readAllStandardOutput());
        m_tls = m_plain;
        m_tls.host = env.value(QStringLiteral("KARVIO_DB_HOST"));
        // A missing key gives toInt() the value 0, which the check below rejects. An empty
        // authority would mean nothing is pinned.
        m_tls.port = env.value(QStringLiteral("KARVIO_DB_PORT")).toInt();
        m_tls.user = env.value(QStringLiteral("KARVIO_DB_USER"));
        m_tls.password = env.value(QStringLiteral("KARVIO_DB_PASSWORD"));
        m_tls.database = env.value(QStringLiteral("KARVIO_DB_NAME"));
        m_tls.sslCa = env.value(QStringLiteral("KARVIO_DB_SSL_CA"));
        QVERIFY2(!m_tls.sslCa.isEmpty() && m_tls.port > 0, err.constData());
        QVERIFY2(ensureDatabase(m_plain, &error), qPrintable(error));
        QVERIFY2(ensureDatabase(m_tls, &error), qPrintable(error));

        // A self-signed certificate is made with an unencrypted key (-nodes), valid two days,
        // inside the temporary directory. Nothing it signed is used by either server.
        m_stranger = m_dir.filePath(QStringLiteral("stranger-ca.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Someone else's CA"), QStringLiteral("-keyout"),
                       m_dir.filePath(QStringLiteral("stranger-key.pem")), QStringLiteral("-out"),
                       m_stranger});
        QVERIFY(openssl.waitForFinished(60000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    }

    void cleanupTestCase()
    {
        if (m_started)
            QProcess::execute(QStringLiteral("bash"), {Script, QStringLiteral("stop"),
                                                       QStringLiteral(KARVIO_TLS_SERVER_DIR)});
    }

    void pinnedAuthorityEncrypts()
    {
        // A non-empty cipher that is not a refusal shows the session is encrypted. The three entry
        // points below must then accept the same settings.
        const QString cipher = cipherOf(m_tls);
        QVERIFY2(!cipher.isEmpty() && !cipher.startsWith(QLatin1StringView("refused")),
                 qPrintable(cipher));

        QString error;
        Uploader uploader;
        QVERIFY2(uploader.open(m_tls, &error), qPrintable(error));
        SharedStore store;
        QVERIFY2(store.open(m_tls, &error), qPrintable(error));
        std::vector<SharedMatchSummary> matches;
        QVERIFY2(listSharedMatches(m_tls, &matches, &error), qPrintable(error));
    }

    // Without an authority set, the plain server is reached as before.
    void noAuthorityAsBefore()
    {
        // An empty cipher shows the plain server's session is unencrypted.
        QCOMPARE(cipherOf(m_plain), QString());
        QString error;
        Uploader uploader;
        QVERIFY2(uploader.open(m_plain, &error), qPrintable(error));
        SharedStore store;
        QVERIFY2(store.open(m_plain, &error), qPrintable(error));
    }

    // The ca column is a keyword that refused() maps to a path. The expected text must appear in
    // the cipherOf refusal and in all three entry points' errors.
    void refused_data()
    {
        QTest::addColumn<bool>("tlsServer");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another authority")
            << true << QStringLiteral("stranger") << QStringLiteral("not signed by that authority");
        QTest::newRow("no such file")
            << true << QStringLiteral("missing") << QStringLiteral("cannot be read");
        // The path "a;b.pem" does not exist, yet the message must name the semicolon.
        QTest::newRow("semicolon in the path")
            << true << QStringLiteral("semicolon") << QStringLiteral("semicolon");
        // This row pairs the right authority with the plain server, so the only cause of refusal
        // is the missing TLS.
        QTest::newRow("server without TLS")
            << false << QStringLiteral("right") << QStringLiteral("offers no encrypted connection");
    }
    void refused()
    {
        QFETCH(bool, tlsServer);
        QFETCH(QString, ca);
        QFETCH(QString, expected);
        QString path;
        if (ca == QLatin1StringView("stranger"))
            path = m_stranger;
        else if (ca == QLatin1StringView("missing"))
            path = m_dir.filePath(QStringLiteral("no-such-ca.pem"));
        else if (ca == QLatin1StringView("semicolon"))
            path = m_dir.filePath(QStringLiteral("a;b.pem"));
        else
            path = m_tls.sslCa;
        const DbSettings settings = withCa(tlsServer ? m_tls : m_plain, path);

        const QString cipher = cipherOf(settings);
        // The "refused" prefix is checked first, so that a cipher string happening to contain the
        // expected text cannot pass.
        QVERIFY2(cipher.startsWith(QLatin1StringView("refused")), qPrintable(cipher));
        QVERIFY2(cipher.contains(expected), qPrintable(cipher));

        QString error;
        Uploader uploader;
        QVERIFY(!uploader.open(settings, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        SharedStore store;
        // The error is cleared before each call, so each check sees only the message from its own
        // call.
        error.clear();
        QVERIFY(!store.open(settings, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        std::vector<SharedMatchSummary> matches;
        error.clear();
        QVERIFY(!listSharedMatches(settings, &matches, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestServerTls)
#include "tst_servertls.moc"
