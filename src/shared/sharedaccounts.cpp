// Readying the shared-match database and the officials' accounts. Names go
// into the statements only after a strict check (the server takes no bound
// value for an account, a host or a database in CREATE USER and GRANT); the
// password goes only as its hash.
#include "shared/sharedaccounts.h"

#include "output/mariadbclient.h"
#include "shared/sharedstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace karvio {

namespace {

// Every message of this file uses one translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("karvio::SharedAccounts", text);
}

// Each pattern is anchored at both ends, so the whole text must match. The expression is built
// again on every call.
bool matchesWhole(const QString &text, const char *pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    return re.match(text).hasMatch();
}

// `karvio\_shared`: in a database-level GRANT, '_' and '%' are wildcards,
// and karvio_shared unescaped would also give rights on karvioXshared.
QString grantDatabase(const QString &database)
{
    // Only '_' needs escaping here: isValidDatabaseName lets no '%' through, and every caller in
    // this file checks the name first.
    QString escaped = database;
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('`') + escaped + QLatin1Char('`');
}

// Names and hosts reach here only after isValidAccountName and isValidHostPattern, and neither
// lets a quote through.
QString accountId(const QString &name, const QString &host)
{
    return QStringLiteral("'%1'@'%2'").arg(name, host);
}

enum class Existing { None, Plain, WithDatabaseRights, Other, Failed };

// What the account has now, read from SHOW GRANTS (whose lines also carry
// the password's hash: they are never shown).
Existing existingAccount(QSqlQuery &q, const QString &id, const QString &database, QString *error)
{
    // SHOW GRANTS takes no bound value either, so the quoted id goes into the text.
    if (!q.exec(QStringLiteral("SHOW GRANTS FOR ") + id)) {
        if (q.lastError().nativeErrorCode() == QLatin1StringView("1141")) // ER_NONEXISTING_GRANT
            return Existing::None;
        *error = mariaDbErrorText(q.lastError());
        return Existing::Failed;
    }
    const QString onDatabase =
        QStringLiteral(" ON ") + grantDatabase(database) + QStringLiteral(".* TO ");
    // An account with only the USAGE line, or with no lines at all, counts as Plain.
    Existing found = Existing::Plain;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line.startsWith(QLatin1StringView("GRANT USAGE ON *.* TO ")))
            continue;
        // A grant on exactly this database (underscores escaped) without GRANT OPTION is the only
        // kind of right that is taken over and replaced.
        if (line.startsWith(QLatin1StringView("GRANT ")) && line.contains(onDatabase) &&
            !line.contains(QLatin1StringView("WITH GRANT OPTION"))) {
            found = Existing::WithDatabaseRights;
            continue;
        }
        // Any other line, such as rights on another database, global rights or GRANT OPTION, stops
        // the reading at once.
        return Existing::Other;
    }
    return found;
}

} // namespace

// setUp joins these with ", " into one GRANT on the shared database.
QStringList SharedAccounts::rights()
{
    return {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
            QStringLiteral("DELETE")};
}

bool SharedAccounts::isValidAccountName(const QString &name)
{
    return matchesWhole(name, "^[A-Za-z0-9_][A-Za-z0-9_.-]{0,31}$");
}

bool SharedAccounts::isValidHostPattern(const QString &host)
{
    return matchesWhole(host, "^[A-Za-z0-9.%_:/-]{1,60}$");
}

bool SharedAccounts::isValidDatabaseName(const QString &name)
{
    return matchesWhole(name, "^[A-Za-z0-9_$]{1,64}$");
}

// The form IDENTIFIED BY PASSWORD takes: '*' followed by the 40 uppercase hex digits of SHA-1
// applied twice to the UTF-8 password. So the password itself never goes into a statement.
QString SharedAccounts::nativePasswordHash(const QString &password)
{
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    const QByteArray twice = QCryptographicHash::hash(once, QCryptographicHash::Sha1);
    return QLatin1Char('*') + QString::fromLatin1(twice.toHex().toUpper());
}

