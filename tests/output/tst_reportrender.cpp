// The report renderers: text widths in the report font, a PDF written by
// karvio-cli and read back with pdftotext, HTML positions and escaping, and
// files that cannot be written.
#include "clirunner.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/reportfont.h"
#include "output/reporthtml.h"
#include "output/reportpages.h"
#include "output/reportpainter.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

using Run = karvio::test::CliRun;
using karvio::test::runCli;
using karvio::test::runProgram;

// Returns an empty array when the file cannot be opened, so a missing output shows up as a failed
// prefix or content check in the caller instead of an error here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A demo match with one competitor whose name would be markup if written raw.
std::unique_ptr<Match> demoMatch()
{
    // Built on the heap and handed back by pointer, so the caller owns the match and it can be
    // passed by reference to saving and result building.
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {60, 12, 3});
    // createCompetitor returns the slot it filled; the name holds a script tag and the club holds
    // an ampersand and double quotes, so the HTML checks can see both text and attribute-style
    // escaping and the PDF check can look for the raw name.
    const int slot = match->createCompetitor(QStringLiteral("<script>alert(1)</script>"),
                                             QStringLiteral("A&B \"Q\""), QStringLiteral("FIN"));
    // Lajit[1] and Luokka[1] put the added competitor into the lists for index 1, so its name and
    // club reach the report pages that the later checks search.
    match->Kilpailijat[slot].Lajit[1] = true;
    match->Kilpailijat[slot].Luokka[1].setText(u"B");
    return match;
}

// The match always goes to match.krv in the given folder; qFatal stops the whole test run, since
// no later step can work without the saved file.
QString writeMatch(Match &match, const QString &folder)
{
    const QString path = folder + QStringLiteral("/match.krv");
    QString error;
    if (!MatchFiles::save(match, path, matchHeaderLines(match, false), &error))
        qFatal("cannot write the match: %s", qPrintable(error));
    return path;
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name without that suffix.
class TestReportRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontMeasures();
    void pdfThroughTheCommandLine();
    void htmlPlacesAndEscapes();
    void htmlWritesNoControlCharacters_data();
    void htmlWritesNoControlCharacters();
    void htmlThroughTheCommandLine();
    void unwritableFilesFail();
    void columnTextsFitTheirColumns();
    void htmlGivesTheSmallerSize();
    void stoppedReportLeavesNoFile_data();
    void stoppedReportLeavesNoFile();
    void commandLineRefuses_data();
    void commandLineRefuses();
};

// The report font must resolve to one of two sans families, and its bold form must be 10 pt.
void TestReportRender::fontMeasures()
{
    const QString family = ReportFont::family();
    QVERIFY(family == QLatin1StringView("Arial") || family == QLatin1StringView("Liberation Sans"));
    const QFont font = ReportFont::font(true);
    QCOMPARE(font.pointSizeF(), 10.0);
    QVERIFY(font.bold());

    const FontTextMeasure measure;
    // Widths come in inches at the report size: at 10 pt an em is 10/72 in, so 3.612 em gives
    // 3.612 × 10 / 72 ≈ 0.5017 in, and the check allows 0.01 in either way.
    QCOMPARE(measure.width(u"", false), 0.0);
    // Arial's widths: "Chicken" is 3.612 em, a hair over half an inch at 10 pt.
    QVERIFY2(qAbs(measure.width(u"Chicken", false) - 0.5017) < 0.01,
             qPrintable(QString::number(measure.width(u"Chicken", false))));
    QVERIFY(measure.width(u"Chicken", true) > measure.width(u"Chicken", false));
    // A proportional font is needed here: three W must measure wider than three i, which a
    // fixed-pitch measure would not give.
    QVERIFY(measure.width(u"WWW", false) > measure.width(u"iii", false));
}

