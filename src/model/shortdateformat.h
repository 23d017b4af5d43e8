// ShortDateFormat: the program-wide short date format. Every conversion between
// a date and its text (match file, header lines, printed header) goes through
// the one instance the Match owns. The database upload writes its dates in a
// format of its own and leaves this one alone.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace karvio {

class ShortDateFormat
{
public:
    // The program locale's short date format, with a two-digit year widened to four.
    ShortDateFormat();
    explicit ShortDateFormat(const QString &format);

    static QString widenYear(QString format);
    static QString systemFormat(const QLocale &locale = QLocale());

    QString format() const { return m_format; }
    void setFormat(const QString &format) { m_format = widenYear(format); }

    QString toText(QDate date) const;
    // Reads a date written with this format; as carried between machines, a
    // text in d.M.yyyy, yyyy-MM-dd or the C locale's "d MMM yyyy" (English
    // month names, abbreviated or in full) is accepted as well.
    std::optional<QDate> parse(const QString &text) const;

private:
    QString m_format;
};

} // namespace karvio
