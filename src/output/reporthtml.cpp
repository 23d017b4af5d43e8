// Writing report pages as HTML.
#include "output/reporthtml.h"

#include "model/filesetwriter.h"
#include "output/reportpainter.h"

#include <QCoreApplication>
#include <QSizeF>

namespace karvio {

namespace {

// Inches with at most three decimals and no trailing zeros: "0.2in", "10.95in".
QString inches(double value)
{
    // 10.95 gives "10.950", then "10.95in"; 0 gives "0.000", then "0.", then "0in".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QLatin1StringView("in");
}

} // namespace

QString ReportHtml::escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Walks UTF-16 units; the halves of a surrogate pair are not control characters, so they pass
    // through unchanged and stay together.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1StringView("&amp;");
            break;
        case '<':
            out += QLatin1StringView("&lt;");
            break;
        case '>':
            out += QLatin1StringView("&gt;");
            break;
        case '"':
            out += QLatin1StringView("&quot;");
            break;
        case '\'':
            out += QLatin1StringView("&#39;");
            break;
        default:
            // A control character (a terminal escape, a bell, a NUL, a tab or
            // line break typed into a name) has no place in a page's text:
            // it shows as the replacement character instead.
            out += c.category() == QChar::Other_Control ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return out;
}

QByteArray ReportHtml::toHtml(const Report &report, const WorkProgress &progress)
{
    // The same paper size as the painted report, so that the HTML pages have the same size as the
    // printed ones.
    const QPageSize pageSize = ReportPainter::defaultPageSize();
    const QSizeF paper = pageSize.size(QPageSize::Inch);
    QString html;
    html += QLatin1StringView("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                              "<title>ReportPrinter Report</title>\n<style>\n"
                              "body { margin: 0; background: #fff; }\n");
    html += QStringLiteral(".page { position: relative; width: %1; height: %2; overflow: hidden; "
                           "break-after: page; border-bottom: 1px solid #ccc; }\n")
                .arg(inches(paper.width()), inches(paper.height()));
    // white-space: pre keeps runs of spaces; each text is placed absolutely in inches, as in the
    // page model.
    html += QStringLiteral(".page div { position: absolute; white-space: pre; margin: 0; "
                           "font-family: Arial, \"Liberation Sans\", sans-serif; font-size: 10pt; "
                           "line-height: %1; }\n")
                .arg(inches(reportlayout::LineHeight));
    html += QLatin1StringView(".page .b { font-weight: bold; }\n"
                              ".page .r { text-align: right; }\n"
                              ".page .c { text-align: center; }\n"
                              "</style>\n</head>\n<body>\n");
    const auto total = static_cast<qint64>(report.pages.size());
    qint64 done = 0;
    for (const ReportPage &page : report.pages) {
        // Progress hears the number of pages done before each page; a stop gives back an empty
        // array.
        if (!goOn(progress, done++, total))
            return {};
        html += QLatin1StringView("<div class=\"page\">\n");
        for (const PageText &item : page.texts) {
            QStringList classes;
            if (item.bold)
                classes.append(QStringLiteral("b"));
            // Left alignment needs no class, since it is the default.
            if (item.align == PageAlign::Right)
                classes.append(QStringLiteral("r"));
            else if (item.align == PageAlign::Centre)
                classes.append(QStringLiteral("c"));
            html += QLatin1StringView("<div");
            if (!classes.isEmpty())
                html += QLatin1StringView(" class=\"") + classes.join(QLatin1Char(' ')) +
                        QLatin1Char('"');
            html += QLatin1StringView(" style=\"left:") + inches(item.x) +
                    QLatin1StringView(";top:") + inches(item.y);
            // The width is set only when positive; without a box, right and centre alignment have
            // nothing to align within.
            if (item.width > 0)
                html += QLatin1StringView(";width:") + inches(item.width);
            // The size is repeated only when it differs from the stylesheet's 10pt.
            if (item.pointSize != reportlayout::PointSize)
                html += QLatin1StringView(";font-size:") + QString::number(item.pointSize) +
                        QLatin1StringView("pt");
            html += QLatin1StringView("\">") + escaped(item.text) + QLatin1StringView("</div>\n");
        }
        html += QLatin1StringView("</div>\n");
    }
    html += QLatin1StringView("</body>\n</html>\n");
    // UTF-8, matching the charset the head declares.
    return html.toUtf8();
}

bool ReportHtml::write(const Report &report, const QString &path, QString *error,
                       const WorkProgress &progress)
{
    bool stopped = false;
    // The wrapper records a stop because toHtml() signals one only by returning an empty array.
    const QByteArray html = toHtml(report, [&](qint64 done, qint64 total) {
        stopped = !goOn(progress, done, total);
        return !stopped;
    });
    if (stopped) {
        // `error` may be null; the stop is still reported by returning false.
        if (error)
            *error = QCoreApplication::translate("karvio::ReportHtml",
                                                 "Stopped before the report was complete.");
        return false;
    }
    // Only a complete page set reaches the file; the writer fills in `error` itself when the write
    // fails.
    return FileSetWriter::write(path, html, error);
}

} // namespace karvio
