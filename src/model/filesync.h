// filesync: the few calls that make a write durable — syncing a written file
// and a folder's entries to the disk, and replacing a file by a rename. Shared
// by the match file set writer and the recovery copies.
#pragma once

#include <QString>

class QFileDevice;

namespace karvio::filesync {

// Flushes Qt's buffer and asks the system to put the file's bytes on the disk.
bool syncFile(QFileDevice &file);

// Puts the folder's entries (names created, renamed or removed) on the disk.
// Where the system has no such call it does nothing and succeeds.
bool syncFolder(const QString &folder, QString *error);

// Renames `from` to `to`, replacing a file already named `to`, in one step.
bool replaceFile(const QString &from, const QString &to, QString *error);

// Writes `bytes` to `path` under a temporary name, syncs it and renames it into
// place, then syncs the folder. For small files written on their own.
bool writeFileSynced(const QString &path, const QByteArray &bytes, QString *error);

} // namespace karvio::filesync
