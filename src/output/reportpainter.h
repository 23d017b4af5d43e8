// ReportPainter: draws report pages with a QPainter — the one drawing behind
// the printer, the preview and the PDF file.
#pragma once

#include "model/workprogress.h"
#include "output/reportpages.h"

#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace karvio {

class ReportPainter
{
public:
    // The page size of a PDF file, and of a printer that names none.
    static QPageSize defaultPageSize();

    // Draws every page in the report font, starting a new device page before
    // each page after the first. Positions are measured from the paper's top
    // left corner whatever margins the device keeps. False, with the reason,
    // when the device cannot be painted on. `progress` hears of every page
    // drawn; when it says stop, no further page is drawn and the answer is
    // false.
    static bool paint(const Report &report, QPagedPaintDevice &device, QString *error,
                      const WorkProgress &progress = {});

    // Writes the pages as a PDF file on A4 paper, through a temporary file
    // that replaces `path` only when complete: a stop from `progress` leaves
    // `path` as it was.
    static bool writePdf(const Report &report, const QString &path, QString *error,
                         const WorkProgress &progress = {});
};

} // namespace karvio
