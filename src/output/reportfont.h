// The report font — 10-point Arial, or Liberation Sans, its metric-compatible
// twin, where Arial is not installed — and text widths measured in it.
#pragma once

#include "output/reportpages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace karvio {

class ReportFont
{
public:
    static constexpr double PointSize = 10;

    static QString family();
    static QFont font(bool bold);
};

// Widths measured at 1200 dots per inch, where hinting no longer bends them,
// so that the page layout does not depend on the screen. Needs a
// QGuiApplication. Widths are remembered: a report repeats most of its texts.
class FontTextMeasure : public TextMeasure
{
public:
    FontTextMeasure();

    double width(QStringView text, bool bold) const override;

private:
    static constexpr int Dpi = 1200;

    QImage m_device;
    QFontMetricsF m_regular;
    QFontMetricsF m_bold;
    mutable QHash<QString, double> m_widths[2];
};

} // namespace karvio
