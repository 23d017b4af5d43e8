#include "model/datelines.h"

#include <QCoreApplication>
#include <QLocale>

#include <vector>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::DateLines)
};

// The month by its name, in full: the one way of writing a date that no
// reader takes the wrong way round. The names are English unless the
// translation names the language whose month names the reader knows.
QString writtenOut(QDate date)
{
    const QString language =
        Texts::tr("C", "the language of month names in the date-order question");
    const QLocale locale = language == QLatin1String("C") ? QLocale::c() : QLocale(language);
    return locale.toString(date,
                           Texts::tr("d MMMM yyyy", "date format of the date-order question"));
}

} // namespace

QString DateOrderQuestion::writtenOut(DateOrder order) const
{
    const QList<QDate> &dates = order == DateOrder::DayFirst ? dayFirst : monthFirst;
    QStringList out;
    for (const QDate date : dates)
        out.append(karvio::writtenOut(date));
    return out.join(QStringLiteral(" - "));
}

QString DateOrderQuestion::text(const QString &file) const
{
    QStringList quoted;
    for (const QString &t : texts)
        quoted.append(QLatin1Char('"') + t + QLatin1Char('"'));
    if (quoted.size() == 1) {
        return Texts::tr(
                   "The match date in %1 is written %2, which can be read two ways. Which date is "
                   "meant?")
            .arg(file, quoted.constFirst());
    }
    return Texts::tr(
               "The match dates in %1 are written %2, which can be read two ways. Which dates are "
               "meant?")
        .arg(file, quoted.join(Texts::tr(" and ")));
}

bool DateLines::readable(const QString &text, const ShortDateFormat &format)
{
    if (format.parse(text))
        return true;
    const auto numeric = ShortDateFormat::readNumeric(text);
    return numeric && (numeric->dayFirst.isValid() || numeric->monthFirst.isValid());
}

std::optional<QList<QDate>> DateLines::read(const QStringList &texts, const ShortDateFormat &format,
                                            const DateOrderChooser &choose)
{
    // The orders that every three-number text of the file allows.
    bool dayFirstFits = true;
    bool monthFirstFits = true;
    std::vector<std::optional<ShortDateFormat::NumericDate>> numeric;
    for (const QString &text : texts) {
        auto n = ShortDateFormat::readNumeric(text);
        if (n && !n->dayFirst.isValid() && !n->monthFirst.isValid())
            n.reset(); // no date either way: what parse makes of it, if anything
        if (n) {
            dayFirstFits = dayFirstFits && n->dayFirst.isValid();
            monthFirstFits = monthFirstFits && n->monthFirst.isValid();
        }
        numeric.push_back(n);
    }
    std::optional<DateOrder> settled;
    if (dayFirstFits != monthFirstFits)
        settled = dayFirstFits ? DateOrder::DayFirst : DateOrder::MonthFirst;

    QList<QDate> dates;
    DateOrderQuestion question;
    question.ownOrder = format.order();
    QList<qsizetype> open; // the texts that wait for the answer
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto &n = numeric[static_cast<std::size_t>(i)];
        if (n && settled) {
            dates.append(n->in(*settled));
            continue;
        }
        if (const std::optional<QDate> date = format.parse(texts[i])) {
            dates.append(*date);
            continue;
        }
        if (!n)
            return std::nullopt; // not readable: the caller checks that first
        dates.append(QDate());
        open.append(i);
        if (!question.texts.contains(texts[i])) {
            question.texts.append(texts[i]);
            question.dayFirst.append(n->dayFirst);
            question.monthFirst.append(n->monthFirst);
        }
    }
    if (open.isEmpty())
        return dates;
    const std::optional<DateOrder> order = choose ? choose(question) : question.ownOrder;
    if (!order)
        return std::nullopt;
    for (const qsizetype i : open)
        dates[i] = numeric[static_cast<std::size_t>(i)]->in(*order);
    return dates;
}

} // namespace karvio
