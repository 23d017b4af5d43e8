// The report page model without fonts: page header, list starts, the podium
// and class groups, aggregate and team rows, the line counter's page breaks
// and texts set smaller, or past that cut, to fit their columns. Widths come
// from a fixed width per character.
#include "model/match.h"
#include "output/reportpages.h"
#include "ranking/results.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace karvio;

namespace {

constexpr double H = reportlayout::LineHeight;

// Every character equally wide; bold ones a little wider.
class CharMeasure : public TextMeasure
{
public:
    explicit CharMeasure(double perChar = 0.01, double boldPerChar = 0.012)
        : m_perChar(perChar), m_boldPerChar(boldPerChar)
    {
    }
    double width(QStringView text, bool bold) const override
    {
        return static_cast<double>(text.size()) * (bold ? m_boldPerChar : m_perChar);
    }

private:
    double m_perChar;
    double m_boldPerChar;
};

struct Fixture {
    std::unique_ptr<Match> match = std::make_unique<Match>();
    std::unique_ptr<Results> results = std::make_unique<Results>();
    QDateTime moment{QDate(2018, 3, 5), QTime(9, 7, 4)};

    Fixture()
    {
        match->info.KilpSeura = QStringLiteral("SAL");
        match->info.KilpPaikka = QStringLiteral("Hyvinkää");
        match->info.Alkupvm = QDate(2024, 6, 1);
        match->info.LoppuPvm = QDate(2024, 6, 2);
        match->dateFormat.setFormat(QStringLiteral("d.M.yyyy"));
    }

    // Each page asks the clock once; every call is a second later.
    Report build(std::initializer_list<int> lists, const TextMeasure &measure = CharMeasure())
    {
        ReportSelection selection;
        for (const int number : lists)
            selection.set(number, true);
        return build(selection, measure);
    }
    Report build(const ReportSelection &selection, const TextMeasure &measure = CharMeasure())
    {
        QDateTime clock = moment;
        return buildReport(*match, *results, selection, measure, [&clock] {
            const QDateTime now = clock;
            clock = clock.addSecs(1);
            return now;
        });
    }

