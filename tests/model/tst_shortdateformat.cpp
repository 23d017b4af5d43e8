// The program-wide short date format: the locale's short format with a
// two-digit year widened, and the other formats a date line may also be in;
// the dates of a match file written with day and month in another order.
#include "model/datelines.h"
#include "model/shortdateformat.h"

#include <QTest>

using namespace karvio;

// Lets QList<QDate> serve as a column type in readDateLines_data and be read back there with
// QFETCH.
Q_DECLARE_METATYPE(QList<QDate>)

class TestShortDateFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each of its data rows, and puts the default locale back to
    // C. Without it, a locale set by one row would carry into the next row and into every later
    // ShortDateFormat() built from the default.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row pairs a locale with the format a default-built ShortDateFormat should take from it.
    // The rows named for a two-digit year expect that year widened to yyyy, and text is that
    // format applied to the same day.
    void systemFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text"); // 13 June 2026 written with it
        QTest::newRow("fi_FI") << "fi_FI"
                               << "d.M.yyyy"
                               << "13.6.2026";
        QTest::newRow("en_US two-digit year") << "en_US"
                                              << "M/d/yyyy"
                                              << "6/13/2026";
        QTest::newRow("de_DE two-digit year") << "de_DE"
                                              << "dd.MM.yyyy"
                                              << "13.06.2026";
        QTest::newRow("en_GB") << "en_GB"
                               << "dd/MM/yyyy"
                               << "13/06/2026";
        QTest::newRow("sv_SE") << "sv_SE"
                               << "yyyy-MM-dd"
                               << "2026-06-13";
        QTest::newRow("C") << "C"
                           << "d MMM yyyy"
                           << "13 Jun 2026";
    }
    // Checks the format string, writing a date with it, and reading the written text back, so
    // whatever format a locale yields must round-trip.
    void systemFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QString, text);
        // Set before dates is built, because the default constructor is expected to pick its
        // format from QLocale's default at that point.
        QLocale::setDefault(QLocale(locale));
        const ShortDateFormat dates;
        QCOMPARE(dates.format(), format);
        QCOMPARE(dates.toText(QDate(2026, 6, 13)), text);
        // Comparing against a std::optional checks both that parse found a date and which date it
        // found.
        QCOMPARE(dates.parse(text), std::optional(QDate(2026, 6, 13)));
    }

    // widenYear is static and works on a bare format string. A yy anywhere becomes yyyy, an
    // existing yyyy is not widened again, and a format with no year passes through unchanged.
    void widenYear_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("widened");
        QTest::newRow("yy") << "dd.MM.yy"
                            << "dd.MM.yyyy";
        QTest::newRow("yy first") << "yy-M-d"
                                  << "yyyy-M-d";
        QTest::newRow("yyyy stays") << "d.M.yyyy"
                                    << "d.M.yyyy";
        QTest::newRow("no year") << "d.M."
                                 << "d.M.";
    }
    void widenYear()
    {
        QFETCH(QString, format);
        QFETCH(QString, widened);
        QCOMPARE(ShortDateFormat::widenYear(format), widened);
    }

    // The format is given explicitly, so these rows do not depend on the locale, which cleanup
    // leaves at C. The rows show the order of attempts: the program's own format, then a Finnish
    // d.M.yyyy reading with or without leading zeros, then ISO, then a two-digit year.
    void parse_data()
    {
        QTest::addColumn<QString>("format"); // the program's format
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: the line is bad
        const QDate june13(2026, 6, 13);
        QTest::newRow("own format") << "dd/MM/yyyy"
                                    << "13/06/2026" << june13;
        QTest::newRow("finnish fallback") << "dd/MM/yyyy"
                                          << "13.6.2026" << june13;
        QTest::newRow("finnish fallback, zeros") << "dd/MM/yyyy"
                                                 << "13.06.2026" << june13;
        QTest::newRow("iso fallback") << "dd/MM/yyyy"
                                      << "2026-06-13" << june13;
        // Read day first, 6/1/2026 would be 6 January. The expected 1 June shows the own format is
        // tried before any other order.
        QTest::newRow("own format first") << "M/d/yyyy"
                                          << "6/1/2026" << QDate(2026, 6, 1);
        QTest::newRow("month names in C") << "d MMM yyyy"
                                          << "13 Jun 2026" << june13;
        // Older files written under a two-digit-year format still read.
        QTest::newRow("two-digit year file") << "dd.MM.yyyy"
                                             << "25.02.09" << QDate(2009, 2, 25);
        // 98 becomes 1998 here while 09 becomes 2009 in the row above, so a two-digit year is not
        // simply added to 2000.
        QTest::newRow("two-digit year, last century") << "M/d/yyyy"
                                                      << "6/13/98" << QDate(1998, 6, 13);
        // Three numbers: this format's separator reads in its order, one
        // or two digits each; another order only where it alone makes a date.
        QTest::newRow("own order, short parts") << "dd/MM/yyyy"
                                                << "6/3/2026" << QDate(2026, 3, 6);
        // The format's separator is '.', so the '/' text has no own order to follow. 13 cannot be
        // a month, so only the month-first reading makes a date: 13 June.
        QTest::newRow("month first, day above 12") << "d.M.yyyy"
                                                   << "6/13/2026" << june13;
        // Here '/' is the format's own separator, but its month-first order would give month 13.
        // Since day first alone makes a date, that reading is taken.
        QTest::newRow("day first, day above 12") << "M/d/yyyy"
                                                 << "13/6/2026" << june13;
        QTest::newRow("other order, two-digit year") << "d.M.yyyy"
                                                     << "6/13/26" << june13;
        QTest::newRow("dashes, month first") << "d.M.yyyy"
                                             << "06-13-2026" << june13;
        // 6/6 gives the same date in either order, so the two orders do not conflict.
        QTest::newRow("both orders, one day") << "d.M.yyyy"
                                              << "6/6/2026" << QDate(2026, 6, 6);
        // 6/3 could be 6 March or 3 June. With two different dates and no own order for '/', parse
        // returns nothing rather than choosing one.
        QTest::newRow("both orders, two days") << "d.M.yyyy"
                                               << "6/3/2026" << QDate();
        // Under dd/MM/yyyy only '/' carries the own order, so "6-3-2026" is as open as the row
        // above and is refused.
        QTest::newRow("both orders, other separator") << "dd/MM/yyyy"
                                                      << "6-3-2026" << QDate();
        QTest::newRow("neither order") << "d.M.yyyy"
                                       << "13/13/2026" << QDate();
        // The text fits the Finnish fallback shape, but 31 February does not exist. It is refused,
        // not rolled over into March.
        QTest::newRow("no such day") << "dd/MM/yyyy"
                                     << "31.2.2026" << QDate();
        // A year first with '/' is not accepted; among these rows, only the ISO fallback reads the
        // year first.
        QTest::newRow("other order") << "dd/MM/yyyy"
                                     << "2026/06/13" << QDate();
        QTest::newRow("free text") << "d.M.yyyy"
                                   << "kesäkuu 2009" << QDate();
        QTest::newRow("empty") << "d.M.yyyy"
                               << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const std::optional<QDate> parsed = ShortDateFormat(format).parse(text);
        // An invalid expected QDate stands for "no result", so the test checks for nullopt instead
        // of a value.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    // A file carries the dates of the machine that wrote it; under any
    // locale and format of this one, those dates read back.
    void readsDatesWrittenElsewhere_data()
    {
        QTest::addColumn<QString>("locale"); // this machine's
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: the line is bad
        const QDate june13(2026, 6, 13);
        const QDate may1(2026, 5, 1);
        // Every locale gets the same rows with the same results, which shows that the fallbacks
        // read the same whichever format this machine uses.
        for (const char *locale : {"fi_FI", "de_DE", "en_US", "sv_SE", "C"}) {
            // addRow names each row with its locale so row names stay unique across the loop. The
            // lambda also fills the locale column, leaving the caller to stream in the text and
            // the date.
            const auto row = [locale](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", locale, name) << QString::fromLatin1(locale);
            };
            // Text written in the C locale's short format, with an English month abbreviation,
            // reads under every locale in the list.
            row("C short format") << "13 Jun 2026" << june13;
            row("C short format, one-digit day") << "1 May 2026" << may1;
            row("English full month") << "13 June 2026" << june13;
            row("Finnish") << "13.6.2026" << june13;
            row("ISO") << "2026-06-13" << june13;
            // Both of these short formats have a day above 12, so only one order gives a date.
            row("US short format") << "6/13/2026" << june13;
            row("UK short format") << "13/06/2026" << june13;
            row("no such day in C format") << "31 Feb 2026" << QDate();
            // An unknown month word makes the line bad; it does not fall back to some other
            // reading.
            row("not a month") << "13 Foo 2026" << QDate();
            row("free text") << "kesäkuu 2009" << QDate();
        }
    }
    void readsDatesWrittenElsewhere()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The locale is set before ShortDateFormat() is built, so the format comes from that
        // locale.
        QLocale::setDefault(QLocale(locale));
        const std::optional<QDate> parsed = ShortDateFormat().parse(text);
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    // A match file's two date lines under this machine's format: the dates,
    // or the question of which order is meant with the texts it names.
    void readDateLines_data()
    {
        QTest::addColumn<QString>("format"); // this machine's
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("asked");       // empty: no question
        QTest::addColumn<QList<QDate>>("dayFirst");   // the dates, day first answered
        QTest::addColumn<QList<QDate>>("monthFirst"); // ... month first answered
        // d and d2 are the day-first readings of 6/3 and 6/4; m and m2 are the month-first
        // readings of the same texts.
        const QDate d(2026, 3, 6), d2(2026, 4, 6), m(2026, 6, 3), m2(2026, 6, 4);
        const QDate june12(2026, 6, 12), june13(2026, 6, 13), june14(2026, 6, 14);
        const QString fi = QStringLiteral("d.M.yyyy");
        const QString us = QStringLiteral("M/d/yyyy");
        const QString uk = QStringLiteral("dd/MM/yyyy");
        const QString sv = QStringLiteral("yyyy-MM-dd");
        const auto row = [](const char *name, const QString &format, const QStringList &texts,
                            const QStringList &asked, const QList<QDate> &dayFirst,
                            const QList<QDate> &monthFirst) {
            QTest::newRow(name) << format << texts << asked << dayFirst << monthFirst;
        };
        // Used for files where either answer gives the same dates, so the asked column stays empty
        // and no question is expected.
        const auto same = [&row](const char *name, const QString &format, const QStringList &texts,
                                 const QList<QDate> &dates) {
            row(name, format, texts, {}, dates, dates);
        };
        same("own format", fi, {"13.6.2026", "14.6.2026"}, {june13, june14});
        same("own format, US", us, {"6/3/2026", "6/4/2026"}, {m, m2});
        same("own format, UK", uk, {"06/03/2026", "06/04/2026"}, {d, d2});
        same("own order, short parts, UK", uk, {"6/3/2026", "6/4/2026"}, {d, d2});
        // Under fi, '/' has no own order, and 13 and 14 can only be days, so both dates read month
        // first without a question.
        same("US file, both days above 12", fi, {"6/13/2026", "6/14/2026"}, {june13, june14});
        same("UK file under US", us, {"13/06/2026", "14/06/2026"}, {june13, june14});
        // One date settles the order for the other.
        same("US file, end settles", fi, {"6/12/2026", "6/13/2026"}, {june12, june13});
        same("UK file under US, start settles", us, {"13/6/2026", "6/7/2026"},
             {june13, QDate(2026, 7, 6)});
        // '/' is UK's own separator, but 06/13 cannot be read day first. That forces month first
        // for both dates, so 06/12 becomes 12 June and not 6 December.
        same("US file under UK, own format overruled", uk, {"06/12/2026", "06/13/2026"},
             {june12, june13});
        same("one day, both orders", fi, {"6/6/2026", "6/6/2026"},
             {QDate(2026, 6, 6), QDate(2026, 6, 6)});
        // A date in C format carries no day-month order. The 6/14 line settles the order on its
        // own.
        same("C format and a settled order", fi, {"13 Jun 2026", "6/14/2026"}, {june13, june14});
        // With neither date settling the order, one question names both texts, and its single
        // answer is applied to both dates.
        row("both dates open", fi, {"6/3/2026", "6/4/2026"}, {"6/3/2026", "6/4/2026"}, {d, d2},
            {m, m2});
        // Identical texts are named only once in the question.
        row("one-day match, asked once", fi, {"6/3/2026", "6/3/2026"}, {"6/3/2026"}, {d, d},
            {m, m});
        // 6/6 is the same date in both orders, so only 6/3 appears in the question. The answer
        // still applies to it.
        row("start open, end the same either way", fi, {"6/3/2026", "6/6/2026"}, {"6/3/2026"},
            {d, QDate(2026, 6, 6)}, {m, QDate(2026, 6, 6)});
        // Unlike row 204, where '/' under UK reads day first without a question, '-' is not UK's
        // own separator, so the order stays open.
        row("dashes under UK", uk, {"6-3-2026", "6-4-2026"}, {"6-3-2026", "6-4-2026"}, {d, d2},
            {m, m2});
        // yyyy-MM-dd has no day-month order of its own to apply, so a question is asked.
        row("no day-month format here", sv, {"6/3/2026", "6/4/2026"}, {"6/3/2026", "6/4/2026"},
            {d, d2}, {m, m2});
        // Two-digit years leave the day and month just as open as four-digit years.
        row("two-digit years", fi, {"6/3/26", "6/4/26"}, {"6/3/26", "6/4/26"}, {d, d2}, {m, m2});
    }
    void readDateLines()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, asked);
        QFETCH(QList<QDate>, dayFirst);
        QFETCH(QList<QDate>, monthFirst);
        const ShortDateFormat dates(format);
        // readable checks each line on its own and must accept every text, including those whose
        // order is still open.
        for (const QString &text : texts)
            QVERIFY(DateLines::readable(text, dates));
        // The read is run once for each answer. The chooser records each question it gets and
        // returns the answer for this pass, so the test can check both the dates and how many
        // questions were asked.
        for (const DateOrder answer : {DateOrder::DayFirst, DateOrder::MonthFirst}) {
            QList<DateOrderQuestion> questions;
            const auto read = DateLines::read(texts, dates, [&](const DateOrderQuestion &q) {
                questions.append(q);
                return std::optional(answer);
            });
            QVERIFY(read);
            QCOMPARE(*read, answer == DateOrder::DayFirst ? dayFirst : monthFirst);
            // At most one question is expected per read, whatever the number of open texts.
            QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
            if (!asked.isEmpty())
                QCOMPARE(questions.constFirst().texts, asked);
        }
    }

    // With nobody to ask (karvio-cli, the recovery copies), an open order is
    // this machine's own; a chooser with no answer reads nothing.
    void unansweredDateLines()
    {
        const QStringList texts{"6/3/2026", "6/4/2026"};
        // With an empty chooser, the open order becomes the format's own: d.M.yyyy reads 6/3 as 6
        // March.
        QCOMPARE(DateLines::read(texts, ShortDateFormat(QStringLiteral("d.M.yyyy")), {}),
                 std::optional(QList<QDate>{QDate(2026, 3, 6), QDate(2026, 4, 6)}));
        // Under the ISO format, with no chooser, the same texts read month first, as 3 and 4 June.
        QCOMPARE(DateLines::read(texts, ShortDateFormat(QStringLiteral("yyyy-MM-dd")), {}),
                 std::optional(QList<QDate>{QDate(2026, 6, 3), QDate(2026, 6, 4)}));
        // A chooser that returns no answer makes the whole read fail; no dates are read at all.
        QCOMPARE(DateLines::read(texts, ShortDateFormat(QStringLiteral("d.M.yyyy")),
                                 [](const DateOrderQuestion &) { return std::nullopt; }),
                 std::nullopt);
        // readable rejects a line that makes no date in either order.
        QVERIFY(!DateLines::readable(QStringLiteral("13/13/2026"),
                                     ShortDateFormat(QStringLiteral("d.M.yyyy"))));
    }

    // The question names the texts and writes both readings out in words.
    void dateQuestionWritesBothReadingsOut()
    {
        // The question's fields are filled directly. texts, dayFirst and monthFirst run in
        // parallel, one entry per text.
        DateOrderQuestion one;
        one.texts = QStringList{"6/3/2026"};
        one.dayFirst = {QDate(2026, 3, 6)};
        one.monthFirst = {QDate(2026, 6, 3)};
        QCOMPARE(one.writtenOut(DateOrder::DayFirst), QStringLiteral("6 March 2026"));
        QCOMPARE(one.writtenOut(DateOrder::MonthFirst), QStringLiteral("3 June 2026"));
        // With one text, the wording is singular and names the file passed in.
        QCOMPARE(one.text(QStringLiteral("kisa.krv")),
                 QStringLiteral("The match date in kisa.krv is written \"6/3/2026\", which can "
                                "be read two ways. Which date is meant?"));
        // The copy gets a second text: writtenOut joins the dates with " - ", and text() switches
        // to plural wording, joining the texts with "and".
        DateOrderQuestion two = one;
        two.texts.append(QStringLiteral("6/4/2026"));
        two.dayFirst.append(QDate(2026, 4, 6));
        two.monthFirst.append(QDate(2026, 6, 4));
        QCOMPARE(two.writtenOut(DateOrder::DayFirst),
                 QStringLiteral("6 March 2026 - 6 April 2026"));
        QCOMPARE(two.writtenOut(DateOrder::MonthFirst),
                 QStringLiteral("3 June 2026 - 4 June 2026"));
        QCOMPARE(
            two.text(QStringLiteral("kisa.krv")),
            QStringLiteral("The match dates in kisa.krv are written \"6/3/2026\" and "
                           "\"6/4/2026\", which can be read two ways. Which dates are meant?"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestShortDateFormat)
#include "tst_shortdateformat.moc"