// Writes a PDF through the command-line tool, then reads it back as text and compares it with the
// page model built in process for the same match and list selection.
void TestReportRender::pdfThroughTheCommandLine()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipping rather than failing keeps the suite usable on machines without poppler-utils.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto match = demoMatch();
    const QString matchPath = writeMatch(*match, dir.path());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    // "--lists 4,20,25" names three lists by number; the same three numbers are set in the
    // selection below.
    const Run cli = runCli({QStringLiteral("report"), matchPath, pdf, QStringLiteral("--lists"),
                            QStringLiteral("4,20,25")});
    QVERIFY2(cli.exitCode == 0, cli.err.constData());
    QVERIFY(readAll(pdf).startsWith("%PDF-"));

    // The same pages as the page model lays out for the same match.
    auto results = std::make_unique<Results>();
    UpdateClick(*match, *results, false);
    ReportSelection lists;
    for (const int number : {4, 20, 25})
        lists.set(number, true);
    const FontTextMeasure measure;
    // Built with the same measure as the report font, so the page count here is the one the
    // written file is expected to have.
    const Report report = buildReport(*match, *results, lists, measure, {});
    const Run info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo is optional: when it cannot run, the page-count check is left out and the rest still
    // runs.
    if (info.exitCode == 0) {
        // Anchored per line by MultilineOption; for a three-page report it needs a line such as
        // "Pages:          3".
        const QRegularExpression pages(QStringLiteral("^Pages:\\s+%1$").arg(report.pages.size()),
                                       QRegularExpression::MultilineOption);
        QVERIFY2(pages.match(QString::fromUtf8(info.out)).hasMatch(), info.out.constData());
    }

    // -layout keeps each report line on one text line, and -fixed 3 gives a fixed-pitch layout, so
    // column gaps become runs of blanks that the \s+ patterns below match.
    const Run text = runProgram(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                            QStringLiteral("3"), pdf, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    const QString body = QString::fromUtf8(text.out);
    const QStringList lines = body.split(QLatin1Char('\n'));
    // These are the titles of the three lists chosen by number above; each must appear in the
    // text.
    for (const char *title :
         {"Big Bore Pistol Revolver", "Big Bore Pistol Aggregate", "Big Bore Pistol Teams"}) {
        QVERIFY2(lines.contains(QString::fromLatin1(title), Qt::CaseSensitive) ||
                     body.contains(QLatin1StringView(title)),
                 title);
    }
    // The page header names club, place and dates on every page.
    const QString header = match->info.KilpSeura + QLatin1Char(' ') + match->info.KilpPaikka +
                           QLatin1Char(' ') + match->dateFormat.toText(match->info.Alkupvm);
    // The header appears once per page, so with 12 pages it must be found 12 times.
    QCOMPARE(body.count(header), qsizetype(report.pages.size()));

    // The winner's line: position, name, club and total in their columns.
    const TLajiKilpailija &winner = results->lajiTaulu(1)[1];
    // Entry 1 of lajiTaulu(1) is taken as the winner. The line must start with 1, then the name
    // and the club, with the total as a whole word further on. Names are escaped because they may
    // hold regex characters.
    const QRegularExpression winnerLine(QStringLiteral("^\\s*1\\s+%1\\s+%2\\s+.*\\b%3\\b")
                                            .arg(QRegularExpression::escape(winner.Nimi.text()),
                                                 QRegularExpression::escape(winner.Seura.text()))
                                            .arg(winner.Yhteensa),
                                        QRegularExpression::MultilineOption);
    QVERIFY2(winnerLine.match(body).hasMatch(), qPrintable(winner.Nimi.text()));

    // A name too wide for its column at the report's size is written whole, smaller.
    QVERIFY(body.contains(QStringLiteral("<script>alert(1)</script>")));

    // The first team's line carries its running number and first member.
    const TJoukkueTulos &team = results->joukkueTaulu(TeamGroup::BBP)[1];
    // The demo match may give this group no team; the team line is checked only when the first
    // entry is filled.
    if (!team.isEmpty()) {
        // Position 1 comes first, then any one non-blank field, then the first member's name.
        const QRegularExpression teamLine(
            QStringLiteral("^\\s*1\\s+\\S+\\s+%1")
                .arg(QRegularExpression::escape(team.Kilpailija[1].text())),
            QRegularExpression::MultilineOption);
        QVERIFY2(teamLine.match(body).hasMatch(), qPrintable(team.Kilpailija[1].text()));
    }
}

