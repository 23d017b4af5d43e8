// Nothing the official needs is cut off at 1024×768: the text columns of the
// lists (name, club, gun, model, caliber) and of the competitor overview hold
// the longest such text of the match, the overview shows all of a competitor's
// disciplines, and a cell cut all the same shows its whole text as a tooltip.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "ranking/listcells.h"
#include "scriptedprompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/listcelldelegate.h"
#include "ui/main/namecolumns.h"
#include "ui/main/overviewmodel.h"
#include "ui/main/resultlistmodel.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

#include <memory>

using namespace karvio;

namespace {

// Several tests find the long-name row by comparing cell text to this exact string, so the saved
// and reopened match must give it back unchanged.
const QString LongName = QStringLiteral("Wolfeschlegelsteinhausenb"); // all 25 characters
const QString LongClub = QStringLiteral("MMMMMMMMMM");                // all 10

// A demo match in which one competitor has the longest name, another the
// widest club, and a third shoots every discipline.
QString writeMatch(const QString &folder)
{
    // The demo contents fill the match first; three of its competitors are then altered so that
    // each long text sits on a row of its own.
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {60, 12, 3});
    std::vector<int> used;
    // Slots run from 1 to MaxCompetitors inclusive, and a slot counts as used only when its name
    // is not empty. The demo must leave at least three used slots, or used.at() throws
    // std::out_of_range.
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        if (!match->Kilpailijat[slot].Nimi.view().empty())
            used.push_back(slot);
    }
    match->Kilpailijat[used.at(0)].Nimi.setText(LongName);
    match->Kilpailijat[used.at(1)].Seura.setText(LongClub);
    TKilpailija &all = match->Kilpailijat[used.at(2)];
    // Disciplines are indexed from 1 to DisciplineCount. A class text that is already there is
    // kept, and an empty one gets "A".
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        all.Lajit[d] = true;
        if (all.Luokka[d].view().empty())
            all.Luokka[d].setText(u"A");
    }
    const QString path = folder + QStringLiteral("/long.krv");
    QString error;
    // A failed save ends the whole run through qFatal, since init cannot go on without the file.
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the match: %s", qPrintable(error));
    return path;
}

// Gives the first column whose horizontal header text equals the caption exactly, or -1 when none
// does. Callers check for a non-negative result before using it.
int columnOf(const QAbstractItemModel *model, const QString &caption)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    }
    return -1;
}

// The sum is compared with the viewport width: a larger sum means the view would need a sideways
// scroll bar.
int totalWidth(const QTableView *view)
{
    int sum = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        sum += view->columnWidth(c);
    return sum;
}

} // namespace

