/*
 * Runs one helper thread that takes a snapshot from a single pending slot, writes it through the
 * store with the mutex released, then records the count and error. Submit overwrites a snapshot
 * the thread has not yet taken. The destructor only sets the stop flag, so the loop still writes a
 * pending snapshot before ending.
 */
#include "model/recoverywriter.h"

#include <utility>

namespace karvio {

RecoveryWriter::RecoveryWriter(RecoveryStore store)
    : m_store(std::move(store)), m_thread([this] { run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void RecoveryWriter::submit(RecoverySnapshot snapshot)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(snapshot);
    }
    m_wake.notify_one();
}

void RecoveryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

QString RecoveryWriter::lastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

int RecoveryWriter::writesDone() const
{
    std::lock_guard lock(m_mutex);
    return m_writesDone;
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending)
            return;
        const RecoverySnapshot snapshot = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        // Unlocked so that submit can fill the slot during the write; the callbacks run unlocked
        // too.
        lock.unlock();

        QString error;
        m_store.write(snapshot, &error);
        if (written)
            written(error);
        if (writtenSnapshot)
            writtenSnapshot(snapshot, error);

        lock.lock();
        m_busy = false;
        ++m_writesDone;
        m_lastError = error;
        // A snapshot submitted during the write keeps idle waiters asleep until it is written.
        if (!m_pending)
            m_idle.notify_all();
    }
}

} // namespace karvio
