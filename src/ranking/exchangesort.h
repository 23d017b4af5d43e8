// The exchange sort that every result table uses. Which of several completely
// tied rows comes first is decided by this exact order of comparisons and
// exchanges, and the lists number neighbours by it, so no other sort may stand
// in for it. It moves row numbers and totals rather than whole rows and puts
// the rows in place once at the end, which gives the same order.
#pragma once

#include "model/onebased.h"

#include <QtGlobal>

#include <array>

namespace karvio {

// Sorts rows 1..n of the table. totalOf(row) is the first key (higher first);
// on equal totals tieAhead(q, p) says whether row q ranks ahead of row p.
// For i from 1 to n and j from i + 1 to n, rows i and j are exchanged when row
// j ranks ahead of row i.
template <typename Row, int N, typename TotalOf, typename TieAhead>
void exchangeSort(OneBased<Row, N> &table, int n, TotalOf totalOf, TieAhead tieAhead)
{
    static_assert(N < 32768);
    // Position p holds the row that stood in row order[p] before the sort.
    std::array<qint16, N + 1> order;
    std::array<qint32, N + 1> total;
    for (int p = 1; p <= n; ++p) {
        order[p] = static_cast<qint16>(p);
        total[p] = totalOf(table[p]);
    }
    for (int i = 1; i <= n; ++i) {
        qint32 ti = total[i];
        qint16 oi = order[i];
        for (int j = i + 1; j <= n; ++j) {
            const qint32 tj = total[j];
            if (tj < ti)
                continue;
            if (tj > ti || tieAhead(table[order[j]], table[oi])) {
                const qint16 oj = order[j];
                total[j] = ti;
                order[j] = oi;
                ti = tj;
                oi = oj;
            }
        }
        total[i] = ti;
        order[i] = oi;
    }

    // Follow each cycle of the permutation once, holding one row aside.
    std::array<bool, N + 1> placed{};
    for (int p = 1; p <= n; ++p) {
        if (placed[p] || order[p] == p)
            continue;
        const Row held = table[p];
        int cur = p;
        for (;;) {
            placed[cur] = true;
            const int src = order[cur];
            if (src == p) {
                table[cur] = held;
                break;
            }
            table[cur] = table[src];
            cur = src;
        }
    }
}

} // namespace karvio
