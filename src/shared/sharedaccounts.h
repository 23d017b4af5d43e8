// SharedAccounts: readies a server for shared matches — the database, its
// tables (made by SharedStore itself, so that a table added later is made
// too) and one account per official that may read and write the rows of that
// database and nothing else: no other database, no CREATE, DROP or ALTER.
// Run with an administrator's login; the officials' PCs then log in with
// their own accounts.
#pragma once

#include "output/dbsettings.h"

#include <QString>
#include <QStringList>

namespace karvio {

struct SharedAccountReport {
    QString database;    // the shared-match database made ready
    QStringList made;    // 'name'@'host' made now
    QStringList updated; // 'name'@'host' that existed: new password, rights given again
};

class SharedAccounts
{
public:
    // What the account may do in the shared-match database: all the store
    // needs once the tables exist.
    static QStringList rights();

    // An account name of 1 to 32 letters A-Z, digits, '_', '.' and '-',
    // beginning with a letter, digit or '_'. GRANT cannot take an account as
    // a bound value, so only such names are ever put into a statement.
    static bool isValidAccountName(const QString &name);
    // A host or host pattern: 1 to 60 of letters, digits and . % _ : / -
    // (a name, an address, a pattern such as 192.168.1.% or %).
    static bool isValidHostPattern(const QString &host);
    // A database name of 1 to 64 letters A-Z, digits, '_' and '$'.
    static bool isValidDatabaseName(const QString &name);

    // The server's hash of `password` as mysql_native_password keeps it: the
    // account is made with the hash, so the password itself never travels to
    // the server in a statement (nor into its query log).
    static QString nativePasswordHash(const QString &password);

    // Logs in with `admin` (its sharedDatabase names the database), makes the
    // database and the tables that are missing, and makes or updates the
    // account `name` at each of `hosts` with `password` and rights() on that
    // database alone. An existing account with any right beyond those is
    // left untouched and refused, as is the administrator's own account.
    // False with a message that never holds the password.
    static bool setUp(const DbSettings &admin, const QString &name, const QStringList &hosts,
                      const QString &password, SharedAccountReport *report, QString *error);
};

} // namespace karvio