    TLajiKilpailija &row(DisciplineIndex d, int r) { return results->lajiTaulu(d)[r]; }
};

void setRow(TLajiKilpailija &row, const QString &name, const char *cls, int total, int position)
{
    row.Nimi.setText(name);
    row.Luokka.setBytes(std::string_view(cls));
    row.Yhteensa = total;
    row.Sijoitus = position;
}

// Fills rows from `first` on with `count` competitors of one class.
void fillClass(LajiTaulu &table, int first, int count, const char *cls, const QString &prefix)
{
    for (int i = 0; i < count; ++i) {
        setRow(table[first + i], prefix + QString::number(i + 1), cls, 20, i + 1);
    }
}

std::vector<PageText> onLine(const ReportPage &page, int line)
{
    std::vector<PageText> out;
    for (const PageText &t : page.texts) {
        if (t.line == line)
            out.push_back(t);
    }
    return out;
}

QStringList textsOnLine(const ReportPage &page, int line)
{
    QStringList out;
    for (const PageText &t : onLine(page, line))
        out.append(t.text);
    return out;
}

const PageText *findText(const ReportPage &page, const QString &text)
{
    for (const PageText &t : page.texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

// Where a text stands: "page:line", pages counted from 1; "" when absent.
QString placeOf(const Report &report, const QString &text)
{
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        if (const PageText *t = findText(report.pages[p], text))
            return QStringLiteral("%1:%2").arg(p + 1).arg(t->line);
    }
    return {};
}

int lastLine(const ReportPage &page)
{
    int line = 0;
    for (const PageText &t : page.texts)
        line = std::max(line, t.line);
    return line;
}

// What each line of a discipline list's first page holds from line 5 on: a
// class heading as "[A]", a competitor by name, an empty row as "-".
QStringList disciplineBody(const ReportPage &page)
{
    QStringList out;
    for (int line = 5; line <= lastLine(page); ++line) {
        const std::vector<PageText> texts = onLine(page, line);
        QString entry = QStringLiteral("-");
        for (const PageText &t : texts) {
            if (t.x == 1.0)
                entry = t.text;
            else if (texts.size() == 1 && t.align == PageAlign::Left)
                entry = QLatin1Char('[') + t.text + QLatin1Char(']');
        }
        out.append(entry);
    }
    return out;
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageHeaderOnEveryPage();
    void noListGivesOneHeaderPage();
    void disciplineListLayout();
    void podiumPrintsEmptyRows();
    void classGroups_data();
    void classGroups();
    void competitorLinesBreakAboveLine65_data();
    void competitorLinesBreakAboveLine65();
    void fieldPistolProductionChecksItsHeadings_data();
    void fieldPistolProductionChecksItsHeadings();
    void aggregateRowsEndAtFirstEmptyRow();
    void aggregateColumns_data();
    void aggregateColumns();
    void teamBlock();
    void teamNameUpToFirstBlank_data();
    void teamNameUpToFirstBlank();
    void teamBlocksAreNeverSplit();
    void textsShrinkToTheirColumn_data();
    void textsShrinkToTheirColumn();
    void positionsAreNeverCut_data();
    void positionsAreNeverCut();
    void hugeTeamSumsPrintWhole();
    void listsPrintInTableOrder();
};

void TestReportPages::pageHeaderOnEveryPage()
{
    Fixture f;
    const Report report = f.build({4, 20});
    QCOMPARE(report.pages.size(), std::size_t(3));
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const ReportPage &page = report.pages[p];
        QVERIFY(page.texts.size() >= 2);
        const PageText &club = page.texts[0];
        QCOMPARE(club.text, QStringLiteral("SAL Hyvinkää 1.6.2024 - 2.6.2024"));
        QCOMPARE(club.x, 0.2);
        QCOMPARE(club.y, 0.4);
        QCOMPARE(club.line, 2);
        QCOMPARE(club.width, 0.0);
        const PageText &clock = page.texts[1];
        QCOMPARE(clock.x, 6.9);
        QCOMPARE(clock.y, 0.4);
        // No leading zeros, and the time at which each page is drawn.
        QCOMPARE(clock.text, QStringLiteral("5.3.2018 9:7:%1").arg(4 + p));
    }
    // The program's short date format decides how the dates read.
    f.match->dateFormat.setFormat(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(f.build({}).pages[0].texts[0].text,
             QStringLiteral("SAL Hyvinkää 2024-06-01 - 2024-06-02"));
    QCOMPARE(reportTimestamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
             QStringLiteral("31.12.2024 23:59:58"));
}

void TestReportPages::noListGivesOneHeaderPage()
{
    Fixture f;
    const Report report = f.build({});
    QCOMPARE(report.pages.size(), std::size_t(1));
    QCOMPARE(report.pages[0].texts.size(), std::size_t(2));
}

void TestReportPages::disciplineListLayout()
{
    Fixture f;
    TLajiKilpailija &first = f.row(1, 1);
    setRow(first, QStringLiteral("Virtanen Matti"), "Int", 38, 1);
    first.Seura.setText(u"HyMAS");
    first.Kana = 10;
    first.Sika = 9;
    first.Kalkkuna = 10;
    first.Passi = 9;
    first.f[1].setText(u"10");
    first.f[2].setText(u"9");
    first.Ase.setText(u"S&W");
    first.Malli.setText(u"686");
    first.Kaliiperi.setText(u".357");
    setRow(f.row(1, 2), QStringLiteral("Second"), "A", 30, 2);
    setRow(f.row(1, 3), QStringLiteral("Third"), "A", 29, 3);

    const Report report = f.build({4});
    // The list's page, then the page that every list ends with.
    QCOMPARE(report.pages.size(), std::size_t(2));
    QCOMPARE(report.pages[1].texts.size(), std::size_t(2));
    const ReportPage &page = report.pages[0];

    const PageText *title = findText(page, QStringLiteral("Big Bore Pistol Revolver"));
    QVERIFY(title);
    QCOMPARE(title->x, 0.2);
    QCOMPARE(title->y, 0.6);
    QCOMPARE(title->line, 2);

    QCOMPARE(textsOnLine(page, 4),
             QStringList({"Pos.", "Name", "Club", "Chicken", "Pig", "Turkey", "Ram", "Total", "f1",
                          "f2", "f3", "f4", "f5", "Gun", "Model", "Caliber"}));
    for (const PageText &heading : onLine(page, 4)) {
        QVERIFY(!heading.bold);
        QCOMPARE(heading.y, 0.6 + 2 * H);
    }

    const std::vector<PageText> line = onLine(page, 5);
    QCOMPARE(textsOnLine(page, 5), QStringList({"1", "Virtanen Matti", "HyMAS", "10", "9", "10",
                                                "9", "38", "10", "9", "S&W", "686", ".357"}));
    struct Expected {
        const char *text;
        double x;
        double width;
        PageAlign align;
        bool bold;
    };
    const Expected expected[] = {
        {"1", 0.2, 0.5, PageAlign::Right, false},
        {"Virtanen Matti", 1.0, 1.5, PageAlign::Left, false},
        {"HyMAS", 2.5, 0.5, PageAlign::Right, false},
        {"38", 4.9, 0.3, PageAlign::Right, true},
        {"9", 5.5, 0.2, PageAlign::Right, false}, // f2
        {".357", 7.4, 0.5, PageAlign::Right, false},
    };
    for (const Expected &e : expected) {
        const auto it = std::find_if(line.begin(), line.end(), [&](const PageText &t) {
            return t.text == QLatin1StringView(e.text) && t.x == e.x;
        });
        QVERIFY2(it != line.end(), e.text);
        QCOMPARE(it->width, e.width);
        QCOMPARE(it->align, e.align);
        QCOMPARE(it->bold, e.bold);
        QCOMPARE(it->y, 0.6 + 3 * H);
    }
}

void TestReportPages::podiumPrintsEmptyRows()
{
    Fixture f;
    setRow(f.row(3, 1), QStringLiteral("Only One"), "B", 12, 1);
    const ReportPage page = f.build({3}).pages[0];
    // Rows 2 and 3 hold nobody: zeros in the number columns, no texts.
    for (const int line : {6, 7}) {
        QCOMPARE(textsOnLine(page, line), QStringList({"0", "0", "0", "0", "0", "0"}));
    }
    // Every class heading stands even with nobody under it.
    QCOMPARE(disciplineBody(page), QStringList({"Only One", "-", "-", "[Int]", "[A]", "[B]"}));
}

void TestReportPages::classGroups_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("body");

    // Row 1 is an A, who stays on the podium only; rows from 4 on hold one
    // competitor of each class text.
    QTest::newRow("pistol: no Master, no Eiluok")
        << 4 << QStringList{"Top A", "Top B", "Top Int", "[Int]", "Int 2",
                            "[A]",   "A 1",   "A 2",     "[B]",   "B 1"};
    QTest::newRow("rifle: Master between Int and A")
        << 10 << QStringList{"Top A",    "Top B", "Top Int", "[Int]", "Int 2", "[Master]",
                             "Master 1", "[A]",   "A 1",     "A 2",   "[B]",   "B 1"};
    QTest::newRow("air rifle") << 9 << QStringList{"Top A", "Top B",    "Top Int",  "[Int]",
                                                   "Int 2", "[Master]", "Master 1", "[A]",
                                                   "A 1",   "A 2",      "[B]",      "B 1"};
}

void TestReportPages::classGroups()
{
    QFETCH(int, list);
    QFETCH(QStringList, body);
    Fixture f;
    LajiTaulu &table = f.results->lajiTaulu(reportList(list).d);
    setRow(table[1], QStringLiteral("Top A"), "A", 40, 1);
    setRow(table[2], QStringLiteral("Top B"), "B", 39, 2);
    setRow(table[3], QStringLiteral("Top Int"), "Int", 38, 3);
    setRow(table[4], QStringLiteral("A 1"), "A", 37, 1);
    setRow(table[5], QStringLiteral("Master 1"), "Master", 36, 1);
    setRow(table[6], QStringLiteral("Eiluok 1"), "Eiluok", 36, 0);
    setRow(table[7], QStringLiteral("B 1"), "B", 30, 1);
    setRow(table[8], QStringLiteral("Int 2"), "Int", 29, 1);
    // Class texts match exactly: "a" is no "A".
    setRow(table[9], QStringLiteral("Lower a"), "a", 28, 0);
    setRow(table[10], QStringLiteral("A 2"), "A", 27, 2);

    const Report report = f.build({list});
    QCOMPARE(report.pages.size(), std::size_t(2));
    QCOMPARE(disciplineBody(report.pages[0]), body);
}

void TestReportPages::competitorLinesBreakAboveLine65_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("lastRowAt");

