// Sizing the name and club columns of the lists to the match.
#include "ui/main/namecolumns.h"

#include "ranking/results.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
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
    const auto width = [&metrics](const QString &text) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
    };
    Longest widths;
    for (const OverviewRow &row : m_results.overview) {
        widths.name = std::max(widths.name, width(row.name));
        widths.club = std::max(widths.club, width(row.club));
    }
    m_widths.insert(key, widths);
    return widths;
}

void NameColumns::fit(QTableView *view, std::span<const int> laidOut, int nameColumn,
                      int clubColumn)
{
    const int columns = static_cast<int>(laidOut.size());
    if (nameColumn < 0 || clubColumn < 0 || nameColumn >= columns || clubColumn >= columns)
        return;
    // A column is never narrower than the header allows.
    const int least = view->horizontalHeader()->minimumSectionSize();
    std::vector<int> widths(laidOut.begin(), laidOut.end());
    for (int &width : widths)
        width = std::max(width, least);
    const Longest texts = longest(view->font());
    const int margins = cellMargins(view);
    const int baseName = widths[static_cast<std::size_t>(nameColumn)];
    const int baseClub = widths[static_cast<std::size_t>(clubColumn)];
    const int growName = std::max(0, texts.name + margins - baseName);
    const int growClub = std::max(0, texts.club + margins - baseClub);

    // The room the view has: its width less the frame and a vertical scroll
    // bar, which a long list shows.
    int others = 0;
    for (int c = 0; c < columns; ++c) {
        if (c != nameColumn && c != clubColumn)
            others += widths[static_cast<std::size_t>(c)];
    }
    const int room = view->width() - 2 * view->frameWidth() -
                     view->verticalScrollBar()->sizeHint().width() - others - baseName - baseClub;
    int name = growName;
    int club = growClub;
    if (name + club > 0 && name + club > room) {
        // Not all of it fits: the room left is shared in proportion.
        const int spare = std::max(0, room);
        const qint64 wanted = qint64(growName) + growClub;
        name = static_cast<int>(qint64(growName) * spare / wanted);
        club = std::min(growClub, spare - name);
    }
    widths[static_cast<std::size_t>(nameColumn)] += name;
    widths[static_cast<std::size_t>(clubColumn)] += club;
    // A last column that stretches takes what the others leave.
    const int set = view->horizontalHeader()->stretchLastSection() ? columns - 1 : columns;
    for (int c = 0; c < set; ++c) {
        const int width = widths[static_cast<std::size_t>(c)];
        if (view->columnWidth(c) != width)
            view->setColumnWidth(c, width);
    }
}

} // namespace karvio