// Builds pages by hand so that exact positions, classes and escapes can be matched in the HTML
// without depending on the page model.
void TestReportRender::htmlPlacesAndEscapes()
{
    Report report;
    report.pages.resize(2);
    // With a width of 0, the style carries only left and top, as the check on the escaped image
    // tag shows.
    report.pages[0].texts.push_back({2, 0.2, 0.4, 0, PageAlign::Left, false,
                                     QStringLiteral("<img src=x onerror=\"alert('x')\"> & co")});
    // Expected as top:1.05in, which is 0.6 plus three line heights of 0.15 in; bold and
    // right-aligned together give the class "b r".
    report.pages[0].texts.push_back({5, 4.9, 0.6 + 3 * reportlayout::LineHeight, 0.3,
                                     PageAlign::Right, true, QStringLiteral("38")});
    // Centre alignment gives class "c"; the two leading blanks must come through unchanged.
    report.pages[1].texts.push_back(
        {5, 3.5, 1.05, 0.4, PageAlign::Centre, false, QStringLiteral("  x")});
    const QString html = QString::fromUtf8(ReportHtml::toHtml(report));

    QVERIFY(!html.contains(QStringLiteral("<img")));
    // Double quotes and apostrophes become entities as well as the angle brackets and ampersand,
    // so text cannot close an attribute.
    QVERIFY(html.contains(
        QStringLiteral("&lt;img src=x onerror=&quot;alert(&#39;x&#39;)&quot;&gt; &amp; co")));
    QVERIFY(html.contains(QStringLiteral("style=\"left:0.2in;top:0.4in\">&lt;img")));
    QVERIFY(html.contains(
        QStringLiteral("<div class=\"b r\" style=\"left:4.9in;top:1.05in;width:0.3in\">38</div>")));
    QVERIFY(html.contains(
        QStringLiteral("<div class=\"c\" style=\"left:3.5in;top:1.05in;width:0.4in\">  x</div>")));
    // Each page gets one page div, so two pages give exactly two.
    QCOMPARE(html.count(QStringLiteral("<div class=\"page\">")), qsizetype(2));
    // Blanks are kept as blanks, not as non-breaking spaces.
    QVERIFY(html.contains(QStringLiteral("white-space: pre")));
    QVERIFY(!html.contains(QStringLiteral("&nbsp;")));
}

void TestReportRender::htmlWritesNoControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the text as the page shows it
    // Each row pairs a raw text with the same text in which every control character is replaced by
    // U+FFFD. For example, "Aho\tAntti\r\n" has three controls, so its expected text has three
    // replacements.
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("terminal escapes")
        << "\x1b[31mAho\x1b[0m Antti" << r + "[31mAho" + r + "[0m Antti";
    QTest::newRow("bell") << "Aho\x07"
                          << "Aho" + r;
    QTest::newRow("NUL") << QStringLiteral("Aho") + QChar(0) + QStringLiteral("Antti")
                         << "Aho" + r + "Antti";
    QTest::newRow("tab and line breaks") << "Aho\tAntti\r\n"
                                         << "Aho" + r + "Antti" + r + r;
    // DEL (0x7f) and the C1 control 0x9b are each replaced; the "2J" after them is kept.
    QTest::newRow("DEL and a C1 control")
        << QStringLiteral("Aho\x7f") + QChar(0x9b) + QStringLiteral("2J") << "Aho" + r + r + "2J";
    // The markup is escaped the same way in both texts, so the rows differ only by the replaced
    // escape.
    QTest::newRow("markup and an escape") << "<b>\x1b</b>"
                                          << "<b>" + r + "</b>";
    // Non-ASCII letters, the dash, the euro sign and curly quotes are printable and must pass
    // unchanged.
    QTest::newRow("printable text stays") << "Öhman Åke – 10€ ‘x’"
                                          << "Öhman Åke – 10€ ‘x’";
}

