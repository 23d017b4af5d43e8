// PrintOutput: a laid-out report sent to a printer (through the print
// dialog) or shown in the preview window. Both draw with ReportPainter.
#pragma once

#include "output/reportpages.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace karvio {

class PrintOutput
{
public:
    static inline const QString JobTitle = QStringLiteral("ReportPrinter Report");
    // The preview window's title, in the reader's language.
    static QString previewTitle();

    // Full-page coordinates, the job title, portrait, and the paper the
    // printer names as its own or A4 when it names none.
    static void preparePrinter(QPrinter &printer);

    // Shows the print dialog and prints. True when printed or when the dialog
    // was cancelled; false, with the reason, when printing failed.
    static bool print(const Report &report, QWidget *parent, QString *error);

    // Shows the pages in the preview window at 100 % until it is closed.
    static void preview(const Report &report, QWidget *parent);

    // Zooms an open preview to 100 %, as the dialog's own zoom box would.
    static void setActualSize(QPrintPreviewDialog &dialog);
};

} // namespace karvio
