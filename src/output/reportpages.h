// The printed report as data: the ticked result lists laid out as pages of
// positioned texts (inches from the page's top left corner, a column width
// and alignment, bold or not, and a size where a text needs a smaller one),
// with the page header, the line counter and the page breaks. Renderers draw
// these pages; they decide nothing.
#pragma once

#include "output/reportlists.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace karvio {

class Match;
class Results;

namespace reportlayout {
// The size every text is written at; a column's text that is wider than its
// column at this size is written smaller, in half points down to the
// smallest size, and only past that loses characters from its end.
constexpr double PointSize = 10;
constexpr double SmallestPointSize = 5;
constexpr double PointSizeStep = 0.5;
// The advance of one line feed. The font's own line spacing at 10 points is
// about 0.16 in, but then a team block that starts at line 65 of a list's
// first page (its last line is 70, with its top at 0.6 + 68 lines) would end
// below a US Letter page; 0.15 in keeps it at 10.95 in, inside both Letter
// (11 in) and A4 (11.69 in), and still clears the font's ascent and descent.
constexpr double LineHeight = 0.15;
constexpr double HeaderY = 0.4;
constexpr double HeaderX = 0.2;
constexpr double ClockX = 6.9;
constexpr double TitleX = 0.2;
constexpr double TitleY = 0.6;
// A competitor line or a team block is due on a new page once the counter
// stands above this.
constexpr int LastLineBeforeCheck = 65;
} // namespace reportlayout

enum class PageAlign { Left, Right, Centre };

// One text on a page. A text written into a column has the column's left
// edge x and width and already fits it, at its own size where the report
// font's would not do; a text written at a position (header, title, rule
// line) has width 0, is left-aligned and is written at the report's size.
struct PageText {
    int line = 0; // the page's line counter when the text was written
    double x = 0; // inches from the left edge
    double y = 0; // inches from the top edge to the top of the text line
    double width = 0;
    PageAlign align = PageAlign::Left;
    bool bold = false;
    QString text;
    double pointSize = reportlayout::PointSize;

    bool operator==(const PageText &) const = default;
};

struct ReportPage {
    std::vector<PageText> texts;
};

struct Report {
    std::vector<ReportPage> pages;
};

// Widths of texts in the report font (10-point Arial), in inches. The page
// logic asks through this so that it can be tested without fonts. The font
// is drawn without hinting, so a text's width at another size is this width
// scaled by the size.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    virtual double width(QStringView text, bool bold) const = 0;
};

// The moment a page is drawn; every page header asks anew.
using ReportClock = std::function<QDateTime()>;

// The header date and time: day.month.year hour:minute:second, no leading zeros.
QString reportTimestamp(const QDateTime &moment);

// Lays out the selected lists in their printing order. Each printed team's
// running number is stored into Sijoitus of its team row, as the printed
// list numbers them; nothing else of `results` changes.
Report buildReport(const Match &match, Results &results, const ReportSelection &lists,
                   const TextMeasure &measure, const ReportClock &clock);

} // namespace karvio
