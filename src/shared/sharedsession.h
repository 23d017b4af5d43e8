// SharedSession: a shared match as the program's own thread sees it. It ties
// the match the windows show (through its MatchEditor) to the server: every
// edit made here is written to the local journal (synced: from then on it
// counts as saved), stays applied to the local match and goes to the
// client thread; every outcome and every change the feed brings is taken
// into the image of the server and, for each slot with no edit of this PC
// still on its way, brought into the local match through the edit layer as a
// remote edit (so the windows refresh as for their own edits). A conflict
// leaves the server's value in place and is announced with both values. The
// local match is kept as an ordinary file set in the session's folder (the
// recovery copy machinery), beside the journal. Nothing here waits on the
// network.
#pragma once

#include "edit/matcheditor.h"
#include "model/recoverydebounce.h"
#include "output/dbsettings.h"
#include "shared/sharedimage.h"
#include "shared/sharedjournal.h"
#include "shared/sharedstore.h"
#include "shared/sharedtypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace karvio {

class ChangeFeed;
class RecoveryWriter;
class SharedClient;

class SharedSession : public QObject
{
    Q_OBJECT

public:
    struct Options {
        DbSettings settings;
        QString name;   // the shared name
        QString pc;     // this PC's name for itself
        QString folder; // the local copy and the journal
        int pollMs = 1000;
        int retryMs = 2000;
    };

    SharedSession(MatchEditor &editor, Options options, QObject *parent = nullptr);
    // Stops the threads; edits not yet settled stay in the journal.
    ~SharedSession() override;

    // Opens the journal and starts the client thread, which connects and
    // reads the match: opened() or openFailed() follows. False (with why)
    // when the journal cannot be opened.
    bool start(QString *error);
    bool isOpen() const { return m_open; }
    const SharedImage &image() const { return m_image; }
    // Edits made here that the server has not settled yet.
    std::size_t waiting() const { return m_journal.waiting().size(); }
    QString copyListFile() const;
    const Options &options() const { return m_options; }

    // A shared match whose session folder holds edits of this PC that no
    // server has settled, left by a program that is no longer running (a
    // crash, kill -9, a power cut while offline): where it is and how many wait.
    struct LeftBehind {
        QString folder;
        DbSettings settings; // without the password, which is never kept here
        QString name;
        int waiting = 0;
    };
    // The session folders under `root` with such edits; `isRunning` tells
    // whether the program that owned a folder still runs (processAlive).
    static std::vector<LeftBehind> leftBehind(const QString &root,
                                              const std::function<bool(qint64)> &isRunning);

    // Who made a change, as the history lists it: "anna (Desk 2)".
    static QString madeBy(const ChangeMark &mark);

    // Asks the feed to read now rather than at its next tick.
    void pollNow();
    // Writes the local copy now and waits until it is on the disk.
    void flushCopy();

    // Given to the store before it connects: tests stop the program at a step.
    std::function<void(SharedStore::Step)> stepHook;

Q_SIGNALS:
    void opened();
    void openFailed(const QString &error);
    // An edit of this PC is in the journal and on its way.
    void journaled(const karvio::EditId &id, const karvio::MatchEdit &edit);
    void settled(const karvio::EditOutcome &outcome);
    void conflict(const karvio::SharedConflict &conflict);
    // Other PCs' changes up to `seq` are in the local match.
    void remoteChanges(quint64 seq);
    void polled(quint64 seq);
    void reachableChanged(bool reachable, const QString &why);
    void copyWritten(quint64 seq, const QString &error);
    void journalFailed(const QString &error);
    // The PCs on the match, as the heartbeat table has them.
    void pcsSeen(const std::vector<karvio::SharedPc> &pcs);

private:
    enum class KeyKind { Competitor, Team, Info };
    using Key = std::pair<KeyKind, int>;

    void openedOnClient(bool ok, const QString &error, const SharedImage &image);
    void localEdit(const MatchEdit &edit, EditCause cause);
    void send(const EditId &id, const MatchEdit &edit);
    void takeOutcome(const EditOutcome &outcome);
    void takeChanges(const SharedChanges &changes);
    void bringIn(std::vector<Key> keys);
    void scheduleCopy();
    void copyTimerFired();
    void submitCopy();
    // Where the folder belongs (server, database, account, name: never the
    // password) and which program works on it now.
    bool writeOwner(QString *error);
    static Key keyOf(const MatchEdit &edit);
    qint64 now() const { return m_clock.elapsed(); }

    MatchEditor &m_editor;
    Options m_options;
    SharedJournal m_journal;
    SharedImage m_image;
    bool m_open = false;
    bool m_ownerWritten = false;
    QThread m_clientThread;
    QThread m_feedThread;
    SharedClient *m_client = nullptr;
    ChangeFeed *m_feed = nullptr;
    std::map<EditId, MatchEdit> m_inFlight;
    std::map<Key, int> m_pending;
    int m_pendingCreations = 0;
    std::unique_ptr<RecoveryWriter> m_writer;
    RecoveryDebounce m_debounce;
    QTimer m_copyTimer;
    QElapsedTimer m_clock;
};

} // namespace karvio