// Control characters typed or loaded into a text show as the replacement
// character; everything else on the page stays exactly as it was.
void TestReportRender::htmlWritesNoControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Puts the text in a plain left item and a bold right item, so both class paths pass through
    // the control-character filter.
    const auto reportWith = [](const QString &name) {
        Report report;
        report.pages.resize(1);
        report.pages[0].texts.push_back({2, 0.2, 0.4, 0, PageAlign::Left, false, name});
        report.pages[0].texts.push_back({5, 4.9, 0.4, 0.3, PageAlign::Right, true, name});
        return report;
    };
    const QByteArray html = ReportHtml::toHtml(reportWith(text));
    // Comparing whole documents means nothing else on the page changes apart from the replaced
    // characters.
    QCOMPARE(html, ReportHtml::toHtml(reportWith(shown)));
    // The byte scan alone cannot catch a C1 control, whose UTF-8 bytes are 0x80 or higher; the
    // equality check above covers that case.
    for (const char c : html)
        QVERIFY2(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f),
                 qPrintable(QStringLiteral("byte %1").arg(int(c))));
}

void TestReportRender::htmlThroughTheCommandLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto match = demoMatch();
    const QString matchPath = writeMatch(*match, dir.path());
    const QString html = dir.filePath(QStringLiteral("out.html"));
    // Without --lists the default selection is used, which the checks below pin down.
    const Run cli = runCli({QStringLiteral("report"), matchPath, html});
    QCOMPARE(cli.exitCode, 0);
    const QString page = QString::fromUtf8(readAll(html));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(page.contains(QStringLiteral(">Big Bore Pistol Revolver<")));
    // Select All by default: the air-gun lists are left out.
    QVERIFY(!page.contains(QStringLiteral(">Air Pistol Production<")));
    QVERIFY(page.contains(QStringLiteral(">Standing Teams<")));
    QVERIFY(!page.contains(QStringLiteral("<script")));
    // The script tag and club from demoMatch must appear only in escaped form.
    QVERIFY(page.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // The club is set smaller to fit its column, and escaped all the same.
    QVERIFY(page.contains(QStringLiteral(">A&amp;B &quot;Q&quot;</div>")));
}

// Both writers must fail on a path whose folder does not exist and name the file in the error
// text.
void TestReportRender::unwritableFilesFail()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    Report report;
    report.pages.resize(1);
    QString error;
    QVERIFY(!ReportPainter::writePdf(report, missing, &error));
    QVERIFY2(error.contains(QStringLiteral("out.pdf")), qPrintable(error));
    error.clear();
    QVERIFY(!ReportHtml::write(report, dir.filePath(QStringLiteral("no/out.html")), &error));
    QVERIFY2(error.contains(QStringLiteral("out.html")), qPrintable(error));

    // Where the folder exists, the same report is written.
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    // A report with one empty page still gives a file that starts with the PDF signature.
    QVERIFY(ReportPainter::writePdf(report, kept, &error));
    QVERIFY(readAll(kept).startsWith("%PDF-"));
}

