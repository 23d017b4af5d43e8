// RecoveryWriter: writes recovery copies on a helper thread, so that the GUI
// thread only takes a snapshot. Snapshots not yet started are replaced by
// newer ones: only the newest state matters.
#pragma once

#include "model/recoverystore.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace karvio {

class RecoveryWriter
{
public:
    explicit RecoveryWriter(RecoveryStore store);
    // Writes a pending snapshot, then stops the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    void submit(RecoverySnapshot snapshot);
    // Returns when every submitted snapshot has been written or has failed.
    void waitUntilIdle();
    // The fault of the last write; empty when it succeeded.
    QString lastError() const;
    int writesDone() const;

    // Called on the helper thread after each write with its fault (empty for
    // none). Set before the first submit.
    std::function<void(const QString &error)> written;
    // The same, with the snapshot that was written (or failed).
    std::function<void(const RecoverySnapshot &snapshot, const QString &error)> writtenSnapshot;

    const RecoveryStore &store() const { return m_store; }

private:
    void run();

    const RecoveryStore m_store;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<RecoverySnapshot> m_pending;
    bool m_busy = false;
    bool m_stopping = false;
    int m_writesDone = 0;
    QString m_lastError;
    std::thread m_thread;
};

} // namespace karvio
