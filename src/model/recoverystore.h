// RecoveryStore: the recovery copies on the disk. Each program run keeps its
// copy in a folder of its own, PID-TIME, under the recovery folder: the match
// as the four files of a saved match (match.krv and its three .dat files),
// written through the same all-or-nothing writer, and recovery.ini naming the
// file the match came from, when the copy was written, the process id and a
// clean flag, and history.dat, the edits a restored match can still undo and
// redo, and checks.dat, the score cards ticked as checked (neither is one of
// the match files). The recovery folder is
// KARVIO_RECOVERY_DIR when set, otherwise
// "recovery" in the program's data folder.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace karvio {

class Match;

// What the GUI thread hands over: a copy of the match and the rest of what
// a copy holds. Written on another thread.
struct RecoverySnapshot {
    std::shared_ptr<const Match> match;
    QStringList headerLines;
    QString sourcePath; // the match file it was loaded from or last saved to; empty for none
    QDateTime time;
    // The edit history's bytes, made on the writing thread from what the GUI
    // thread captured; none for a copy without one.
    std::function<QByteArray()> history = {};
    // What the caller knows this copy by (a shared match: the sequence
    // number of the server's changes it holds); not written.
    quint64 tag = 0;
};

// A recovery copy found on the disk.
struct RecoveryCopy {
    QString folder;
    QDateTime time;
    QString sourcePath;
    qint64 pid = 0;
    bool clean = false;
    int competitors = 0;
    int results = 0; // disciplines with a score entered, over all competitors
    QString error;   // why the copy cannot be read; empty when it can

    QString listFile() const;
};

class RecoveryStore
{
public:
    // The recovery folder: KARVIO_RECOVERY_DIR, or AppDataLocation/recovery.
    static QString defaultRoot();

    // `pid` and `started` name this program run's folder.
    explicit RecoveryStore(const QString &root, qint64 pid, const QDateTime &started);
    // For this program run.
    explicit RecoveryStore(const QString &root = defaultRoot());
    // A copy kept in a folder of the caller's choosing (a shared match's
    // local copy), written by this program run.
    static RecoveryStore inFolder(const QString &folder);

    const QString &root() const { return m_root; }
    const QString &runFolder() const { return m_runFolder; }
    qint64 pid() const { return m_pid; }

    // Writes the copy of this run, creating its folder (owner-only) if need be.
    // Touches no state of the store: may run on any thread, one write at a time.
    bool write(const RecoverySnapshot &snapshot, QString *error) const;
    // Removes this run's copy; nothing to remove is no error.
    bool removeOwn(QString *error) const;

    // Copies that are not clean and whose program no longer runs, newest
    // first; a copy that cannot be read is listed with its error.
    std::vector<RecoveryCopy> list() const;
    // Reads one copy's description and counts; error set when it cannot.
    static RecoveryCopy read(const QString &folder);

    // Loads a copy into `match` with its checked marks (the match file load:
    // all or nothing).
    static bool load(const RecoveryCopy &copy, Match &match, QString *error);
    // The bytes of the copy's edit history; empty when it has none.
    static bool readHistory(const RecoveryCopy &copy, QByteArray *bytes, QString *error);
    static bool remove(const QString &folder, QString *error);

    // Decides whether a program still runs; the real test by default.
    std::function<bool(qint64 pid)> isRunning;

private:
    std::vector<RecoveryCopy> collect(bool restorableOnly) const;

    QString m_root;
    QString m_runFolder;
    qint64 m_pid = 0;
};

} // namespace karvio
