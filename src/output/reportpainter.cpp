// Drawing report pages on any paged device, and the PDF file.
#include "output/reportpainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace karvio
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("ReportPainter", text);
}

} // namespace

QPageSize ReportPainter::defaultPageSize()
{
    return QPageSize(QPageSize::A4);
}

bool ReportPainter::paint(const Report &report, QPagedPaintDevice &device,
                          const FontTextMeasure &measure, QString *error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = tr("The report cannot be drawn on this device.");
        return false;
    }
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    // The painter's origin is the printable area's corner; the page model
    // measures from the paper's.
    const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(-printable.topLeft());

    const QFont fonts[2] = {ReportFont::font(false), ReportFont::font(true)};
    const double ascents[2] = {measure.ascent(false) * dpiY, measure.ascent(true) * dpiY};
    painter.setPen(Qt::black);

    bool first = true;
    for (const ReportPage &page : report.pages) {
        if (!first && !device.newPage()) {
            if (error)
                *error = tr("A new page could not be started.");
            painter.end();
            return false;
        }
        first = false;
        int currentFont = -1;
        for (const PageText &item : page.texts) {
            const int f = item.bold ? 1 : 0;
            if (f != currentFont) {
                painter.setFont(fonts[f]);
                currentFont = f;
            }
            double x = item.x;
            if (item.align != PageAlign::Left) {
                const double spare = item.width - measure.width(item.text, item.bold);
                x += item.align == PageAlign::Right ? spare : spare / 2;
            }
            painter.drawText(QPointF(x * dpiX, item.y * dpiY + ascents[f]), item.text);
        }
    }
    painter.end();
    return true;
}

bool ReportPainter::writePdf(const Report &report, const QString &path,
                             const FontTextMeasure &measure, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) {
            *error =
                tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("ReportPrinter Report"));
        writer.setCreator(QStringLiteral("Karvio"));
        writer.setPageLayout(
            QPageLayout(defaultPageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QString paintError;
        if (!paint(report, writer, measure, &paintError)) {
            file.cancelWriting();
            if (error)
                *error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), paintError);
            return false;
        }
    }
    if (!file.commit()) {
        if (error) {
            *error =
                tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }
    return true;
}

} // namespace karvio
