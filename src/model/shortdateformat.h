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

// Which comes first in a date written as three numbers, the day or the month.
enum class DateOrder { DayFirst, MonthFirst };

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
    // month names, abbreviated or in full) is accepted as well, and so is a
    // date of three numbers that only one order of day and month can read
    // ("6/13/2026"). Nothing for a text that is no date, or that another
    // machine may have meant either way ("6/3/2026" where this format is
    // d.M.yyyy): see readNumeric.
    std::optional<QDate> parse(const QString &text) const;

    // The order of day and month in this format: what this machine would
    // mean by a date of three numbers.
    DateOrder order() const;

    // A date of three numbers with the year last, separated by slashes or
    // dashes ("6/3/2026", "06-03-26"), as short date formats write it: day
    // first in some countries, month first in others. Two-digit years are
    // 1950 to 2049.
    struct NumericDate {
        QDate dayFirst;   // invalid where that order gives no date
        QDate monthFirst; // the same
        QDate in(DateOrder order) const
        {
            return order == DateOrder::DayFirst ? dayFirst : monthFirst;
        }
    };
    static std::optional<NumericDate> readNumeric(const QString &text);

private:
    QString m_format;
};

} // namespace karvio
