// The byte layout of the competitor and team records: every field at its
// offset, checked against bytes written independently of the codec, and the
// reading of records that another tool wrote.
#include "model/recordcodec.h"
#include "rawrecords.h"

#include <QTest>

using namespace karvio;
using namespace karvio::test;
using namespace std::literals;

namespace {

// Fills the buffer with 0x55 before writing, so any byte the codec leaves untouched shows up as
// 0x55 instead of matching the zero padding of the expected record.
QByteArray encoded(const TKilpailija &k)
{
    QByteArray out(TKilpailija::RecordSize, '\x55');
    recordcodec::write(k, std::span<char, TKilpailija::RecordSize>(out.data(), out.size()));
    return out;
}

QByteArray encoded(const TJoukkue &t)
{
    QByteArray out(TJoukkue::RecordSize, '\x55');
    recordcodec::write(t, std::span<char, TJoukkue::RecordSize>(out.data(), out.size()));
    return out;
}

// The bytes must be exactly TKilpailija::RecordSize long, because the span has a fixed extent
// built from bytes.size().
TKilpailija decodedCompetitor(const QByteArray &bytes)
{
    return recordcodec::readCompetitor(
        std::span<const char, TKilpailija::RecordSize>(bytes.constData(), bytes.size()));
}

TJoukkue decodedTeam(const QByteArray &bytes)
{
    return recordcodec::readTeam(
        std::span<const char, TJoukkue::RecordSize>(bytes.constData(), bytes.size()));
}

// Indexed by d % 5, so d = 1 gives "A" and d = 5 gives "Int". "Eiluok" has six characters and
// fills the class field's capacity of 6.
const std::string_view ClassTexts[] = {"Int", "A", "B", "Master", "Eiluok"};

// Every field holds a value of its own, so a field written at a wrong offset
// or with a wrong width cannot go unnoticed. Texts fill their capacity where
// that catches an off-by-one.
TKilpailija everyFieldSet()
{
    TKilpailija k;
    k.Kilpnumero = 0x12345678;
    // The expected side writes this text as one byte per character, into a field 25 bytes wide.
    k.Nimi.setText(u"Mäkelä Åke Ölander-Ääriö"); // 24 characters
    k.Seura.setBytes("SMAS Lahti"sv);
    k.Maa.setBytes("FIN"sv);
    for (int d = 1; d <= 20; ++d) {
        // Sets the odd days plus day 20. Days 19 and 20 are both set while day 18 is not, so a
        // flag shifted by one either way changes the bytes.
        k.Lajit[d] = d % 2 == 1 || d == 20;
        k.VarattuLuku[d] = -d;
        // The five arrays need one, two, three and four bytes, plus a negative value. A field
        // written too narrow or in the wrong byte order loses a nonzero high byte.
        k.Kana[d] = d;
        k.Sika[d] = 0x100 + d;
        k.Kalkkuna[d] = 0x10000 + d;
        k.Passi[d] = 0x1000000 + d;
        k.Yhteensa[d] = -0x1020304 - d;
        for (int n = 1; n <= 5; ++n)
            k.f[n][d].setBytes(QByteArray::number((n * 7 + d) % 100));
    }
    // Classes and guns have 18 slots, while the per-day arrays above have 20.
    for (int d = 1; d <= 18; ++d) {
        k.Luokka[d].setBytes(ClassTexts[d % 5]);
        k.Aseet[d].Ase.setBytes(QByteArray("Ase " + QByteArray::number(d)));
        k.Aseet[d].Malli.setBytes(QByteArray("Malli-" + QByteArray::number(d * 1000)));
        // A gun whose layout entry has kaliiperi 0 gets no caliber text, so the expected record
        // writes none either.
        if (layout::Guns[d - 1].kaliiperi != 0)
            k.Aseet[d].Kaliiperi.setBytes(QByteArray("Kal" + QByteArray::number(d)));
    }
    k.Varattu1.setBytes("V1"sv);
    k.Varattu2.setBytes("Varattu 2"sv);
    k.Varattu3.setBytes("Varattu 3x"sv);
    k.Varattu4.setBytes("4"sv);
    // The settings alternate, and BBPPAggr and SBPPAggr are the opposite of their cleared values
    // of 1, so a default left in place is caught.
    k.BBPPAggr = false;
    k.BBPCAggr = true;
    k.SBPPAggr = false;
    k.SBPCAggr = true;
    return k;
}

QByteArray everyFieldSetBytes()
{
    using namespace layout;
    // Builds the same record straight from the layout offsets, without the codec, as the bytes to
    // compare against.
    RawRecord r(CompetitorSize);
    r.putInt(Kilpnumero, 0x12345678);
    r.putText(Nimi, 25, "M\xe4kel\xe4 \xc5ke \xd6lander-\xc4\xe4ri\xf6");
    r.putText(Seura, 10, "SMAS Lahti");
    r.putText(Maa, 3, "FIN");
    for (int d = 1; d <= 20; ++d) {
        // Each flag is stored as a single byte, 1 for true and 0 for false.
        r.putByte(lajit(d), d % 2 == 1 || d == 20 ? 1 : 0);
        r.putInt(varattuLuku(d), -d);
        r.putInt(kana(d), d);
        r.putInt(sika(d), 0x100 + d);
        r.putInt(kalkkuna(d), 0x10000 + d);
        r.putInt(passi(d), 0x1000000 + d);
        r.putInt(yhteensa(d), -0x1020304 - d);
        for (int n = 1; n <= 5; ++n)
            r.putText(f(n, d), 2, QByteArray::number((n * 7 + d) % 100));
    }
    for (int d = 1; d <= 18; ++d) {
        r.putText(luokka(d), 6, QByteArray(ClassTexts[d % 5].data(), ClassTexts[d % 5].size()));
        r.putText(Guns[d - 1].ase, 10, "Ase " + QByteArray::number(d));
        r.putText(Guns[d - 1].malli, 10, "Malli-" + QByteArray::number(d * 1000));
        if (Guns[d - 1].kaliiperi != 0)
            r.putText(Guns[d - 1].kaliiperi, 10, "Kal" + QByteArray::number(d));
    }
    r.putText(Varattu[0], 10, "V1");
    r.putText(Varattu[1], 10, "Varattu 2");
    r.putText(Varattu[2], 10, "Varattu 3x");
    r.putText(Varattu[3], 10, "4");
    r.putByte(BBPPAggr, 0);
    r.putByte(BBPCAggr, 1);
    r.putByte(SBPPAggr, 0);
    r.putByte(SBPCAggr, 1);
    return r.bytes();
}

} // namespace

class TestRecordCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void competitorGoldenBytes()
    {
        const TKilpailija k = everyFieldSet();
        const QByteArray expected = everyFieldSetBytes();
        const QByteArray actual = encoded(k);
        // On a mismatch, describeDifference names where the two byte arrays differ.
        QVERIFY2(actual == expected, describeDifference(actual, expected).constData());
        // Decoding the independent bytes must give back the same record, so the reader and the
        // writer agree on every offset.
        QVERIFY(decodedCompetitor(expected) == k);
    }

    void emptyCompetitorBytes()
    {
        // The record clearing leaves: "Int" in every class and Production
        // counting in both pistol aggregates; everything else zero.
        RawRecord expected(layout::CompetitorSize);
        for (int d = 1; d <= 18; ++d)
            expected.putText(layout::luokka(d), 6, "Int");
        expected.putByte(layout::BBPPAggr, 1);
        expected.putByte(layout::SBPPAggr, 1);
        // A default-constructed record must encode to the cleared layout, class texts and
        // aggregate flags included.
        const QByteArray actual = encoded(TKilpailija());
        QVERIFY2(actual == expected.bytes(),
                 describeDifference(actual, expected.bytes()).constData());
    }

    void teamGoldenBytes()
    {
        TJoukkue t;
        // A negative number checks that the sign survives the integer encoding.
        t.JoukkNumero = -2;
        t.JoukkNimi.setBytes("Lahti BBP"sv);
        t.Laji.setBytes("Stand"sv);
        t.Kilpailija[1].setText(u"Järvinen Jukka");
        t.Kilpailija[2].setBytes("Korhonen Kari Kalevi Kust"sv); // full capacity
        t.Kilpailija[3].setBytes("Aho A"sv);
        for (int i = 1; i <= 5; ++i)
            t.VarattuLuku[i] = i * 0x01010101;

        using namespace layout;
        RawRecord expected(TeamSize);
        expected.putInt(JoukkNumero, -2);
        expected.putText(JoukkNimi, 10, "Lahti BBP");
        expected.putText(Laji, 5, "Stand");
        expected.putText(member(1), 25, "J\xe4rvinen Jukka");
        expected.putText(member(2), 25, "Korhonen Kari Kalevi Kust");
        expected.putText(member(3), 25, "Aho A");
        for (int i = 1; i <= 5; ++i)
            expected.putInt(teamVarattuLuku(i), i * 0x01010101);

        const QByteArray actual = encoded(t);
        QVERIFY2(actual == expected.bytes(),
                 describeDifference(actual, expected.bytes()).constData());
        // The team reader must also return the record that produced these bytes.
        QVERIFY(decodedTeam(expected.bytes()) == t);
    }

    void foreignRecordsAreCutAndCleaned()
    {
        // Read every field at its offset, cut over-long texts, ignore what
        // lies after a text's length and in the padding; write it all back.
        const ForeignRecords foreign = foreignRecords();
        const TKilpailija k = decodedCompetitor(foreign.competitor);
        QCOMPARE(k.Kilpnumero, 77);
        // The foreign name is longer than the field, so reading cuts it to the capacity of 25.
        QCOMPARE(k.Nimi.size(), 25);
        QCOMPARE(k.Maa.bytes(), QByteArray("FIN"));
        QVERIFY(k.Lajit[5]);
        QVERIFY(k.Lajit[19] && k.Lajit[20]);
        QCOMPARE(k.VarattuLuku[20], -20000);
        QCOMPARE(k.Yhteensa[20], 0x7fffffff);
        QCOMPARE(k.Luokka[1].bytes(), QByteArray("Eiluok"));
        QCOMPARE(k.Varattu4.bytes(), QByteArray("Reserved 4"));
        // The f field holds 2 bytes, so the foreign "20x" reads back as "20".
        QCOMPARE(k.f[2][20].bytes(), QByteArray("20")); // length 2 of "20x"
        // Writing the record back gives the cleaned bytes, not the foreign ones: the cut texts,
        // the tails past each length and the padding come out as the codec writes them.
        QCOMPARE(encoded(k), foreign.competitorResaved);
        QVERIFY(decodedCompetitor(foreign.competitorResaved) == k);

        const TJoukkue t = decodedTeam(foreign.team);
        QCOMPARE(t.JoukkNumero, 12);
        QCOMPARE(t.Laji.bytes(), QByteArray("Stand"));
        // The third member's text in the foreign team record reads back as empty.
        QVERIFY(t.Kilpailija[3].isEmpty());
        QCOMPARE(t.VarattuLuku[5], -35);
        // As with the competitor, the team writes back as the cleaned bytes rather than the
        // foreign original.
        QCOMPARE(encoded(t), foreign.teamResaved);
    }
};

QTEST_GUILESS_MAIN(TestRecordCodec)
#include "tst_recordcodec.moc"
