// The reading rules of the match information file: whole lines as text,
// integers after blanks and line ends with the rest of their line skipped,
// and empty texts and zeros past the end of the file.
#include "model/textlinereader.h"

#include <QTest>

using namespace karvio;

// Each test builds a TextLineReader from in-memory bytes and drives it only through readLine,
// readInt, lineNumber, atEnd, firstMissingLine and excerpt.
class TestTextLineReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines"); // what successive reads return

        // The byte \xe4 reads as ä, so the bytes are decoded one per character and not as UTF-8.
        // The two reads past the end return null strings.
        QTest::newRow("crlf") << QByteArray("HyMAS\r\nHyvink\xe4\xe4\r\n")
                              << QStringList{QStringLiteral("HyMAS"), QStringLiteral("Hyvinkää"),
                                             QString(), QString()};
        // A last line with no line end is still returned whole.
        QTest::newRow("no final line end")
            << QByteArray("a\r\nb")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()};
        QTest::newRow("lf only") << QByteArray("a\nb\n")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                QString()};
        QTest::newRow("empty lines kept")
            << QByteArray("a\r\n\r\n\r\nb\r\n")
            << QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b")};
        // Lines are not trimmed; leading blanks and the trailing tab stay.
        QTest::newRow("blanks kept")
            << QByteArray("  Kans. \t\r\n") << QStringList{QStringLiteral("  Kans. \t"), QString()};
        QTest::newRow("empty file") << QByteArray() << QStringList{QString(), QString()};
    }
    void readLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TextLineReader in(bytes);
        for (const QString &expected : lines)
            QCOMPARE(in.readLine(), expected);
        // lineNumber numbers the next line to read, so after n reads it is n + 1.
        QVERIFY(in.atEnd());
        // Every read takes one line, also past the end, so errors name the missing line.
        QCOMPARE(in.lineNumber(), lines.size() + 1);
    }

    void readInt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("nextLine"); // the line read after the integer
        QTest::addColumn<int>("nextLineNumber");

        QTest::newRow("plain") << QByteArray("72\r\nTRUE\r\n") << true << 72 << "TRUE" << 2;
        QTest::newRow("negative") << QByteArray("-5\r\nx") << true << -5 << "x" << 2;
        QTest::newRow("plus sign") << QByteArray("+40\r\nx") << true << 40 << "x" << 2;
        QTest::newRow("leading blanks") << QByteArray(" \t 60\r\nx") << true << 60 << "x" << 2;
        QTest::newRow("rest of line skipped")
            << QByteArray("80 shots, 20 per target\r\nx") << true << 80 << "x" << 2;
        QTest::newRow("blank lines before")
            << QByteArray("\r\n  \r\n\r\n40\r\nx") << true << 40 << "x" << 5;
        QTest::newRow("lf line ends before") << QByteArray("\n\n7\nx") << true << 7 << "x" << 4;
        QTest::newRow("no line end") << QByteArray("12") << true << 12 << "" << 2;
        QTest::newRow("largest") << QByteArray("2147483647\r\n") << true << 2147483647 << "" << 2;
        // Reading past the end gives a valid 0, not a failure.
        QTest::newRow("past end") << QByteArray() << true << 0 << "" << 2;
        QTest::newRow("only blanks to end") << QByteArray("  \r\n\r\n ") << true << 0 << "" << 4;

        QTest::newRow("letters") << QByteArray("TRUE\r\nx") << false << 0 << "x" << 2;
        QTest::newRow("letter O for zero") << QByteArray("4O\r\nx") << false << 0 << "x" << 2;
        // The digits must run up to a blank or the line end; "12abc" fails even though it starts
        // with digits.
        QTest::newRow("digits then letters")
            << QByteArray("12abc 3\r\nx") << false << 0 << "x" << 2;
        // A sign must be followed directly by a digit.
        QTest::newRow("sign alone") << QByteArray("- 3\r\nx") << false << 0 << "x" << 2;
        QTest::newRow("decimal") << QByteArray("1.5\r\nx") << false << 0 << "x" << 2;
        // 2147483648 is one more than the largest qint32, so it is refused rather than wrapped.
        QTest::newRow("too large") << QByteArray("2147483648\r\nx") << false << 0 << "x" << 2;
    }
    void readInt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(int, value);
        QFETCH(QString, nextLine);
        QFETCH(int, nextLineNumber);
        TextLineReader in(bytes);
        const std::optional<qint32> v = in.readInt();
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, value);
        QCOMPARE(in.lineNumber(), nextLineNumber);
        QCOMPARE(in.readLine(), nextLine);
    }

    void mixedReadsPastTheEnd()
    {
        // A file cut short: what is there is read, the rest reads empty or 0.
        TextLineReader in(QByteArray("SM\r\n12"));
        QCOMPARE(in.readLine(), QStringLiteral("SM"));
        // The integer sits on the last line, which has no line end. Reads after it return an empty
        // string or 0.
        QCOMPARE(in.readInt(), std::optional<qint32>(12));
        QCOMPARE(in.readLine(), QString());
        QCOMPARE(in.readInt(), std::optional<qint32>(0));
        QCOMPARE(in.readLine(), QString());
    }

    // missing is the 1-based number of the first line a read found absent, or 0 if every read
    // found its line.
    void firstMissingLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reads"); // 'l' a line, 'i' an integer
        QTest::addColumn<int>("missing");
        QTest::newRow("all there") << QByteArray("a\r\n1\r\n") << "li" << 0;
        QTest::newRow("last without line end") << QByteArray("a\r\n1") << "li" << 0;
        QTest::newRow("text line missing") << QByteArray("a\r\n") << "ll" << 2;
        QTest::newRow("integer line missing") << QByteArray("a\r\n") << "li" << 2;
        // An empty last line counts as present for a text read but as missing for an integer read.
        QTest::newRow("integer line empty at the end") << QByteArray("a\r\n\r\n") << "li" << 2;
        // Later reads also find nothing, but only the first missing line is reported.
        QTest::newRow("first of several") << QByteArray("a") << "lili" << 2;
        QTest::newRow("empty file") << QByteArray() << "l" << 1;
    }
    void firstMissingLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reads);
        QFETCH(int, missing);
        TextLineReader in(bytes);
        for (const QChar read : reads) {
            if (read == QLatin1Char('l'))
                in.readLine();
            else
                in.readInt();
        }
        QCOMPARE(in.firstMissingLine(), missing);
    }

    // Excerpts keep at most 40 characters and append "..." when cut. Each C0 or C1 control
    // character is replaced with '?'.
    void excerpt_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "13.6.2026"
                               << "13.6.2026";
        QTest::newRow("exactly 40")
            << QString(40, QLatin1Char('x')) << QString(40, QLatin1Char('x'));
        QTest::newRow("cut") << QString(41, QLatin1Char('x'))
                             << QString(40, QLatin1Char('x')) + QStringLiteral("...");
        QTest::newRow("escape sequence") << "\x1b[31mred\x1b[0m\a"
                                         << "?[31mred?[0m?";
        QTest::newRow("tab and line ends") << "a\tb\r\nc"
                                           << "a?b??c";
        QTest::newRow("C1 control") << QString(QChar(0x9b)) + QStringLiteral("2J") << "?2J";
        QTest::newRow("letters kept") << "Hyvinkää Öhman"
                                      << "Hyvinkää Öhman";
        // A character outside the basic plane is kept whole or not at all.
        QTest::newRow("surrogate pair at the cut")
            << QString(39, QLatin1Char('x')) + QStringLiteral("\U0001F600")
            << QString(39, QLatin1Char('x')) + QStringLiteral("...");
    }
    // In the surrogate row, the emoji takes two UTF-16 units, making 41. Keeping 40 would split
    // it, so both halves are dropped and 39 x come before the dots.
    void excerpt()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(TextLineReader::excerpt(line), shown);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestTextLineReader)
#include "tst_textlinereader.moc"
