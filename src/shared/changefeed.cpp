/*
 * Polls the shared store on a timer for the match's changes after the last sequence number seen.
 * It passes results, changes of reach and, every few polls, the heartbeat's PC list to the owner's
 * callbacks. start() must run first: it makes the store and timer that poll() needs. stop() drops
 * the store, so a later poll returns at once.
 */
#include "shared/changefeed.h"

#include "shared/sharedstore.h"

#include <algorithm>

namespace karvio {

// Polls per heartbeat, at least 1: 500 ms gives 10, 8000 ms gives 1. m_sinceBeat starts full so
// the first poll beats.
ChangeFeed::ChangeFeed(const DbSettings &settings, qint64 matchId, quint64 seq, int intervalMs,
                       const QString &pc)
    : m_settings(settings), m_matchId(matchId), m_seq(seq), m_intervalMs(intervalMs), m_pc(pc),
      m_pollsPerBeat(std::max(1, HeartbeatMs / std::max(1, intervalMs))),
      m_sinceBeat(m_pollsPerBeat)
{
}

ChangeFeed::~ChangeFeed() = default;

void ChangeFeed::start()
{
    m_store = std::make_unique<SharedStore>(m_pc);
    m_timer = new QTimer(this);
    m_timer->setInterval(m_intervalMs);
    connect(m_timer, &QTimer::timeout, this, &ChangeFeed::poll);
    m_timer->start();
    poll();
}

// Restarting the timer puts the next tick a full interval after this poll.
void ChangeFeed::pollNow()
{
    if (m_timer)
        m_timer->start();
    poll();
}

void ChangeFeed::stop()
{
    if (m_timer)
        m_timer->stop();
    m_store.reset();
}

void ChangeFeed::poll()
{
    if (!m_store)
        return;
    QString error;
    // reach fires only on a change, so repeated failures report once.
    const auto lost = [&](const QString &why) {
        m_store->close();
        if (m_reachable && reach)
            reach(false, why);
        m_reachable = false;
    };
    if (!m_store->isOpen() && !m_store->open(m_settings, &error, SharedStore::Role::Read)) {
        lost(error);
        return;
    }
    SharedChanges changes;
    bool unreachable = false;
    if (!m_store->changesSince(m_matchId, m_seq, &changes, &error, &unreachable)) {
        lost(error);
        return;
    }
    if (!m_reachable && reach)
        reach(true, QString());
    m_reachable = true;
    if (changes.seq != m_seq || !changes.rows.empty()) {
        m_seq = changes.seq;
        if (changed)
            changed(changes);
    }
    if (polled)
        polled(m_seq);
    // The first poll beats at once, then every few seconds.
    if (++m_sinceBeat >= m_pollsPerBeat) {
        std::vector<SharedPc> seen;
        if (m_store->heartbeat(m_matchId, &seen, &error)) {
            m_sinceBeat = 0;
            if (pcs)
                pcs(seen);
        }
    }
}

} // namespace karvio
