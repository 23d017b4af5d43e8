// Windows-1252 at the edge between Qt strings and record bytes: every high
// byte survives a round trip, and a character the code page lacks is stored
// as '?', also when it is cut to a field's capacity.
#include "model/codepage.h"
#include "model/fixedtext.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace karvio;

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyHighByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0x80; b <= 0xff; ++b)
            all.append(static_cast<char>(b));
        const QString text = codepage::decode(all);
        QCOMPARE(text.size(), all.size()); // one character per byte, the undefined five too
        QCOMPARE(codepage::encode(text), all);
        for (int b = 0x80; b <= 0xff; ++b) {
            const QByteArray one(1, static_cast<char>(b));
            QCOMPARE(codepage::encode(codepage::decode(one)), one);
        }
    }

    void agreesWithQtsConverter()
    {
        // Our table must give exactly what Qt's own converter gives, where
        // Qt has one (it lacks it when built without ICU, as on Windows).
        QStringDecoder decoder("windows-1252");
        QStringEncoder encoder("windows-1252");
        if (!decoder.isValid() || !encoder.isValid())
            QSKIP("this Qt has no Windows-1252 converter");
        for (int b = 0; b <= 0xff; ++b) {
            const QByteArray one(1, static_cast<char>(b));
            QCOMPARE(codepage::decode(one), QString(decoder.decode(one)));
        }
        for (int u = 1; u <= 0xffff; ++u) {
            const QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate())
                continue;
            const QString s(c);
            const QByteArray bytes = encoder.encode(s);
            const bool inPage = bytes.size() == 1 && QString(decoder.decode(bytes)) == s;
            QCOMPARE(codepage::encode(s), inPage ? bytes : QByteArray("?"));
        }
    }

    void mapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("Lahti BBP") << QByteArray("Lahti BBP");
        QTest::newRow("finnish") << QStringLiteral("Hämäläinen Åke Ö")
                                 << QByteArray("H\xe4m\xe4l\xe4inen \xc5ke \xd6");
        QTest::newRow("euro 0x80") << QStringLiteral("\u20ac") << QByteArray("\x80");
        QTest::newRow("S caron 0x8a") << QStringLiteral("\u0160") << QByteArray("\x8a");
        QTest::newRow("Y diaeresis 0x9f") << QStringLiteral("\u0178") << QByteArray("\x9f");
        QTest::newRow("undefined 0x81") << QStringLiteral("\u0081") << QByteArray("\x81");
    }
    void mapping()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codepage::encode(text), bytes);
        QCOMPARE(codepage::decode(bytes), text);
    }

    void outsideCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("greek") << QStringLiteral("a\u03a9b") << QByteArray("a?b");
        QTest::newRow("polish") << QStringLiteral("\u0141\u00f3d\u017a")
                                << QByteArray("?\xf3"
                                              "d?");
        QTest::newRow("A macron, no best fit") << QStringLiteral("\u0100") << QByteArray("?");
        QTest::newRow("cyrillic") << QStringLiteral("\u0416\u0416") << QByteArray("??");
        // A character beyond the 16-bit range is one character: one '?'.
        QTest::newRow("emoji") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QByteArray("?");
    }
    void outsideCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codepage::encode(text), bytes);
        FixedText<25> field;
        field.setText(text);
        QCOMPARE(field.bytes(), bytes);
    }

    void cutToCapacityAfterEncoding()
    {
        // Characters, not UTF-8 bytes, count against the capacity.
        FixedText<10> club;
        club.setText(u"ÄÄÄÄÄÄÄÄÄÄÄÄ");
        QCOMPARE(club.bytes(), QByteArray(10, '\xc4'));
        FixedText<3> nat;
        nat.setText(u"ΩΩΩΩ");
        QCOMPARE(nat.bytes(), QByteArray("???"));
        QCOMPARE(nat.text(), QStringLiteral("???"));
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
