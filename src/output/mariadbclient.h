// What the MariaDB client library needs to be told before a connection.
#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace karvio {

struct DbSettings;

// The folder Connector/C loads its login plugins from on Windows (every login
// but the old native password: ed25519, caching_sha2_password, sha256_password,
// dialog, clear password). Unless MARIADB_PLUGIN_DIR names one, it is the
// folder "mariadb-plugins" beside the program, where the package puts them;
// left alone, the library would look in the folder it was built for, which no
// user's PC has. Call before the first connection; does nothing elsewhere
// (Linux's client library finds its own plugins).
void prepareMariaDbClient();

// The driver warns once more, on a line of its own, when it cannot free a
// statement on a connection that has died; the caller says so once, in its
// own words. Installs a message filter that drops that line (once a process).
void filterDriverEcho();

// The error as the server and the driver put it, without empty parts.
QString mariaDbErrorText(const QSqlError &error);

// Whether the client library's error number means the server was never
// reached or the link to it broke.
bool mariaDbLinkBroken(const QSqlError &error);

// Gives `db`, a QMYSQL connection not yet opened, the server, the account,
// the `database` and the options every connection of the program has: the
// time limits (seconds to reach the server, and to wait for each reply;
// never a silent reconnect) and, when `settings.sslCa` names a certificate
// authority, TLS with that authority as the only one trusted. False with a
// message when the settings cannot be used (an authority file that cannot be
// read, or one whose path the driver's option string cannot carry).
bool setUpMariaDbConnection(QSqlDatabase &db, const DbSettings &settings, const QString &database,
                            int connectTimeout, int replyTimeout, QString *error);

// Opens `db` as setUpMariaDbConnection left it. With an authority pinned,
// the session must then be encrypted: the client library falls back to a
// plain link when the server offers no TLS, and such a connection is closed
// again and refused (an error mariaDbTlsFailed() knows).
// False with `error` set, the connection closed.
bool openMariaDb(QSqlDatabase &db, const DbSettings &settings, QSqlError *error);

// Why open() failed: the driver's text, preceded by a plain sentence when a
// connection with a pinned certificate authority failed at TLS.
QString mariaDbOpenErrorText(const QSqlError &error, const DbSettings &settings);

// Whether the error is the client library's "TLS connection failed" (with a
// pinned authority: the server's certificate was not signed by it) or
// openMariaDb's refusal of a link left plain.
bool mariaDbTlsFailed(const QSqlError &error);

// "mariadb-plugins" beside the running program.
QString shippedMariaDbPluginFolder();

} // namespace karvio
