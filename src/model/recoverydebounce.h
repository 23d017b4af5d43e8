// RecoveryDebounce: when to write the recovery copy. A change after a quiet
// spell is written at once; while changes keep coming, a write follows the
// last of them after a short quiet time, but never later than the longest gap
// after the previous write, so that a crash loses less than a second of
// typing. Writes are never closer than the quiet time. Times are milliseconds
// on any steady clock; the caller owns the clock and the timer.
#pragma once

#include <QtGlobal>

#include <optional>

namespace karvio {

class RecoveryDebounce
{
public:
    static constexpr qint64 DefaultQuietMs = 500;
    // Leaves a fifth of a second of the second for the synced write itself.
    static constexpr qint64 DefaultLongestGapMs = 800;

    explicit RecoveryDebounce(qint64 quietMs = DefaultQuietMs,
                              qint64 longestGapMs = DefaultLongestGapMs);

    // A change at `now`.
    void changed(qint64 now);
    // When the next write is due, or nothing when every change is written.
    std::optional<qint64> dueAt() const;
    bool isDue(qint64 now) const { return m_pending && now >= *dueAt(); }
    // A write has taken the state of the match at `now`; the changes up to
    // then are in it.
    void written(qint64 now);

private:
    qint64 m_quietMs;
    qint64 m_longestGapMs;
    bool m_pending = false;
    qint64 m_firstUnwritten = 0;
    qint64 m_lastChange = 0;
    std::optional<qint64> m_lastWrite;
};

} // namespace karvio