// A match whose names fill their 25 characters with wide letters and whose
// clubs are ten of the widest: in the real report font every text in a column
// fits it, set smaller where it must (a club of ten W is cut even at the
// smallest size); only a position may run past its column.
void TestReportRender::columnTextsFitTheirColumns()
{
    auto match = std::make_unique<Match>();
    // Rewrites the names and clubs of up to 60 competitors so the report has many texts that are
    // too wide for their columns.
    makeDemoMatch(*match, {120, 24, 7});
    int renamed = 0;
    for (int slot = 1; slot <= Match::MaxCompetitors && renamed < 60; ++slot) {
        TKilpailija &competitor = match->Kilpailijat[slot];
        if (competitor.Nimi.view().empty())
            continue;
        // Twenty-one letters plus a four-digit zero-padded count make 25 characters; for example,
        // count 7 ends in "0007".
        competitor.Nimi.setText(
            QStringLiteral("Wwwwwwwwwwwwwwwwwwwww%1").arg(renamed, 4, 10, QLatin1Char('0')));
        competitor.Seura.setText(u"WWWWWWWWWW");
        ++renamed;
    }
    // Fails when the demo match has fewer than 60 named competitors.
    QCOMPARE(renamed, 60);
    auto results = std::make_unique<Results>();
    UpdateClick(*match, *results, false);
    const FontTextMeasure measure;
    const Report report = buildReport(*match, *results, ReportSelection::all(), measure, {});

    int smaller = 0;
    int names = 0;
    for (const ReportPage &page : report.pages) {
        for (const PageText &item : page.texts) {
            // A text with no column width is never shrunk, so it must keep the full report size.
            if (item.width <= 0) {
                QCOMPARE(item.pointSize, reportlayout::PointSize);
                continue;
            }
            QVERIFY(item.pointSize >= reportlayout::SmallestPointSize);
            QVERIFY(item.pointSize <= reportlayout::PointSize);
            // Measured widths are at PointSize and scale linearly; for example, at three quarters
            // of PointSize, 0.4 in becomes 0.3 in. The 1e-9 allows for floating-point rounding.
            const double width =
                measure.width(item.text, item.bold) * item.pointSize / reportlayout::PointSize;
            bool number = false;
            // A text that parses as an integer is a position, which may overflow only once it is
            // already at the smallest size.
            item.text.toInt(&number);
            QVERIFY2(width <= item.width + 1e-9 ||
                         (number && item.pointSize == reportlayout::SmallestPointSize),
                     qPrintable(QStringLiteral("%1 is %2 in wide in a column of %3 in")
                                    .arg(item.text)
                                    .arg(width)
                                    .arg(item.width)));
            // Set no smaller than it needs: half a point more would not fit.
            if (item.pointSize < reportlayout::PointSize && !number) {
                const double larger = measure.width(item.text, item.bold) *
                                      (item.pointSize + reportlayout::PointSizeStep) /
                                      reportlayout::PointSize;
                QVERIFY2(larger > item.width, qPrintable(item.text));
            }
            // Counts the shrunk texts, so the final check proves that the shrinking path ran at
            // all.
            if (item.pointSize < reportlayout::PointSize)
                ++smaller;
            if (item.text.startsWith(QLatin1StringView("Wwwwwwwwwwwwwwwwwwwww"))) {
                ++names;
                // A name must be set smaller but never cut.
                QCOMPARE(item.text.size(), 25); // whole
            }
        }
    }
    QVERIFY(smaller > 0);
    QVERIFY(names > 0);
}

void TestReportRender::htmlGivesTheSmallerSize()
{
    Report report;
    report.pages.resize(1);
    // The eighth field is the reduced size and appears as font-size:7.5pt; a left value of 1.0 is
    // written as "1in".
    report.pages[0].texts.push_back(
        {5, 1.0, 1.05, 1.5, PageAlign::Left, false, QStringLiteral("Long name"), 7.5});
    // With no size given, the item gets no font-size in its style.
    report.pages[0].texts.push_back(
        {5, 4.9, 1.05, 0.3, PageAlign::Right, true, QStringLiteral("38")});
    const QString html = QString::fromUtf8(ReportHtml::toHtml(report));
    QVERIFY(html.contains(QStringLiteral(
        "<div style=\"left:1in;top:1.05in;width:1.5in;font-size:7.5pt\">Long name</div>")));
    QVERIFY(html.contains(
        QStringLiteral("<div class=\"b r\" style=\"left:4.9in;top:1.05in;width:0.3in\">38</div>")));
}

