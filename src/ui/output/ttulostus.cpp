// The print window: its group boxes of list check boxes and the report run.
#include "ui/output/ttulostus.h"

#include "model/match.h"
#include "output/reportfont.h"
#include "output/reporthtml.h"
#include "output/reportpages.h"
#include "output/reportpainter.h"
#include "ui/common/prompts.h"
#include "ui/common/workprogressdialog.h"
#include "ui/output/printoutput.h"
#include "ui/output/printsetupdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

namespace karvio {

namespace {

// One group box of the print window: its object name, its caption (translated through tr at build
// time), the report lists it holds, and its cell in the grid.
struct GroupBoxPlace {
    const char *objectName;
    const char *caption;
    std::initializer_list<int> lists; // list numbers, top to bottom
    int row;
    int column;
    int rowSpan = 1;
};

// Where each box stands: grid cell of the group box and its lists in order.
const GroupBoxPlace GroupBoxes[] = {
    {"BBPBox1", "BBP", {4, 7, 3, 5, 6, 20, 25}, 0, 0, 2},
    {"SBPGroupBox1", "SBP", {15, 18, 14, 16, 17, 21, 26}, 0, 1, 2},
    {"BBRGroupBox3", "BBR", {13, 12, 24, 29}, 0, 2},
    {"StandingGroupBox1", QT_TRANSLATE_NOOP("karvio::TTulostus", "Standing"), {22, 30}, 1, 2},
    {"FPGroupBox4", "FP", {1, 2, 19, 27}, 0, 3},
    {"AirGGroupBox1", QT_TRANSLATE_NOOP("karvio::TTulostus", "Air Guns"), {8, 9}, 1, 3},
    {"SBRGroupBox5", "SBR", {11, 10, 23, 28}, 0, 4, 2},
};

// From this many pages on (a few tenths of a second to draw) the drawing
// shows its progress.
constexpr std::size_t ProgressFromPages = 20;

// The team lists' captions in the reader's language; the other lists are
// named by their codes, the same in every language. The report itself keeps
// every caption as it is.
[[maybe_unused]] const char *const TeamListCaptions[] = {
    QT_TRANSLATE_NOOP("karvio::TTulostus", "BBP Team"),
    QT_TRANSLATE_NOOP("karvio::TTulostus", "SBP Team"),
    QT_TRANSLATE_NOOP("karvio::TTulostus", "FP Team"),
    QT_TRANSLATE_NOOP("karvio::TTulostus", "SBR Team"),
    QT_TRANSLATE_NOOP("karvio::TTulostus", "BBR Team"),
    QT_TRANSLATE_NOOP("karvio::TTulostus", "Standing Team"),
};

} // namespace

TTulostus::TTulostus(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TTulostus"));
    setWindowTitle(tr("Print"));

    auto *boxes = new QGridLayout;
    for (const GroupBoxPlace &place : GroupBoxes) {
        auto *group = new QGroupBox(tr(place.caption), this);
        group->setObjectName(QString::fromLatin1(place.objectName));
        auto *column = new QVBoxLayout(group);
        // selection() and setAllButAirGuns() use every slot of m_boxes, so each list number from 1
        // to ReportListCount has to stand in exactly one box; the table above holds 1 to 30, each
        // of them once.
        for (const int number : place.lists) {
            const ReportListInfo &list = reportList(number);
            auto *box = new QCheckBox(tr(list.caption), group);
            box->setObjectName(list.objectNameText());
            column->addWidget(box);
            // List numbers start at 1 and the array at 0: list 4, the first BBP box, goes to
            // m_boxes[3].
            m_boxes[static_cast<std::size_t>(number - 1)] = box;
        }
        column->addStretch();
        // Each box is one column wide. BBP, SBP and SBR have a rowSpan of 2, so they fill both
        // rows. BBR sits above Standing in column 2, and FP sits above Air Guns in column 3.
        boxes->addWidget(group, place.row, place.column, place.rowSpan, 1);
    }

    auto *all = new QPushButton(tr("Select All"), this);
    all->setObjectName(QStringLiteral("ValitsekaikkiButton1"));
    auto *clear = new QPushButton(tr("Clear selection"), this);
    clear->setObjectName(QStringLiteral("PoistavalinnatButton1"));
    auto *print = new QPushButton(tr("Print"), this);
    print->setObjectName(QStringLiteral("TulostaButton1"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("LopetaButton2"));
    // Push buttons in a QDialog are auto-default, so Enter would press whichever one has focus;
    // with this turned off, Enter does not start a print or close the window.
    for (QPushButton *button : {all, clear, print, close})
        button->setAutoDefault(false);

    m_uncheckedCards = new QLabel(this);
    m_uncheckedCards->setObjectName(QStringLiteral("UncheckedCards"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(m_uncheckedCards);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(621, 326);

    connect(all, &QPushButton::clicked, this, &TTulostus::selectAll);
    connect(clear, &QPushButton::clicked, this, &TTulostus::clearSelection);
    connect(print, &QPushButton::clicked, this, &TTulostus::printReport);
    connect(close, &QPushButton::clicked, this, &TTulostus::closePrint);
}

void TTulostus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The count is taken again on every showing, because cards may have been checked while the
    // window was hidden.
    showUncheckedCards();
}

void TTulostus::showUncheckedCards()
{
    const CardCount count = countCards(m_context.match);
    m_uncheckedCards->setText(
        tr("Score cards not yet checked: %1 of %2").arg(count.unchecked()).arg(count.cards));
}

PrintSetupDialog *TTulostus::setupDialog()
{
    // Built on first use with this window as its Qt parent, which then owns it; the header comment
    // explains why it is kept.
    if (!m_setup)
        m_setup = new PrintSetupDialog(this);
    return m_setup;
}

ReportSelection TTulostus::selection() const
{
    ReportSelection selection;
    for (int number = 1; number <= ReportListCount; ++number)
        selection.set(number, listCheckBox(number)->isChecked());
    return selection;
}

QCheckBox *TTulostus::listCheckBox(int number) const
{
    return m_boxes[static_cast<std::size_t>(number - 1)];
}

void TTulostus::setAllButAirGuns(bool ticked)
{
    for (int number = 1; number <= ReportListCount; ++number) {
        if (number != AirPistolList && number != AirRifleList)
            listCheckBox(number)->setChecked(ticked);
    }
}

void TTulostus::selectAll()
{
    setAllButAirGuns(true);
}

void TTulostus::clearSelection()
{
    setAllButAirGuns(false);
}

void TTulostus::printReport()
{
    PrintSetupDialog *setup = setupDialog();
    if (setup->exec() != QDialog::Accepted)
        return;
    const PrintChoice choice = setup->choice();

    // Lists printed or written out are the ones handed on; a preview is only
    // a look at them.
    showUncheckedCards();
    const CardCount count = countCards(m_context.match);
    // A preview never asks. For the printer or a file, a "No" ends the run before any file dialog
    // opens. When every card is checked (unchecked() is 0), the run goes on without asking.
    if (choice.destination != PrintDestination::Preview && count.unchecked() > 0 &&
        !m_context.prompts.question(
            this, tr("%1 of the %2 score cards are not yet checked against the paper cards. "
                     "Print the lists all the same?")
                      .arg(count.unchecked())
                      .arg(count.cards)))
        return;

    QString path;
    if (choice.destination == PrintDestination::File) {
        const FileDialogOptions options{tr("Save Report As"),
                                        PrintSetupDialog::fileTypeFilter(choice.fileType),
                                        PrintSetupDialog::fileTypeSuffix(choice.fileType)};
        path = m_context.prompts.savePath(this, options);
        // An empty path means the save dialog was cancelled, so nothing is built or written.
        if (path.isEmpty())
            return;
    }

    const FontTextMeasure measure;
    // The clock goes in as a callable, so buildReport decides when it reads the time.
    const Report report = buildReport(m_context.match, m_context.results, selection(), measure,
                                      [] { return QDateTime::currentDateTime(); });
    // A long report shows how far its drawing has come, with a way out.
    std::unique_ptr<WorkProgressDialog> progress;
    // Builds the progress dialog only for long reports. A report of 19 pages gets an empty
    // WorkProgress and leaves progress null; one of 20 pages or more gets a dialog whose text
    // names the page count and, for a file, its name. The printer path hands this lambda on to
    // PrintOutput::print, and the file path calls it at once.
    const auto makeProgress = [&]() -> WorkProgress {
        if (report.pages.size() < ProgressFromPages)
            return {};
        progress = std::make_unique<WorkProgressDialog>(
            this, QStringLiteral("ReportProgress"), windowTitle(),
            choice.destination == PrintDestination::Printer
                ? tr("Printing %n pages…", nullptr, int(report.pages.size()))
                : tr("Writing %n pages to %1…", nullptr, int(report.pages.size()))
                      .arg(QFileInfo(path).fileName()));
        return progress->progress();
    };
    QString error;
    bool ok = true;
    switch (choice.destination) {
    case PrintDestination::Printer: {
        const PrintOutput::Outcome outcome = PrintOutput::print(report, this, &error, makeProgress);
        // A stopped print counts as a success here, so no error box follows the reportStopped
        // message.
        ok = outcome != PrintOutput::Outcome::Failed;
        if (outcome == PrintOutput::Outcome::Stopped)
            Q_EMIT reportStopped(tr("Printing cancelled: nothing was sent to the printer."));
        break;
    }
    case PrintDestination::Preview:
        PrintOutput::preview(report, this);
        break;
    case PrintDestination::File: {
        const WorkProgress watch = makeProgress();
        ok = choice.fileType == ReportFileType::Pdf
                 ? ReportPainter::writePdf(report, path, &error, watch)
                 : ReportHtml::write(report, path, &error, watch);
        // A failed write counts as a cancel only when a progress dialog exists and reports that it
        // was stopped. Its error text is then not shown, and clearing the path keeps reportWritten
        // from being emitted for a file that was never written.
        if (!ok && progress && progress->stopped()) {
            ok = true;
            Q_EMIT reportStopped(
                tr("Report cancelled: %1 was not written.").arg(QDir::toNativeSeparators(path)));
            path.clear();
        }
        break;
    }
    }
    // The progress dialog is closed before any error box opens, so the two never stand on screen
    // together.
    if (progress)
        progress->close();
    if (!ok)
        m_context.prompts.error(this, error);
    else if (choice.destination == PrintDestination::File && !path.isEmpty())
        Q_EMIT reportWritten(path);
}

void TTulostus::closePrint()
{
    close();
}

} // namespace karvio
