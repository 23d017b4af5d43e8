// The print window: its group boxes and 30 check boxes, Select All and Clear
// selection, ticks kept between openings, and a report run through the setup
// dialog to a file, the preview and the printer dialog — or to nothing when
// the setup dialog is cancelled; the count of the score cards not yet
// checked, and the question before lists with such cards are handed on.
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/reportlists.h"
#include "ranking/results.h"
#include "checkedcards.h"
#include "scriptedprompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/output/printsetupdialog.h"
#include "ui/output/ttulostus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace karvio;

namespace {

// Builds a demo match with makeDemoMatch, saves it as demo.krv in `folder` and returns that path
// for init to open; a save failure stops the whole run through qFatal, since no test can work
// without the file.
QString writeDemo(const QString &folder)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {40, 8, 5});
    const QString path = folder + QStringLiteral("/demo.krv");
    QString error;
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// Runs `act` on the first modal window of type T once it is shown; a report
// run opens its dialogs one after another, each in its own event loop.
template <typename T> void whenModal(std::function<void(T *)> act)
{
    // The timer is parented to the application rather than to the test, so it outlives the calling
    // function and is still polling while clickPrint runs its nested event loops; its object name
    // lets cleanup find any that never fired.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("whenModal"));
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // qobject_cast gives null both when no modal window is open and when the active one is of
        // another type, so the timer keeps polling; a handler for QPrintPreviewDialog set up
        // together with one for PrintSetupDialog matches only after the setup dialog has closed
        // and the preview has opened.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer is stopped before `act` runs, because `act` usually closes the dialog and
            // a further timeout must not hit the next modal window; deleteLater is used since this
            // runs inside the timer's own timeout slot.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Collects the captions of the ticked boxes by walking list numbers from 1 to ReportListCount, so
// the result is in list-number order; e.g. boxes 4 and 25 ticked give {"BBPR", "BBP Team"}.
QStringList ticked(const TTulostus &window)
{
    QStringList out;
    for (int number = 1; number <= ReportListCount; ++number) {
        if (window.listCheckBox(number)->isChecked())
            out.append(reportList(number).captionText());
    }
    return out;
}

} // namespace

// Each test function gets a fresh temporary folder, prompts object and application from init, and
// cleanup throws them away, so no tick, check or queued answer carries over between tests.
class TestTulostus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void groupBoxes_data();
    void groupBoxes();
    void selectAllAndClearSelection();
    void ticksStayBetweenOpenings();
    void cancelledSetupWritesNothing();
    void writesTheChosenFileType_data();
    void writesTheChosenFileType();
    void cancelledSaveDialogWritesNothing();
    void previewAtActualSize();
    void cancelledPrintDialogPrintsNothing();
    void uncheckedCardsCounted();
    void askedBeforeListsWithUncheckedCards_data();
    void askedBeforeListsWithUncheckedCards();

