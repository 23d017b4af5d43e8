// Ranking one discipline: the tie-break chain, the text order of shoot-offs,
// classing by score band, building the table and the exact exchange sort.
#include "ranking/disciplineranking.h"

#include "model/match.h"
#include "rankingtestutil.h"

#include <QTest>

#include <memory>
#include <random>

using namespace karvio;
using karvio::test::parseRow;

namespace {

// The sort as the program has always done it, row by row through a spare row:
// the reference that the faster sort must match exactly.
void referenceSort(LajiTaulu &table, int n)
{
    // Rows run from 1 to n, and each row i is compared with every later row j, swapping whenever j
    // ranks strictly ahead. Rows that tie never swap, but a swap can still carry a row past its
    // equals. For example, with A=10, B=10 and C=20, i=1 meets B (a tie, no swap) and then C
    // (swap), giving C, B, A. Then i=2 compares A with B, which tie, so the result stays C, B, A.
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            // ranksAhead is strict, so equal rows leave their order to the swaps made around them.
            if (ranksAhead(table[j], table[i])) {
                // The swap goes through a full row copy, so every field moves with the row, not
                // only the sort keys.
                const TLajiKilpailija spare = table[i];
                table[i] = table[j];
                table[j] = spare;
            }
        }
    }
}

// Empty rows are skipped, so the list shows only the order of the used rows, without their
// positions or gaps.
QStringList names(const LajiTaulu &table)
{
    QStringList result;
    for (const TLajiKilpailija &row : table) {
        if (!row.isEmpty())
            result.append(row.Nimi.text());
    }
    return result;
}

} // namespace

