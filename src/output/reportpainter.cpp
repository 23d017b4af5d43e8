// Drawing report pages on any paged device, and the PDF file.
//
// Texts are drawn as glyph runs, one per line and font, from glyphs looked up
// once per distinct text: a report repeats most of its texts (numbers, names
// in several lists), and laying out each text anew is what drawing plain
// strings spends most of its time on.
#include "output/reportpainter.h"

#include "model/filesetwriter.h"
#include "output/reportfont.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <array>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::ReportPainter)
};

// A text's glyphs, their offsets from the text's start, and its width, in
// device pixels.
struct Glyphs {
    QList<quint32> indexes;
    QList<double> offsets;
    double width = 0;
};

// The report font, regular and bold, at the device's resolution.
class GlyphCache
{
public:
    explicit GlyphCache(double dpi)
    {
        for (int f = 0; f < 2; ++f) {
            QRawFont &font = m_fonts[static_cast<std::size_t>(f)];
            font = QRawFont::fromFont(ReportFont::font(f == 1));
            font.setPixelSize(ReportFont::PointSize * dpi / 72.0);
        }
    }

    const QRawFont &font(int f) const { return m_fonts[static_cast<std::size_t>(f)]; }
    double ascent() const { return m_fonts[0].ascent(); }

    const Glyphs &glyphs(const QString &text, int f)
    {
        QHash<QString, Glyphs> &cache = m_cache[static_cast<std::size_t>(f)];
        const auto found = cache.constFind(text);
        if (found != cache.constEnd())
            return *found;
        Glyphs glyphs;
        glyphs.indexes = font(f).glyphIndexesForString(text);
        const QList<QPointF> advances = font(f).advancesForGlyphIndexes(glyphs.indexes);
        glyphs.offsets.reserve(advances.size());
        for (const QPointF &advance : advances) {
            glyphs.offsets.append(glyphs.width);
            glyphs.width += advance.x();
        }
        return *cache.insert(text, glyphs);
    }

private:
    std::array<QRawFont, 2> m_fonts;
    std::array<QHash<QString, Glyphs>, 2> m_cache;
};

// The texts of one line gathered into one glyph run per font.
class LineRuns
{
public:
    void add(int f, const Glyphs &glyphs, double x, double baseline)
    {
        Run &run = m_runs[static_cast<std::size_t>(f)];
        run.indexes.append(glyphs.indexes);
        for (const double offset : glyphs.offsets)
            run.positions.append(QPointF(x + offset, baseline));
    }

    void draw(QPainter &painter, const GlyphCache &cache)
    {
        for (int f = 0; f < 2; ++f) {
            Run &run = m_runs[static_cast<std::size_t>(f)];
            if (run.indexes.isEmpty())
                continue;
            QGlyphRun glyphRun;
            glyphRun.setRawFont(cache.font(f));
            glyphRun.setGlyphIndexes(run.indexes);
            glyphRun.setPositions(run.positions);
            painter.drawGlyphRun(QPointF(0, 0), glyphRun);
            run.indexes.clear();
            run.positions.clear();
        }
    }

private:
    struct Run {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::array<Run, 2> m_runs;
};

} // namespace

QPageSize ReportPainter::defaultPageSize()
{
    return QPageSize(QPageSize::A4);
}

bool ReportPainter::paint(const Report &report, QPagedPaintDevice &device, QString *error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = Texts::tr("The report cannot be drawn on this device.");
        return false;
    }
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    // The painter's origin is the printable area's corner; the page model
    // measures from the paper's.
    painter.translate(-device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft());
    painter.setPen(Qt::black);

    GlyphCache cache(dpiY);
    LineRuns runs;
    bool first = true;
    for (const ReportPage &page : report.pages) {
        if (!first && !device.newPage()) {
            if (error)
                *error = Texts::tr("A new page could not be started.");
            painter.end();
            return false;
        }
        first = false;
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            const PageText &item = page.texts[i];
            const int f = item.bold ? 1 : 0;
            const Glyphs &glyphs = cache.glyphs(item.text, f);
            double x = item.x * dpiX;
            if (item.align != PageAlign::Left) {
                const double spare = item.width * dpiX - glyphs.width;
                x += item.align == PageAlign::Right ? spare : spare / 2;
            }
            runs.add(f, glyphs, x, item.y * dpiY + cache.ascent());
            if (i + 1 == page.texts.size() || page.texts[i + 1].y != item.y)
                runs.draw(painter, cache);
        }
    }
    painter.end();
    return true;
}

bool ReportPainter::writePdf(const Report &report, const QString &path, QString *error)
{
    return FileSetWriter::writeDrawn(
        path,
        [&report](QIODevice &device, QString *paintError) {
            QPdfWriter writer(&device);
            writer.setResolution(1200);
            writer.setTitle(QStringLiteral("ReportPrinter Report"));
            writer.setCreator(QStringLiteral("Karvio"));
            writer.setPageLayout(
                QPageLayout(defaultPageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            return paint(report, writer, paintError);
        },
        error);
}

} // namespace karvio
