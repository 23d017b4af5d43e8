#include "model/recoverydebounce.h"

#include <algorithm>

namespace karvio {

RecoveryDebounce::RecoveryDebounce(qint64 quietMs, qint64 longestWaitMs)
    : m_quietMs(quietMs), m_longestWaitMs(longestWaitMs)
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
    return std::min(m_lastChange + m_quietMs, m_firstUnwritten + m_longestWaitMs);
}

void RecoveryDebounce::written()
{
    m_pending = false;
}

} // namespace karvio
