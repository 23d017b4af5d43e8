// Points the MariaDB client library at the login plugins Karvio ships.
#include "output/mariadbclient.h"

#include <QCoreApplication>
#include <QDir>

namespace karvio {

QString shippedMariaDbPluginFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/mariadb-plugins"));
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