private:
    // Takes the tick off every card of the match.
    void uncheckEveryCard();
    // Only valid between init and cleanup, as the window belongs to m_app.
    TTulostus &window() { return *m_app->windows().tulostus; }
    // The whole report run happens inside this click, so every whenModal handler the run needs
    // must be set up before it is called.
    void clickPrint() { QTest::mouseClick(button("TulostaButton1"), Qt::LeftButton); }
    QPushButton *button(const char *name)
    {
        return window().findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order: the application goes before the prompts it was built
    // with, and the folder holding the opened match goes last; cleanup resets them in that same
    // order.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records each prompt in `asked` and answers from the queued `paths` and `answers`; an empty
    // path queue answers a save prompt as cancelled.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

void TestTulostus::init()
{
    // The default locale is set before KarvioApp is created, so every window it builds starts with
    // the same locale in each test.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    // Hiding the print window with Close or Esc must not end the application while the test still
    // runs.
    QApplication::setQuitOnLastWindowClosed(false);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_app = std::make_unique<KarvioApp>(*m_prompts);
    // The demo match goes through the main window's own open path; a failed QVERIFY returns from
    // init and fails the test.
    QVERIFY(m_app->mainWindow().openMatchFile(writeDemo(m_dir->path())));
    // Every card checked: printing asks nothing about them.
    karvio::test::checkEveryCard(m_app->match());
    // The window must be exposed before mouse and key clicks are sent to it.
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestTulostus::cleanup()
{
    // A dialog that never came must not be waited for by the next test.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTimer *>(QStringLiteral("whenModal")));
    // The application is reset before the prompts, as it holds a reference to them.
    m_app.reset();
    m_prompts.reset();
    m_dir.reset();
}

// Each row names a group box, its expected title and its check box captions in the order they were
// created.
void TestTulostus::groupBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("checkBoxes");

    QTest::newRow("BBP") << "BBPBox1"
                         << "BBP" << QStringList{"BBPR", "BBPC",     "BBPP",    "BBPS",
                                                 "BBPU", "BBP Aggr", "BBP Team"};
    QTest::newRow("SBP") << "SBPGroupBox1"
                         << "SBP" << QStringList{"SBPR", "SBPC",     "SBPP",    "SBPS",
                                                 "SBPU", "SBP Aggr", "SBP Team"};
    QTest::newRow("BBR") << "BBRGroupBox3"
                         << "BBR" << QStringList{"BBRS", "BBRH", "BBR Aggr", "BBR Team"};
    QTest::newRow("Standing") << "StandingGroupBox1"
                              << "Standing" << QStringList{"Standing Aggr", "Standing Team"};
    QTest::newRow("Air Guns") << "AirGGroupBox1"
                              << "Air Guns" << QStringList{"APP", "ARP"};
    QTest::newRow("FP") << "FPGroupBox4"
                        << "FP" << QStringList{"FPP", "FPPAS", "FP Aggr", "FP Team"};
    QTest::newRow("SBR") << "SBRGroupBox5"
                         << "SBR" << QStringList{"SBRS", "SBRL", "SBR Aggr", "SBR Team"};
}

void TestTulostus::groupBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QStringList, checkBoxes);
    QCOMPARE(window().windowTitle(), QStringLiteral("Print"));
    auto *group = window().findChild<QGroupBox *>(box);
    QVERIFY(group);
    QCOMPARE(group->title(), caption);
    QStringList captions;
    // findChildren returns the boxes in child order, so the comparison with `checkBoxes` below
    // checks their order too.
    for (QCheckBox *check : group->findChildren<QCheckBox *>()) {
        captions.append(check->text());
        // A freshly built window starts with no list ticked.
        QVERIFY2(!check->isChecked(), qPrintable(check->text()));
        // Every box carries its list's name, so the list it prints is its own.
        bool found = false;
        for (const ReportListInfo &list : reportLists()) {
            if (list.captionText() == check->text()) {
                QCOMPARE(check->objectName(), list.objectNameText());
                // listCheckBox must hand back this very widget, not another box with the same
                // caption.
                QCOMPARE(window().listCheckBox(list.number), check);
                found = true;
            }
        }
        QVERIFY(found);
    }
    QCOMPARE(captions, checkBoxes);
    // The rows hold 7+7+4+2+2+4+4 = 30 boxes in all, and the window must have no check box outside
    // these groups.
    QCOMPARE(window().findChildren<QCheckBox *>().size(), qsizetype(ReportListCount));
}

void TestTulostus::selectAllAndClearSelection()
{
    // APP is ticked first so the effect of Select All on the air-gun boxes can be seen: 30 boxes
    // less the unticked ARP leaves 29.
    window().listCheckBox(AirPistolList)->setChecked(true);
    QTest::mouseClick(button("ValitsekaikkiButton1"), Qt::LeftButton);
    QCOMPARE(button("ValitsekaikkiButton1")->text(), QStringLiteral("Select All"));
    const QStringList all = ticked(window());
    QCOMPARE(all.size(), 29);
    QVERIFY(all.contains(QStringLiteral("APP")));
    QVERIFY(!all.contains(QStringLiteral("ARP")));

    QTest::mouseClick(button("PoistavalinnatButton1"), Qt::LeftButton);
    QCOMPARE(button("PoistavalinnatButton1")->text(), QStringLiteral("Clear selection"));
    // The air-gun boxes keep whatever state they had.
    QCOMPARE(ticked(window()), QStringList{"APP"});

    // With APP still ticked, Select All ticks the other 28; unticking APP then leaves exactly the
    // set ReportSelection::selectAll() stands for, which has no air-gun list.
    QTest::mouseClick(button("ValitsekaikkiButton1"), Qt::LeftButton);
    window().listCheckBox(AirPistolList)->setChecked(false);
    QCOMPARE(window().selection(), ReportSelection::selectAll());
}

