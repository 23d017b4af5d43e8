// ReportHtml: report pages as one web page — the pages one after another,
// every text placed at its position in inches. Every text is escaped, so no
// name typed into a match can become markup or script or put a raw control
// character into the page.
#pragma once

#include "model/workprogress.h"
#include "output/reportpages.h"

#include <QByteArray>
#include <QString>

namespace karvio {

class ReportHtml
{
public:
    // A text set smaller than the report's size to fit its column carries
    // its size; `progress` hears of every page written and can stop the
    // writing, which then gives an empty array.
    static QByteArray toHtml(const Report &report, const WorkProgress &progress = {});
    // Writes the page through a temporary file that replaces `path` only when
    // complete: a stop from `progress` leaves `path` as it was.
    static bool write(const Report &report, const QString &path, QString *error,
                      const WorkProgress &progress = {});

    // & < > " ' as character references, and every control character as
    // U+FFFD, the replacement character.
    static QString escaped(const QString &text);
};

} // namespace karvio