    // Title line 2, headings 4, podium 5-7, "Int" 8, "A" 9, "B" 10; the B rows
    // start at line 11, so 56 fill the first page to line 66.
    QTest::newRow("first page full") << 56 << 2 << "1:66";
    QTest::newRow("one line over") << 57 << 3 << "2:3";
    // A continuation page holds lines 3 to 66.
    QTest::newRow("second page full") << 56 + 64 << 3 << "2:66";
    QTest::newRow("third page") << 56 + 65 << 4 << "3:3";
}

void TestReportPages::competitorLinesBreakAboveLine65()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(QString, lastRowAt);
    Fixture f;
    LajiTaulu &table = f.results->lajiTaulu(1);
    fillClass(table, 1, 3, "Int", QStringLiteral("Podium "));
    fillClass(table, 4, rows, "B", QStringLiteral("B "));

    const Report report = f.build({4});
    QCOMPARE(int(report.pages.size()), pages);
    QCOMPARE(placeOf(report, QStringLiteral("B %1").arg(rows)), lastRowAt);
    QCOMPARE(placeOf(report, QStringLiteral("B 56")), QStringLiteral("1:66"));
    QCOMPARE(findText(report.pages[0], QStringLiteral("B 56"))->y, 0.6 + 64 * H);
    if (rows > 56) {
        // A continuation page: the header, then the rows from the line below it.
        const ReportPage &next = report.pages[1];
        QCOMPARE(placeOf(report, QStringLiteral("B 57")), QStringLiteral("2:3"));
        QCOMPARE(findText(next, QStringLiteral("B 57"))->y, 0.4 + H);
        QVERIFY(!findText(next, QStringLiteral("Big Bore Pistol Revolver")));
        QVERIFY(!findText(next, QStringLiteral("Pos.")));
        QCOMPARE(textsOnLine(next, 2).size(), qsizetype(2));
    }
    // Every list starts on a page of its own and leaves a header-only page.
    QCOMPARE(report.pages.back().texts.size(), std::size_t(2));
}

