// Points the MariaDB client library at the login plugins Karvio ships.
#include "output/mariadbclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QStringList>

#include <mutex>

namespace karvio {

QString mariaDbErrorText(const QSqlError &error)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QCoreApplication::translate("karvio::MariaDbClient", "Unknown database error.");
    return text;
}

bool mariaDbLinkBroken(const QSqlError &error)
{
    static const QStringList codes{
        QStringLiteral("2002"), // CR_CONNECTION_ERROR
        QStringLiteral("2003"), // CR_CONN_HOST_ERROR
        QStringLiteral("2005"), // CR_UNKNOWN_HOST
        QStringLiteral("2006"), // CR_SERVER_GONE_ERROR
        QStringLiteral("2013"), // CR_SERVER_LOST
        QStringLiteral("2055"), // CR_SERVER_LOST_EXTENDED
    };
    return codes.contains(error.nativeErrorCode());
}

QString shippedMariaDbPluginFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/mariadb-plugins"));
}

namespace {

QtMessageHandler previousHandler = nullptr;

void dropDriverEcho(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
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
