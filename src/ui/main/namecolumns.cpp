// Sizing the text columns of the lists to the match.
#include "ui/main/namecolumns.h"

#include "ranking/results.h"
#include "ranking/tables.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace karvio {

int NameColumns::cellMargins(const QTableView *view)
{
    // The list cells keep the style's focus-frame margin and one pixel on each side.
    const QStyle *style = view ? view->style() : QApplication::style();
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

NameColumns::Longest NameColumns::longest(const QFont &font)
{
    const QString key = font.toString();
    if (const auto found = m_widths.constFind(key); found != m_widths.constEnd())
        return *found;
    // Fractional widths rounded up, as the cells lay their texts out.
    const QFontMetricsF metrics(font);
    Longest widths{};
    const auto widen = [&metrics, &widths](Text text, const QString &shown) {
        const auto width = static_cast<int>(std::ceil(metrics.horizontalAdvance(shown)));
        widths[text] = std::max(widths[text], width);
    };
    for (const OverviewRow &row : m_results.overview) {
        widen(Name, row.name);
        widen(Club, row.club);
    }
    // The guns of the discipline lists, measured once for each distinct text.
    QSet<QByteArray> seen[3];
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        const LajiTaulu &table = m_results.lajiTaulu(d);
        for (int r = 1; r <= TableRows; ++r) {
            const TLajiKilpailija &row = table[r];
            if (row.Nimi.view().empty())
                continue;
            const std::array<std::pair<Text, const FixedText<10> *>, 3> guns{
                {{Gun, &row.Ase}, {Model, &row.Malli}, {Caliber, &row.Kaliiperi}}};
            for (const auto &[text, field] : guns) {
                const QByteArray bytes(field->view().data(),
                                       static_cast<qsizetype>(field->view().size()));
                if (!bytes.isEmpty() && !seen[text - Gun].contains(bytes)) {
                    seen[text - Gun].insert(bytes);
                    widen(text, field->text());
                }
            }
        }
    }
    m_widths.insert(key, widths);
    return widths;
}

void NameColumns::fit(QTableView *view, std::span<const int> laidOut, const Columns &columns)
{
    const int count = static_cast<int>(laidOut.size());
    // A column is never narrower than the header allows.
    const int least = view->horizontalHeader()->minimumSectionSize();
    std::vector<int> widths(laidOut.begin(), laidOut.end());
    for (int &width : widths)
        width = std::max(width, least);
    const Longest texts = longest(view->font());
    const int margins = cellMargins(view);

    // What each text column would grow by to hold its longest text.
    std::vector<int> grow(widths.size(), 0);
    qint64 wanted = 0;
    for (int t = 0; t < TextCount; ++t) {
        const int c = columns[static_cast<std::size_t>(t)];
        if (c < 0 || c >= count)
            continue;
        const auto column = static_cast<std::size_t>(c);
        grow[column] = std::max(0, texts[static_cast<std::size_t>(t)] + margins - widths[column]);
        wanted += grow[column];
    }

    // The room the view has: its width less the frame and a vertical scroll
    // bar, which a long list shows.
    int used = 0;
    for (const int width : widths)
        used += width;
    const int room = view->width() - 2 * view->frameWidth() -
                     view->verticalScrollBar()->sizeHint().width() - used;
    if (wanted > 0 && wanted > room) {
        // Not all of it fits: the room left is shared in proportion.
        const qint64 spare = std::max(0, room);
        for (int &g : grow)
            g = static_cast<int>(g * spare / wanted);
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] += grow[c];
    // A last column that stretches takes what the others leave.
    const int set = view->horizontalHeader()->stretchLastSection() ? count - 1 : count;
    for (int c = 0; c < set; ++c) {
        const int width = widths[static_cast<std::size_t>(c)];
        if (view->columnWidth(c) != width)
            view->setColumnWidth(c, width);
    }
}

} // namespace karvio
