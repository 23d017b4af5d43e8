// Laying out the printed report: the page writer (current position, line
// counter, columns, page header) and the three families of lists written
// through it.
#include "output/reportpages.h"

#include "model/codepage.h"
#include "model/match.h"
#include "ranking/listwalk.h"
#include "ranking/results.h"
#include "ranking/tables.h"

#include <array>
#include <span>
#include <string_view>

namespace karvio {

namespace {

using namespace reportlayout;

struct ReportColumn {
    double x;
    double width;
    PageAlign align;
};

constexpr PageAlign L = PageAlign::Left;
constexpr PageAlign R = PageAlign::Right;
constexpr PageAlign C = PageAlign::Centre;

// Writes texts the way a line printer with tab stops would: a current
// position, a line counter that a line feed raises, and columns that the
// texts of a line fill in order. Every page starts with its header.
class PageWriter
{
public:
    PageWriter(const Match &match, const TextMeasure &measure, const ReportClock &clock,
               Report &report)
        : m_measure(measure), m_clock(clock), m_report(report),
          m_headerText(match.info.KilpSeura + QLatin1Char(' ') + match.info.KilpPaikka +
                       QLatin1Char(' ') + match.dateFormat.toText(match.info.Alkupvm) +
                       QLatin1StringView(" - ") + match.dateFormat.toText(match.info.LoppuPvm))
    {
    }

    void newPage()
    {
        m_report.pages.emplace_back();
        m_line = 1;
        m_x = 0;
        m_y = 0;
        m_tab = 0;
        newLine();
        gotoXY(HeaderX, HeaderY);
        print(m_headerText);
        gotoXY(ClockX, HeaderY);
        print(reportTimestamp(m_clock ? m_clock() : QDateTime::currentDateTime()));
    }

    void newLine()
    {
        ++m_line;
        m_x = 0;
        m_y += LineHeight;
        m_tab = 0;
    }

    // A page is full once its counter is above the check line; the check
    // comes before the line feed of the line it guards.
    void pageCheck()
    {
        if (m_line > LastLineBeforeCheck)
            newPage();
    }

