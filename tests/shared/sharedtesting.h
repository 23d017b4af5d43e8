// What the tests of a shared match share: the private server's settings
// with a database of the test's own for the shared matches, and a plain
// connection to look at the tables with.
#pragma once

#include "output/dbsettings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTest>

namespace karvio::test {

inline bool haveServer()
{
    return qEnvironmentVariableIsSet("KARVIO_DB_HOST");
}

#define REQUIRE_SERVER()                                                                           \
    if (!karvio::test::haveServer())                                                               \
    QSKIP("KARVIO_DB_HOST is not set: start a server with scripts/test-mariadb.sh")

// Makes the database `name` afresh (the test account may make karvio_test_*)
// and returns the settings that use it for shared matches; `look` becomes a
// connection of that name to it.
inline bool freshSharedDatabase(const QString &name, DbSettings *settings, QString *error)
{
    if (!DbSettings::load(settings, error))
        return false;
    settings->sharedDatabase = name;
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(settings->host);
    db.setPort(settings->port);
    db.setUserName(settings->user);
    db.setPassword(settings->password);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name) ||
        !q.exec(QStringLiteral("CREATE DATABASE ") + name) ||
        !q.exec(QStringLiteral("USE ") + name)) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// The connection made by freshSharedDatabase, opened again when the server
// was restarted.
inline QSqlDatabase look(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    QSqlQuery ping(db);
    if (!db.isOpen() || !ping.exec(QStringLiteral("SELECT 1"))) {
        db.close();
        db.setDatabaseName(name);
        db.open();
    }
    return db;
}

inline QVariant scalar(const QString &connection, const QString &sql)
{
    QSqlQuery q(look(connection));
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

} // namespace karvio::test
