// Points the MariaDB client library at the login plugins Karvio ships.
#include "output/mariadbclient.h"

#include "output/dbsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <mutex>

namespace karvio {

QString mariaDbErrorText(const QSqlError &error)
{
    // Trimmed, and replaced by a translated fallback when nothing is left, so a message never ends
    // blank.
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QCoreApplication::translate("karvio::MariaDbClient", "Unknown database error.");
    return text;
}

bool mariaDbLinkBroken(const QSqlError &error)
{
    // Compared as text because nativeErrorCode() is a string; the list is built once, on first
    // use.
    static const QStringList codes{
        QStringLiteral("2002"), // CR_CONNECTION_ERROR
        QStringLiteral("2003"), // CR_CONN_HOST_ERROR
        QStringLiteral("2005"), // CR_UNKNOWN_HOST
        QStringLiteral("2006"), // CR_SERVER_GONE_ERROR
        QStringLiteral("2013"), // CR_SERVER_LOST
        QStringLiteral("2055"), // CR_SERVER_LOST_EXTENDED
    };
    // Any other code, such as an error the server gives about a query, counts as the link still
    // standing.
    return codes.contains(error.nativeErrorCode());
}

namespace {

// The error openMariaDb gives a plain link where TLS was required.
const QString PlainLinkCode = QStringLiteral("karvio-plain-link");

} // namespace

bool mariaDbTlsFailed(const QSqlError &error)
{
    // Both the library's TLS error and the code openMariaDb makes up for a plain link count as a
    // TLS failure.
    return error.nativeErrorCode() == QLatin1StringView("2026") || // CR_SSL_CONNECTION_ERROR
           error.nativeErrorCode() == PlainLinkCode;
}

bool setUpMariaDbConnection(QSqlDatabase &db, const DbSettings &settings, const QString &database,
                            int connectTimeout, int replyTimeout, QString *error)
{
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // Both %2 take replyTimeout, since arg() fills every copy of the lowest placeholder: 5 and 30
    // give "MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30".
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;"
                                     "MYSQL_OPT_READ_TIMEOUT=%2;"
                                     "MYSQL_OPT_WRITE_TIMEOUT=%2")
                          .arg(connectTimeout)
                          .arg(replyTimeout);
    if (!settings.sslCa.isEmpty()) {
        // The native form goes both into the option and into every message, so the user sees the
        // path exactly as the driver receives it.
        const QString ca = QDir::toNativeSeparators(settings.sslCa);
        // The driver splits its options at ';' and trims each value.
        if (ca.contains(QLatin1Char(';')) || ca != ca.trimmed()) {
            *error = QCoreApplication::translate(
                         "karvio::MariaDbClient",
                         "The path of the certificate authority file %1 cannot be passed to the "
                         "database driver: it contains a semicolon or begins or ends with a "
                         "space. Move the file to a folder whose path has neither.")
                         .arg(ca);
            return false;
        }
        // Checked here so that an unreadable file gets its own message, rather than a TLS error at
        // open().
        const QFileInfo file(settings.sslCa);
        if (!file.isFile() || !file.isReadable()) {
            *error = QCoreApplication::translate(
                         "karvio::MariaDbClient",
                         "The certificate authority file %1 (SslCa in the database settings, or "
                         "KARVIO_DB_SSL_CA) cannot be read.")
                         .arg(ca);
            return false;
        }
        // With an authority given, the client library encrypts the link and
        // checks that the server's certificate chains up to it.
        options += QStringLiteral(";SSL_CA=") + ca;
    }
    // The options only take effect at open(); with no authority they hold just the three time
    // limits.
    db.setConnectOptions(options);
    return true;
}

bool openMariaDb(QSqlDatabase &db, const DbSettings &settings, QSqlError *error)
{
    if (!db.open()) {
        *error = db.lastError();
        return false;
    }
    if (settings.sslCa.isEmpty())
        return true;
    // With TLS required, the server is asked for this session's cipher; the second column of the
    // row holds its value.
    QString cipher;
    {
        QSqlQuery q(db);
        // A query that succeeds but returns no row leaves the cipher empty, and the link is then
        // refused as plain.
        if (q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && q.next())
            cipher = q.value(1).toString();
        else if (q.lastError().type() != QSqlError::NoError) {
            *error = q.lastError();
            db.close();
            return false;
        }
    }
    if (!cipher.isEmpty())
        return true;
    // Closed before returning, so a refused plain link is never left open for the caller to use.
    db.close();
    *error = QSqlError(QStringLiteral("The link is not encrypted."), QString(),
                       QSqlError::ConnectionError, PlainLinkCode);
    return false;
}

QString mariaDbOpenErrorText(const QSqlError &error, const DbSettings &settings)
{
    const QString ca = QDir::toNativeSeparators(settings.sslCa);
    // Without a pinned authority, or for an error that is not about TLS, only the driver's text is
    // given.
    if (settings.sslCa.isEmpty() || !mariaDbTlsFailed(error))
        return mariaDbErrorText(error);
    if (error.nativeErrorCode() == PlainLinkCode)
        return QCoreApplication::translate(
                   "karvio::MariaDbClient",
                   "The server offers no encrypted connection, but the database settings require "
                   "one checked with the certificate authority %1. The connection was refused.")
            .arg(ca);
    return QCoreApplication::translate(
               "karvio::MariaDbClient",
               "The server's certificate could not be checked with the certificate authority %1: "
               "it was not signed by that authority, or the encrypted connection failed. The "
               "connection was refused. (%2)")
        .arg(ca, mariaDbErrorText(error));
}

QString shippedMariaDbPluginFolder()
{
    // Native separators, backslashes on Windows, because the path goes into MARIADB_PLUGIN_DIR for
    // the client library.
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/mariadb-plugins"));
}

namespace {

// The handler in place before ours; every message but the dropped line passes on to it, and all
// are dropped while it is null.
QtMessageHandler previousHandler = nullptr;

void dropDriverEcho(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only a warning with exactly this text is dropped; any other driver warning passes.
    if (type == QtWarningMsg &&
        text == QLatin1StringView("QMYSQLResult::cleanup: unable to free statement handle"))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

void filterDriverEcho()
{
    static std::once_flag once;
    // call_once matters here: a second install would return dropDriverEcho itself as the previous
    // handler, and each message would then call it without end.
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(dropDriverEcho); });
}

void prepareMariaDbClient()
{
#ifdef Q_OS_WIN
    // The library reads the variable each time it loads a plugin, through the
    // same C runtime as qputenv.
    if (qEnvironmentVariableIsEmpty("MARIADB_PLUGIN_DIR") && QCoreApplication::instance())
        qputenv("MARIADB_PLUGIN_DIR", shippedMariaDbPluginFolder().toLocal8Bit());
#endif
}

} // namespace karvio
