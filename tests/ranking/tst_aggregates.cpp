// The aggregates: who qualifies, the pistol Production/Conventional choice,
// how the totals are summed, how slot or packed placement decides the order of
// complete ties, the positions listed, and the list's columns and cells.
#include "ranking/aggregates.h"

#include "model/match.h"
#include "ranking/listcells.h"
#include "ranking/results.h"
#include "rankingtestutil.h"

#include <QTest>

#include <memory>

using namespace karvio;

// Registers Aggregate as a Qt metatype, so that QTest::addColumn<Aggregate> and QFETCH can carry
// it through the data tables below.
Q_DECLARE_METATYPE(karvio::Aggregate)

namespace {

// Turns a list into comparable strings. A heading gives its text, read as Latin-1 with an explicit
// length. A competitor line gives "row:position". A whole list can then be checked with one
// QCOMPARE.
QStringList describe(const ListLines &lines)
{
    QStringList result;
    for (const ListLine &line : lines) {
        if (line.isHeading())
            result.append(QString::fromLatin1(line.heading.data(),
                                              static_cast<qsizetype>(line.heading.size())));
        else
            result.append(QStringLiteral("%1:%2").arg(line.row).arg(line.position));
    }
    return result;
}

// Gives the names in listing order, not table order. Each non-heading line is looked up in the
// aggregate table by its row index, and headings are skipped.
QStringList listedNames(const Results &results, Aggregate a)
{
    QStringList names;
    for (const ListLine &line : results.lines(a)) {
        if (!line.isHeading())
            names.append(results.aggrTaulu(a)[line.row].Nimi.text());
    }
    return names;
}

} // namespace

