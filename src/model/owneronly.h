// Files and folders that only their owner may reach, such as the settings
// file that holds the database password. On Unix the permission bits say so;
// Windows ignores those (Qt maps them to the read-only flag), so there the
// file or folder gets an access list of its own.
#pragma once

#include <QString>

namespace karvio {

#ifdef Q_OS_WIN
// Replaces the access list of the file or folder at `path` by a single entry,
// full access for the user this program runs as, and stops it inheriting
// entries from the folders above; a folder passes its entry on to what is
// made in it. False with the system's reason in `reason`.
bool restrictToCurrentUser(const QString &path, QString *reason);
#endif

} // namespace karvio