void TestTulostus::ticksStayBetweenOpenings()
{
    // Boxes 4 and 25 carry the BBPR and BBP Team lists, as the comparison below shows.
    window().listCheckBox(4)->setChecked(true);
    window().listCheckBox(25)->setChecked(true);
    // Close only hides the window, so the ticks are still there when it is shown again.
    QTest::mouseClick(button("LopetaButton2"), Qt::LeftButton);
    QCOMPARE(button("LopetaButton2")->text(), QStringLiteral("Close"));
    QVERIFY(!window().isVisible());

    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QCOMPARE(ticked(window()), (QStringList{"BBPR", "BBP Team"}));
    // Esc closes it as well.
    QTest::keyClick(&window(), Qt::Key_Escape);
    QVERIFY(!window().isVisible());
    QCOMPARE(ticked(window()), (QStringList{"BBPR", "BBP Team"}));
}

void TestTulostus::cancelledSetupWritesNothing()
{
    QTest::mouseClick(button("ValitsekaikkiButton1"), Qt::LeftButton);
    bool asked = false;
    // A File/PDF choice is set and then rejected, so the test shows that rejecting discards the
    // choice and nothing is written.
    whenModal<PrintSetupDialog>([&](PrintSetupDialog *setup) {
        asked = true;
        QCOMPARE(setup->windowTitle(), QStringLiteral("Tulostusvalinnat"));
        setup->setChoice({PrintDestination::File, ReportFileType::Pdf});
        setup->reject();
    });
    // A copy of team row 1 is taken before the run; a run that printed team lists would renumber
    // its positions, as writesTheChosenFileType checks.
    const auto teamRow = m_app->results().joukkueTaulu(TeamGroup::BBP)[1];
    clickPrint();
    QVERIFY(asked);
    // Cancelling the setup leaves no question or save prompt behind.
    QVERIFY(m_prompts->asked.isEmpty());
    QCOMPARE(QDir(m_dir->path())
                 .entryList({QStringLiteral("*.pdf"), QStringLiteral("*.htm*")}, QDir::Files),
             QStringList());
    // Not even the team positions are touched.
    QCOMPARE(m_app->results().joukkueTaulu(TeamGroup::BBP)[1], teamRow);
}

void TestTulostus::writesTheChosenFileType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("start");

    // Each row gives the file type, the file name to answer the save prompt with, the filter the
    // save prompt must offer and the bytes the written file must start with.
    QTest::newRow("PDF") << int(ReportFileType::Pdf) << "out.pdf"
                         << "Adobe Acrobat (PDF) (*.pdf)" << QByteArray("%PDF-");
    QTest::newRow("HTML") << int(ReportFileType::Html) << "out.html"
                          << "Web Page (HTML) (*.html *.htm)" << QByteArray("<!DOCTYPE html>");
}

void TestTulostus::writesTheChosenFileType()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(QString, filter);
    QFETCH(QByteArray, start);
    window().listCheckBox(4)->setChecked(true);
    window().listCheckBox(25)->setChecked(true);
    const QString path = m_dir->filePath(file);
    // The queued path is the answer to the save prompt the run will ask.
    m_prompts->paths.enqueue(path);
    whenModal<PrintSetupDialog>([&](PrintSetupDialog *setup) {
        // The choice is made through the dialog's own radio button and combo box, as a user would
        // make it; the combo entry is found by the text fileTypeName gives for the type.
        setup->findChild<QRadioButton *>(QStringLiteral("FileButton"))->setChecked(true);
        auto *types = setup->findChild<QComboBox *>(QStringLiteral("FileTypeCombo"));
        types->setCurrentIndex(
            types->findText(PrintSetupDialog::fileTypeName(static_cast<ReportFileType>(type))));
        setup->accept();
    });
    clickPrint();

    // Only the save prompt is asked: init checked every card, so no question about unchecked cards
    // comes first.
    QCOMPARE(m_prompts->kinds(), QStringList{"save"});
    QCOMPARE(m_prompts->asked.first().options.filter, filter);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith(start));
    if (type == int(ReportFileType::Html)) {
        // The ticked lists, and no other.
        QVERIFY(bytes.contains(">Big Bore Pistol Revolver<"));
        QVERIFY(bytes.contains(">Big Bore Pistol Teams<"));
        QVERIFY(!bytes.contains(">Field Pistol Production<"));
    }
    // The printed team list numbered the teams it printed.
    const JoukkueTaulu &teams = m_app->results().joukkueTaulu(TeamGroup::BBP);
    // The loop stops at TeamTableRows or at the first empty row; each printed row r must hold
    // position r, e.g. 1, 2, 3 down the table.
    for (int r = 1; r <= TeamTableRows && !teams[r].isEmpty(); ++r)
        QCOMPARE(teams[r].Sijoitus, r);
    // The setup dialog offers the last choice again.
    QCOMPARE(window().setupDialog()->choice().destination, PrintDestination::File);
    // The main window's status line says where the report went.
    QCOMPARE(m_app->mainWindow().statusText(),
             QStringLiteral("Report written to %1").arg(QDir::toNativeSeparators(path)));
}