void TestReportPages::fieldPistolProductionChecksItsHeadings_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("intRows");
    QTest::addColumn<QString>("aHeadingAt");
    QTest::addColumn<QString>("bHeadingAt");

    // "Int" stands at line 8; 58 Int rows leave the counter at 66.
    QTest::newRow("FPP: A heading on a new page") << 1 << 58 << "2:3"
                                                  << "2:4";
    QTest::newRow("FPPAS: no check before headings") << 2 << 58 << "1:67"
                                                     << "1:68";
    QTest::newRow("FPP: counter at 65 is no break") << 1 << 57 << "1:66"
                                                    << "2:3";
    QTest::newRow("FPPAS: counter at 65") << 2 << 57 << "1:66"
                                          << "1:67";
}

void TestReportPages::fieldPistolProductionChecksItsHeadings()
{
    QFETCH(int, list);
    QFETCH(int, intRows);
    QFETCH(QString, aHeadingAt);
    QFETCH(QString, bHeadingAt);
    Fixture f;
    LajiTaulu &table = f.results->lajiTaulu(reportList(list).d);
    fillClass(table, 1, 3, "B", QStringLiteral("Podium "));
    fillClass(table, 4, intRows, "Int", QStringLiteral("Int "));

    const Report report = f.build({list});
    QCOMPARE(placeOf(report, QStringLiteral("A")), aHeadingAt);
    QCOMPARE(placeOf(report, QStringLiteral("B")), bHeadingAt);
}

void TestReportPages::aggregateRowsEndAtFirstEmptyRow()
{
    Fixture f;
    AggrTaulu &table = f.results->aggrTaulu(Aggregate::BBP);
    TAggrKilpailija &conventional = table[1];
    conventional.Nimi.setText(u"Conventional");
    conventional.Sijoitus = 1;
    conventional.CAggr = true;
    conventional.Yhteensat[1] = 31; // BBPR
    conventional.Yhteensat[2] = 32; // BBPC
    conventional.Yhteensat[3] = 33; // BBPP
    conventional.Yhteensat[4] = 34; // BBPS
    conventional.Yhteensat[5] = 35; // BBPU
    conventional.Yhteensa = 132;
    TAggrKilpailija &production = table[2];
    production.Nimi.setText(u"Production");
    production.Sijoitus = 2;
    production.PAggr = true;
    production.Yhteensat[2] = 22;
    production.Yhteensat[3] = 23;
    production.Yhteensa = 23;
    // Row 3 is empty; a competitor with a total of 0 after it is not printed.
    table[4].Nimi.setText(u"After the gap");

    const Report report = f.build({20});
    QCOMPARE(report.pages.size(), std::size_t(2));
    const ReportPage &page = report.pages[0];
    QCOMPARE(findText(page, QStringLiteral("Big Bore Pistol Aggregate"))->line, 2);
    QCOMPARE(textsOnLine(page, 4), QStringList({"Pos.", "Name", "Club", "P/C", "R", "S", "U",
                                                "Total", "Chicken", "Pig", "Turkey", "Ram"}));
    // "P/C" holds BBPC when the row counts Conventional, BBPP otherwise.
    QCOMPARE(textsOnLine(page, 5),
             QStringList({"1", "Conventional", "32", "31", "34", "35", "132", "0", "0", "0", "0"}));
    QCOMPARE(textsOnLine(page, 6),
             QStringList({"2", "Production", "23", "0", "0", "0", "23", "0", "0", "0", "0"}));
    QCOMPARE(lastLine(page), 6);
    QVERIFY(!findText(page, QStringLiteral("After the gap")));
}

