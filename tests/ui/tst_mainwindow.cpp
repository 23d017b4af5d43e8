// The main window: start state, opening and saving match file sets, export,
// the unsaved-changes question on every way out, and tab visibility.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/listcelldelegate.h"
#include "ui/main/resultlistmodel.h"
#include "ui/main/tform1.h"
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

// Writes a demo match file set and returns the list file's path.
QString writeDemo(const QString &folder, int competitors = 60)
{
    // Only the competitor count changes between calls; the other two settings given to
    // makeDemoMatch stay the same for every demo written here.
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, 12, 7});
    // Every set is written as demo.krv, so a test that needs a second set writes it into another
    // folder. MatchFiles::save puts companion files beside it, named from the same base, such as
    // demoJoukkueet.dat.
    const QString path = folder + QStringLiteral("/demo.krv");
    QString error;
    // qFatal ends the whole process, so a set that cannot be written stops every remaining test,
    // not only the current one.
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// Gives every tab's caption in index order, hidden tabs included, so it shows what exists rather
// than what is on screen.
QStringList tabCaptions(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out.append(tabs->tabText(i));
    return out;
}

// Keeps the index order but drops tabs that isTabVisible reports hidden, such as those switched
// off through setGroupTabsVisible.
QStringList visibleTabs(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            out.append(tabs->tabText(i));
    }
    return out;
}

// Reads the display text of one column for each top-level row; rows under a parent index are not
// visited.
QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->data(model->index(r, column)).toString());
    return out;
}

// Finds the view by discipline code; gives null when the form has no view for the code or when the
// view's model is not a ResultListModel, because qobject_cast fails on any other type.
ResultListModel *listModel(TForm1 &form, const QString &code)
{
    QTableView *view = form.listView(code);
    return view ? qobject_cast<ResultListModel *>(view->model()) : nullptr;
}

} // namespace