void TestTulostus::cancelledSaveDialogWritesNothing()
{
    window().listCheckBox(1)->setChecked(true);
    whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) {
        setup->setChoice({PrintDestination::File, ReportFileType::Html});
        setup->accept();
    });
    clickPrint(); // no path queued: the save dialog is cancelled
    QCOMPARE(m_prompts->kinds(), QStringList{"save"});
    // Neither .htm nor .html was written after the save prompt was cancelled.
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.htm*")}, QDir::Files), QStringList());
}

void TestTulostus::previewAtActualSize()
{
    window().listCheckBox(4)->setChecked(true);
    whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) {
        setup->setChoice({PrintDestination::Preview, ReportFileType::Pdf});
        setup->accept();
    });
    // These are filled in by the handler while the preview is open and read only after clickPrint
    // returns.
    QString title;
    qreal zoom = 0;
    int pages = 0;
    // This handler waits until the setup dialog has closed and the preview dialog is the active
    // modal window.
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        title = preview->windowTitle();
        auto *view = preview->findChild<QPrintPreviewWidget *>();
        zoom = view->zoomFactor();
        pages = view->pageCount();
        preview->reject();
    });
    clickPrint();
    QCOMPARE(title, QStringLiteral("Esikatselu"));
    // A zoom factor of 1.0 is the actual size named in the test.
    QCOMPARE(zoom, 1.0);
    // The BBPR list and the page that every list ends with.
    QCOMPARE(pages, 2);
    QVERIFY(m_prompts->asked.isEmpty());
}

void TestTulostus::cancelledPrintDialogPrintsNothing()
{
#ifdef Q_OS_WIN
    // Windows' print dialog offers installed printers only (every Windows has
    // "Microsoft Print to PDF"); wine without CUPS has none.
    if (QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("no printer is installed, and Windows' print dialog needs one");
#endif
    window().listCheckBox(4)->setChecked(true);
    whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) {
        setup->setChoice({PrintDestination::Printer, ReportFileType::Pdf});
        setup->accept();
    });
    bool printDialog = false;
    // Rejecting the printer dialog must end the run without sending anything to a printer.
    whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        printDialog = true;
        dialog->reject();
    });
    clickPrint();
    QVERIFY(printDialog);
    QVERIFY(m_prompts->asked.isEmpty());
}

void TestTulostus::uncheckEveryCard()
{
    // Clearing `checks` removes every card's tick, where init had set them all.
    m_app->match().checks.clear();
}