void TestReportPages::aggregateColumns_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("align");

    const int right = int(PageAlign::Right);
    const int centre = int(PageAlign::Centre);
    QTest::newRow("FP club") << 19 << "Club" << 2.5 << 0.5 << right;
    QTest::newRow("FP FPPAS") << 19 << "FPPAS" << 3.7 << 0.5 << right;
    QTest::newRow("FP Ram") << 19 << "Ram" << 6.1 << 0.3 << right;
    QTest::newRow("SBP club") << 21 << "Club" << 2.8 << 0.5 << right;
    QTest::newRow("SBP U") << 21 << "U" << 4.9 << 0.3 << right;
    QTest::newRow("Standing FPPAS") << 22 << "FPPAS" << 4.7 << 0.5 << centre;
    QTest::newRow("Standing Ram") << 22 << "Ram" << 6.8 << 0.5 << centre;
    QTest::newRow("SBR SBRL") << 23 << "SBRL" << 3.1 << 0.5 << centre;
    QTest::newRow("BBR BBRS") << 24 << "BBRS" << 3.7 << 0.5 << centre;
    QTest::newRow("BBR Total") << 24 << "Total" << 4.5 << 0.3 << centre;
}

void TestReportPages::aggregateColumns()
{
    QFETCH(int, list);
    QFETCH(QString, heading);
    QFETCH(double, x);
    QFETCH(double, width);
    QFETCH(int, align);
    Fixture f;
    const ReportPage page = f.build({list}).pages[0];
    const PageText *t = findText(page, heading);
    QVERIFY(t);
    QCOMPARE(t->line, 4);
    QCOMPARE(t->x, x);
    QCOMPARE(t->width, width);
    QCOMPARE(int(t->align), align);
}

void TestReportPages::teamBlock()
{
    Fixture f;
    JoukkueTaulu &table = f.results->joukkueTaulu(TeamGroup::BBP);
    TJoukkueTulos &team = table[1];
    team.Sijoitus = 7; // the team number until printed
    team.JoukkNimi.setText(u"Karhut BBP");
    team.Kilpailija[1].setText(u"First Member");
    team.Kilpailija[2].setText(u"Second Member");
    // The stored discipline columns are BBPR, P/C, BBPS, BBPU; print order P/C, R, S, U.
    for (int p = 1; p <= 3; ++p) {
        for (int c = 1; c <= 4; ++c)
            team.LajiYhteensa[c][p] = 10 * p + c;
        team.Kana[p] = p;
        team.Sika[p] = 2 * p;
        team.Kalkkuna[p] = 3 * p;
        team.Passi[p] = 4 * p;
        team.Yhteensa[p] = 10 * p;
    }
    team.Yhteensa[4] = 60;
    table[2].JoukkNimi.setText(u"Ilvekset B");
    table[2].Sijoitus = 3;

    const Report report = f.build({25});
    const ReportPage &page = report.pages[0];
    QCOMPARE(textsOnLine(page, 4), QStringList({"Pos.", "Team", "P/C", "R", "S", "U", "Total",
                                                "Chicken", "Pig", "Turkey", "Ram"}));
    QCOMPARE(textsOnLine(page, 5), QStringList({"1", "Karhut", "First Member", "12", "11", "13",
                                                "14", "10", "1", "2", "3", "4"}));
    QCOMPARE(textsOnLine(page, 6),
             QStringList({"Second Member", "22", "21", "23", "24", "20", "2", "4", "6", "8"}));
    // No third member named: the name column stays empty.
    QCOMPARE(textsOnLine(page, 7),
             QStringList({"32", "31", "33", "34", "30", "3", "6", "9", "12"}));

    const std::vector<PageText> rule = onLine(page, 8);
    QCOMPARE(rule.size(), std::size_t(1));
    QCOMPARE(rule[0].x, 0.0);
    QCOMPARE(rule[0].width, 0.0);
    QCOMPARE(rule[0].text, QString(85, QLatin1Char(' ')) + QString(84, QLatin1Char('-')));

    // Sums of the three members; the team total as the team row keeps it.
    QCOMPARE(textsOnLine(page, 9),
             QStringList({"66", "63", "69", "72", "60", "6", "12", "18", "24"}));
    const std::vector<PageText> first = onLine(page, 5);
    QVERIFY(first[0].bold);           // running number
    QVERIFY(!first[1].bold);          // name
    QVERIFY(first[7].bold);           // member total
    QVERIFY(onLine(page, 9)[4].bold); // team total
    QCOMPARE(first[1].x, 1.0);
    QCOMPARE(first[3].x, 3.5);
    QCOMPARE(first[3].align, PageAlign::Centre);

    // Line 10 is left empty; the next block starts at 11.
    QVERIFY(onLine(page, 10).empty());
    QCOMPARE(textsOnLine(page, 11).mid(0, 2), QStringList({"2", "Ilvekset"}));
    // The printed running numbers replace what the rows held.
    QCOMPARE(table[1].Sijoitus, 1);
    QCOMPARE(table[2].Sijoitus, 2);
}

