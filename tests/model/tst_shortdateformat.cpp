// The program-wide short date format: the locale's short format with a
// two-digit year widened, and the other formats a date line may also be in.
#include "model/shortdateformat.h"

#include <QTest>

using namespace karvio;

class TestShortDateFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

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
    void systemFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        const ShortDateFormat dates;
        QCOMPARE(dates.format(), format);
        QCOMPARE(dates.toText(QDate(2026, 6, 13)), text);
        QCOMPARE(dates.parse(text), std::optional(QDate(2026, 6, 13)));
    }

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
        QTest::newRow("own format first") << "M/d/yyyy"
                                          << "6/1/2026" << QDate(2026, 6, 1);
        QTest::newRow("month names in C") << "d MMM yyyy"
                                          << "13 Jun 2026" << june13;
        // Older files written under a two-digit-year format still read.
        QTest::newRow("two-digit year file") << "dd.MM.yyyy"
                                             << "25.02.09" << QDate(2009, 2, 25);
        QTest::newRow("two-digit year, last century") << "M/d/yyyy"
                                                      << "6/13/98" << QDate(1998, 6, 13);
        QTest::newRow("no such day") << "dd/MM/yyyy"
                                     << "31.2.2026" << QDate();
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
        for (const char *locale : {"fi_FI", "de_DE", "en_US", "sv_SE", "C"}) {
            const auto row = [locale](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", locale, name) << QString::fromLatin1(locale);
            };
            row("C short format") << "13 Jun 2026" << june13;
            row("C short format, one-digit day") << "1 May 2026" << may1;
            row("English full month") << "13 June 2026" << june13;
            row("Finnish") << "13.6.2026" << june13;
            row("ISO") << "2026-06-13" << june13;
            row("no such day in C format") << "31 Feb 2026" << QDate();
            row("not a month") << "13 Foo 2026" << QDate();
            row("free text") << "kesäkuu 2009" << QDate();
        }
    }
    void readsDatesWrittenElsewhere()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QLocale::setDefault(QLocale(locale));
        const std::optional<QDate> parsed = ShortDateFormat().parse(text);
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }
};

QTEST_GUILESS_MAIN(TestShortDateFormat)
#include "tst_shortdateformat.moc"