// The report is reset first. After a failure it still lists the accounts finished before it.
bool SharedAccounts::setUp(const DbSettings &admin, const QString &name, const QStringList &hosts,
                           const QString &password, SharedAccountReport *report, QString *error)
{
    *report = SharedAccountReport();
    // All checks run before any connection is made, so a refused input changes nothing on the
    // server.
    const QString database = admin.sharedDatabase;
    if (!isValidDatabaseName(database)) {
        *error = tr("The shared-match database name \"%1\" is not usable: use 1 to 64 letters "
                    "A-Z, digits, '_' and '$'.")
                     .arg(database);
        return false;
    }
    if (!isValidAccountName(name)) {
        *error = tr("The account name \"%1\" is not usable: use 1 to 32 letters A-Z, digits, "
                    "'_', '.' and '-', beginning with a letter, a digit or '_'.")
                     .arg(name);
        return false;
    }
    if (hosts.isEmpty()) {
        *error = tr("No host was given for the account %1.").arg(name);
        return false;
    }
    for (const QString &host : hosts) {
        if (!isValidHostPattern(host)) {
            *error = tr("The host \"%1\" is not usable: use 1 to 60 letters A-Z, digits and "
                        "the characters . % _ : / -")
                         .arg(host);
            return false;
        }
    }
    if (password.isEmpty()) {
        *error = tr("The account %1 needs a password; an empty one is refused.").arg(name);
        return false;
    }
    // Compared by name alone, whatever the hosts, so the ALTER and REVOKE below never reach the
    // login account used here.
    if (name == admin.user) {
        *error = tr("The account %1 is the one logged in with to set up; choose another name for "
                    "the official's account.")
                     .arg(name);
        return false;
    }

    prepareMariaDbClient();
    // A fresh UUID keeps this connection name apart from any other connection of the process.
    const QString connection =
        QStringLiteral("karvio-setup-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString server = QStringLiteral("%1@%2:%3").arg(admin.user, admin.host).arg(admin.port);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        QString why;
        if (!db.isValid()) {
            *error = tr("The MySQL driver of Qt (QMYSQL) is not available; install "
                        "libqt6sql6-mysql.");
        } else if (!setUpMariaDbConnection(db, admin, QString(), 10, 60, &why)) {
            *error = why;
        } else if (QSqlError openError; !openMariaDb(db, admin, &openError)) {
            *error = tr("Cannot log in to %1 to set up shared matches: %2")
                         .arg(server, mariaDbOpenErrorText(openError, admin));
        } else {
            QSqlQuery q(db);
            // The store's tables say their own character sets; the database's
            // default serves anything added by hand.
            ok = q.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 "
                                       "COLLATE utf8mb4_unicode_ci")
                            .arg(database));
            if (!ok)
                *error = tr("Cannot make the database %1 on %2: %3")
                             .arg(database, server, mariaDbErrorText(q.lastError()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        return false;
    // The database is reported only once making it has succeeded.
    report->database = database;

    {
        // The store is opened once with the admin settings, between making the database and
        // touching any account; its failure stops the setup there.
        SharedStore store;
        if (!store.open(admin, error))
            return false;
    }

    ok = false;
    {
        // The same connection name can be used again because it was removed above.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        QString why;
        if (!setUpMariaDbConnection(db, admin, QString(), 10, 60, &why)) {
            *error = why;
        } else if (QSqlError openError; !openMariaDb(db, admin, &openError)) {
            *error = tr("Cannot log in to %1 to set up shared matches: %2")
                         .arg(server, mariaDbOpenErrorText(openError, admin));
        } else {
            ok = true;
            // One hash serves every host.
            const QString hash = nativePasswordHash(password);
            const QString grant =
                QStringLiteral("GRANT %1 ON %2.* TO ")
                    .arg(rights().join(QStringLiteral(", ")), grantDatabase(database));
            QSqlQuery q(db);
            for (const QString &host : hosts) {
                const QString id = accountId(name, host);
                // One query object serves every host; a read failure has already filled error.
                const Existing existing = existingAccount(q, id, database, error);
                if (existing == Existing::Failed) {
                    ok = false;
                    break;
                }
                // A host found with other rights stops the loop; accounts made for earlier hosts
                // stay.
                if (existing == Existing::Other) {
                    *error = tr("The account %1 already exists with rights beyond the shared "
                                "matches in %2; it is left as it is. Choose another name, or "
                                "take those rights away first.")
                                 .arg(id, database);
                    ok = false;
                    break;
                }
                const auto run = [&](const QString &statement) {
                    if (q.exec(statement))
                        return true;
                    *error = tr("Setting up the account %1 on %2 failed: %3")
                                 .arg(id, server, mariaDbErrorText(q.lastError()));
                    return false;
                };
                const QString identified = QStringLiteral(" IDENTIFIED BY PASSWORD '%1'").arg(hash);
                // A new account gets the hash; an existing one has its password replaced by it.
                if (existing == Existing::None) {
                    ok = run(QStringLiteral("CREATE USER ") + id + identified);
                } else {
                    ok = run(QStringLiteral("ALTER USER ") + id + identified);
                    // Whatever it had on the database is replaced by exactly rights().
                    if (ok && existing == Existing::WithDatabaseRights)
                        ok = run(QStringLiteral("REVOKE ALL PRIVILEGES ON %1.* FROM ")
                                     .arg(grantDatabase(database)) +
                                 id);
                }
                // The grant runs only if the statements before it succeeded.
                ok = ok && run(grant + id);
                if (!ok)
                    break;
                (existing == Existing::None ? report->made : report->updated) << id;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // A break leaves ok false, with hosts handled earlier kept in the report.
    return ok;
}

} // namespace karvio
