// A discipline's list: the podium of three, the class blocks with positions
// shared only between tied neighbours, positions written back into the rows,
// and the cells the list shows.
#include "ranking/disciplinelist.h"

#include "model/match.h"
#include "ranking/disciplineranking.h"
#include "ranking/listcells.h"
#include "ranking/results.h"
#include "rankingtestutil.h"

#include <QTest>

#include <memory>

using namespace karvio;
using karvio::test::parseRow;

namespace {

// A line as "heading" or "row:position".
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

// Caption strings in column order, for comparing a column span with one list.
QStringList columnCaptions(std::span<const ListColumn> columns)
{
    QStringList captions;
    for (const ListColumn &column : columns)
        captions.append(QString::fromLatin1(column.caption));
    return captions;
}

} // namespace

// Slots test listDiscipline on hand-built tables and Update on whole matches. They check lines as
// "row:position", the positions written into rows, and the shown cells.
class TestDisciplineList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows are given in ranked table order, as the sort leaves them.
    void podiumAndClassBlocks_data()
    {
        // The first three rows form the podium, numbered 1 to 3 and never repeated in a class
        // block. In a block, tied table neighbours share a position. The next row gets its rank
        // within the block: 38, 38, 37 gives 1, 1, 3. In "another class between ties" the A rows 4
        // and 6 are tied but not neighbours in the table, so row 6 gets 2.
        QTest::addColumn<int>("d");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lines");
        const QStringList podium{"40 class=Int", "39 class=Int", "39 class=B"};
        QTest::newRow("38 38 37 give 1 1 3")
            << 1 << podium + QStringList{"38 class=A", "38 class=A", "37 class=A"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "4:1", "5:1", "6:3", "B"};
        QTest::newRow("tie then a gap")
            << 1 << podium + QStringList{"38 class=A", "38 class=A", "38 class=A", "37 class=A"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A",
                           "4:1",  "5:1", "6:1", "7:4", "B"};
        QTest::newRow("another class between ties")
            << 1 << podium + QStringList{"35 class=A", "35 class=Int", "35 class=A"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "5:1", "A", "4:1", "6:2", "B"};
        QTest::newRow("podium never shared")
            << 1 << QStringList{"40 class=A", "40 class=A", "40 class=A", "40 class=A"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "4:1", "B"};
        QTest::newRow("shoot-off parts neighbours")
            << 1 << podium + QStringList{"38 class=A f1=5", "38 class=A f1=4"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "4:1", "5:2", "B"};
        QTest::newRow("chickens do not part neighbours")
            << 1 << podium + QStringList{"38 class=A r5 c9", "38 class=A r5 c1"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "4:1", "5:1", "B"};
        QTest::newRow("rams part neighbours")
            << 1 << podium + QStringList{"38 class=A r6", "38 class=A r5"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "4:1", "5:2", "B"};
        // Row 4, unclassed and off the podium, is listed nowhere and keeps its old position.
        QTest::newRow("unclassed above the bands only on the podium")
            << 1
            << QStringList{"45 class=Eiluok", "40 class=Int", "39 class=Int", "41 class=Eiluok",
                           "30 class=B"}
            << QStringList{"BBPR", "1:1", "2:2", "3:3", "Int", "A", "B", "5:1"};
        QTest::newRow("two participants") << 1 << QStringList{"40 class=A", "30 class=B"}
                                          << QStringList{"BBPR", "1:1", "2:2", "Int", "A", "B"};
        // Rifle disciplines add a Master block between Int and A. A row below the podium, such as
        // row 6 here, is still listed under its own class.
        QTest::newRow("rifle blocks with Master")
            << 13 << podium + QStringList{"30 class=Master", "20 class=A", "35 class=Int"}
            << QStringList{"BBRS",   "1:1", "2:2", "3:3", "Int", "6:1",
                           "Master", "4:1", "A",   "5:1", "B"};
        QTest::newRow("air heading is the code")
            << 17 << QStringList{"30 class=A"}
            << QStringList{"SBRLOS", "1:1", "Int", "Master", "A", "B"};
    }
    void podiumAndClassBlocks()
    {
        QFETCH(int, d);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, lines);
        auto table = std::make_unique<LajiTaulu>();
        for (int r = 1; r <= rows.size(); ++r) {
            (*table)[r] = parseRow(rows.at(r - 1));
            (*table)[r].Sijoitus = 99;
        }
        // The stale heading must be gone afterwards, so listDiscipline replaces the lines rather
        // than appending to them.
        ListLines listed{ListLine::headingLine("stale")};
        listDiscipline(d, *table, listed);
        QCOMPARE(describe(listed), lines);

        // Every shown position is in its row; rows not shown keep theirs.
        QList<int> shown;
        for (const ListLine &line : listed) {
            if (line.isHeading())
                continue;
            QCOMPARE((*table)[line.row].Sijoitus, line.position);
            shown.append(line.row);
        }
        for (int r = 1; r <= rows.size(); ++r) {
            if (!shown.contains(r))
                QCOMPARE((*table)[r].Sijoitus, 99);
        }
    }

    void emptyDisciplineShowsHeadingsOnly_data()
    {
        // With no participants, only the discipline heading and its class headings remain. Master
        // appears for rifle and air, not for pistol.
        QTest::addColumn<int>("d");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("pistol") << 1 << QStringList{"BBPR", "Int", "A", "B"};
        QTest::newRow("rifle") << 13 << QStringList{"BBRS", "Int", "Master", "A", "B"};
        QTest::newRow("APP") << 17 << QStringList{"SBRLOS", "Int", "Master", "A", "B"};
        QTest::newRow("ARP") << 18 << QStringList{"SBRSOS", "Int", "Master", "A", "B"};
    }
    void emptyDisciplineShowsHeadingsOnly()
    {
        QFETCH(int, d);
        QFETCH(QStringList, lines);
        auto match = std::make_unique<Match>();
        auto results = std::make_unique<Results>();
        Update(*match, d, *results);
        QCOMPARE(describe(results->lines(d)), lines);
        QCOMPARE(usedRows(results->lajiTaulu(d)), 0);
    }

    // Five BBPC entrants are all marked Eiluok, out of 60 shots. Their hits give totals 60, 59,
    // 58, 55 and 20. The top three fill the podium, 55 is listed under A and 20 under B. The table
    // row carries the class "A", while the competitor in the match keeps "Eiluok".
    void classingChangesOnlyTheResultRow()
    {
        auto match = std::make_unique<Match>();
        const int bbpc = 2;
        match->info.laukaukset(MatchGroup::BBP) = 60;
        const int totals[] = {60, 59, 58, 55, 20};
        for (const int total : totals) {
            const int slot = test::addCompetitor(
                *match, QByteArray("Total " + QByteArray::number(total)).constData(), {bbpc});
            TKilpailija &k = match->Kilpailijat[slot];
            test::setHits(k, bbpc, total - 3, 1, 1, 1);
            k.Luokka[bbpc].setBytes(classes::Eiluok);
        }
        auto results = std::make_unique<Results>();
        Update(*match, bbpc, *results);
        QCOMPARE(describe(results->lines(bbpc)),
                 (QStringList{"BBPC", "1:1", "2:2", "3:3", "Int", "A", "4:1", "B", "5:1"}));
        QCOMPARE(results->lajiTaulu(bbpc)[4].Luokka.text(), QStringLiteral("A"));
        QCOMPARE(match->Kilpailijat[4].Luokka[bbpc].text(), QStringLiteral("Eiluok"));
    }

    // Every competitor slot enters BBPR with chickens i % 10. Slot 500 gets 10 chickens, and
    // classes alternate between A and B. The table must fill, stay in order, and list each row
    // exactly once, podium rows included.
    void everyParticipantRankedUpToFiveHundred()
    {
        auto match = std::make_unique<Match>();
        const int bbpr = 1;
        for (int i = 1; i <= Match::MaxCompetitors; ++i) {
            const int slot = test::addCompetitor(
                *match, QByteArray("Shooter " + QByteArray::number(i)).constData(), {bbpr});
            TKilpailija &k = match->Kilpailijat[slot];
            // Many ties; the last slot has the best score of all.
            test::setHits(k, bbpr, i == Match::MaxCompetitors ? 10 : i % 10, 5, 5, 5);
            k.Luokka[bbpr].setBytes(i % 2 ? classes::A : classes::B);
        }
        auto results = std::make_unique<Results>();
        Update(*match, bbpr, *results);
        const LajiTaulu &table = results->lajiTaulu(bbpr);
        QCOMPARE(usedRows(table), TableRows);
        QCOMPARE(table[1].Nimi.text(), QStringLiteral("Shooter 500"));
        for (int r = 1; r < TableRows; ++r)
            QVERIFY(!ranksAhead(table[r + 1], table[r]));
        int competitorLines = 0;
        for (const ListLine &line : results->lines(bbpr))
            competitorLines += line.isHeading() ? 0 : 1;
        QCOMPARE(competitorLines, TableRows);
    }

    // One competitor with non-ASCII name and club, hits 1, 2, 3, 4 and shoot-offs f1 and f3. The
    // heading line has 17 cells with only the code filled. The competitor line shows the total
    // 1+2+3+4 = 10. Unset shoot-off cells show a single space, not an empty string, followed by
    // the three gun fields.
    void cells()
    {
        auto match = std::make_unique<Match>();
        const int bbpr = 1;
        const int slot = test::addCompetitor(*match, "Mäkelä Åke", {bbpr}, "ÄSS");
        TKilpailija &k = match->Kilpailijat[slot];
        test::setHits(k, bbpr, 1, 2, 3, 4);
        k.f[1][bbpr].setText(QStringLiteral("9"));
        k.f[3][bbpr].setText(QStringLiteral("10"));
        k.Aseet[bbpr] = {FixedText<10>("S&W"), FixedText<10>("629"), FixedText<10>(".44 Mag")};
        auto results = std::make_unique<Results>();
        Update(*match, bbpr, *results);
        const ListLines &lines = results->lines(bbpr);

        QStringList heading(17);
        heading[0] = QStringLiteral("BBPR");
        QCOMPARE(disciplineCells(*results, bbpr, lines.at(0)), heading);
        QCOMPARE(disciplineCells(*results, bbpr, lines.at(1)),
                 (QStringList{"", "1", "Mäkelä Åke", "ÄSS", "1", "2", "3", "4", "10", "9", " ",
                              "10", " ", " ", "S&W", "629", ".44 Mag"}));

        // disciplineColumns takes no discipline, so this caption list holds for every discipline's
        // list.
        QCOMPARE(columnCaptions(disciplineColumns()),
                 (QStringList{"", "Position", "Name", "Club", "Chicken", "Pig", "Turkey", "Ram",
                              "Total", "f1", "f2", "f3", "f4", "f5", "Gun", "Model", "Caliber"}));
    }
};

QTEST_GUILESS_MAIN(TestDisciplineList)
#include "tst_disciplinelist.moc"