class TestDisciplineRanking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case gives both directions. The cases show a byte-wise text order where a prefix comes
    // first, so "10" sorts before "9" because '1' is less than '9', and the empty text sorts
    // before everything.
    void shootOffTextOrder_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("aLess");
        QTest::addColumn<bool>("bLess");
        QTest::newRow("10 before 9") << QByteArray("10") << QByteArray("9") << true << false;
        QTest::newRow("empty before 0") << QByteArray() << QByteArray("0") << true << false;
        QTest::newRow("prefix first") << QByteArray("1") << QByteArray("10") << true << false;
        QTest::newRow("equal") << QByteArray("5") << QByteArray("5") << false << false;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << false << false;
        // Bytes compare unsigned: a code-page letter sorts after every ASCII digit.
        QTest::newRow("high byte last") << QByteArray("9") << QByteArray("\xE4") << true << false;
    }
    void shootOffTextOrder()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, aLess);
        QFETCH(bool, bLess);
        // Both directions are checked so that a strict order is confirmed: equal texts must give
        // false either way.
        QCOMPARE(shootOffLess(std::string_view(a.data(), a.size()),
                              std::string_view(b.data(), b.size())),
                 aLess);
        QCOMPARE(shootOffLess(std::string_view(b.data(), b.size()),
                              std::string_view(a.data(), a.size())),
                 bLess);
    }

    // Row q against row p, both ways: whether q ranks ahead and whether p does.
    void tieBreakChain_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("q");
        QTest::addColumn<bool>("qAhead");
        QTest::addColumn<bool>("pAhead");
        // The cases follow the chain in order: total, then the r, t and p values, with c never
        // deciding. When either row has an f1 text, the texts f1 to f5 decide instead, and the
        // higher text by shootOffLess ranks ahead. For example, "9" beats "10", and "0" beats an
        // empty text.
        QTest::newRow("total first") << "39 r10 t10 p10 c9"
                                     << "40" << true << false;
        QTest::newRow("rams") << "30 r5 t9 p9"
                              << "30 r6 t0 p0" << true << false;
        QTest::newRow("turkeys") << "30 r5 t5 p9"
                                 << "30 r5 t6 p0" << true << false;
        QTest::newRow("pigs") << "30 r5 t5 p5 c9"
                              << "30 r5 t5 p6 c0" << true << false;
        QTest::newRow("chickens never") << "30 r5 t5 p5 c9"
                                        << "30 r5 t5 p5 c1" << false << false;
        QTest::newRow("f1 as text") << "30 f1=10"
                                    << "30 f1=9" << true << false;
        QTest::newRow("f1 0 over empty, targets unread") << "30 r9"
                                                         << "30 f1=0" << true << false;
        QTest::newRow("equal f1, f2 decides") << "30 f1=5 f2=3"
                                              << "30 f1=5 f2=4" << true << false;
        // A shoot-off text decides only when all earlier ones are equal, so f2=4 wins over f2=3
        // whatever f3 holds.
        QTest::newRow("f3 never outweighs f2") << "30 f1=5 f2=4 f3=1"
                                               << "30 f1=5 f2=3 f3=9" << false << true;
        QTest::newRow("f5 last") << "30 f1=5 f2=5 f3=5 f4=5 f5=1"
                                 << "30 f1=5 f2=5 f3=5 f4=5 f5=2" << true << false;
        QTest::newRow("equal shoot-offs tie, targets unread") << "30 r9 f1=5"
                                                              << "30 r1 f1=5" << false << false;
        // An f2 without an f1 is not read, so the r values 7 against 6 decide here.
        QTest::newRow("f2 without f1 ignored") << "30 r6 f2=9"
                                               << "30 r7 f2=1" << true << false;
        QTest::newRow("f2 alone never decides") << "30 r5 f2=9"
                                                << "30 r5" << false << false;
    }
    void tieBreakChain()
    {
        QFETCH(QString, p);
        QFETCH(QString, q);
        QFETCH(bool, qAhead);
        QFETCH(bool, pAhead);
        const TLajiKilpailija rowP = parseRow(p);
        const TLajiKilpailija rowQ = parseRow(q);
        // Both directions are asked, so a tie shows as false twice, never as true twice.
        QCOMPARE(ranksAhead(rowQ, rowP), qAhead);
        QCOMPARE(ranksAhead(rowP, rowQ), pAhead);
        // Neighbours of one class share a position exactly when neither ranks ahead.
        TLajiKilpailija classedP = rowP, classedQ = rowQ;
        // tiesWith needs the same class text on both rows, so both are first given class A.
        classedP.Luokka.setBytes(classes::A);
        classedQ.Luokka.setBytes(classes::A);
        // Within one class, a shared position is exactly the case where neither row ranks ahead.
        QCOMPARE(tiesWith(classedP, classedQ), !qAhead && !pAhead);
        // A different class never ties, even when the scores are identical.
        classedQ.Luokka.setBytes(classes::Int);
        QVERIFY(!tiesWith(classedP, classedQ));
    }

    // Each case gives a discipline index, the shot count passed for the BBP disciplines, the class
    // before, the total, and the class expected after.
    void classing_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("bbpShots");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("after");
        // Only this exact text is replaced by a class. The last two cases show that a row already
        // classed, or one holding lower-case "eiluok", is left as it is.
        const QString e = QStringLiteral("Eiluok");
        QTest::newRow("BBPR 0 is B") << 1 << 40 << e << 0 << "B";
        // For BBPR the bands are 0 to 31 for B, 35 for A and 39 for Int. A total above the top
        // band, or a negative total, keeps "Eiluok".
        QTest::newRow("BBPR 31 is B") << 1 << 40 << e << 31 << "B";
        QTest::newRow("BBPR 35 is A") << 1 << 40 << e << 35 << "A";
        QTest::newRow("BBPR 39 is Int") << 1 << 40 << e << 39 << "Int";
        QTest::newRow("BBPR 41 stays") << 1 << 40 << e << 41 << e;
        QTest::newRow("negative stays") << 1 << 40 << e << -1 << e;
        // For BBPC and BBPP the bands follow the shot count, and the cases use 40, 60 and 80
        // shots. The counts 50 and 0 leave the row unclassed.
        QTest::newRow("BBPC 60 shots 49 is B") << 2 << 60 << e << 49 << "B";
        QTest::newRow("BBPC 60 shots 50 is A") << 2 << 60 << e << 50 << "A";
        QTest::newRow("BBPC 60 shots 58 is A") << 2 << 60 << e << 58 << "A";
        QTest::newRow("BBPC 60 shots 59 is Int") << 2 << 60 << e << 59 << "Int";
        QTest::newRow("BBPC 60 shots 61 stays") << 2 << 60 << e << 61 << e;
        // BBPR at 60 shots still leaves 55 unclassed, so the BBPR bands here do not follow the
        // shot count.
        QTest::newRow("BBPR 55 at 60 shots stays") << 1 << 60 << e << 55 << e;
        QTest::newRow("BBPC 40 shots 40 is Int") << 2 << 40 << e << 40 << "Int";
        QTest::newRow("BBPC 80 shots 78 is A") << 2 << 80 << e << 78 << "A";
        QTest::newRow("BBPP 60 shots 38 is B") << 3 << 60 << e << 38 << "B";
        QTest::newRow("BBPP 60 shots 57 is Int") << 3 << 60 << e << 57 << "Int";
        QTest::newRow("BBPP 80 shots 51 is A") << 3 << 80 << e << 51 << "A";
        QTest::newRow("BBPP 80 shots 75 is Int") << 3 << 80 << e << 75 << "Int";
        QTest::newRow("BBPC 50 shots unclassed") << 2 << 50 << e << 20 << e;
        QTest::newRow("BBPP 0 shots unclassed") << 3 << 0 << e << 20 << e;
        // SBPC is classed at 34 with a shot count of 0, so it does not depend on that count.
        QTest::newRow("SBPC ignores BBP shots") << 7 << 0 << e << 34 << "A";
        QTest::newRow("FPP 29 is Int") << 11 << 40 << e << 29 << "Int";
        QTest::newRow("BBRS 24 is Master") << 13 << 40 << e << 24 << "Master";
        QTest::newRow("BBRS 32 is Int") << 13 << 40 << e << 32 << "Int";
        QTest::newRow("BBRH 28 is Master") << 14 << 40 << e << 28 << "Master";
        QTest::newRow("APP 25 is Master") << 17 << 40 << e << 25 << "Master";
        QTest::newRow("ARP 17 is B") << 18 << 40 << e << 17 << "B";
        QTest::newRow("classed row untouched") << 1 << 40 << "B" << 40 << "B";
        QTest::newRow("lower-case eiluok untouched") << 1 << 40 << "eiluok" << 35 << "eiluok";
    }
    void classing()
    {
        QFETCH(int, d);
        QFETCH(int, bbpShots);
        QFETCH(QString, before);
        QFETCH(int, total);
        QFETCH(QString, after);
        auto table = std::make_unique<LajiTaulu>();
        (*table)[1] = parseRow(QString::number(total) + QStringLiteral(" class=") + before);
        // Luokittele takes the discipline, the shot count and the table, and changes only the
        // class text of the rows.
        Luokittele(d, bbpShots, *table);
        QCOMPARE((*table)[1].Luokka.text(), after);
        // Row 2 was never filled, and it must not receive a class.
        QVERIFY((*table)[2].Luokka.isEmpty()); // empty rows stay empty
    }

    // Plokkaa fills the table for one discipline from the competitors whose flag is set for it, in
    // slot order, and returns the number of rows.
    void buildTakesNamedParticipantsInSlotOrder()
    {
        auto match = std::make_unique<Match>();
        const int bbpr = 1, sbpr = 6;
        test::addCompetitor(*match, "Ahven Aa", {bbpr, sbpr});
        test::addCompetitor(*match, "Not Shooting", {sbpr});
        const int third = test::addCompetitor(*match, "Mänty Mm", {bbpr});
        // A participation flag on a free slot brings no row.
        match->Kilpailijat[10].Lajit[bbpr] = true;
        TKilpailija &k = match->Kilpailijat[third];
        test::setHits(k, bbpr, 10, 9, 8, 7);
        k.Luokka[bbpr].setBytes(classes::Eiluok);
        k.VarattuLuku[bbpr] = 77;
        k.Aseet[bbpr].Ase.setText(QStringLiteral("Ruger"));
        k.Aseet[bbpr].Kaliiperi.setText(QStringLiteral(".44 Mag"));
        k.Aseet[sbpr].Kaliiperi.setText(QStringLiteral("stray")); // SBPR has no caliber field
        k.Lajit[sbpr] = true;
        k.f[2][bbpr].setText(QStringLiteral("7"));

        auto table = std::make_unique<LajiTaulu>();
        (*table)[400] = parseRow(QStringLiteral("5 name=Leftover"));
        QCOMPARE(Plokkaa(*match, bbpr, *table), 2);
        QCOMPARE(names(*table),
                 (QStringList{QStringLiteral("Ahven Aa"), QStringLiteral("Mänty Mm")}));
        const TLajiKilpailija &row = (*table)[2];
        // The test expects the position to come from VarattuLuku (77), the total from the sum of
        // the hits (10+9+8+7 = 34), and Passi from the fourth hit value, 7.
        QCOMPARE(row.Sijoitus, 77);
        QCOMPARE(row.Kilpnumero, 3);
        QCOMPARE(row.Luokka.text(), QStringLiteral("Eiluok"));
        QCOMPARE(row.Yhteensa, 34);
        QCOMPARE(row.Passi, 7);
        QCOMPARE(row.Ase.text(), QStringLiteral("Ruger"));
        QCOMPARE(row.Kaliiperi.text(), QStringLiteral(".44 Mag"));
        // The shoot-off text f2 of the discipline is copied into the row.
        QCOMPARE(row.f[2].text(), QStringLiteral("7"));

        // The same table is built again for SBPR: three rows, including "Not Shooting" and Mänty,
        // whose SBPR flag was set above.
        QCOMPARE(Plokkaa(*match, sbpr, *table), 3);
        // Row 3 is Mänty. The "stray" caliber stored for SBPR must not appear in the row.
        QVERIFY((*table)[3].Kaliiperi.isEmpty());
    }

    void completeTiesLeaveInExchangeOrder()
    {
        // A stable sort would give C, A, B; the exchange sort moves A behind B.
        auto table = std::make_unique<LajiTaulu>();
        (*table)[1] = parseRow(QStringLiteral("10 name=A"));
        (*table)[2] = parseRow(QStringLiteral("10 name=B"));
        (*table)[3] = parseRow(QStringLiteral("20 name=C"));
        // As the trace at referenceSort shows, C takes row 1 by swapping with A. A and B then tie,
        // so they stay as they are.
        Jarjesta(*table);
        QCOMPARE(names(*table),
                 (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    }

    // Random tables with few distinct values, so that ties of every kind are
    // common; "wide" values do not fit the sort's packed keys and "odd
    // counts" make the rows be compared one by one.
    void sortMatchesRowByRowExchange_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("totalStep");
        QTest::addColumn<int>("countBase");
        QTest::newRow("none") << 0 << 1 << 0;
        QTest::newRow("one") << 1 << 1 << 0;
        QTest::newRow("two") << 2 << 1 << 0;
        QTest::newRow("a squad") << 37 << 1 << 0;
        QTest::newRow("every row") << TableRows << 1 << 0;
        // Totals of 30, 20030 and 40030 are far apart, so they test the wide-key path with few
        // distinct values.
        QTest::newRow("every row, wide totals") << TableRows << 20000 << 0;
        // countBase -1 spreads Passi over -1499..1, so the counts take many distinct values.
        QTest::newRow("every row, odd counts") << TableRows << 1 << -1;
    }
    void sortMatchesRowByRowExchange()
    {
        QFETCH(int, rows);
        QFETCH(int, totalStep);
        QFETCH(int, countBase);
        // The seed is derived from the case's parameters, so each case is repeatable and the cases
        // differ from one another.
        std::mt19937 random(static_cast<quint32>(rows + totalStep + countBase) + 7);
        auto pick = [&random](int n) {
            return static_cast<int>(random() % static_cast<quint32>(n));
        };
        // The empty text appears twice, so empty shoot-offs are drawn twice as often. "\xE4" adds
        // a byte above ASCII, which sorts after every digit.
        const char *const results[] = {"", "", "0", "1", "9", "10", "\xE4"};
        auto table = std::make_unique<LajiTaulu>();
        for (int r = 1; r <= rows; ++r) {
            TLajiKilpailija &row = (*table)[r];
            row.Nimi.setText(QStringLiteral("Row %1").arg(r));
            row.Yhteensa = 30 + pick(3) * totalStep;
            row.Passi = countBase * pick(1500) + pick(2);
            row.Kalkkuna = pick(2);
            row.Sika = pick(2);
            row.Kana = pick(2);
            // One row in three gets all five shoot-off texts. Its f1 is forced to be non-empty, so
            // the texts take part in the chain.
            if (pick(3) == 0) {
                for (int k = 1; k <= 5; ++k)
                    row.f[k].setBytes(std::string_view(results[pick(7)]));
                if (row.f[1].isEmpty())
                    row.f[1].setBytes(std::string_view("5"));
            } else if (pick(4) == 0) {
                row.f[2].setBytes(std::string_view(results[pick(7)]));
            }
        }
        // A full copy is sorted by the reference, so both sorts start from the same table.
        auto expected = std::make_unique<LajiTaulu>(*table);
        referenceSort(*expected, rows);
        Jarjesta(*table);
        // Comparing names first gives a readable failure. The full table comparison that follows
        // also covers every other field.
        QCOMPARE(names(*table), names(*expected));
        QVERIFY(*table == *expected);
    }
};

QTEST_GUILESS_MAIN(TestDisciplineRanking)
#include "tst_disciplineranking.moc"
