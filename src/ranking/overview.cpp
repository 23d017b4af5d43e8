// The competitor overview and the pick-list names.
#include "ranking/overview.h"

#include "model/match.h"
#include "ranking/recompute.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <array>
#include <numeric>

namespace karvio {

namespace {

// Windows-1252 agrees with Latin-1 outside 0x80..0x9F, so most record texts
// can skip the code-page converter.
template <int Capacity> QString recordText(const FixedText<Capacity> &text)
{
    for (const char ch : text.view()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80 && byte <= 0x9F)
            return text.text();
    }
    return QString::fromLatin1(text.data(), text.size());
}

// Sorts the rows by name with the collator; equal names keep their order.
// Sort keys are made once per row rather than collating on every comparison.
// (In the C locale Qt's sort keys ignore the case setting, which is why the
// case-insensitive pick lists compare directly.)
void sortByName(std::vector<OverviewRow> &items, const QCollator &collator)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(items.size());
    for (const OverviewRow &item : items)
        keys.push_back(collator.sortKey(item.name));
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<OverviewRow> sorted;
    sorted.reserve(items.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace

std::vector<OverviewRow> UpdateKilpailijaruutu(const Match &match)
{
    std::vector<OverviewRow> rows;
    for (const TKilpailija &c : match.Kilpailijat) {
        if (c.Kilpnumero == 0)
            continue;
        OverviewRow row;
        row.name = recordText(c.Nimi);
        row.number = c.Kilpnumero;
        row.club = recordText(c.Seura);
        row.nationality = recordText(c.Maa);
        // Gathered as bytes first, so that the text is allocated once.
        std::array<char, 128> codes;
        std::size_t length = 0;
        for (const DisciplineIndex d : DisplayOrder) {
            if (!c.Lajit[d])
                continue;
            for (const char *ch = discipline(d).code; *ch != '\0'; ++ch)
                codes[length++] = *ch;
            codes[length++] = ' ';
        }
        row.disciplines = QString::fromLatin1(codes.data(), static_cast<qsizetype>(length));
        rows.push_back(std::move(row));
    }
    return rows;
}

void SorttaaKilpailijaViewi(std::vector<OverviewRow> &rows, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    sortByName(rows, collator);
}

QStringList pickListNames(const Match &match, const QLocale &locale)
{
    QStringList names;
    for (const TKilpailija &c : match.Kilpailijat) {
        if (!c.Nimi.isEmpty())
            names.append(recordText(c.Nimi));
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}

QStringList pickListNames(const Match &match)
{
    return pickListNames(match, QLocale());
}

} // namespace karvio
