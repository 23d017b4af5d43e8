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

#include <vector>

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

// A font of the report: bold or not, at the report's size or at a smaller
// one that a column's text needed.
struct FontKey {
    bool bold = false;
    double pointSize = reportlayout::PointSize;

    bool operator==(const FontKey &) const = default;
};

// The report's fonts at the device's resolution. The report's own size, regular
// and bold, is always there as fonts 0 and 1; a smaller size is added when a
// text first asks for it.
class GlyphCache
{
public:
    explicit GlyphCache(double dpi) : m_dpi(dpi)
    {
        index({false, reportlayout::PointSize});
        index({true, reportlayout::PointSize});
    }

    const QRawFont &font(std::size_t f) const { return m_fonts[f].font; }
    // Every size stands on the baseline of the report's own size.
    double ascent() const { return m_fonts[0].font.ascent(); }

    std::size_t index(const FontKey &key)
    {
        for (std::size_t f = 0; f < m_fonts.size(); ++f) {
            if (m_fonts[f].key == key)
                return f;
        }
        Entry entry;
        entry.key = key;
        entry.font = QRawFont::fromFont(ReportFont::font(key.bold));
        entry.font.setPixelSize(key.pointSize * m_dpi / 72.0);
        m_fonts.push_back(std::move(entry));
        return m_fonts.size() - 1;
    }

    const Glyphs &glyphs(const QString &text, std::size_t f)
    {
        Entry &entry = m_fonts[f];
        const auto found = entry.cache.constFind(text);
        if (found != entry.cache.constEnd())
            return *found;
        Glyphs glyphs;
        glyphs.indexes = entry.font.glyphIndexesForString(text);
        const QList<QPointF> advances = entry.font.advancesForGlyphIndexes(glyphs.indexes);
        glyphs.offsets.reserve(advances.size());
        for (const QPointF &advance : advances) {
            glyphs.offsets.append(glyphs.width);
            glyphs.width += advance.x();
        }
        return *entry.cache.insert(text, glyphs);
    }

private:
    struct Entry {
        FontKey key;
        QRawFont font;
        QHash<QString, Glyphs> cache;
    };
    double m_dpi;
    std::vector<Entry> m_fonts;
};

// The texts of one line gathered into one glyph run per font, drawn in the
// order of the fonts.
class LineRuns
{
public:
    void add(std::size_t f, const Glyphs &glyphs, double x, double baseline)
    {
        if (f >= m_runs.size())
            m_runs.resize(f + 1);
        Run &run = m_runs[f];
        run.indexes.append(glyphs.indexes);
        for (const double offset : glyphs.offsets)
            run.positions.append(QPointF(x + offset, baseline));
    }

    void draw(QPainter &painter, const GlyphCache &cache)
    {
        for (std::size_t f = 0; f < m_runs.size(); ++f) {
            Run &run = m_runs[f];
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
    std::vector<Run> m_runs;
};

} // namespace

QPageSize ReportPainter::defaultPageSize()
{
    return QPageSize(QPageSize::A4);
}

bool ReportPainter::paint(const Report &report, QPagedPaintDevice &device, QString *error,
                          const WorkProgress &progress)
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
    const auto total = static_cast<qint64>(report.pages.size());
    qint64 done = 0;
    for (const ReportPage &page : report.pages) {
        if (!goOn(progress, done, total)) {
            if (error)
                *error = Texts::tr("Stopped before the report was complete.");
            painter.end();
            return false;
        }
        if (done > 0 && !device.newPage()) {
            if (error)
                *error = Texts::tr("A new page could not be started.");
            painter.end();
            return false;
        }
        ++done;
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            const PageText &item = page.texts[i];
            const std::size_t f = cache.index({item.bold, item.pointSize});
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

bool ReportPainter::writePdf(const Report &report, const QString &path, QString *error,
                             const WorkProgress &progress)
{
    return FileSetWriter::writeDrawn(
        path,
        [&report, &progress](QIODevice &device, QString *paintError) {
            QPdfWriter writer(&device);
            writer.setResolution(1200);
            writer.setTitle(QStringLiteral("ReportPrinter Report"));
            writer.setCreator(QStringLiteral("Karvio"));
            writer.setPageLayout(
                QPageLayout(defaultPageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            return paint(report, writer, paintError, progress);
        },
        error);
}

} // namespace karvio
