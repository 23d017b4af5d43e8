/*
 * Runs the store's writes for one shared match on the client's thread. open connects, fetches the
 * match into a cached image and then pumps the queue of pending edits through the store in
 * batches, against that cache. An outcome that is not settled closes the connection, leaves that
 * edit and those after it at the front, and arms a single-shot timer; retry reconnects and pumps
 * again. The callbacks report the opening, each settled edit and each change in reachability.
 */
#include "shared/sharedclient.h"

namespace karvio {

SharedClient::SharedClient(const DbSettings &settings, const QString &name, const QString &pc,
                           int retryMs)
    : m_settings(settings), m_name(name), m_retryMs(retryMs),
      m_store(std::make_unique<SharedStore>(pc))
{
}

SharedClient::~SharedClient() = default;

bool SharedClient::connect(QString *error)
{
    // The hook is copied into the store at each connect, so it must be set before open.
    m_store->stepHook = stepHook;
    return m_store->open(m_settings, error);
}

void SharedClient::open()
{
    // Made here, on the client's thread and owned by the client, so its timeout runs retry on that
    // thread.
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    QObject::connect(m_retry, &QTimer::timeout, this, &SharedClient::retry);
    QString error;
    if (!connect(&error) || !m_store->fetch(m_name, &m_cache, &error)) {
        m_store->close();
        if (opened)
            opened(false, error, m_cache);
        return;
    }
    m_opened = true;
    if (opened)
        opened(true, QString(), m_cache);
    pump();
}

void SharedClient::send(const EditId &id, const MatchEdit &edit)
{
    m_queue.push_back(PendingEdit{id, edit});
    // A queue that already held edits is waiting on open or on the retry timer, and that pump
    // takes this edit too.
    if (m_queue.size() == 1 && m_opened && m_reachable)
        pump();
}

void SharedClient::learn(const SharedChanges &changes)
{
    m_cache.take(changes, false);
}

void SharedClient::stop()
{
    if (m_retry)
        m_retry->stop();
    m_queue.clear();
    m_store->close();
}

void SharedClient::pump()
{
    while (!m_queue.empty()) {
        // The edits waiting (a backlog after a cut) go several to a
        // transaction, in their order.
        const std::vector<PendingEdit> front(
            m_queue.begin(), m_queue.begin() + std::ptrdiff_t(std::min<std::size_t>(
                                                   m_queue.size(), PerTransaction)));
        const std::vector<EditOutcome> outcomes = m_store->apply(m_cache, front, PerTransaction);
        for (const EditOutcome &outcome : outcomes) {
            if (!outcome.settled()) {
                // The link, a lock or the server: the same edit again later,
                // on a new connection.
                m_store->close();
                // reach is told only of the change from reachable to unreachable, once per cut,
                // however many retries follow.
                if (m_reachable && reach)
                    reach(false, outcome.message);
                m_reachable = false;
                m_retry->start(m_retryMs);
                return;
            }
            // Outcomes come in queue order, so each settled one belongs to the edit at the front.
            m_queue.pop_front();
            if (settled)
                settled(outcome);
        }
    }
}

void SharedClient::retry()
{
    QString error;
    // When the store is closed and reconnecting fails, the timer is armed again and the queue
    // keeps waiting.
    if (!m_store->isOpen() && !connect(&error)) {
        m_retry->start(m_retryMs);
        return;
    }
    if (!m_reachable && reach)
        reach(true, QString());
    m_reachable = true;
    pump();
}

} // namespace karvio
