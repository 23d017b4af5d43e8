// Printing and previewing a report.
#include "ui/output/printoutput.h"

#include "output/reportpainter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace karvio {

QString PrintOutput::previewTitle()
{
    return QCoreApplication::translate("karvio::PrintOutput", "Esikatselu");
}

void PrintOutput::preparePrinter(QPrinter &printer)
{
    printer.setDocName(JobTitle);
    printer.setFullPage(true);
    const QPrinterInfo info(printer);
    QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!size.isValid())
        size = ReportPainter::defaultPageSize();
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Portrait);
}

bool PrintOutput::print(const Report &report, QWidget *parent, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return true;
    return ReportPainter::paint(report, printer, error);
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