void TestReportPages::teamNameUpToFirstBlank_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed");

    QTest::newRow("one word and the group") << "Karhut BBP"
                                            << "Karhut";
    QTest::newRow("two words") << "Iso Karhu "
                               << "Iso";
    QTest::newRow("no blank") << "Kymmenenme"
                              << "Kymmenenme";
    QTest::newRow("blank first") << " Karhut"
                                 << "";
}

void TestReportPages::teamNameUpToFirstBlank()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    Fixture f;
    TJoukkueTulos &team = f.results->joukkueTaulu(TeamGroup::FP)[1];
    team.JoukkNimi.setText(stored);
    team.Kilpailija[1].setText(u"Member");
    const ReportPage page = f.build({27}).pages[0];
    const std::vector<PageText> line = onLine(page, 5);
    const auto team1 =
        std::find_if(line.begin(), line.end(), [](const PageText &t) { return t.x == 1.0; });
    QCOMPARE(team1 == line.end() ? QString() : team1->text, printed);
}

void TestReportPages::teamBlocksAreNeverSplit()
{
    Fixture f;
    JoukkueTaulu &table = f.results->joukkueTaulu(TeamGroup::SBR);
    for (int r = 1; r <= 13; ++r)
        table[r].JoukkNimi.setText(QStringLiteral("Team%1").arg(r));

    const Report report = f.build({28});
    // Blocks start with the counter at 4, 10, ..., 64: the eleventh takes
    // lines 65 to 69, past the check line, and the twelfth starts a new page.
    QCOMPARE(placeOf(report, QStringLiteral("Team11")), QStringLiteral("1:65"));
    const ReportPage &first = report.pages[0];
    QCOMPARE(onLine(first, 68).size(), std::size_t(1)); // rule line
    QCOMPARE(lastLine(first), 69);
    QCOMPARE(placeOf(report, QStringLiteral("Team12")), QStringLiteral("2:3"));
    QCOMPARE(placeOf(report, QStringLiteral("Team13")), QStringLiteral("2:9"));
    QCOMPARE(report.pages.size(), std::size_t(3));

    // The lowest line a report can hold fits on US Letter (11 in) as on A4,
    // even for a block that would start at line 65 and end at line 70.
    const double bottomOfLine70 = reportlayout::TitleY + (70 - 2) * H + H;
    QVERIFY(bottomOfLine70 <= 11.0);
}

