// AtomicFileSet: writes a set of files so that the set is replaced as one —
// the old files or the new ones, never a mix — the way a database commits.
// New files are written and synced beside their targets as NAME.karvio-new,
// then a "save in progress" record (FIRST.karvio-save: names, sizes and
// SHA-256 of the new files) is synced, the files are renamed into place, the
// folder is synced and the record removed. Reading the set first calls
// finishInterrupted(), which completes a save that got as far as its record.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace karvio {

struct FileContents {
    QString path;
    QByteArray bytes;
};

class AtomicFileSet
{
public:
    // Called before each step of write() with the step's number; returning
    // false stops the write there, as if the program had been killed. Tests
    // use it to check every point a crash can hit.
    using StepHook = std::function<bool(int step)>;

    // Writes every file; all files lie in one folder and the first names the
    // set. On failure before the renames every old file is left as it was and
    // no temporary stays behind; `error` names the file and the fault.
    static bool write(const std::vector<FileContents> &files, QString *error,
                      const StepHook &hook = {});
    // The number of steps of write() for a set of `files` files.
    static int stepCount(int files) { return 2 * files + 3; }

    // Finishes a write of the set `paths` that was interrupted: when its
    // record is complete and every new file is whole, the renames are done
    // (roll forward); a write that never completed its record is undone by
    // removing its temporaries. Returns false, naming which files are old and
    // which new, when neither is possible; the files are then left alone.
    static bool finishInterrupted(const QStringList &paths, QString *error);

    static QString recordPath(const QString &firstFile);
    static QString temporaryPath(const QString &path);
};

} // namespace karvio
