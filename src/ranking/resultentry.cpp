// The count, total and shoot-off rules of the results entry.
#include "ranking/resultentry.h"

#include <QCoreApplication>

#include <algorithm>

namespace karvio {

namespace {

// Exists only to give tr() the translation context "karvio::ResultEntry".
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::ResultEntry)
};

} // namespace

// Accepts an optional sign followed by at least one ASCII digit. An empty text, a lone sign and
// any space are rejected. toInt also rejects values outside int, so "99999999999" fails, and
// *value is written only on success.
bool parseInt32(QStringView text, qint32 *value)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    bool ok = false;
    const int parsed = text.toInt(&ok, 10);
    if (ok)
        *value = parsed;
    return ok;
}

QString notAnIntegerMessage(const QString &text)
{
    return Texts::tr("'%1' is not a valid integer value").arg(text);
}

// An empty text counts as valid, meaning the count is not entered yet. Signs are refused, and
// leading zeros such as "007" are accepted as long as the value fits in 32 bits.
bool isCountText(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    qint32 value = 0;
    return parseInt32(text, &value);
}

// Sums in 64 bits, then narrows the result to qint32.
qint32 countSum(const TKilpailija &record, DisciplineIndex d)
{
    qint64 sum = 0;
    for (const qint32 count : DisciplineScores::of(record, d).counts)
        sum += count;
    return static_cast<qint32>(sum);
}

namespace {

// The edit from what the record holds to `after`, none when they are equal.
std::optional<ScoreEdit> rowEdit(const TKilpailija &record, int slot, DisciplineIndex d,
                                 const DisciplineScores &after)
{
    // Copied before the compare so the edit carries both the old and the new scores.
    DisciplineScores before = DisciplineScores::of(record, d);
    if (before == after)
        return std::nullopt;
    return ScoreEdit{{slot, record.Kilpnumero, record.Nimi}, d, std::move(before), after};
}

// The count entry on a row's scores: what it stores is left in `scores`.
CountEntry enterCountInto(DisciplineScores &scores, int target, const CountTexts &counts,
                          const QString &shownTotal)
{
    CountEntry entry;
    QString total = shownTotal;

    // The total is worked out only when all four count fields are filled; otherwise the total
    // shown stays. For example, "3", "4", "0" and "2" give the total "9", reported in entry.total.
    const bool allFilled =
        std::none_of(counts.begin(), counts.end(), [](const QString &t) { return t.isEmpty(); });
    if (allFilled) {
        qint64 sum = 0;
        for (const QString &text : counts) {
            qint32 count = 0;
            // The first text that does not parse is reported, and nothing is stored.
            if (!parseInt32(text, &count)) {
                entry.notANumber = text;
                return entry;
            }
            sum += count;
        }
        total = QString::number(static_cast<qint32>(sum));
        entry.total = total;
    }

    // Only the target's count is stored. An empty target field leaves the stored count as it was.
    const QString &text = counts[static_cast<std::size_t>(target)];
    if (!text.isEmpty()) {
        qint32 count = 0;
        if (!parseInt32(text, &count)) {
            entry.notANumber = text;
            return entry;
        }
        scores.counts[static_cast<std::size_t>(target)] = count;
    }

    qint32 stored = 0;
    // The total, whether worked out or shown, must parse before it is stored. Only then is the
    // entry marked complete.
    if (!parseInt32(total, &stored)) {
        entry.notANumber = total;
        return entry;
    }
    scores.total = stored;
    entry.complete = true;
    return entry;
}

} // namespace

CountEntry enterCount(const TKilpailija &record, int slot, DisciplineIndex d, int target,
                      const CountTexts &counts, const QString &shownTotal)
{
    // Works on a copy. The record is never changed here; the caller applies entry.edit.
    DisciplineScores scores = DisciplineScores::of(record, d);
    CountEntry entry = enterCountInto(scores, target, counts, shownTotal);
    entry.edit = rowEdit(record, slot, d, scores);
    return entry;
}

std::optional<ScoreEdit> enterTotal(const TKilpailija &record, int slot, DisciplineIndex d,
                                    qint32 total)
{
    DisciplineScores scores = DisciplineScores::of(record, d);
    // Only the total changes. Entering the total already stored gives no edit.
    scores.total = total;
    return rowEdit(record, slot, d, scores);
}

std::optional<ScoreEdit> fillCountRow(const TKilpailija &record, int slot, DisciplineIndex d,
                                      CountTexts shown, QString shownTotal)
{
    // The counts are stored back as they are; on the way the total may pass
    // through other values, and only where it ends counts.
    DisciplineScores scores = DisciplineScores::of(record, d);
    // Each target whose shown text differs from the stored count is entered in turn. The total is
    // carried forward whenever all four fields are filled.
    for (int t = 0; t < 4; ++t) {
        const auto target = static_cast<std::size_t>(t);
        const QString text = countText(scores.counts[target]);
        if (shown[target] == text)
            continue;
        shown[target] = text;
        const CountEntry entry = enterCountInto(scores, t, shown, shownTotal);
        if (entry.total)
            shownTotal = *entry.total;
    }
    return rowEdit(record, slot, d, scores);
}

std::optional<ScoreEdit> enterShootOff(const TKilpailija &record, int slot, DisciplineIndex d,
                                       int k, const QString &text)
{
    // An empty text leaves the shoot-off as it is rather than clearing it.
    if (text.isEmpty())
        return std::nullopt;
    DisciplineScores scores = DisciplineScores::of(record, d);
    // k is 1-based, and at most the first two characters are kept.
    scores.shootOffs[static_cast<std::size_t>(k - 1)].setText(QStringView(text).left(2));
    return rowEdit(record, slot, d, scores);
}

std::optional<ScoreEdit> clearShootOffs(const TKilpailija &record, int slot, DisciplineIndex d)
{
    DisciplineScores scores = DisciplineScores::of(record, d);
    for (auto &score : scores.shootOffs)
        score.clear();
    return rowEdit(record, slot, d, scores);
}

std::optional<ScoreEdit> clearPendingShootOffs(const TKilpailija &record, int slot,
                                               const ShootOffTexts &shown)
{
    DisciplineScores scores = DisciplineScores::of(record, PendingShootOffDiscipline);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Only shoot-offs whose shown text is PendingShootOff are cleared, all in
        // PendingShootOffDiscipline.
        if (shown[k] == PendingShootOff)
            scores.shootOffs[k].clear();
    }
    return rowEdit(record, slot, PendingShootOffDiscipline, scores);
}

} // namespace karvio
