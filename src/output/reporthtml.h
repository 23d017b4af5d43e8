// ReportHtml: report pages as one web page — the pages one after another,
// every text placed at its position in inches. Every text is escaped, so no
// name typed into a match can become markup or script or put a raw control
// character into the page.
#pragma once

#include "output/reportpages.h"

#include <QByteArray>
#include <QString>

namespace karvio {

class ReportHtml
{
public:
    static QByteArray toHtml(const Report &report);
    // Writes the page through a temporary file that replaces `path` only when complete.
    static bool write(const Report &report, const QString &path, QString *error);

    // & < > " ' as character references, and every control character as
    // U+FFFD, the replacement character.
    static QString escaped(const QString &text);
};

} // namespace karvio