// The cards still to be checked, on the Competitors tab at once after a
// tick and in the print window when it opens.
void TestTulostus::uncheckedCardsCounted()
{
    // The print window is hidden so that its label is read again when it is next shown.
    window().hide();
    uncheckEveryCard();
    const CardCount all = countCards(m_app->match());
    // The demo must have cards to count, and after the clearing none of them is checked.
    QVERIFY(all.cards > 40);
    QCOMPARE(all.checked, 0);
    TForm1 &main = m_app->mainWindow();
    // recompute brings the main window's label up to date before its first reading.
    main.recompute();
    // Builds the expected text from the two counts; with N cards and two ticked it must read "N-2
    // of N".
    const auto shows = [](const QLabel *label, int unchecked, int cards) {
        return label->text() ==
               QStringLiteral("Score cards not yet checked: %1 of %2").arg(unchecked).arg(cards);
    };
    QVERIFY2(shows(main.uncheckedCardsLabel(), all.cards, all.cards),
             qPrintable(main.uncheckedCardsLabel()->text()));

    // Two ticks through the edit layer; the tab follows each at once.
    const Match &match = m_app->match();
    int ticked = 0;
    // Ticks the first two cards found on occupied slots with that discipline, through the editor
    // so each tick can be undone; the label is read after each apply to show it follows at once.
    for (int slot = 1; slot <= Match::MaxCompetitors && ticked < 2; ++slot) {
        for (DisciplineIndex d = 1; d <= DisciplineCount && ticked < 2; ++d) {
            if (match.Kilpailijat[slot].Lajit[d] && !match.Kilpailijat[slot].isFree()) {
                QVERIFY(m_app->editor().apply(*cardCheck(match, slot, d, true)));
                ++ticked;
                QVERIFY2(shows(main.uncheckedCardsLabel(), all.cards - ticked, all.cards),
                         qPrintable(main.uncheckedCardsLabel()->text()));
            }
        }
    }
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QVERIFY2(shows(window().uncheckedCardsLabel(), all.cards - 2, all.cards),
             qPrintable(window().uncheckedCardsLabel()->text()));
    // Undone, the tick counts again.
    QVERIFY(m_app->editor().undo());
    QVERIFY(shows(main.uncheckedCardsLabel(), all.cards - 1, all.cards));
    // A discipline added to a competitor is one card more.
    int slot = 1;
    while (match.Kilpailijat[slot].isFree())
        ++slot;
    DisciplineIndex d = 1;
    while (match.Kilpailijat[slot].Lajit[d])
        ++d;
    // Setting Shoots to "1" adds a card: the total becomes N+1, and the unchecked count goes back
    // to N, as the new unticked card balances the one tick that remains.
    RegistrationEdit shoots{CompetitorRef::of(match, slot), {}};
    shoots.changes.push_back(
        *registrationChange(match.Kilpailijat[slot], RegistrationField::Shoots, d, "1"));
    QVERIFY(m_app->editor().apply(shoots));
    QVERIFY2(shows(main.uncheckedCardsLabel(), all.cards, all.cards + 1),
             qPrintable(main.uncheckedCardsLabel()->text()));
}

// Each row gives the destination, whether one card is left unchecked, the answer to the question,
// whether the question must be asked and whether the file must be written.
void TestTulostus::askedBeforeListsWithUncheckedCards_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("unchecked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    const int file = int(PrintDestination::File);
    const int preview = int(PrintDestination::Preview);
    QTest::newRow("file, cards unchecked, yes") << file << true << true << true << true;
    QTest::newRow("file, cards unchecked, no") << file << true << false << true << false;
    // With every card checked the file is written without a question, even though the queued
    // answer is no.
    QTest::newRow("file, every card checked") << file << false << false << false << true;
    // A preview is a look, not lists handed on.
    QTest::newRow("preview, cards unchecked") << preview << true << false << false << false;
}

void TestTulostus::askedBeforeListsWithUncheckedCards()
{
    QFETCH(int, destination);
    QFETCH(bool, unchecked);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    // Only the first competitor with a BBPR card loses its tick, so the question must speak of 1
    // card; BBPR is the list ticked below.
    if (unchecked) {
        // One card left unchecked is enough to ask.
        Match &match = m_app->match();
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
            if (match.Kilpailijat[slot].Lajit[BBPR]) {
                match.checks.set(slot, BBPR, false);
                break;
            }
        }
    }
    window().listCheckBox(4)->setChecked(true);
    const QString path = m_dir->filePath(QStringLiteral("final.html"));
    // The answer and the path are queued in every row; rows that never reach the question or the
    // save prompt simply leave them unused.
    m_prompts->answers.enqueue(yes);
    m_prompts->paths.enqueue(path);
    whenModal<PrintSetupDialog>([destination](PrintSetupDialog *setup) {
        setup->setChoice({PrintDestination(destination), ReportFileType::Html});
        setup->accept();
    });
    bool previewed = false;
    // The preview handler is set up only for the preview row; in file rows no preview opens, and
    // cleanup deletes any handler that never fired.
    if (destination == int(PrintDestination::Preview)) {
        whenModal<QPrintPreviewDialog>([&previewed](QPrintPreviewDialog *preview) {
            previewed = true;
            preview->reject();
        });
    }
    clickPrint();

    QCOMPARE(m_prompts->kinds().contains(QStringLiteral("question")), asked);
    if (asked) {
        const QString text = m_prompts->asked.first().text;
        QVERIFY2(text.contains(QStringLiteral("1 of the")) && text.contains("not yet checked"),
                 qPrintable(text));
        // No stops before the file is even asked for.
        QCOMPARE(m_prompts->kinds().contains(QStringLiteral("save")), yes);
    }
    // The file exists only when the run went on as far as writing it.
    QCOMPARE(QFileInfo::exists(path), written);
    if (destination == int(PrintDestination::Preview))
        QVERIFY(previewed);
}

QTEST_MAIN(TestTulostus)
#include "tst_tulostus.moc"