void TestReportPages::textsShrinkToTheirColumn_data()
{
    QTest::addColumn<double>("perChar"); // inches a character at the report's size
    QTest::addColumn<QString>("found");  // the text as it stands on the page
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("pointSize");

    // A tenth of an inch a character (bold 0.12): 15 fit the 1.5 in name
    // column at 10 points, the 25 of this name at 6.
    QTest::newRow("long name") << 0.1 << "Abcdefghijklmnopqrstuvwxy" << 1.0 << 6.0;
    QTest::newRow("wide bold total") << 0.1 << "1234" << 4.9 << 6.0; // 0.48 in into 0.3
    QTest::newRow("heading a little too wide") << 0.1 << "Chicken" << 3.1 << 7.0; // 0.7 into 0.5
    QTest::newRow("heading at the smallest size") << 0.1 << "Turkey" << 4.1 << 5.0;
    QTest::newRow("heading that fits") << 0.1 << "Pos." << 0.2 << 10.0; // 0.4 in, fits 0.5
    QTest::newRow("exactly as wide as its column") << 0.1 << "f1" << 5.3 << 10.0;
    QTest::newRow("club") << 0.1 << "Seura ry" << 2.5 << 6.0; // 0.8 in into 0.5
    // Twice as wide: not even 5 points holds the name, which then loses
    // characters until what is left fits at 5 points.
    QTest::newRow("cut past the smallest size") << 0.2 << "Abcdefghijklmno" << 1.0 << 5.0;
    QTest::newRow("heading cut") << 0.2 << "Tur" << 4.1 << 5.0;
}

void TestReportPages::textsShrinkToTheirColumn()
{
    QFETCH(double, perChar);
    QFETCH(QString, found);
    QFETCH(double, x);
    QFETCH(double, pointSize);
    Fixture f;
    setRow(f.row(1, 1), QStringLiteral("Abcdefghijklmnopqrstuvwxy"), "A", 1234, 1);
    f.row(1, 1).Seura.setText(u"Seura ry");
    const CharMeasure measure(perChar, perChar * 1.2);
    const ReportPage page = f.build({4}, measure).pages[0];
    const PageText *text = findText(page, found);
    QVERIFY2(text, qPrintable(found));
    QCOMPARE(text->x, x);
    QCOMPARE(text->pointSize, pointSize);
    // What stands in a column fits it at its size.
    const double width =
        measure.width(text->text, text->bold) * text->pointSize / reportlayout::PointSize;
    QVERIFY2(width <= text->width + 1e-9, qPrintable(QString::number(width)));
    // Nothing else moves: the line, its place and the column stay.
    QCOMPARE(text->y, reportlayout::TitleY + 2 * H + (text->line - 4) * H);
    // Texts at a position belong to no column: never cut, never smaller.
    const PageText *title = findText(page, QStringLiteral("Big Bore Pistol Revolver"));
    QVERIFY(title);
    QCOMPARE(title->pointSize, reportlayout::PointSize);
}

// Digits about as wide as the report font's: a three-digit bold number is
// wider than the 0.2 in number column of the team lists.
void TestReportPages::positionsAreNeverCut_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position"); // teams: that many in the list, the last one checked
    QTest::addColumn<double>("x");     // the column the number stands in
    QTest::addColumn<double>("width");

    QTest::newRow("team 9, four disciplines") << 25 << 9 << 0.2 << 0.2;
    QTest::newRow("team 10, four disciplines") << 25 << 10 << 0.2 << 0.2;
    QTest::newRow("team 100, four disciplines") << 25 << 100 << 0.2 << 0.2;
    QTest::newRow("team 100, two disciplines") << 28 << 100 << 0.2 << 0.2;
    QTest::newRow("discipline position 499") << 4 << 499 << 0.2 << 0.5;
    QTest::newRow("discipline position 1000000") << 4 << 1000000 << 0.2 << 0.5;
    QTest::newRow("aggregate position 499") << 19 << 499 << 0.2 << 0.5;
    QTest::newRow("aggregate position 1000000") << 19 << 1000000 << 0.2 << 0.5;
}

