// RecoveryDebounce: when to write the recovery copy. A write follows the last
// change of a burst after a short quiet time, and while changes keep coming a
// write is never put off longer than the longest wait. Times are milliseconds
// on any steady clock; the caller owns the clock and the timer.
#pragma once

#include <QtGlobal>

#include <optional>

namespace karvio {

class RecoveryDebounce
{
public:
    static constexpr qint64 DefaultQuietMs = 500;
    static constexpr qint64 DefaultLongestWaitMs = 2000;

    explicit RecoveryDebounce(qint64 quietMs = DefaultQuietMs,
                              qint64 longestWaitMs = DefaultLongestWaitMs);

    // A change at `now`.
    void changed(qint64 now);
    // When the next write is due, or nothing when every change is written.
    std::optional<qint64> dueAt() const;
    bool isDue(qint64 now) const { return m_pending && now >= *dueAt(); }
    // A write has taken the state of the match at `now`; the changes up to
    // then are in it.
    void written();

private:
    qint64 m_quietMs;
    qint64 m_longestWaitMs;
    bool m_pending = false;
    qint64 m_firstUnwritten = 0;
    qint64 m_lastChange = 0;
};

} // namespace karvio
