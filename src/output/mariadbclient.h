// What the MariaDB client library needs to be told before a connection.
#pragma once

#include <QString>

class QSqlError;

namespace karvio {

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

// "mariadb-plugins" beside the running program.
QString shippedMariaDbPluginFolder();

} // namespace karvio