class TestTextFits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each test gets a fresh app, temporary folder and opened
    // match, always at 1024×768. The locale is set before the app is built, and hiding or closing
    // windows does not quit the event loop.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        QApplication::setQuitOnLastWindowClosed(false);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
        TForm1 &form = m_app->mainWindow();
        form.resize(1024, 768);
        form.show();
        // Waiting for the window to be exposed lets it lay out at its real size before the match
        // is loaded.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.openMatchFile(writeMatch(m_dir->path())));
    }

    // Torn down in reverse order of creation: the app was built with a reference to the prompts,
    // so it goes first. Resetting the directory last removes the saved match file.
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    // One row per list tab; listView must find a view for every one of these names.
    void listColumnsHoldTheLongestTexts_data()
    {
        QTest::addColumn<QString>("tab");
        for (const char *tab :
             {"BBPR", "BBPC", "SBRL", "SBRLOS", "BBPAgg", "FPAgg", "SBRAgg", "StandingAgg"})
            QTest::newRow(tab) << QString::fromLatin1(tab);
    }

    void listColumnsHoldTheLongestTexts()
    {
        QFETCH(QString, tab);
        TForm1 &form = m_app->mainWindow();
        QTableView *view = form.listView(tab);
        QVERIFY(view);
        // Showing the tab's page makes the view visible. processEvents then lets pending resizing
        // finish before any width is read.
        form.pageControl()->setCurrentWidget(view->parentWidget());
        QTRY_VERIFY(view->isVisible());
        QApplication::processEvents();

        const QFontMetrics metrics(view->font());
        // The room a cell needs beyond its text, added to every text advance that is compared with
        // a column width.
        const int margins = NameColumns::cellMargins(view);
        const int name = columnOf(view->model(), QStringLiteral("Name"));
        const int club = columnOf(view->model(), QStringLiteral("Club"));
        QVERIFY(name >= 0 && club >= 0);
        QVERIFY2(view->columnWidth(name) >= metrics.horizontalAdvance(LongName) + margins,
                 qPrintable(QString::number(view->columnWidth(name))));
        QVERIFY2(view->columnWidth(club) >= metrics.horizontalAdvance(LongClub) + margins,
                 qPrintable(QString::number(view->columnWidth(club))));
        // Within the window: every column stays in sight without scrolling sideways.
        QVERIFY2(
            totalWidth(view) <= view->viewport()->width(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(totalWidth(view)).arg(view->viewport()->width())));
        // The number columns keep their laid-out widths; no text of a text
        // column (name, club, gun, model, caliber) is painted cut.
        auto *model = qobject_cast<ResultListModel *>(view->model());
        // Neither cast is checked for null, so the view must use a ResultListModel and a
        // ListCellDelegate.
        auto *delegate = qobject_cast<ListCellDelegate *>(view->itemDelegate());
        // Indexed by view column number, so the span must list at least columnCount() entries, in
        // view order.
        const std::span<const ListColumn> columns = model->columns();
        const QFontMetrics header = view->horizontalHeader()->fontMetrics();
        const QStringList textColumns{"Name", "Club", "Gun", "Model", "Caliber"};
        int cells = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            const ListColumn &column = columns[static_cast<std::size_t>(c)];
            const QString caption = QString::fromLatin1(column.caption);
            // A text column passes only if shownText gives every non-heading cell back unchanged
            // at the column width minus margins, meaning nothing is elided.
            if (textColumns.contains(caption)) {
                for (int row = 0; row < model->rowCount(); ++row) {
                    if (model->isHeading(row))
                        continue;
                    const QString text = model->index(row, c).data().toString();
                    QCOMPARE(
                        delegate->shownText(text, view->font(), view->columnWidth(c) - margins),
                        text);
                    // Non-empty cells are counted so that the test fails, rather than passes
                    // without checking anything, when every text cell is empty.
                    cells += text.isEmpty() ? 0 : 1;
                }
                continue;
            }
            // As laid out, or as narrow as the header allows.
            const int laidOut =
                std::max({column.width > 0 ? column.width : 60,
                          header.horizontalAdvance(QLatin1StringView(column.caption)) + 12,
                          view->horizontalHeader()->minimumSectionSize()});
            QCOMPARE(view->columnWidth(c), laidOut);
        }
        QVERIFY(cells > 0);
        // Checks the longest name directly as well, even on a tab where no row holds it.
        QCOMPARE(delegate->shownText(LongName, view->font(), view->columnWidth(name) - margins),
                 LongName);
    }

    void narrowWindowSharesWhatRoomThereIs()
    {
        TForm1 &form = m_app->mainWindow();
        // A discipline list that shows the longest name.
        QTableView *view = nullptr;
        // Takes the first list that is not an aggregate and has a row with the long name in its
        // Name column. Aggregate lists are passed over.
        for (std::size_t list = 0; list < form.listModels().size() && !view; ++list) {
            const ResultListModel *model = form.listModels()[list];
            if (std::holds_alternative<Aggregate>(model->source()))
                continue;
            const int nameColumn = columnOf(model, QStringLiteral("Name"));
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, nameColumn).data().toString() == LongName)
                    view = form.listView(list);
            }
        }
        QVERIFY(view);
        form.pageControl()->setCurrentWidget(view->parentWidget());
        // 700 pixels is narrower than the long name needs. QTRY waits until the resize has taken
        // effect.
        form.resize(700, 500);
        QTRY_COMPARE(form.width(), 700);
        QApplication::processEvents();
        const int name = columnOf(view->model(), QStringLiteral("Name"));
        const int club = columnOf(view->model(), QStringLiteral("Club"));
        // No narrower than laid out, and no wider than the window has room for.
        QVERIFY(view->columnWidth(name) >= 100);
        QVERIFY(view->columnWidth(club) >= 50);
        QVERIFY(view->columnWidth(name) < QFontMetrics(view->font()).horizontalAdvance(LongName));
        // A cut name shows whole as its tooltip.
        auto *delegate = qobject_cast<ListCellDelegate *>(view->itemDelegate());
        const int margins = NameColumns::cellMargins(view);
        QVERIFY(delegate->shownText(LongName, view->font(), view->columnWidth(name) - margins) !=
                LongName);
        // Imitates hovering: it hides any earlier tip, then sends a ToolTip help event at the cell
        // centre to the viewport. It returns the tip text, or an empty string if no tip is
        // showing.
        const auto tooltipAt = [view](int row, int column) {
            QToolTip::hideText();
            const QRect cell = view->visualRect(view->model()->index(row, column));
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            view->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(view->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        int longRow = -1;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (view->model()->index(row, name).data().toString() == LongName)
                longRow = row;
        }
        QVERIFY(longRow >= 0);
        // Scrolling first puts the cell's visual rectangle inside the viewport; otherwise the
        // event point could miss it.
        view->scrollTo(view->model()->index(longRow, name));
        QCOMPARE(tooltipAt(longRow, name), LongName);
        // A text shown whole has no tooltip of its own: the tip goes away.
        tooltipAt(longRow, columnOf(view->model(), QStringLiteral("Position")));
        QTRY_VERIFY(!QToolTip::isVisible());

        // Wide again, the columns hold the texts again.
        form.resize(1024, 768);
        QTRY_VERIFY(view->columnWidth(name) >=
                    QFontMetrics(view->font()).horizontalAdvance(LongName) + margins);
    }

    void overviewShowsEveryDiscipline()
    {
        TForm1 &form = m_app->mainWindow();
        // Page 0 holds the competitor overview.
        form.pageControl()->setCurrentIndex(0);
        QTableView *view = form.overviewView();
        QTRY_VERIFY(view->isVisible());
        QApplication::processEvents();
        const QAbstractItemModel *model = view->model();
        const QFontMetrics metrics(view->font());
        const int margins = NameColumns::cellMargins(view);
        // In the overview, column 0 is taken as the name and column 2 as the club.
        QVERIFY(view->columnWidth(0) >= metrics.horizontalAdvance(LongName) + margins);
        QVERIFY(view->columnWidth(2) >= metrics.horizontalAdvance(LongClub) + margins);
        QVERIFY(totalWidth(view) <= view->viewport()->width());

        // The competitor of all eighteen disciplines: the row is as tall as
        // the wrapped text needs, and the tooltip lists every one.
        const int column = OverviewModel::DisciplinesColumn;
        // Finds a row whose discipline text splits into DisciplineCount blank-separated words; if
        // several rows match, the last one wins.
        int all = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, column)
                    .data()
                    .toString()
                    .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                    .size() == DisciplineCount)
                all = row;
        }
        QVERIFY(all >= 0);
        const QString text = model->index(all, column).data().toString();
        const int room = view->columnWidth(column) - margins;
        // The checks below prove nothing unless the text is wider than the room, so the test
        // requires a row that must wrap.
        QVERIFY2(metrics.horizontalAdvance(text) > room, "the test needs a row that must wrap");
        // Lines needed when wrapped at blanks in the column's width.
        QTextLayout layout(text, view->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            ++lines;
        }
        layout.endLayout();
        QVERIFY(lines >= 2);
        // The row must be tall enough for every wrapped line at the font's line spacing.
        QVERIFY2(view->rowHeight(all) >= lines * metrics.lineSpacing(),
                 qPrintable(QStringLiteral("%1 < %2 lines").arg(view->rowHeight(all)).arg(lines)));
        // The tooltip lists one discipline per line, so its line count must equal DisciplineCount.
        const QStringList tip =
            model->index(all, column).data(Qt::ToolTipRole).toString().split(QLatin1Char('\n'));
        QCOMPARE(tip.size(), DisciplineCount);
        QVERIFY(tip.contains(QStringLiteral("SBRSOS")));
        // A row whose disciplines fit keeps the one-line height.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (metrics.horizontalAdvance(model->index(row, column).data().toString()) <= room)
                QCOMPARE(view->rowHeight(row), view->verticalHeader()->defaultSectionSize());
        }
    }

private:
    // Created in init and reset in cleanup in reverse order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
