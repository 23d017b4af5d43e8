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

std::optional<QDate> ShortDateFormat::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    for (const QString &format :
         {m_format, QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        QDate date = QLocale().toDate(trimmed, format);
        if (!date.isValid())
            date = QLocale::c().toDate(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace karvio