// Each slot builds a fresh Match and Results, runs Update or Jarjesta, and checks either the
// listed lines or the aggregate table rows they point at.
class TestAggregates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives one aggregate, the disciplines the competitor enters, the P and C choice
    // flags, and whether the competitor should be listed. The rows show that neither flag alone is
    // enough. Without discipline 5, or with neither flag set, nobody is listed even with all five
    // BBP disciplines shot.
    void qualification_data()
    {
        QTest::addColumn<Aggregate>("aggregate");
        QTest::addColumn<QList<int>>("shoots");
        QTest::addColumn<bool>("production");
        QTest::addColumn<bool>("conventional");
        QTest::addColumn<bool>("listed");
        const auto bbp = Aggregate::BBP;
        QTest::newRow("BBP all five") << bbp << QList<int>{1, 2, 3, 4, 5} << true << false << true;
        QTest::newRow("BBP without P, C chosen")
            << bbp << QList<int>{1, 2, 4, 5} << false << true << true;
        QTest::newRow("BBP without P or C") << bbp << QList<int>{1, 4, 5} << true << false << false;
        QTest::newRow("BBP without BBPU")
            << bbp << QList<int>{1, 2, 3, 4} << true << false << false;
        QTest::newRow("BBP with neither choice")
            << bbp << QList<int>{1, 2, 3, 4, 5} << false << false << false;
        QTest::newRow("SBP with P only")
            << Aggregate::SBP << QList<int>{6, 8, 9, 10} << true << false << true;
        // A competitor who shot every BBP discipline is not carried into SBP.
        QTest::newRow("SBP does not take BBP")
            << Aggregate::SBP << QList<int>{1, 2, 3, 4, 5} << true << false << false;
        QTest::newRow("Standing four")
            << Aggregate::Standing << QList<int>{4, 9, 11, 12} << true << false << true;
        QTest::newRow("Standing without SBPS")
            << Aggregate::Standing << QList<int>{4, 11, 12} << true << false << false;
        QTest::newRow("FP both") << Aggregate::FP << QList<int>{11, 12} << true << false << true;
        QTest::newRow("FP one") << Aggregate::FP << QList<int>{11} << true << false << false;
        QTest::newRow("SBR both") << Aggregate::SBR << QList<int>{15, 16} << true << false << true;
        // Extra disciplines 17 and 18 do not make up for the missing 16.
        QTest::newRow("SBR takes no air")
            << Aggregate::SBR << QList<int>{15, 17, 18} << true << false << false;
        QTest::newRow("BBR both") << Aggregate::BBR << QList<int>{13, 14} << true << false << true;
    }
    // Every entered discipline gets one hit of each kind. The same flags go to both BBP and SBP,
    // so any row can test either pistol aggregate. The listed names and the count of used rows are
    // both compared, so a table row without a listing line would also fail.
    void qualification()
    {
        QFETCH(Aggregate, aggregate);
        QFETCH(QList<int>, shoots);
        QFETCH(bool, production);
        QFETCH(bool, conventional);
        QFETCH(bool, listed);
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Ahven Aa");
        TKilpailija &k = match->Kilpailijat[slot];
        for (const int d : shoots) {
            k.Lajit[d] = true;
            test::setHits(k, d, 1, 1, 1, 1);
        }
        k.BBPPAggr = k.SBPPAggr = production;
        k.BBPCAggr = k.SBPCAggr = conventional;
        auto results = std::make_unique<Results>();
        Update(*match, aggregate, *results);
        QCOMPARE(listedNames(*results, aggregate),
                 listed ? QStringList{QStringLiteral("Ahven Aa")} : QStringList());
        QCOMPARE(usedRows(results->aggrTaulu(aggregate)), listed ? 1 : 0);
    }

    // R (1,1,1,1), C (10,0,0,10), P (2,2,2,2), S (1,2,3,4), U (4,3,2,1) as
    // chicken, pig, turkey, ram. The cells of the competitor's BBP line.
    void pistolChoice_data()
    {
        // The cells run blank, position, name, club, P/C, R, S, U, total, then chicken, pig,
        // turkey, ram. For Production, P/C is 2+2+2+2 = 8 and the total is 8+4+10+10 = 32.
        // Chickens are 2+1+1+4 = 8. For Conventional, P/C is 20 and the total is 44, with chickens
        // 10+1+1+4 = 16 and pigs 0+1+2+3 = 6.
        QTest::addColumn<bool>("shootsP");
        QTest::addColumn<bool>("production");
        QTest::addColumn<bool>("conventional");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("Production")
            << true << true << false << QStringList{"",   "1",  "Ahven Aa", "HyMAS", "8", "4", "10",
                                                    "10", "32", "8",        "8",     "8", "8"};
        QTest::newRow("Conventional")
            << true << false << true
            << QStringList{"",   "1",  "Ahven Aa", "HyMAS", "20", "4", "10",
                           "10", "44", "16",       "6",     "6",  "16"};
        // Conventional fills the sums last, while "P/C" follows the P flag.
        QTest::newRow("both chosen")
            << true << true << true << QStringList{"",   "1",  "Ahven Aa", "HyMAS", "8", "4", "10",
                                                   "10", "44", "16",       "6",     "6", "16"};
        // The competitor is still listed with P/C 0. The total is 4+10+10 = 24, and chickens are
        // 1+1+4 = 6.
        QTest::newRow("Production chosen but not shot")
            << false << true << false
            << QStringList{"",   "1",  "Ahven Aa", "HyMAS", "0", "4", "10",
                           "10", "24", "6",        "6",     "6", "6"};
    }
    // The competitor enters R, C, S and U, and P only when shootsP is set. The check covers the
    // line's cells, the flags copied into PAggr and CAggr, and the per-discipline totals in
    // Yhteensat, which is indexed by discipline.
    void pistolChoice()
    {
        QFETCH(bool, shootsP);
        QFETCH(bool, production);
        QFETCH(bool, conventional);
        QFETCH(QStringList, cells);
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Ahven Aa", {1, 2, 4, 5});
        TKilpailija &k = match->Kilpailijat[slot];
        test::setHits(k, 1, 1, 1, 1, 1);
        test::setHits(k, 2, 10, 0, 0, 10);
        if (shootsP) {
            k.Lajit[3] = true;
            test::setHits(k, 3, 2, 2, 2, 2);
        }
        test::setHits(k, 4, 1, 2, 3, 4);
        test::setHits(k, 5, 4, 3, 2, 1);
        k.BBPPAggr = production;
        k.BBPCAggr = conventional;

        auto results = std::make_unique<Results>();
        Update(*match, Aggregate::BBP, *results);
        const ListLines &lines = results->lines(Aggregate::BBP);
        // One heading line plus the single competitor line.
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(aggregateCells(*results, Aggregate::BBP, lines.at(1)), cells);
        const TAggrKilpailija &row = results->aggrTaulu(Aggregate::BBP)[lines.at(1).row];
        QCOMPARE(row.PAggr, production);
        QCOMPARE(row.CAggr, conventional);
        // Both pistol totals are kept, whichever counts.
        QCOMPARE(row.Yhteensat[2], 20);
        // When P was not shot its slot in Yhteensat stays 0, while C's 10+0+0+10 = 20 is always
        // there.
        QCOMPARE(row.Yhteensat[3], shootsP ? 8 : 0);
    }

    // Stored totals that disagree with their hits show which sum makes the
    // aggregate total: FP, SBR and BBR add the discipline totals, the others
    // add up the hits.
    void totals_data()
    {
        // FP, SBR and BBR take stored totals 10+9 = 19, and rams 1+2 = 3. Standing sums hits over
        // its four disciplines at 1, 2, 1, 2 of each kind. Rams come to 6 and the total to 4×6 =
        // 24, not 10+9. BBP counts rams 1+1+2+1 = 5 and a total of 4×5 = 20.
        QTest::addColumn<Aggregate>("aggregate");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rams");
        QTest::newRow("FP") << Aggregate::FP << 19 << 3;
        QTest::newRow("Standing") << Aggregate::Standing << 24 << 6;
        QTest::newRow("SBR") << Aggregate::SBR << 19 << 3;
        QTest::newRow("BBR") << Aggregate::BBR << 19 << 3;
        QTest::newRow("BBP") << Aggregate::BBP << 20 << 5;
    }
    // The disciplines come from the aggregate's own definition. The loop index i, not the
    // discipline number, picks the hits and stored totals.
    void totals()
    {
        QFETCH(Aggregate, aggregate);
        QFETCH(int, total);
        QFETCH(int, rams);
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Ahven Aa");
        TKilpailija &k = match->Kilpailijat[slot];
        const std::span<const DisciplineIndex> disciplines =
            karvio::aggregate(aggregate).disciplines;
        for (std::size_t i = 0; i < disciplines.size(); ++i) {
            const DisciplineIndex d = disciplines[i];
            k.Lajit[d] = true;
            // Hits 1 or 2 of each kind; stored totals 10 and 9, then 0. In BBP
            // the counted disciplines are R, P, S and U: 1 + 1 + 2 + 1 hits.
            const int hits = i % 2 == 0 ? 1 : 2;
            test::setHits(k, d, hits, hits, hits, hits);
            k.Yhteensa[d] = i == 0 ? 10 : i == 1 ? 9 : 0;
        }
        // Only BBP among these aggregates contains discipline 2, so this matters only for its row.
        k.Lajit[2] = false; // BBP: R, P, S, U counted; BBPC's hits left out
        auto results = std::make_unique<Results>();
        Update(*match, aggregate, *results);
        const TAggrKilpailija &row = results->aggrTaulu(aggregate)[1];
        QCOMPARE(row.Nimi.text(), QStringLiteral("Ahven Aa"));
        QCOMPARE(row.Yhteensa, total);
        QCOMPARE(row.Passi, rams);
        // The first discipline's stored total of 10 is kept in Yhteensat even where the aggregate
        // total is summed from hits.
        QCOMPARE(row.Yhteensat[disciplines[0]], 10);
    }

    // Slot 1 holds a competitor in no aggregate; B and C qualify for all six
    // with nothing shot yet, D with some hits. Empty rows take part in the
    // sort of the slot-placed tables, so the same ties leave them in another
    // order than in a packed table.
    void placementDecidesTieOrder_data()
    {
        // D leads everywhere; B and C stay completely tied. The slot-placed BBP, SBP and Standing
        // list B before C. The packed FP, SBR and BBR list C before B.
        QTest::addColumn<Aggregate>("aggregate");
        QTest::addColumn<QStringList>("names");
        const QStringList bySlot{"D", "B", "C"};
        const QStringList packed{"D", "C", "B"};
        QTest::newRow("BBP") << Aggregate::BBP << bySlot;
        QTest::newRow("SBP") << Aggregate::SBP << bySlot;
        QTest::newRow("Standing") << Aggregate::Standing << bySlot;
        QTest::newRow("FP") << Aggregate::FP << packed;
        QTest::newRow("SBR") << Aggregate::SBR << packed;
        QTest::newRow("BBR") << Aggregate::BBR << packed;
    }
    void placementDecidesTieOrder()
    {
        QFETCH(Aggregate, aggregate);
        QFETCH(QStringList, names);
        auto match = std::make_unique<Match>();
        test::addCompetitor(*match, "A", {1});
        for (const char *name : {"B", "C", "D"}) {
            test::addCompetitor(*match, name,
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        }
        // Slot 4 is D. Disciplines 4, 9, 11, 13 and 15 give D hits in at least one discipline of
        // every aggregate here.
        for (const DisciplineIndex d : {4, 9, 11, 13, 15})
            test::setHits(match->Kilpailijat[4], d, 4, 3, 2, 1);
        auto results = std::make_unique<Results>();
        Update(*match, aggregate, *results);
        QCOMPARE(listedNames(*results, aggregate), names);
        // After the heading, the lines point at rows 1 to 3 with positions 1 to 3. The complete
        // tie of B and C still gets two distinct positions.
        QCOMPARE(describe(results->lines(aggregate)).mid(1), (QStringList{"1:1", "2:2", "3:3"}));
        // Each listed position must also have been written into the row's Sijoitus.
        for (const ListLine &line : results->lines(aggregate)) {
            if (!line.isHeading())
                QCOMPARE(results->aggrTaulu(aggregate)[line.row].Sijoitus, line.position);
        }
    }

    // Rows given as "name total ram turkey pig chicken", in table order.
    void sortOrder_data()
    {
        // Ties fall to rams, then turkeys, then pigs. When only chickens differ, the given order
        // stays. A "-" row has no name and counts as empty.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("total first")
            << QStringList{"A 90 9 9 9 9", "B 91 0 0 0 0"} << QStringList{"B", "A"};
        QTest::newRow("rams") << QStringList{"A 90 5 9 9 9", "B 90 6 0 0 0"}
                              << QStringList{"B", "A"};
        QTest::newRow("turkeys") << QStringList{"A 90 5 5 9 9", "B 90 5 6 0 0"}
                                 << QStringList{"B", "A"};
        QTest::newRow("pigs") << QStringList{"A 90 5 5 5 9", "B 90 5 5 6 0"}
                              << QStringList{"B", "A"};
        QTest::newRow("chickens never")
            << QStringList{"A 90 5 5 5 0", "B 90 5 5 5 9"} << QStringList{"A", "B"};
        QTest::newRow("positive totals ahead of empty rows")
            << QStringList{"- 0 0 0 0 0", "A 0 0 0 0 0", "- 0 0 0 0 0", "B 1 0 0 0 1"}
            << QStringList{"B", "A"};
    }
    // The table is filled directly from row 1 up, with no Match or Update involved. Jarjesta sorts
    // it in place, and names are read back from the non-empty rows in the resulting order.
    void sortOrder()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, order);
        auto table = std::make_unique<AggrTaulu>();
        for (int r = 1; r <= rows.size(); ++r) {
            const QStringList parts = rows.at(r - 1).split(QLatin1Char(' '));
            TAggrKilpailija &row = (*table)[r];
            if (parts.at(0) != QLatin1String("-"))
                row.Nimi.setText(parts.at(0));
            row.Yhteensa = parts.at(1).toInt();
            row.Passi = parts.at(2).toInt();
            row.Kalkkuna = parts.at(3).toInt();
            row.Sika = parts.at(4).toInt();
            row.Kana = parts.at(5).toInt();
        }
        Jarjesta(*table);
        QStringList names;
        for (const TAggrKilpailija &row : *table) {
            if (!row.isEmpty())
                names.append(row.Nimi.text());
        }
        QCOMPARE(names, order);
    }

    // A and B enter only discipline 1 and are outside Standing. C enters all four Standing
    // disciplines with no hits. C is still listed with a zero total, at position 1, from row 3,
    // the row of its slot.
    void zeroTotalAmongEmptyRowsIsListed()
    {
        auto match = std::make_unique<Match>();
        test::addCompetitor(*match, "A", {1});
        test::addCompetitor(*match, "B", {1});
        test::addCompetitor(*match, "C", {4, 9, 11, 12});
        auto results = std::make_unique<Results>();
        Update(*match, Aggregate::Standing, *results);
        QCOMPARE(describe(results->lines(Aggregate::Standing)),
                 (QStringList{"StandingAggr", "3:1"}));
    }

    // C's extra chicken in discipline 12 puts it first. A and B stay completely tied, yet they are
    // listed B then A with positions 2 and 3, never shared.
    void completeTiesNumberedInTurn()
    {
        auto match = std::make_unique<Match>();
        for (const char *name : {"A", "B", "C"}) {
            const int slot = test::addCompetitor(*match, name, {11, 12});
            test::setHits(match->Kilpailijat[slot], 11, 5, 5, 5, 5);
        }
        test::setHits(match->Kilpailijat[3], 12, 1, 0, 0, 0);
        auto results = std::make_unique<Results>();
        Update(*match, Aggregate::FP, *results);
        QCOMPARE(listedNames(*results, Aggregate::FP), (QStringList{"C", "B", "A"}));
        QCOMPARE(describe(results->lines(Aggregate::FP)),
                 (QStringList{"FPAggr", "1:1", "2:2", "3:3"}));
    }

    // BBP stands for the slot-placed tables and BBR for the packed ones.
    void everySlotAggregatedUpToFiveHundred_data()
    {
        QTest::addColumn<Aggregate>("aggregate");
        QTest::newRow("slot placed") << Aggregate::BBP;
        QTest::newRow("packed") << Aggregate::BBR;
    }
    // Every competitor slot is filled. Chickens i % 7 make many ties in discipline 1 and
    // discipline 13, which belong to the two aggregates.
    void everySlotAggregatedUpToFiveHundred()
    {
        QFETCH(Aggregate, aggregate);
        auto match = std::make_unique<Match>();
        for (int i = 1; i <= Match::MaxCompetitors; ++i) {
            const int slot = test::addCompetitor(
                *match, QByteArray("Shooter " + QByteArray::number(i)).constData(),
                {1, 2, 3, 4, 5, 13, 14});
            test::setHits(match->Kilpailijat[slot], 13, i % 7, 1, 1, 1);
            test::setHits(match->Kilpailijat[slot], 1, i % 7, 1, 1, 1);
        }
        // The last slot has the best score of all.
        test::setHits(match->Kilpailijat[500], 13, 20, 5, 5, 5);
        test::setHits(match->Kilpailijat[500], 1, 20, 5, 5, 5);
        auto results = std::make_unique<Results>();
        Update(*match, aggregate, *results);
        const AggrTaulu &table = results->aggrTaulu(aggregate);
        // The table must come out with every row used, led by slot 500.
        QCOMPARE(usedRows(table), TableRows);
        QCOMPARE(table[1].Nimi.text(), QStringLiteral("Shooter 500"));
        for (int r = 1; r < TableRows; ++r) {
            QVERIFY(!table[r].isEmpty());
            // ranksAhead on the next row against the current one must be false, so ties are
            // allowed but no row outranks the one above it.
            QVERIFY(!ranksAhead(table[r + 1], table[r]));
        }
        // One heading plus a line for every row, the last numbered TableRows.
        QCOMPARE(results->lines(aggregate).size(), std::size_t(TableRows + 1));
        QCOMPARE(results->lines(aggregate).back().position, TableRows);
    }

    // A enters only disciplines 1 and 11 and so completes no aggregate. The loop casts 0 up to
    // AggregateCount - 1 to Aggregate, so each list must hold just its heading.
    void noQualifierShowsHeadingOnly()
    {
        auto match = std::make_unique<Match>();
        test::addCompetitor(*match, "A", {1, 11});
        auto results = std::make_unique<Results>();
        for (int a = 0; a < AggregateCount; ++a) {
            Update(*match, static_cast<Aggregate>(a), *results);
            QCOMPARE(results->lines(static_cast<Aggregate>(a)).size(), std::size_t(1));
        }
    }

    // Each row gives the full caption list, the first column's width, and whether position and
    // number columns are centred and right-aligned rather than left. The pistol and Standing lists
    // are aligned; FP, SBR and BBR are not.
    void columns_data()
    {
        QTest::addColumn<Aggregate>("aggregate");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<bool>("aligned");
        const QStringList head{"", "Position", "Name", "Club"};
        const QStringList tail{"Total", "Chicken", "Pig", "Turkey", "Ram"};
        QTest::newRow("BBP") << Aggregate::BBP << head + QStringList{"P/C", "R", "S", "U"} + tail
                             << 50 << true;
        QTest::newRow("SBP") << Aggregate::SBP << head + QStringList{"P/C", "R", "S", "U"} + tail
                             << 50 << true;
        QTest::newRow("Standing") << Aggregate::Standing
                                  << head + QStringList{"BBPS", "SBPS", "FPP", "FPPAS"} + tail << 50
                                  << true;
        QTest::newRow("FP") << Aggregate::FP << head + QStringList{"FPP", "FPPAS"} + tail << 50
                            << false;
        QTest::newRow("SBR") << Aggregate::SBR << head + QStringList{"SBRL", "SBRS"} + tail << 50
                             << false;
        QTest::newRow("BBR") << Aggregate::BBR << head + QStringList{"BBRH", "BBRS"} + tail << 40
                             << false;
    }
    // Column 1 is checked against the aligned flag, every column from index 4 on likewise, and
    // column 2, the name, must be left-aligned in all of them.
    void columns()
    {
        QFETCH(Aggregate, aggregate);
        QFETCH(QStringList, captions);
        QFETCH(int, firstWidth);
        QFETCH(bool, aligned);
        const std::span<const ListColumn> columns = aggregateColumns(aggregate);
        QStringList actual;
        for (const ListColumn &column : columns)
            actual.append(QString::fromLatin1(column.caption));
        QCOMPARE(actual, captions);
        QCOMPARE(columns[0].width, firstWidth);
        QCOMPARE(columns[1].alignment & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(aligned ? Qt::AlignHCenter : Qt::AlignLeft));
        for (std::size_t c = 4; c < columns.size(); ++c)
            QCOMPARE(columns[c].alignment & Qt::AlignHorizontal_Mask,
                     Qt::Alignment(aligned ? Qt::AlignRight : Qt::AlignLeft));
        QCOMPARE(columns[2].alignment & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
        // The member columns are the ones the cells fill.
        QCOMPARE(aggregateMemberColumns(aggregate).size(), columns.size() - 9);
    }
};

// Runs the slots of TestAggregates without creating a GUI application.
QTEST_GUILESS_MAIN(TestAggregates)
#include "tst_aggregates.moc"