// Each test starts from a fresh temporary folder, a fresh set of scripted prompts and a fresh
// application, built in init and destroyed in cleanup, so no match, prompt record or file carries
// over between tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The default locale is Finnish, and the overview's name order is checked with a collator
        // built from this default.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Several tests close the main window; with this off, closing it does not quit the
        // application in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts = std::make_unique<ScriptedPrompts>();
        // KarvioApp gets the prompts by reference, so m_prompts has to outlive m_app.
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        // The application goes first because it holds a reference to the prompts, and the folder
        // goes last, after nothing uses its files.
        m_app.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    void startState()
    {
        TForm1 &form = m_app->mainWindow();
        QCOMPARE(form.windowTitle(), QStringLiteral("Karvio"));
        QTabWidget *tabs = form.pageControl();
        // Twenty-five captions in tab order. At start every one of them is also visible, which the
        // next two comparisons check.
        const QStringList expected{"Competitors", "BBPC",    "BBPR",         "BBPP",    "BBPS",
                                   "BBPU",        "BBP Agg", "FPP",          "FPPAS",   "FPAgg",
                                   "SBPR",        "SBPC",    "SBPP",         "SBPS",    "SBPU",
                                   "SBP Agg",     "SBRL",    "SBRS",         "SBR Agg", "BBRH",
                                   "BBRS",        "BBR Agg", "Standing Agg", "APP",     "ARP"};
        QCOMPARE(tabCaptions(tabs), expected);
        QCOMPARE(visibleTabs(tabs), expected);
        // "APP" is in front at start; headingsSpanTheLineOnEveryList relies on this when it checks
        // the SBRLOS list straight after a load.
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("APP"));
        QCOMPARE(tabs->tabPosition(), QTabWidget::South);
        // No recomputation at start: every list is empty.
        for (ResultListModel *model : form.listModels())
            QCOMPARE(model->rowCount(), 0);
        QCOMPARE(form.headerList()->count(), 0);
        QCOMPARE(form.overviewView()->model()->rowCount(), 0);
        QCOMPARE(form.oldVersionCheck()->text(), QStringLiteral("Load old version files"));
        QCOMPARE(form.oldVersionCheck()->toolTip(),
                 QStringLiteral("Tick only if you read files created with old version"));

        // The eleven windows exist with their captions.
        const Windows &w = m_app->windows();
        // These two are direct dialog children too: with the eight captions below they make the
        // ten counted by found.size().
        QCOMPARE(w.kilpSyotto->windowTitle(), QStringLiteral("Add/Edit Competitor"));
        QCOMPARE(w.tulostenLisays->windowTitle(), QStringLiteral("Add/Edit Results"));
        const QStringList captions{
            "New Competitor", "Edit Competitor", "Print",     "Match Info",
            "Teams",          "New Team",        "Edit Team", "Export to database"};
        QStringList found;
        // Only direct children are searched, so dialogs owned by other windows are not counted.
        for (QDialog *dialog : form.findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
            found.append(dialog->windowTitle());
        for (const QString &caption : captions)
            QVERIFY2(found.contains(caption), qPrintable(caption));
        // Ten dialogs: the two entry windows checked by title plus the eight captions. The main
        // window is the eleventh window.
        QCOMPARE(found.size(), 10);

        const QStringList buttons{"Competitors", "Results", "Print", "Open File",
                                  "Save File",   "Match",   "Teams", "Exit"};
        for (const QString &caption : buttons) {
            bool present = false;
            // All descendants are searched, so a button counts wherever it sits in the form; the
            // || means a single match is enough.
            for (QPushButton *b : form.findChildren<QPushButton *>())
                present = present || b->text() == caption;
            QVERIFY2(present, qPrintable(caption));
        }
    }

    // The program shows the main window before it builds the others, which
    // then come in their fixed order, once.
    void mainWindowFirstThenTheOthers()
    {
        // This test builds its own prompts and application beside the ones from init, because it
        // needs the other start order.
        ScriptedPrompts prompts;
        KarvioApp app(prompts, KarvioApp::Start::MainWindowFirst);
        // With MainWindowFirst nothing but the main window exists before createOtherWindows, so
        // the entry window pointers are still null.
        QVERIFY(!app.windows().kilpSyotto);
        QCOMPARE(app.mainWindow().findChildren<QDialog *>(Qt::FindDirectChildrenOnly).size(), 0);
        app.createOtherWindows();
        const Windows &w = app.windows();
        const QList<QDialog *> dialogs =
            app.mainWindow().findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
        const QList<QDialog *> inOrder{
            w.kilpSyotto,      w.uusiKilpailija, w.tulostenLisays, w.kilpKorjaus,      w.tulostus,
            w.kilpPerustiedot, w.joukkueet,      w.uusiJoukkue,    w.joukkueenKorjaus, w.database};
        // Comparing lists checks order as well as membership: findChildren gives direct children
        // in the order they were added, so this checks the order in which the windows were built.
        QCOMPARE(dialogs, inOrder);
        app.createOtherWindows(); // a second call builds nothing more
        // Still ten after the second call, so createOtherWindows does nothing once the windows
        // exist.
        QCOMPARE(app.mainWindow().findChildren<QDialog *>(Qt::FindDirectChildrenOnly).size(), 10);

        // openMatchFile takes the path directly and asks no prompt. The 12 names in the pick list
        // show that a window built after start still receives a load.
        QVERIFY(app.mainWindow().openMatchFile(writeDemo(m_dir->path(), 12)));
        QCOMPARE(w.kilpSyotto->competitorPick()->names().size(), 12);
    }

    void openDemoMatchFillsEveryList()
    {
        const QString path = writeDemo(m_dir->path());
        // The scripted open prompt takes its answer from this queue, in place of the file the user
        // would pick.
        m_prompts->paths.enqueue(path);
        TForm1 &form = m_app->mainWindow();
        form.loadMatch();

        // kinds() holds one entry per prompt asked, in order, so this shows the load asked exactly
        // one question: the open dialog.
        QCOMPARE(m_prompts->kinds(), QStringList{"open"});
        const ScriptedPrompts::Asked &open = m_prompts->asked.first();
        QCOMPARE(open.text, QStringLiteral("Lataa tiedosto"));
        QCOMPARE(open.options.filter,
                 QStringLiteral("Siluetti Tiedostot (*.krv);;Kaikki Tiedostot (*.*)"));
        QCOMPARE(open.options.defaultSuffix, QStringLiteral("krv"));

        // 60 is writeDemo's default competitor count. The load itself leaves the match unmodified.
        QCOMPARE(m_app->match().KaytetytPaikat(), 60);
        QVERIFY(!m_app->match().isModified());
        for (ResultListModel *model : form.listModels()) {
            QVERIFY(model->rowCount() > 0);
            // The tester checks the model's structure when it is built and reports through QtTest.
            // It is destroyed at the end of each pass, so each list model is checked once.
            QAbstractItemModelTester tester(model,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        }

        // A discipline list starts with its code heading, alone in the first column.
        ResultListModel *bbpr = listModel(form, QStringLiteral("BBPR"));
        QVERIFY(bbpr);
        // Row 0 is the heading: the code in column 0 and empty text in each column after it.
        QCOMPARE(bbpr->data(bbpr->index(0, 0)).toString(), QStringLiteral("BBPR"));
        QVERIFY(bbpr->isHeading(0));
        for (int c = 1; c < bbpr->columnCount(); ++c)
            QCOMPARE(bbpr->data(bbpr->index(0, c)).toString(), QString());
        QCOMPARE(bbpr->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Position"));
        // Column 1 is headed "Position", and the first competitor line, row 1, is in position 1.
        QCOMPARE(bbpr->data(bbpr->index(1, 1)).toString(), QStringLiteral("1"));
        // SBRLOS is the list shown on the "APP" tab.
        ResultListModel *app = listModel(form, QStringLiteral("SBRLOS"));
        QCOMPARE(app->data(app->index(0, 0)).toString(), QStringLiteral("SBRLOS"));
        const QStringList appHeadings = [&] {
            QStringList out;
            for (int r = 0; r < app->rowCount(); ++r) {
                if (app->isHeading(r))
                    out.append(app->data(app->index(r, 0)).toString());
            }
            return out;
        }();
        // The heading rows in order: the list's code, then the four headings that split the lines
        // below it.
        QCOMPARE(appHeadings, (QStringList{"SBRLOS", "Int", "Master", "A", "B"}));

        // The overview lists every competitor once, in the locale's name order.
        QAbstractItemModel *overview = form.overviewView()->model();
        // One row per loaded competitor: 60.
        QCOMPARE(overview->rowCount(), 60);
        const QStringList names = columnTexts(overview, 0);
        QCollator collator{QLocale()};
        // Each neighbouring pair must compare <= 0, so equal names may stand together; a failure
        // names the name that is out of order.
        collator.setCaseSensitivity(Qt::CaseSensitive);
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(collator.compare(names[i - 1], names[i]) <= 0, qPrintable(names[i]));

        // The header list holds the five header lines, and the pick lists the names.
        QCOMPARE(form.headerList()->count(), 5);
        QCOMPARE(form.headerList()->item(0)->text(), QStringLiteral("Club: HyMAS"));
        const QStringList pick = m_app->windows().kilpSyotto->competitorPick()->names();
        QCOMPARE(pick.size(), 60);
        // Both entry windows hold the same names, in the same order.
        QCOMPARE(m_app->windows().tulostenLisays->competitorPick()->names(), pick);
        for (int i = 1; i < pick.size(); ++i)
            QVERIFY(pick[i - 1].compare(pick[i], Qt::CaseInsensitive) <= 0);
    }

    // A list's headings span the line whether its tab was shown before a load,
    // after it, or a second load changed where the headings are.
    void headingsSpanTheLineOnEveryList()
    {
        TForm1 &form = m_app->mainWindow();
        QTabWidget *tabs = form.pageControl();
        // A heading row must span every column from column 0, and any other row must span exactly
        // 1. A list without any heading fails, so an empty list cannot pass.
        auto spansMatchHeadings = [&](const QString &code) {
            QTableView *view = form.listView(code);
            const auto *model = qobject_cast<ResultListModel *>(view->model());
            int headings = 0;
            for (int r = 0; r < model->rowCount(); ++r) {
                const bool heading = model->isHeading(r);
                headings += heading ? 1 : 0;
                // columnSpan gives 1 for a cell that is not spanned.
                if (view->columnSpan(r, 0) != (heading ? model->columnCount() : 1))
                    return false;
            }
            return headings > 0;
        };
        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        form.loadMatch();
        QVERIFY(spansMatchHeadings(QStringLiteral("SBRLOS"))); // "APP", in front at start
        // Index 2 is BBPR in the tab order checked by startState: Competitors 0, BBPC 1, BBPR 2.
        tabs->setCurrentIndex(2);                              // BBPR, first shown now
        auto *bbpr = form.findChild<QTableView *>(QStringLiteral("BBPRRuutu"));
        QVERIFY(bbpr);
        // isVisibleTo shows that changing the tab really put the BBPR view on screen, so the spans
        // below are the ones set once it was shown.
        QVERIFY(bbpr->isVisibleTo(tabs));
        QVERIFY(spansMatchHeadings(QStringLiteral("BBPR")));

        // writeDemo always names its file demo.krv, so the second set goes into another folder.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        m_prompts->paths.enqueue(writeDemo(other.path(), 7));
        form.loadMatch();
        QCOMPARE(m_app->match().KaytetytPaikat(), 7);
        // The list in front, the list shown earlier and FPAgg, which has not been in front, all
        // span again after the second load.
        for (const char *code : {"SBRLOS", "BBPR", "FPAgg"})
            QVERIFY2(spansMatchHeadings(QString::fromLatin1(code)), code);
    }

    void listCellsShowTheirText()
    {
        TForm1 &form = m_app->mainWindow();
        QTableView *view = form.listView(QStringLiteral("BBPR"));
        auto *delegate = qobject_cast<ListCellDelegate *>(view->itemDelegate());
        QVERIFY(delegate);
        const QFont font = view->font();
        const QFontMetrics metrics(font);
        const QString name = QStringLiteral("Väinämöinen-Ilmarinen Joukahainen");
        // Four pixels more than the text needs, so the whole name fits and comes back unchanged.
        const int wide = metrics.horizontalAdvance(name) + 4;
        QCOMPARE(delegate->shownText(name, font, wide), name);
        // Markup is returned as plain characters, unchanged.
        QCOMPARE(delegate->shownText(QStringLiteral("<b>Bold</b>"), font, 500),
                 QStringLiteral("<b>Bold</b>"));
        // Empty text at zero width stays empty.
        QCOMPARE(delegate->shownText(QString(), font, 0), QString());
        // Three widths too narrow for the name: half the full width, 40 px and 10 px. Each result
        // ends in the ellipsis U+2026, or is empty when not even that fits, and never draws wider
        // than the width given.
        for (int width : {wide / 2, 40, 10}) {
            const QString shown = delegate->shownText(name, font, width);
            QVERIFY2(shown.endsWith(QChar(0x2026)) || shown.isEmpty(), qPrintable(shown));
            QVERIFY(metrics.horizontalAdvance(shown) <= width);
        }

        // After a load the list in front shows text on its silver ground.
        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        // grab only shows painted content once the window is shown and sized, and processEvents
        // lets the layout and painting run first.
        form.resize(900, 600);
        form.show();
        form.loadMatch();
        QApplication::processEvents();
        const QImage image = form.listView(QStringLiteral("SBRLOS"))->viewport()->grab().toImage();
        int dark = 0;
        // Pixels with a grey value below 96 of 255 count as dark. More than 500 of them means text
        // was drawn on the lighter ground.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));

        // A selected line is painted in the selection colour.
        QTableView *app = form.listView(QStringLiteral("SBRLOS"));
        app->selectRow(1);
        QApplication::processEvents();
        const QImage selected = app->viewport()->grab().toImage();
        const QRect line = app->visualRect(app->model()->index(1, 2));
        // The pixel one past the left edge of column 2, at mid-height, with alpha masked off. Both
        // the active and the inactive highlight are accepted, because the window may not have
        // focus.
        const QRgb shown = selected.pixel(line.left() + 1, line.center().y()) & 0xFFFFFF;
        const QPalette palette = app->palette();
        QVERIFY(shown == (palette.color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF) ||
                shown == (palette.color(QPalette::Inactive, QPalette::Highlight).rgb() & 0xFFFFFF));
        form.hide();
    }

    void saveAndReload()
    {
        TForm1 &form = m_app->mainWindow();
        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        form.loadMatch();
        Match &match = m_app->match();
        // After the load the match is unmodified. markChanged sets the flag that the save must
        // clear.
        match.Kilpailijat[3].Kana[1] = 9;
        match.markChanged();

        const QString copy = m_dir->filePath(QStringLiteral("copy.krv"));
        // clear empties the prompt record, so kinds() below holds only what the save asked.
        m_prompts->clear();
        m_prompts->paths.enqueue(copy);
        form.saveMatch();
        QCOMPARE(m_prompts->kinds(), QStringList{"save"});
        QCOMPARE(m_prompts->asked.first().text, QStringLiteral("Talleta tiedosto"));
        QVERIFY(!match.isModified());
        // A save writes four files named from the chosen base: the .krv file, a .dat file, and the
        // Tulokset and Joukkueet files.
        for (const char *name : {"copy.krv", "copy.dat", "copyTulokset.dat", "copyJoukkueet.dat"})
            QVERIFY2(QFile::exists(m_dir->filePath(QString::fromLatin1(name))), name);

        // The snapshot is taken after the save. Setting the value back to 0 in memory and loading
        // again proves that the 9 comes from the file.
        const auto saved = std::make_unique<Match>(match);
        match.Kilpailijat[3].Kana[1] = 0;
        m_prompts->paths.enqueue(copy);
        form.loadMatch();
        QCOMPARE(match.Kilpailijat[3].Kana[1], 9);
        // Slots are numbered from 1 to MaxCompetitors; the comparison covers every slot, free ones
        // included.
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot)
            QVERIFY(match.Kilpailijat[slot] == saved->Kilpailijat[slot]);
    }

    void cancelledDialogs()
    {
        TForm1 &form = m_app->mainWindow();
        // A cancelled load still recomputes: the lists get their headings.
        form.loadMatch();
        // No path is queued, so the open prompt is answered as cancelled.
        QCOMPARE(m_prompts->kinds(), QStringList{"open"});
        ResultListModel *bbpr = listModel(form, QStringLiteral("BBPR"));
        // The empty match's BBPR list has only its headings: the code, Int, A and B, with no
        // Master heading, unlike SBRLOS after the demo load.
        QCOMPARE(columnTexts(bbpr, 0), (QStringList{"BBPR", "Int", "A", "B"}));
        // The five header lines are there even without a loaded match.
        QCOMPARE(form.headerList()->count(), 5);

        // Saving an empty registry says so, then a cancelled dialog writes nothing.
        m_prompts->clear();
        // markChanged makes the save go ahead with an empty registry. The flag is still set
        // afterwards, and the folder stays empty, because the cancelled dialog wrote nothing.
        m_app->match().markChanged();
        form.saveMatch();
        QCOMPARE(m_prompts->kinds(), (QStringList{"information", "save"}));
        QCOMPARE(m_prompts->asked.first().text,
                 QStringLiteral("Eipä ole montaa tulosta tallennettavana."));
        QVERIFY(m_app->match().isModified());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    void failedLoadKeepsTheMatch()
    {
        TForm1 &form = m_app->mainWindow();
        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        form.loadMatch();
        // A snapshot of the loaded 60-competitor match, and the BBPR texts of column 2, to compare
        // with after the failed load.
        const auto before = std::make_unique<Match>(m_app->match());
        ResultListModel *bbpr = listModel(form, QStringLiteral("BBPR"));
        const QStringList linesBefore = columnTexts(bbpr, 2);

        // A second set whose team file is missing.
        QDir(m_dir->path()).mkdir(QStringLiteral("broken"));
        const QString broken = writeDemo(m_dir->filePath(QStringLiteral("broken")), 5);
        // The five-competitor set loses its team file, so that load fails part way through.
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("broken/demoJoukkueet.dat"))));
        m_prompts->clear();
        m_prompts->paths.enqueue(broken);
        form.loadMatch();
        // The error follows the open dialog and names the missing file.
        QCOMPARE(m_prompts->kinds(), (QStringList{"open", "error"}));
        QVERIFY2(m_prompts->asked.last().text.contains(QStringLiteral("demoJoukkueet.dat")),
                 qPrintable(m_prompts->asked.last().text));
        // The failed load neither replaced the match nor changed what the lists show.
        QCOMPARE(m_app->match().KaytetytPaikat(), 60);
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot)
            QVERIFY(m_app->match().Kilpailijat[slot] == before->Kilpailijat[slot]);
        QCOMPARE(columnTexts(bbpr, 2), linesBefore);
    }

    void exportCsv()
    {
        TForm1 &form = m_app->mainWindow();
        // With nothing loaded the export only informs and never opens a save dialog.
        form.exportCsv();
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        QCOMPARE(m_prompts->asked.first().text, QStringLiteral("There is nothing much to save."));

        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        form.loadMatch();
        // The match is marked changed before the export, so the check at the end can show that
        // exporting does not clear the flag.
        m_app->match().markChanged();
        m_prompts->clear();
        m_prompts->paths.enqueue(m_dir->filePath(QStringLiteral("out.csv")));
        form.exportCsv();
        QCOMPARE(m_prompts->kinds(), QStringList{"save"});
        QCOMPARE(m_prompts->asked.first().text, QStringLiteral("Export file"));
        QCOMPARE(m_prompts->asked.first().options.defaultSuffix, QStringLiteral("csv"));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("out.csv"))));
        // Besides the chosen file, the export writes others beside it named from the same base,
        // such as outBBPTeams.csv; behavesAsADesktopProgram counts nine files in all.
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("outBBPTeams.csv"))));
        // Exporting is not saving.
        QVERIFY(m_app->match().isModified());
    }

    void exitQuestionOnEveryWayOut_data()
    {
        // One row per way of leaving: the Exit button, the File menu's Exit action and closing the
        // window frame.
        QTest::addColumn<QString>("way");
        QTest::newRow("Exit button") << "button";
        QTest::newRow("File, Exit") << "menu";
        QTest::newRow("window frame") << "frame";
    }
    void exitQuestionOnEveryWayOut()
    {
        QFETCH(QString, way);
        TForm1 &form = m_app->mainWindow();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Button5 and Exit2 are the object names of the Exit button and of the menu action; the
        // frame way calls close() directly.
        const auto leave = [&] {
            if (way == QLatin1String("button"))
                form.findChild<QPushButton *>(QStringLiteral("Button5"))->click();
            else if (way == QLatin1String("menu"))
                form.findChild<QAction *>(QStringLiteral("Exit2"))->trigger();
            else
                form.close();
        };

        // Nothing unsaved: no question.
        leave();
        // With nothing unsaved the window hides without asking anything; it is then shown again
        // for the next step.
        QVERIFY(m_prompts->asked.isEmpty());
        QVERIFY(!form.isVisible());

        form.show();
        m_app->match().markChanged();
        // A queued Cancel answers the unsaved question: the window stays open and the match stays
        // modified.
        m_prompts->unsaved.enqueue(UnsavedChoice::Cancel);
        leave();
        QCOMPARE(m_prompts->kinds(), QStringList{"unsaved"});
        QCOMPARE(m_prompts->asked.first().text, QStringLiteral("Talletitko tiedot?"));
        QVERIFY(form.isVisible());
        QVERIFY(m_app->match().isModified());

        // "Discard changes" goes on without saving, as "Yes" always did.
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        // With Discard the window hides, and the match is still modified because nothing was
        // saved.
        leave();
        QVERIFY(!form.isVisible());
        QVERIFY(m_app->match().isModified());
    }

    void openAsksBeforeDroppingUnsavedWork()
    {
        TForm1 &form = m_app->mainWindow();
        // One competitor created by hand gives a match with one used place and unsaved work.
        m_app->match().createCompetitor(QStringLiteral("Ahven Aa"), {}, {});
        m_app->match().markChanged();
        m_prompts->unsaved.enqueue(UnsavedChoice::Cancel);
        form.loadMatch();
        // After Cancel only the question was asked and no file dialog opened; the hand-made
        // competitor is still the only one.
        QCOMPARE(m_prompts->kinds(), QStringList{"unsaved"});
        QCOMPARE(m_app->match().KaytetytPaikat(), 1);

        m_prompts->clear();
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        m_prompts->paths.enqueue(writeDemo(m_dir->path()));
        form.loadMatch();
        // After Discard the unsaved question comes before the open dialog, and the 60-competitor
        // demo replaces the match.
        QCOMPARE(m_prompts->kinds(), (QStringList{"unsaved", "open"}));
        QCOMPARE(m_app->match().KaytetytPaikat(), 60);
    }

    void groupTabs()
    {
        TForm1 &form = m_app->mainWindow();
        QTabWidget *tabs = form.pageControl();
        // Hiding BBP removes six tabs, from BBPC to BBP Agg, and hiding FP removes three, FPP,
        // FPPAS and FPAgg: 25 - 9 = 16 left.
        form.setGroupTabsVisible(MatchGroup::BBP, false);
        form.setGroupTabsVisible(MatchGroup::FP, false);
        QCOMPARE(visibleTabs(tabs),
                 (QStringList{"Competitors", "SBPR", "SBPC", "SBPP", "SBPS", "SBPU", "SBP Agg",
                              "SBRL", "SBRS", "SBR Agg", "BBRH", "BBRS", "BBR Agg", "Standing Agg",
                              "APP", "ARP"}));
        for (MatchGroup g : {MatchGroup::SBP, MatchGroup::SBR, MatchGroup::BBR})
            form.setGroupTabsVisible(g, false);
        // Hiding SBP (6), SBR (3) and BBR (3) as well leaves 16 - 12 = 4 tabs. Competitors,
        // Standing Agg, APP and ARP belong to none of these groups.
        QCOMPARE(visibleTabs(tabs), (QStringList{"Competitors", "Standing Agg", "APP", "ARP"}));
        form.setGroupTabsVisible(MatchGroup::BBP, true);
        // Showing BBP again adds back its six tabs: 4 + 6 = 10.
        QCOMPARE(visibleTabs(tabs).size(), 10);
        QVERIFY(visibleTabs(tabs).contains(QStringLiteral("BBP Agg")));
    }

    void information()
    {
        m_app->mainWindow().showAbout();
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        // The about text is given through the prompts as an information message.
        QVERIFY(m_prompts->asked.first().text.startsWith(
            QStringLiteral("This version is early beta. If you find any bugs please report to: ")));
        // The version the program was built as, for a bug report.
        QVERIFY(
            m_prompts->asked.first().text.endsWith(QStringLiteral("\n\nKarvio " KARVIO_VERSION)));
    }

private:
    // The members are declared in dependency order, so the folder and the prompts outlive the
    // application that uses them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

// QTEST_MAIN builds the QApplication and runs every private slot as a test, with init before each
// test and cleanup after it.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
