// Printing and previewing a report.
#include "ui/output/printoutput.h"

#include "model/filesetwriter.h"
#include "output/reportpainter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace karvio {

// The context is passed explicitly because PrintOutput is not a QObject and has no tr() of its
// own.
QString PrintOutput::previewTitle()
{
    return QCoreApplication::translate("karvio::PrintOutput", "Esikatselu");
}

void PrintOutput::preparePrinter(QPrinter &printer)
{
    printer.setDocName(JobTitle);
    printer.setFullPage(true);
    // A null QPrinterInfo, or a printer default size that is not valid, falls back to
    // ReportPainter's default page size.
    const QPrinterInfo info(printer);
    QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!size.isValid())
        size = ReportPainter::defaultPageSize();
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Portrait);
}

// The progress factory runs only after the dialog is accepted, so a cancelled dialog never creates
// one. An empty std::function gives an empty WorkProgress.
PrintOutput::Outcome PrintOutput::print(const Report &report, QWidget *parent, QString *error,
                                        const std::function<WorkProgress()> &progress)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::NotStarted;
    return printTo(printer, report, error, progress ? progress() : WorkProgress());
}

PrintOutput::Outcome PrintOutput::printTo(QPrinter &printer, const Report &report, QString *error,
                                          const WorkProgress &progress)
{
    bool stopped = false;
    bool aborted = false;
    // Only PDF output with a file name counts as a file. PDF output with no file name takes the
    // printer branch below.
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    // Wraps the caller's progress. goOn decides whether to continue, stopped records that it said
    // no, and aborted records whether the printer accepted the abort.
    const WorkProgress watched = [&](qint64 done, qint64 total) {
        stopped = !goOn(progress, done, total);
        // A printer's job is taken back before the painter ends it, which
        // would hand it to the printer.
        if (stopped && !toFile)
            aborted = printer.abort();
        return !stopped;
    };
    // Printing to a PDF file goes through a temporary file, as a PDF written
    // from the print window does: a stopped or failed run leaves the file as
    // it was, never cut off.
    if (toFile) {
        // The painter draws into a QPdfWriter on the device that writeDrawn supplies. It copies
        // the printer's resolution, title, creator and page layout so the file matches what the
        // dialog set up.
        const bool ok = FileSetWriter::writeDrawn(
            printer.outputFileName(),
            [&](QIODevice &device, QString *paintError) {
                QPdfWriter writer(&device);
                writer.setResolution(printer.resolution());
                writer.setTitle(printer.docName());
                writer.setCreator(printer.creator());
                writer.setPageLayout(printer.pageLayout());
                return ReportPainter::paint(report, writer, paintError, watched);
            },
            error);
        // A failed write counts as Stopped when the progress asked to stop; otherwise it is
        // Failed, with writeDrawn's error.
        return ok ? Outcome::Printed : stopped ? Outcome::Stopped : Outcome::Failed;
    }
    // A finished paint is Printed, and a failure with no stop is Failed with the painter's error.
    // A stop the printer aborted is Stopped. A stop the printer could not abort is Failed, with
    // the message below.
    if (ReportPainter::paint(report, printer, error, watched))
        return Outcome::Printed;
    if (!stopped)
        return Outcome::Failed;
    if (aborted)
        return Outcome::Stopped;
    if (error)
        *error = QCoreApplication::translate(
            "karvio::PrintOutput", "Printing was stopped, but the printer could not take back the "
                           "job: the pages drawn before the stop are printed.");
    return Outcome::Failed;
}

void PrintOutput::preview(const Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PreviewDialog"));
    dialog.setWindowTitle(previewTitle());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) { ReportPainter::paint(report, *target, nullptr); });
    setActualSize(dialog);
    dialog.exec();
}

void PrintOutput::setActualSize(QPrintPreviewDialog &dialog)
{
    // Going through the zoom box keeps the dialog's fit buttons in step.
    auto *zoom = dialog.findChild<QComboBox *>();
    // The entry is found by its text. With no zoom box, or no such entry, the zoom is set directly
    // on the preview widget instead.
    const int actual = zoom ? zoom->findText(QStringLiteral("100%")) : -1;
    if (actual >= 0) {
        zoom->setCurrentIndex(actual);
        return;
    }
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
}

} // namespace karvio
