// The tie-break shared by every ranking: on equal totals more rams rank ahead,
// then more turkeys, then more pigs; chickens never decide. The discipline
// tables put their shoot-off results in front of it. The sort's rank keys
// (rankkey::byTargets) pack the same order.
#pragma once

#include "ranking/tables.h"

#include <QtGlobal>

#include <compare>

namespace karvio {

// The counts that break a tie, in the order they decide. Wide enough for any
// sum of stored counts.
struct TargetTieBreak {
    qint64 ram = 0;
    qint64 turkey = 0;
    qint64 pig = 0;

    // Greater ranks ahead: compared member by member in the order above.
    auto operator<=>(const TargetTieBreak &) const = default;
};

inline TargetTieBreak targetTieBreak(const TLajiKilpailija &row)
{
    return {row.Passi, row.Kalkkuna, row.Sika};
}
inline TargetTieBreak targetTieBreak(const TAggrKilpailija &row)
{
    return {row.Passi, row.Kalkkuna, row.Sika};
}
// A team ties on its sums (index 4 of the member arrays).
inline TargetTieBreak targetTieBreak(const TJoukkueTulos &row)
{
    return {row.Passi[4], row.Kalkkuna[4], row.Sika[4]};
}

// Whether q's targets rank it ahead of p's.
template <typename Row> bool targetsAhead(const Row &q, const Row &p)
{
    return targetTieBreak(q) > targetTieBreak(p);
}

} // namespace karvio