void TestReportPages::positionsAreNeverCut()
{
    QFETCH(int, list);
    QFETCH(int, position);
    QFETCH(double, x);
    QFETCH(double, width);
    Fixture f;
    QString name;
    if (list >= 25) {
        JoukkueTaulu &table = f.results->joukkueTaulu(list == 25 ? TeamGroup::BBP : TeamGroup::SBR);
        for (int r = 1; r <= position; ++r)
            table[r].JoukkNimi.setText(QStringLiteral("T%1").arg(r));
        name = QStringLiteral("T%1").arg(position);
    } else if (list == 19) {
        TAggrKilpailija &row = f.results->aggrTaulu(Aggregate::FP)[1];
        row.Nimi.setText(u"Aggregated");
        row.Sijoitus = position;
        name = QStringLiteral("Aggregated");
    } else {
        setRow(f.row(1, 1), QStringLiteral("Listed"), "A", 40, position);
        name = QStringLiteral("Listed");
    }

    const Report report = f.build({list}, CharMeasure(0.077, 0.08));
    const QString place = placeOf(report, name);
    QVERIFY2(!place.isEmpty(), qPrintable(name));
    const ReportPage &page = report.pages.at(place.section(QLatin1Char(':'), 0, 0).toInt() - 1);
    const std::vector<PageText> line = onLine(page, place.section(QLatin1Char(':'), 1).toInt());
    const auto number =
        std::find_if(line.begin(), line.end(), [x](const PageText &t) { return t.x == x; });
    QVERIFY(number != line.end());
    QCOMPARE(number->text, QString::number(position));
    QCOMPARE(number->width, width);
    QCOMPARE(number->align, PageAlign::Right);
    // Set smaller where that makes it fit; past the smallest size it runs
    // past its column.
    const CharMeasure measure(0.077, 0.08);
    const double atSize =
        measure.width(number->text, number->bold) * number->pointSize / reportlayout::PointSize;
    QVERIFY(atSize <= width + 1e-9 || number->pointSize == reportlayout::SmallestPointSize);
    if (measure.width(number->text, number->bold) <= width)
        QCOMPARE(number->pointSize, reportlayout::PointSize);
}

void TestReportPages::hugeTeamSumsPrintWhole()
{
    // Member values no match holds: the sum line adds them without overflow.
    Fixture f;
    TJoukkueTulos &team = f.results->joukkueTaulu(TeamGroup::FP)[1];
    team.JoukkNimi.setText(u"Huge FP");
    constexpr qint32 Max = std::numeric_limits<qint32>::max();
    for (int p = 1; p <= 3; ++p) {
        team.Kilpailija[p].setText(QStringLiteral("Member %1").arg(p));
        team.LajiYhteensa[1][p] = Max;
        team.LajiYhteensa[2][p] = Max;
        team.Kana[p] = 2 * qint64(Max);
        team.Sika[p] = 2 * qint64(Max);
        team.Kalkkuna[p] = 2 * qint64(Max);
        team.Passi[p] = 2 * qint64(Max);
        team.Yhteensa[p] = 2 * qint64(Max);
    }
    team.Yhteensa[4] = 6 * qint64(Max);
    const ReportPage page = f.build({27}, CharMeasure(0.001, 0.001)).pages[0];
    QCOMPARE(textsOnLine(page, 7),
             QStringList({"Member 3", "2147483647", "2147483647", "4294967294", "4294967294",
                          "4294967294", "4294967294", "4294967294"}));
    QCOMPARE(textsOnLine(page, 9),
             QStringList({"6442450941", "6442450941", "12884901882", "12884901882", "12884901882",
                          "12884901882", "12884901882"}));
}

void TestReportPages::listsPrintInTableOrder()
{
    Fixture f;
    const Report report = f.build(ReportSelection::all());
    QCOMPARE(report.pages.size(), std::size_t(ReportListCount + 1));
    QStringList titles;
    for (std::size_t p = 0; p + 1 < report.pages.size(); ++p) {
        const ReportPage &page = report.pages[p];
        titles.append(page.texts.at(2).text);
    }
    QCOMPARE(titles.first(), QStringLiteral("Field Pistol Production"));
    QCOMPARE(titles.at(7), QStringLiteral("Air Pistol Production"));
    QCOMPARE(titles.at(8), QStringLiteral("Air Rifle Production"));
    QCOMPARE(titles.at(17), QStringLiteral("Small Bore Pistol Conventional"));
    QCOMPARE(titles.at(18), QStringLiteral("Field Pistol Aggregate"));
    QCOMPARE(titles.last(), QStringLiteral("Standing Teams"));

    // "Select All" leaves out the two air-gun lists.
    const Report selected = f.build(ReportSelection::selectAll());
    QCOMPARE(selected.pages.size(), std::size_t(ReportListCount - 2 + 1));
    QString error;
    QCOMPARE(ReportSelection::parse(QStringLiteral("select-all"), &error),
             ReportSelection::selectAll());
    const auto some = ReportSelection::parse(QStringLiteral("1,9,30"), &error);
    QVERIFY(some);
    QCOMPARE(some->count(), 3);
    QVERIFY(some->contains(9));
    QVERIFY(!ReportSelection::parse(QStringLiteral("0,31"), &error));
    QVERIFY(error.contains(QStringLiteral("0")));
}

QTEST_GUILESS_MAIN(TestReportPages)
#include "tst_reportpages.moc"
