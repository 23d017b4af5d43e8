// The report font and its measuring.
#include "output/reportfont.h"

#include <QFontDatabase>

namespace karvio {

namespace {

// A 1×1 image serves only for its resolution: 1200 / 0.0254 = 47244.09, rounded to 47244 dots per
// metre.
QImage measuringDevice(int dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

QString ReportFont::family()
{
    static const QString arial = QStringLiteral("Arial");
    // The installed families are looked up afresh on every call.
    if (QFontDatabase::families().contains(arial))
        return arial;
    return QStringLiteral("Liberation Sans");
}

QFont ReportFont::font(bool bold)
{
    QFont font(family());
    font.setPointSizeF(PointSize);
    font.setBold(bold);
    // Kerning and hinting are off, so a text's width does not depend on neighbouring letter pairs
    // or on the pixel grid.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

FontTextMeasure::FontTextMeasure()
    : m_device(measuringDevice(Dpi)), m_regular(ReportFont::font(false), &m_device),
      m_bold(ReportFont::font(true), &m_device)
{
}

double FontTextMeasure::width(QStringView text, bool bold) const
{
    // Index 0 holds the regular widths and 1 the bold ones; the same text can have a different
    // width in each.
    QHash<QString, double> &cache = m_widths[bold ? 1 : 0];
    const QString key = text.toString();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // Device units become inches: an advance of 12000 at 1200 dpi is 10 inches.
    const double inches = (bold ? m_bold : m_regular).horizontalAdvance(key) / Dpi;
    cache.insert(key, inches);
    return inches;
}

} // namespace karvio
