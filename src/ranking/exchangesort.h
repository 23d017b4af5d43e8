// The exchange sort that every result table uses. Which of several completely
// tied rows comes first is decided by this exact order of comparisons and
// exchanges, and the lists number neighbours by it, so no other sort may stand
// in for it. It is quadratic; to stay quick on 500 rows it compares one
// 64-bit rank key per row instead of the rows, moves keys instead of rows, and
// puts the rows in place once at the end, all of which gives the same order.
#pragma once

#include "model/onebased.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>

namespace karvio {

// A rank key: a row ranks ahead of another exactly when its key is greater.
// From the top: the total plus 2^15 (16 bits), then 38 bits that order rows
// of equal total, then 10 bits that the sort uses for the row number.
using RankKey = std::uint64_t;

namespace rankkey {

constexpr int TieShift = 10;
constexpr int TieBits = 38;
constexpr qint32 CountLimit = 1 << 10;

// The key from a total and the bits that break its ties, or nothing when the
// total does not fit (no real match comes near).
inline std::optional<RankKey> make(qint64 total, std::uint64_t tie)
{
    if (total < -32768 || total > 32767 || tie >= (std::uint64_t(1) << TieBits))
        return std::nullopt;
    return RankKey(total + 32768) << (TieShift + TieBits) | tie << TieShift;
}

// Ties broken by rams, then turkeys, then pigs; bit 37 stays free for callers
// that rank some rows above all of these.
inline std::optional<RankKey> byTargets(qint64 total, qint64 ram, qint64 turkey, qint64 pig)
{
    if (ram < 0 || ram >= CountLimit || turkey < 0 || turkey >= CountLimit || pig < 0 ||
        pig >= CountLimit)
        return std::nullopt;
    return make(total, std::uint64_t(ram) << 20 | std::uint64_t(turkey) << 10 | std::uint64_t(pig));
}

} // namespace rankkey

namespace exchangesort {

constexpr RankKey RowMask = (RankKey(1) << rankkey::TieShift) - 1;

// One compare-exchange of the sort: the row at this position (w) against the
// pass's current row i (c); returns what stays at the position. Masks instead
// of a branch, since whether an exchange happens cannot be predicted.
inline RankKey step(RankKey &c, RankKey w)
{
    const RankKey flip = (c ^ w) & (RankKey(0) - RankKey(w > (c | RowMask)));
    c ^= flip;
    return w ^ flip;
}

// The exchange sort on keys whose low bits carry the row number. Pass i takes
// the key at i and compares it with the keys at i + 1 .. n in turn. Four
// passes run interleaved: pass i + 1 reaches each position just after pass i
// has left it for good, so the result is that of running them one by one,
// while the processor overlaps their work.
template <int N> void sortKeys(std::array<RankKey, N + 1> &key, int n)
{
    int i = 1;
    for (; i + 3 <= n; i += 4) {
        RankKey c0 = key[i];
        RankKey c1 = step(c0, key[i + 1]);
        RankKey c2 = step(c1, step(c0, key[i + 2]));
        RankKey c3 = step(c2, step(c1, step(c0, key[i + 3])));
        for (int j = i + 4; j <= n; ++j)
            key[j] = step(c3, step(c2, step(c1, step(c0, key[j]))));
        key[i] = c0;
        key[i + 1] = c1;
        key[i + 2] = c2;
        key[i + 3] = c3;
    }
    for (; i <= n; ++i) {
        RankKey c = key[i];
        for (int j = i + 1; j <= n; ++j)
            key[j] = step(c, key[j]);
        key[i] = c;
    }
}

// Puts the rows in their new order: position p receives the row that stood in
// row order[p]. Follows each cycle of the permutation once, holding one row aside.
template <typename Row, int N>
void placeRows(OneBased<Row, N> &table, int n, const std::array<qint16, N + 1> &order)
{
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

} // namespace exchangesort

// Sorts rows 1..n of the table: for i from 1 to n and j from i + 1 to n, rows
// i and j are exchanged when row j ranks ahead of row i. keyOf(row, r) gives
// the rank key of row r, or nothing when its values do not fit a key; then
// the rows are compared with ahead(q, p), which must agree with the keys.
template <typename Row, int N, typename KeyOf, typename Ahead>
void exchangeSort(OneBased<Row, N> &table, int n, KeyOf keyOf, Ahead ahead)
{
    static_assert(N < (1 << rankkey::TieShift));
    std::array<qint16, N + 1> order;
    std::array<RankKey, N + 1> key;
    bool packed = true;
    for (int r = 1; r <= n && packed; ++r) {
        const std::optional<RankKey> k = keyOf(table[r], r);
        packed = k.has_value();
        key[r] = packed ? *k | RankKey(r) : 0;
    }
    if (packed) {
        exchangesort::sortKeys<N>(key, n);
        for (int p = 1; p <= n; ++p)
            order[p] = static_cast<qint16>(key[p] & exchangesort::RowMask);
    } else {
        for (int p = 1; p <= n; ++p)
            order[p] = static_cast<qint16>(p);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (ahead(table[order[j]], table[order[i]]))
                    std::swap(order[i], order[j]);
            }
        }
    }
    exchangesort::placeRows(table, n, order);
}

} // namespace karvio
