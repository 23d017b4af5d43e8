#include "model/shortdateformat.h"

#include <QRegularExpression>

namespace karvio {

ShortDateFormat::ShortDateFormat() : m_format(systemFormat()) {}

ShortDateFormat::ShortDateFormat(const QString &format) : m_format(widenYear(format)) {}

QString ShortDateFormat::widenYear(QString format)
{
    // "yy" alone would read a saved 2009 back as 1909.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString ShortDateFormat::systemFormat(const QLocale &locale)
{
    return widenYear(locale.dateFormat(QLocale::ShortFormat));
}

QString ShortDateFormat::toText(QDate date) const
{
    return QLocale().toString(date, m_format);
}

DateOrder ShortDateFormat::order() const
{
    const qsizetype day = m_format.indexOf(u'd');
    const qsizetype month = m_format.indexOf(u'M');
    return month >= 0 && (day < 0 || month < day) ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

std::optional<ShortDateFormat::NumericDate> ShortDateFormat::readNumeric(const QString &text)
{
    static const QRegularExpression numeric(
        QStringLiteral("^([0-9]{1,2})([/-])([0-9]{1,2})\\2([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch match = numeric.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const int second = match.captured(3).toInt();
    int year = match.captured(4).toInt();
    if (match.capturedLength(4) == 2)
        year += year < 50 ? 2000 : 1900;
    return NumericDate{QDate(year, second, first), QDate(year, first, second)};
}

std::optional<QDate> ShortDateFormat::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    // The program's own format first, then the formats a file written on
    // another machine may carry: Finnish, ISO, and the C locale's short
    // format with English month names ("13 Jun 2026"), which is what a
    // program run without a locale writes. Slashed formats are left out:
    // "6/7/2026" means a different day in different countries; such dates
    // are read below only where one order alone makes a date.
    static const QString otherFormats[] = {
        QStringLiteral("d.M.yyyy"),   QStringLiteral("yyyy-MM-dd"),  systemFormat(QLocale::c()),
        QStringLiteral("d MMM yyyy"), QStringLiteral("d MMMM yyyy"),
    };
    const auto read = [&trimmed](const QString &format) {
        QDate date = QLocale().toDate(trimmed, format);
        if (!date.isValid())
            date = QLocale::c().toDate(trimmed, format);
        return date;
    };
    if (const QDate date = read(m_format); date.isValid())
        return date;
    const std::optional<NumericDate> numeric = readNumeric(trimmed);
    // Three numbers with this format's separator are this format's date,
    // however many digits each has ("6/3/2026" under dd/MM/yyyy).
    static const QRegularExpression numericFormat(
        QStringLiteral("^(d{1,2}|M{1,2})([/-])(d{1,2}|M{1,2})\\2y+$"));
    if (const QRegularExpressionMatch own = numericFormat.match(m_format);
        numeric && own.hasMatch() && trimmed.contains(own.captured(2))) {
        if (const QDate date = numeric->in(order()); date.isValid())
            return date;
    }
    for (const QString &format : otherFormats) {
        if (const QDate date = read(format); date.isValid())
            return date;
    }
    // Another machine's three numbers, where only one order makes a date.
    if (numeric && (!numeric->dayFirst.isValid() || !numeric->monthFirst.isValid() ||
                    numeric->dayFirst == numeric->monthFirst)) {
        const QDate date = numeric->dayFirst.isValid() ? numeric->dayFirst : numeric->monthFirst;
        if (date.isValid())
            return date;
    }
    // Files written where the short format had a two-digit year ("25.02.09").
    // Qt reads such a year as 19yy; these matches were shot from 1950 on.
    static const QRegularExpression fourDigitYear(QStringLiteral("yyyy"));
    QString twoDigitFormat = m_format;
    twoDigitFormat.replace(fourDigitYear, QStringLiteral("yy"));
    if (twoDigitFormat != m_format) {
        QDate date = QLocale().toDate(trimmed, twoDigitFormat);
        if (!date.isValid())
            date = QLocale::c().toDate(trimmed, twoDigitFormat);
        if (date.isValid())
            return date.year() < 1950 ? date.addYears(100) : date;
    }
    return std::nullopt;
}

} // namespace karvio