    void gotoXY(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

    // A text at the current position, outside any column.
    void print(const QString &text)
    {
        if (!text.isEmpty())
            page().texts.push_back({m_line, m_x, m_y, 0, PageAlign::Left, false, text});
    }

    void setColumns(std::span<const ReportColumn> columns)
    {
        m_columns = columns;
        m_tab = 0;
    }

    // The next column of the current line. A text too wide for it at the
    // report's size is written at the largest smaller size that holds it;
    // past the smallest size it loses characters from its end until it fits.
    void printTab(const QString &text, bool bold = false)
    {
        if (m_tab >= m_columns.size())
            return;
        const ReportColumn &column = m_columns[m_tab++];
        if (text.isEmpty())
            return;
        const Fit fit = fitted(text, column.width, bold, true);
        page().texts.push_back(
            {m_line, column.x, m_y, column.width, column.align, bold, fit.text, fit.pointSize});
    }
    void printTab(qint64 number, bool bold = false) { printTab(QString::number(number), bold); }
    // A position in the list: never shortened, since "10" for the 100th
    // would be a wrong position; one too wide even at the smallest size runs
    // past its column instead.
    void printPosition(qint32 position, bool bold = false)
    {
        if (m_tab >= m_columns.size())
            return;
        const ReportColumn &column = m_columns[m_tab++];
        const Fit fit = fitted(QString::number(position), column.width, bold, false);
        page().texts.push_back(
            {m_line, column.x, m_y, column.width, column.align, bold, fit.text, fit.pointSize});
    }

    int lineNum() const { return m_line; }

private:
    ReportPage &page() { return m_report.pages.back(); }

    struct Fit {
        QString text;
        double pointSize;
    };

    Fit fitted(QString text, double width, bool bold, bool mayCut) const
    {
        // A hair of tolerance so that a text exactly as wide as its column stays whole.
        constexpr double Tolerance = 1e-9;
        const double full = m_measure.width(text, bold);
        if (full <= width + Tolerance)
            return {text, PointSize};
        // Sizes in whole steps, counted down from the report's size.
        const int steps = static_cast<int>((PointSize - SmallestPointSize) / PointSizeStep + 0.5);
        for (int step = 1; step <= steps; ++step) {
            const double size = PointSize - step * PointSizeStep;
            if (full * size / PointSize <= width + Tolerance)
                return {text, size};
        }
        if (mayCut) {
            const double scale = SmallestPointSize / PointSize;
            while (!text.isEmpty() && m_measure.width(text, bold) * scale > width + Tolerance) {
                text.chop(1);
                if (!text.isEmpty() && text.back().isHighSurrogate())
                    text.chop(1);
            }
        }
        return {text, SmallestPointSize};
    }

    const TextMeasure &m_measure;
    const ReportClock &m_clock;
    Report &m_report;
    const QString m_headerText;
    int m_line = 1;
    double m_x = 0;
    double m_y = 0;
    std::span<const ReportColumn> m_columns;
    std::size_t m_tab = 0;
};

// --- Discipline lists ------------------------------------------------------

constexpr std::array<ReportColumn, 17> disciplineColumnSet(double firstWidth)
{
    return {{
        {0.2, firstWidth, L},
        {0.2, 0.5, R},
        {1.0, 1.5, L},
        {2.5, 0.5, R},
        {3.1, 0.5, R},
        {3.7, 0.3, R},
        {4.1, 0.3, R},
        {4.5, 0.3, R},
        {4.9, 0.3, R},
        {5.3, 0.2, R},
        {5.5, 0.2, R},
        {5.7, 0.2, R},
        {5.9, 0.2, R},
        {6.1, 0.2, R},
        {6.3, 0.5, R},
        {6.8, 0.5, R},
        {7.4, 0.5, R},
    }};
}
// The first column holds the class heading, and "Master" needs the wider one.
constexpr std::array<ReportColumn, 17> PistolColumns = disciplineColumnSet(0.2);
constexpr std::array<ReportColumn, 17> RifleColumns = disciplineColumnSet(0.5);

constexpr std::array<const char *, 17> DisciplineHeadings{
    "",   "Pos.", "Name", "Club", "Chicken", "Pig", "Turkey", "Ram",    "Total",
    "f1", "f2",   "f3",   "f4",   "f5",      "Gun", "Model",  "Caliber"};

QString text(std::string_view bytes)
{
    return codepage::decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void headingLine(PageWriter &out, std::span<const char *const> headings)
{
    for (const char *heading : headings)
        out.printTab(QString::fromLatin1(heading));
}

void listStart(PageWriter &out, const QString &title, std::span<const ReportColumn> columns)
{
    out.gotoXY(TitleX, TitleY);
    out.print(title);
    out.newLine();
    out.newLine();
    out.setColumns(columns);
}

void disciplineLine(PageWriter &out, const TLajiKilpailija &row)
{
    out.printTab(QString());
    out.printPosition(row.Sijoitus);
    out.printTab(row.Nimi.text());
    out.printTab(row.Seura.text());
    out.printTab(row.Kana);
    out.printTab(row.Sika);
    out.printTab(row.Kalkkuna);
    out.printTab(row.Passi);
    out.printTab(row.Yhteensa, true);
    for (int k = 1; k <= 5; ++k)
        out.printTab(row.f[k].text());
    out.printTab(row.Ase.text());
    out.printTab(row.Malli.text());
    out.printTab(row.Kaliiperi.text());
}

void disciplineList(PageWriter &out, const ReportListInfo &list, const LajiTaulu &table)
{
    const DisciplineInfo &info = discipline(list.d);
    listStart(out, list.title(),
              info.rifle ? std::span<const ReportColumn>(RifleColumns)
                         : std::span<const ReportColumn>(PistolColumns));
    headingLine(out, DisciplineHeadings);

    // The podium, whatever the rows hold: an empty row prints its zeros. Every
    // class heading is printed, also over an empty block; only FPP checks the
    // page before its "A" and "B" headings.
    const bool headingChecks = list.d == FPP;
    walkPodiumThenClasses(
        table, PodiumWalk{classHeadings(list.d), true},
        [&](int r) {
            out.newLine();
            disciplineLine(out, table[r]);
        },
        [&](std::string_view cls) {
            if (headingChecks && (cls == classes::A || cls == classes::B))
                out.pageCheck();
            out.newLine();
            out.printTab(text(cls));
        },
        [&](int r) {
            out.pageCheck();
            out.newLine();
            disciplineLine(out, table[r]);
        });
}

// --- Aggregate lists -------------------------------------------------------

struct AggregateColumn {
    ReportColumn column;
    const char *caption;
    DisciplineIndex d;
    // The pistol "P/C" column: this discipline's total when the row counts
    // Conventional, else d's (Production).
    DisciplineIndex conventional = 0;
};

struct AggregateLayout {
    Aggregate aggregate;
    double clubX;
    std::array<AggregateColumn, 4> disciplines;
    int disciplineCount;
    ReportColumn total;
    std::array<ReportColumn, 4> targets;
};

constexpr std::array<AggregateLayout, AggregateCount> AggregateLayouts{{
    {Aggregate::FP,
     2.5,
     {{{{3.1, 0.5, R}, "FPP", FPP}, {{3.7, 0.5, R}, "FPPAS", FPPAS}}},
     2,
     {4.5, 0.3, R},
     {{{4.9, 0.3, R}, {5.3, 0.3, R}, {5.7, 0.3, R}, {6.1, 0.3, R}}}},
    {Aggregate::BBP,
     2.8,
     {{{{3.8, 0.3, R},
        "P/C",
        BBPProductionConventional.production,
        BBPProductionConventional.conventional},
       {{4.2, 0.3, R}, "R", BBPR},
       {{4.5, 0.3, R}, "S", BBPS},
       {{4.9, 0.3, R}, "U", BBPU}}},
     4,
     {5.3, 0.3, R},
     {{{5.7, 0.3, R}, {6.1, 0.3, R}, {6.5, 0.3, R}, {6.9, 0.3, R}}}},
    {Aggregate::SBP,
     2.8,
     {{{{3.8, 0.3, R},
        "P/C",
        SBPProductionConventional.production,
        SBPProductionConventional.conventional},
       {{4.2, 0.3, R}, "R", SBPR},
       {{4.5, 0.3, R}, "S", SBPS},
       {{4.9, 0.3, R}, "U", SBPU}}},
     4,
     {5.3, 0.3, R},
     {{{5.7, 0.3, R}, {6.1, 0.3, R}, {6.5, 0.3, R}, {6.9, 0.3, R}}}},
    {Aggregate::Standing,
     2.8,
     {{{{3.5, 0.3, C}, "BBPS", BBPS},
       {{3.9, 0.3, C}, "SBPS", SBPS},
       {{4.4, 0.3, C}, "FPP", FPP},
       {{4.7, 0.5, C}, "FPPAS", FPPAS}}},
     4,
     {5.3, 0.3, C},
     {{{5.7, 0.3, C}, {6.1, 0.3, C}, {6.5, 0.3, C}, {6.8, 0.5, C}}}},
    {Aggregate::SBR,
     2.5,
     {{{{3.1, 0.5, C}, "SBRL", SBRL}, {{3.7, 0.5, C}, "SBRS", SBRS}}},
     2,
     {4.5, 0.3, C},
     {{{4.9, 0.3, C}, {5.3, 0.3, C}, {5.7, 0.3, C}, {6.1, 0.3, C}}}},
    {Aggregate::BBR,
     2.5,
     {{{{3.1, 0.5, C}, "BBRH", BBRH}, {{3.7, 0.5, C}, "BBRS", BBRS}}},
     2,
     {4.5, 0.3, C},
     {{{4.9, 0.3, C}, {5.3, 0.3, C}, {5.7, 0.3, C}, {6.1, 0.3, C}}}},
}};

const AggregateLayout &aggregateLayout(Aggregate a)
{
    for (const AggregateLayout &layout : AggregateLayouts) {
        if (layout.aggregate == a)
            return layout;
    }
    return AggregateLayouts.front();
}

// Columns 1 to 3 as in the pistol discipline lists, then the layout's own.
std::vector<ReportColumn> aggregateColumns(const AggregateLayout &layout)
{
    std::vector<ReportColumn> columns{
        PistolColumns[0], PistolColumns[1], PistolColumns[2], {layout.clubX, 0.5, R}};
    for (int i = 0; i < layout.disciplineCount; ++i)
        columns.push_back(layout.disciplines[static_cast<std::size_t>(i)].column);
    columns.push_back(layout.total);
    columns.insert(columns.end(), layout.targets.begin(), layout.targets.end());
    return columns;
}

std::vector<const char *> aggregateHeadings(const AggregateLayout &layout)
{
    std::vector<const char *> headings{"", "Pos.", "Name", "Club"};
    for (int i = 0; i < layout.disciplineCount; ++i)
        headings.push_back(layout.disciplines[static_cast<std::size_t>(i)].caption);
    headings.push_back("Total");
    for (const TargetInfo &target : Targets)
        headings.push_back(target.caption);
    return headings;
}

void aggregateList(PageWriter &out, const ReportListInfo &list, const AggrTaulu &table)
{
    const AggregateLayout &layout = aggregateLayout(list.aggregate);
    const std::vector<ReportColumn> columns = aggregateColumns(layout);
    listStart(out, list.title(), columns);
    headingLine(out, aggregateHeadings(layout));

    // The slot-placed tables may hold an empty row before competitors with a
    // total of 0; the list ends at the first empty row all the same.
    for (int r = 1; r <= TableRows && !table[r].isEmpty(); ++r) {
        const TAggrKilpailija &row = table[r];
        out.pageCheck();
        out.newLine();
        out.printTab(QString());
        out.printPosition(row.Sijoitus);
        out.printTab(row.Nimi.text());
        out.printTab(row.Seura.text());
        for (int i = 0; i < layout.disciplineCount; ++i) {
            const AggregateColumn &column = layout.disciplines[static_cast<std::size_t>(i)];
            const bool conventional = column.conventional != 0 && row.CAggr;
            out.printTab(row.Yhteensat[conventional ? column.conventional : column.d]);
        }
        out.printTab(row.Yhteensa, true);
        out.printTab(row.Kana);
        out.printTab(row.Sika);
        out.printTab(row.Kalkkuna);
        out.printTab(row.Passi);
    }
}

// --- Team lists --------------------------------------------------------------

struct TeamPrintColumn {
    const char *caption;
    int c; // the discipline column in the team row's own order
};

constexpr std::array<TeamPrintColumn, 4> PistolTeamColumns{
    {{"P/C", 2}, {"R", 1}, {"S", 3}, {"U", 4}}};
constexpr std::array<TeamPrintColumn, 4> StandTeamColumns{
    {{"BBPS", 1}, {"SBPS", 2}, {"FPP", 3}, {"FPPAS", 4}}};
constexpr std::array<TeamPrintColumn, 2> FPTeamColumns{{{"FPP", 1}, {"FPPAS", 2}}};
constexpr std::array<TeamPrintColumn, 2> SBRTeamColumns{{{"SBRL", 1}, {"SBRS", 2}}};
constexpr std::array<TeamPrintColumn, 2> BBRTeamColumns{{{"BBRH", 1}, {"BBRS", 2}}};

std::span<const TeamPrintColumn> teamPrintColumns(TeamGroup group)
{
    switch (group) {
    case TeamGroup::BBP:
    case TeamGroup::SBP:
        return PistolTeamColumns;
    case TeamGroup::Stand:
        return StandTeamColumns;
    case TeamGroup::FP:
        return FPTeamColumns;
    case TeamGroup::SBR:
        return SBRTeamColumns;
    case TeamGroup::BBR:
        return BBRTeamColumns;
    }
    return {};
}

constexpr std::array<ReportColumn, 12> FourDisciplineTeamColumns{{
    {0.2, 0.2, R},
    {1.0, 1.0, L},
    {2.0, 1.5, L},
    {3.5, 0.3, C},
    {3.9, 0.3, C},
    {4.3, 0.3, C},
    {4.7, 0.3, C},
    {5.1, 0.3, C},
    {5.5, 0.3, C},
    {5.9, 0.3, C},
    {6.3, 0.3, C},
    {6.7, 0.3, C},
}};
constexpr std::array<ReportColumn, 10> TwoDisciplineTeamColumns{{
    {0.2, 0.2, R},
    {1.0, 1.0, L},
    {2.0, 1.5, L},
    {3.5, 0.4, C},
    {4.0, 0.5, C},
    {4.5, 0.4, C},
    {5.0, 0.4, C},
    {5.5, 0.4, C},
    {6.0, 0.4, C},
    {6.5, 0.4, C},
}};

// 85 blanks and 84 hyphens: in the report font the hyphens stand under the
// number columns.
const QString &ruleLine()
{
    static const QString rule = QString(85, QLatin1Char(' ')) + QString(84, QLatin1Char('-'));
    return rule;
}

// The stored name is the typed name, a blank and the group; only the typed
// name's first word is printed.
QString printedTeamName(const FixedText<10> &name)
{
    std::string_view bytes = name.view();
    const std::size_t blank = bytes.find(' ');
    if (blank != std::string_view::npos)
        bytes = bytes.substr(0, blank);
    return text(bytes);
}

void teamList(PageWriter &out, const ReportListInfo &list, JoukkueTaulu &table)
{
    const std::span<const TeamPrintColumn> disciplines = teamPrintColumns(list.team);
    const bool four = disciplines.size() == 4;
    listStart(out, list.title(),
              four ? std::span<const ReportColumn>(FourDisciplineTeamColumns)
                   : std::span<const ReportColumn>(TwoDisciplineTeamColumns));
    std::vector<const char *> headings{"Pos.", "Team", ""};
    for (const TeamPrintColumn &column : disciplines)
        headings.push_back(column.caption);
    headings.push_back("Total");
    for (const TargetInfo &target : Targets)
        headings.push_back(target.caption);
    headingLine(out, headings);

    int number = 1;
    for (int r = 1; r <= TeamTableRows && !table[r].isEmpty(); ++r) {
        TJoukkueTulos &row = table[r];
        out.pageCheck();
        for (int p = 1; p <= 3; ++p) {
            out.newLine();
            if (p == 1) {
                out.printPosition(number, true);
                out.printTab(printedTeamName(row.JoukkNimi));
            } else {
                out.printTab(QString());
                out.printTab(QString());
            }
            out.printTab(row.Kilpailija[p].text());
            for (const TeamPrintColumn &column : disciplines)
                out.printTab(row.LajiYhteensa[column.c][p]);
            out.printTab(row.Yhteensa[p], true);
            out.printTab(row.Kana[p]);
            out.printTab(row.Sika[p]);
            out.printTab(row.Kalkkuna[p]);
            out.printTab(row.Passi[p]);
        }
        out.newLine();
        out.print(ruleLine());
        out.newLine();
        out.printTab(QString());
        out.printTab(QString());
        out.printTab(QString());
        for (const TeamPrintColumn &column : disciplines) {
            const auto &member = row.LajiYhteensa[column.c];
            out.printTab(static_cast<qint64>(member[1]) + member[2] + member[3]);
        }
        out.printTab(row.Yhteensa[4], true);
        out.printTab(row.Kana[1] + row.Kana[2] + row.Kana[3]);
        out.printTab(row.Sika[1] + row.Sika[2] + row.Sika[3]);
        out.printTab(row.Kalkkuna[1] + row.Kalkkuna[2] + row.Kalkkuna[3]);
        out.printTab(row.Passi[1] + row.Passi[2] + row.Passi[3]);
        out.newLine();
        row.Sijoitus = number++;
    }
}

} // namespace

QString reportTimestamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("d.M.yyyy H:m:s"));
}

Report buildReport(const Match &match, Results &results, const ReportSelection &lists,
                   const TextMeasure &measure, const ReportClock &clock)
{
    Report report;
    PageWriter out(match, measure, clock, report);
    out.newPage();
    for (const ReportListInfo &list : reportLists()) {
        if (!lists.contains(list.number))
            continue;
        switch (list.kind) {
        case ReportListKind::Discipline:
            disciplineList(out, list, results.lajiTaulu(list.d));
            break;
        case ReportListKind::Aggregate:
            aggregateList(out, list, results.aggrTaulu(list.aggregate));
            break;
        case ReportListKind::Team:
            teamList(out, list, results.joukkueTaulu(list.team));
            break;
        }
        // Every list ends its page, the last one included.
        out.newPage();
    }
    return report;
}

} // namespace karvio
