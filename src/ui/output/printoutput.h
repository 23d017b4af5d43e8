// PrintOutput: a laid-out report sent to a printer (through the print
// dialog) or shown in the preview window. Both draw with ReportPainter.
#pragma once

#include "model/workprogress.h"
#include "output/reportpages.h"

#include <functional>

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

    enum class Outcome { Printed, NotStarted, Stopped, Failed };

    // Shows the print dialog and prints. NotStarted when the dialog was
    // cancelled; Failed, with the reason, when printing failed. `progress`
    // (made once the dialog is accepted) hears of every page; a stop takes
    // back what was drawn: a file printed to is left as it was, a printer's
    // job is aborted (Stopped), and where the printer cannot take its job
    // back the pages drawn so far are sent and `error` says so.
    static Outcome print(const Report &report, QWidget *parent, QString *error,
                         const std::function<WorkProgress()> &progress = {});
    // Prints on a printer already set up, as print() does after its dialog.
    static Outcome printTo(QPrinter &printer, const Report &report, QString *error,
                           const WorkProgress &progress = {});

    // Shows the pages in the preview window at 100 % until it is closed.
    static void preview(const Report &report, QWidget *parent);

    // Zooms an open preview to 100 %, as the dialog's own zoom box would.
    static void setActualSize(QPrintPreviewDialog &dialog);
};

} // namespace karvio
