// DateLines: the two dates of a match information file, read in the order of
// day and month of the machine that wrote them, and the question put to the
// user when the file leaves that order open.
#pragma once

#include "model/shortdateformat.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace karvio {

// The date texts of one file that read both ways, with both readings.
struct DateOrderQuestion {
    QStringList texts;                        // each text once, in file order
    QList<QDate> dayFirst;                    // the texts read day first
    QList<QDate> monthFirst;                  // the texts read month first
    DateOrder ownOrder = DateOrder::DayFirst; // how this machine writes dates

    // The reading written out so that nobody can misread it: "6 March 2026",
    // or "6 March 2026 - 6 April 2026" for two texts.
    QString writtenOut(DateOrder order) const;
    // The question about the match file `file` (a name as the user knows it).
    QString text(const QString &file) const;
};

// Answers the question; nothing when the user would rather not open the file.
using DateOrderChooser = std::function<std::optional<DateOrder>(const DateOrderQuestion &)>;

class DateLines
{
public:
    // Whether the text is a date in one order of day and month or in both.
    static bool readable(const QString &text, const ShortDateFormat &format);

    // The dates of a file's date texts, each one readable. One machine wrote
    // them all, in one order: three-number texts that only one order can read
    // (one part above 12) settle it for all of them. Otherwise a text that
    // ShortDateFormat::parse reads (this machine's own format among them)
    // keeps that date, and the texts that still read both ways are put to
    // `choose` as one question. Without a chooser they are read in this
    // machine's own order. Nothing when the chooser gives no answer.
    static std::optional<QList<QDate>> read(const QStringList &texts, const ShortDateFormat &format,
                                            const DateOrderChooser &choose);
};

} // namespace karvio
