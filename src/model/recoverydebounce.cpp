#include "model/recoverydebounce.h"

#include <algorithm>

namespace karvio {

RecoveryDebounce::RecoveryDebounce(qint64 quietMs, qint64 longestGapMs)
    : m_quietMs(quietMs), m_longestGapMs(longestGapMs)
{
}

void RecoveryDebounce::changed(qint64 now)
{
    if (!m_pending) {
        m_pending = true;
        m_firstUnwritten = now;
    }
    m_lastChange = now;
}

std::optional<qint64> RecoveryDebounce::dueAt() const
{
    if (!m_pending)
        return std::nullopt;
    const qint64 afterQuiet = m_lastChange + m_quietMs;
    // With no write for the longest gap, the first change is due at once.
    const qint64 due =
        m_lastWrite ? std::min(afterQuiet, *m_lastWrite + m_longestGapMs) : m_firstUnwritten;
    return std::max(due, m_firstUnwritten);
}

void RecoveryDebounce::written(qint64 now)
{
    m_pending = false;
    m_lastWrite = now;
}

} // namespace karvio