void TestReportRender::stoppedReportLeavesNoFile_data()
{
    // The four rows cover both writers, with and without an older file at the target path.
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("existing"); // a file of that name was there before
    QTest::newRow("PDF") << true << false;
    QTest::newRow("PDF over an older file") << true << true;
    QTest::newRow("HTML") << false << false;
    QTest::newRow("HTML over an older file") << false << true;
}

// A report stopped part-way writes nothing: no file, no piece of one, and an
// older file of that name keeps its bytes.
void TestReportRender::stoppedReportLeavesNoFile()
{
    QFETCH(bool, pdf);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto match = demoMatch();
    auto results = std::make_unique<Results>();
    UpdateClick(*match, *results, false);
    const FontTextMeasure measure;
    const Report report = buildReport(*match, *results, ReportSelection::selectAll(), measure, {});
    // More than ten pages means that stopping after five interrupts the report part-way.
    QVERIFY(report.pages.size() > 10);

    const QString path = dir.filePath(pdf ? QStringLiteral("out.pdf") : QStringLiteral("out.html"));
    const QByteArray old("older report");
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Hidden files are listed too, so a leftover temporary file would make the listing differ.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QList<qint64> asked;
    // Returns false once done reaches 5, so the writer is asked with 0 to 5 and stops on the sixth
    // call.
    const WorkProgress stopAtFive = [&](qint64 done, qint64 total) {
        asked.append(done);
        // QCOMPARE returns from the function it is in on failure, so it is wrapped in a void
        // lambda inside this bool-returning callback.
        [&] { QCOMPARE(total, qint64(report.pages.size())); }();
        return done < 5;
    };
    QString error;
    const bool written = pdf ? ReportPainter::writePdf(report, path, &error, stopAtFive)
                             : ReportHtml::write(report, path, &error, stopAtFive);
    QVERIFY(!written);
    QCOMPARE(asked, (QList<qint64>{0, 1, 2, 3, 4, 5}));
    // The folder must look exactly as it did before the write: the stopped run added no file and
    // removed none.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(readAll(path), old);

    // Left to run, the same report is written whole.
    asked.clear();
    // Never stops, so every page is written.
    const WorkProgress goOn = [&](qint64 done, qint64) {
        asked.append(done);
        return true;
    };
    QVERIFY(pdf ? ReportPainter::writePdf(report, path, &error, goOn)
                : ReportHtml::write(report, path, &error, goOn));
    // One call per page: a report of 12 pages gives calls for 0 to 11.
    QCOMPARE(asked.size(), qsizetype(report.pages.size()));
    QVERIFY(readAll(path).startsWith(pdf ? QByteArray("%PDF-") : QByteArray("<!DOCTYPE html>")));
}

void TestReportRender::commandLineRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // Each row pairs arguments with text that the error output must contain; the working folder is
    // empty, so match.krv does not exist there.
    QTest::newRow("no output") << QStringList{"report", "match.krv"} << "expected MATCH.krv";
    QTest::newRow("other type") << QStringList{"report", "match.krv", "out.txt"}
                                << "neither a .pdf nor an .html";
    // List numbers must be in range, and 31 is outside it, so the message names 31.
    QTest::newRow("list out of range")
        << QStringList{"report", "match.krv", "out.pdf", "--lists", "1,31"} << "31";
    QTest::newRow("lists without value")
        << QStringList{"report", "match.krv", "out.pdf", "--lists"} << "--lists";
    QTest::newRow("missing match") << QStringList{"report", "missing.krv", "out.pdf"} << "missing";
}

void TestReportRender::commandLineRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Runs in the empty temporary folder, so relative paths resolve there and any file a refusal
    // creates can be seen.
    const Run run = runCli(args, QProcessEnvironment(), {}, dir.path());
    QVERIFY(run.exitCode != -1);
    // Every refusal exits with code 1.
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains(message), qPrintable(err));
    // A refused run must leave no file, including no partial output.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// QTEST_MAIN provides main(), and including the moc file is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
