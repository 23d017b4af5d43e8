// The count, total and shoot-off rules of the results entry.
#include "ranking/resultentry.h"

#include <algorithm>

namespace karvio {

namespace {

using Counts = OneBased<qint32, DisciplineSlots>;
constexpr std::array<Counts TKilpailija::*, 4> CountFields{
    &TKilpailija::Kana, &TKilpailija::Sika, &TKilpailija::Kalkkuna, &TKilpailija::Passi};

} // namespace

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
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

bool isCountText(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    qint32 value = 0;
    return parseInt32(text, &value);
}

qint32 countSum(const TKilpailija &record, DisciplineIndex d)
{
    qint64 sum = 0;
    for (const auto field : CountFields)
        sum += (record.*field)[d];
    return static_cast<qint32>(sum);
}

CountEntry enterCount(TKilpailija &record, DisciplineIndex d, int target, const CountTexts &counts,
                      const QString &shownTotal)
{
    CountEntry entry;
    QString total = shownTotal;

    const bool allFilled =
        std::none_of(counts.begin(), counts.end(), [](const QString &t) { return t.isEmpty(); });
    if (allFilled) {
        qint64 sum = 0;
        for (const QString &text : counts) {
            qint32 count = 0;
            if (!parseInt32(text, &count)) {
                entry.notANumber = text;
                return entry;
            }
            sum += count;
        }
        total = QString::number(static_cast<qint32>(sum));
        entry.total = total;
    }

    const QString &text = counts[static_cast<std::size_t>(target)];
    if (!text.isEmpty()) {
        qint32 count = 0;
        if (!parseInt32(text, &count)) {
            entry.notANumber = text;
            return entry;
        }
        qint32 &field = (record.*CountFields[static_cast<std::size_t>(target)])[d];
        entry.changed = field != count;
        field = count;
    }

    qint32 stored = 0;
    if (!parseInt32(total, &stored)) {
        entry.notANumber = total;
        return entry;
    }
    entry.changed = entry.changed || record.Yhteensa[d] != stored;
    record.Yhteensa[d] = stored;
    entry.complete = true;
    return entry;
}

bool fillCountRow(TKilpailija &record, DisciplineIndex d, CountTexts shown, QString shownTotal)
{
    // The counts are stored back as they are; on the way the total may pass
    // through other values, and only where it ends counts.
    const qint32 totalBefore = record.Yhteensa[d];
    for (int t = 0; t < 4; ++t) {
        const auto target = static_cast<std::size_t>(t);
        const QString text = countText((record.*CountFields[target])[d]);
        if (shown[target] == text)
            continue;
        shown[target] = text;
        const CountEntry entry = enterCount(record, d, t, shown, shownTotal);
        if (entry.total)
            shownTotal = *entry.total;
    }
    return record.Yhteensa[d] != totalBefore;
}

bool enterShootOff(TKilpailija &record, DisciplineIndex d, int k, const QString &text)
{
    if (text.isEmpty())
        return false;
    auto &score = record.f[k][d];
    const auto before = score;
    score.setText(QStringView(text).left(2));
    return !(score == before);
}

bool clearShootOffs(TKilpailija &record, DisciplineIndex d)
{
    bool changed = false;
    for (int k = 1; k <= 5; ++k) {
        changed = changed || !record.f[k][d].isEmpty();
        record.f[k][d].clear();
    }
    return changed;
}

bool clearPendingShootOffs(TKilpailija &record, const ShootOffTexts &shown)
{
    bool changed = false;
    for (int k = 1; k <= 5; ++k) {
        auto &score = record.f[k][PendingShootOffDiscipline];
        if (shown[static_cast<std::size_t>(k - 1)] == PendingShootOff && !score.isEmpty()) {
            score.clear();
            changed = true;
        }
    }
    return changed;
}

} // namespace karvio
