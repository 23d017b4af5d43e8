/*
 * Commits files of one folder as a set: write() writes and syncs each new file under its temporary
 * name, syncs a record of their sizes and SHA-256 hashes, renames the temporaries over the
 * targets, syncs the folder and deletes the record. The record is the turning point.
 * finishInterrupted() reads it back through parseRecord() and uses matches() to find every listed
 * file already whole, as a temporary or in place, before it completes the renames. With no record,
 * or one that fails to parse, it deletes the temporaries. write() first finishes any earlier save,
 * so an old record never stands beside this save's files.
 */
#include "model/atomicfileset.h"

#include "model/filesetwriter.h"
#include "model/filesync.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace karvio {

namespace {

// The record is the heading line, one "size hash name" line per file, then "end", and every line
// ends in a newline.
const QByteArray RecordHeading("karvio-save 1");
const QByteArray RecordEnd("end");

// Gives tr() the context of AtomicFileSet, so these messages are translated as that class's.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::AtomicFileSet)
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct RecordEntry {
    QString path;
    qint64 size = 0;
    QByteArray hash;
};

// Only the file name is stored. parseRecord() joins it to the record's folder, which is why every
// file of the set must lie in one folder.
QByteArray recordBytes(const std::vector<FileContents> &files)
{
    QByteArray out = RecordHeading + '\n';
    for (const FileContents &f : files) {
        out += QByteArray::number(f.bytes.size()) + ' ' + sha256(f.bytes) + ' ' +
               QFileInfo(f.path).fileName().toUtf8() + '\n';
    }
    out += RecordEnd + '\n';
    return out;
}

// The entries of a complete record; false for a record cut short or garbled,
// which is what a crash while writing it leaves.
bool parseRecord(const QByteArray &bytes, const QString &folder, std::vector<RecordEntry> *entries)
{
    // A whole record ends in "end\n", so splitting leaves an empty last piece. "karvio-save
    // 1\nE\nend\n" gives heading, E, "end", "". A record cut before its last newline fails here,
    // and the size check keeps takeFirst/takeLast off a short list.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || lines.takeFirst() != RecordHeading || lines.takeLast() != "" ||
        lines.takeLast() != RecordEnd)
        return false;
    for (const QByteArray &line : lines) {
        const qsizetype first = line.indexOf(' ');
        // The name is everything after the second space, so a name with spaces stays whole.
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        if (second < 0)
            return false;
        RecordEntry entry;
        bool ok = false;
        entry.size = line.left(first).toLongLong(&ok);
        entry.hash = line.mid(first + 1, second - first - 1);
        const QString name = QString::fromUtf8(line.mid(second + 1));
        // A SHA-256 in hex is 64 characters. A name holding '/' is refused, so each entry joins to
        // the folder as a single file name.
        if (!ok || entry.hash.size() != 64 || name.isEmpty() || name.contains(QLatin1Char('/')))
            return false;
        entry.path = folder + QLatin1Char('/') + name;
        entries->push_back(entry);
    }
    return !entries->empty();
}

// A missing file fails the open. The size is compared before hashing, so a file of the wrong
// length is never read.
bool matches(const QString &path, const RecordEntry &entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != entry.size)
        return false;
    return sha256(file.readAll()) == entry.hash;
}

bool writeAndSync(const QString &path, const QByteArray &bytes, QString *reason)
{
    QFile file(path);
    // Unbuffered, so that a full disk is met by the write that reaches it and
    // the system's reason comes back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *reason = file.errorString();
        return false;
    }
    if (!FileSetWriter::writeBytes(file, bytes, reason))
        return false;
    // Each file is on the disk before the record that vouches for it is written.
    if (!filesync::syncFile(file)) {
        *reason = Texts::tr("it could not be synced to the disk: %1").arg(file.errorString());
        return false;
    }
    return true;
}

void removeTemporaries(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(AtomicFileSet::temporaryPath(path));
}

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

QString AtomicFileSet::recordPath(const QString &firstFile)
{
    return firstFile + QStringLiteral(".karvio-save");
}

QString AtomicFileSet::temporaryPath(const QString &path)
{
    return path + QStringLiteral(".karvio-new");
}

bool AtomicFileSet::write(const std::vector<FileContents> &files, QString *error,
                          const StepHook &hook)
{
    // A null error is pointed at a local, so every failure can write its message without a check.
    QString ignored;
    if (!error)
        error = &ignored;
    if (files.empty())
        return true;
    const QString folder = QFileInfo(files.front().path).absolutePath();
    const QString record = recordPath(files.front().path);
    QStringList paths;
    for (const FileContents &f : files)
        paths.append(f.path);
    int step = 0;
    // Each call takes the next step number, starting at 0. For two files the steps are 0 and 1 for
    // the writes, 2 for the record, 3 and 4 for the renames, 5 for the folder sync and 6 for the
    // record's removal: seven steps, which is stepCount(2).
    const auto stopped = [&] {
        if (!hook || hook(step++))
            return false;
        *error = Texts::tr("The save of %1 was stopped").arg(shown(files.front().path));
        return true;
    };

    // An earlier save cut short is finished first, so that its record never
    // describes files of this one. One that cannot be finished is overwritten
    // whole by this save.
    if (QFileInfo::exists(record)) {
        QString earlier;
        if (!finishInterrupted(paths, &earlier))
            QFile::remove(record);
    }

    for (const FileContents &f : files) {
        if (stopped())
            return false;
        QString reason;
        // Renaming onto a folder would fail only after every file was written.
        if (QFileInfo(f.path).isDir())
            reason = Texts::tr("Filename refers to a directory");
        const QString temporary = temporaryPath(f.path);
        if (reason.isEmpty() && writeAndSync(temporary, f.bytes, &reason)) {
            // A replaced file keeps its permissions, as it does with QSaveFile.
            if (QFileInfo::exists(f.path))
                QFile::setPermissions(temporary, QFile::permissions(f.path));
            continue;
        }
        *error = Texts::tr("Cannot write %1: %2").arg(shown(f.path), reason);
        // Deletes every temporary of the set, those already written included. The targets have not
        // been touched yet.
        removeTemporaries(paths);
        return false;
    }

    if (stopped())
        return false;
    QString reason;
    // The folder is synced after the record, so the record and the temporaries are all lasting
    // names before any rename. When this fails the record is deleted too, and a later load finds
    // nothing to finish.
    if (!writeAndSync(record, recordBytes(files), &reason) ||
        !filesync::syncFolder(folder, &reason)) {
        *error = Texts::tr("Cannot write %1: %2").arg(shown(record), reason);
        QFile::remove(record);
        removeTemporaries(paths);
        return false;
    }

    // From here on the new set is decided: a crash is finished by the next load.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (stopped())
            return false;
        // If the second of a, b and c fails, the message reads a as new and b, c as still old. The
        // record stays behind, so opening the match again lets finishInterrupted() complete the
        // save.
        if (!filesync::replaceFile(temporaryPath(paths[i]), paths[i], &reason)) {
            *error = Texts::tr("The save of %1 is half done: %2 could not be put in place (%3). %4 "
                               "are new, %5 still old. Opening the match again finishes the save.")
                         .arg(shown(files.front().path), shown(paths[i]), reason,
                              fileNames(paths.mid(0, i)).join(QStringLiteral(", ")),
                              fileNames(paths.mid(i)).join(QStringLiteral(", ")));
            return false;
        }
    }
    if (stopped())
        return false;
    // Makes the renames last before the record goes. On failure the record stays, and a later load
    // finds every target matching.
    if (!filesync::syncFolder(folder, error))
        return false;
    if (stopped())
        return false;
    // A crash just before this is harmless. finishInterrupted() then finds each target matching
    // its entry and has nothing left to rename.
    QFile::remove(record);
    return true;
}

bool AtomicFileSet::finishInterrupted(const QStringList &paths, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    // An empty set has no record to look for.
    if (paths.isEmpty())
        return true;
    const QString record = recordPath(paths.front());
    QFile recordFile(record);
    if (!recordFile.exists()) {
        // A save that stopped before its record: the old files are whole.
        removeTemporaries(paths);
        return true;
    }
    const QString folder = QFileInfo(record).absolutePath();
    std::vector<RecordEntry> entries;
    // A record that cannot be read or parsed counts as a save that never reached its record. The
    // old files stand, and the temporaries and record are deleted.
    if (!recordFile.open(QIODevice::ReadOnly) ||
        !parseRecord(recordFile.readAll(), folder, &entries)) {
        recordFile.close();
        removeTemporaries(paths);
        QFile::remove(record);
        return true;
    }
    recordFile.close();

    QStringList newFiles, oldFiles;
    std::vector<const RecordEntry *> toRename;
    // After a crash between two renames, the first entry's target already matches, so it counts as
    // new. The second's temporary matches and is queued for renaming. A file matching neither
    // makes the set unfinishable.
    for (const RecordEntry &entry : entries) {
        const QString name = QFileInfo(entry.path).fileName();
        if (matches(temporaryPath(entry.path), entry)) {
            toRename.push_back(&entry);
            newFiles.append(name);
        } else if (matches(entry.path, entry)) {
            newFiles.append(name);
        } else {
            oldFiles.append(name);
        }
    }
    // Nothing is renamed or deleted here and the record stays, so every later attempt meets the
    // same state and reports it again.
    if (!oldFiles.isEmpty()) {
        *error =
            Texts::tr("The last save of %1 was interrupted and cannot be finished: %2 are new, "
                      "%3 old. The files have been left as they are.")
                .arg(shown(paths.front()),
                     newFiles.isEmpty() ? Texts::tr("none") : newFiles.join(QStringLiteral(", ")),
                     oldFiles.join(QStringLiteral(", ")));
        return false;
    }
    // The pointers point into entries, which is not changed after the loop above.
    for (const RecordEntry *entry : toRename) {
        QString reason;
        if (!filesync::replaceFile(temporaryPath(entry->path), entry->path, &reason)) {
            *error =
                Texts::tr("The last save of %1 was interrupted and cannot be finished: %2 could "
                          "not be put in place (%3).")
                    .arg(shown(paths.front()), shown(entry->path), reason);
            return false;
        }
    }
    if (!filesync::syncFolder(folder, error))
        return false;
    QFile::remove(record);
    // Clears any temporary still left under the names of the given paths, once the set is
    // complete.
    removeTemporaries(paths);
    return true;
}

} // namespace karvio
