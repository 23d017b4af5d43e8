// The team tables: members matched to the group's aggregate by exact name,
// their values and the team sums, the ranking order, and the full capacity of
// a group.
#include "ranking/teamranking.h"

#include "model/match.h"
#include "ranking/aggregates.h"
#include "ranking/results.h"
#include "rankingtestutil.h"

#include <QTest>

#include <memory>

using namespace karvio;
using karvio::test::teamNames;

// TeamGroup must be registered as a metatype so that columns_data can add it as a column and
// columns can QFETCH it.
Q_DECLARE_METATYPE(karvio::TeamGroup)

namespace {

// Members' values as "chicken pig turkey ram total | c1 c2 c3 c4".
QString memberValues(const TJoukkueTulos &row, int p, int columns)
{
    // The four animal counts come first, then the total and a bar, as in the expected strings
    // below. Index p is a member from 1 to 3, or 4 for the team sums.
    QString text = QStringLiteral("%1 %2 %3 %4 %5 |")
                       .arg(row.Kana[p])
                       .arg(row.Sika[p])
                       .arg(row.Kalkkuna[p])
                       .arg(row.Passi[p])
                       .arg(row.Yhteensa[p]);
    // Columns count from 1. Passing 0 yields only "... |", which is how the team sums are compared
    // without per-column values.
    for (int c = 1; c <= columns; ++c)
        text += QStringLiteral(" %1").arg(row.LajiYhteensa[c][p]);
    return text;
}

// A team row from "name total ram turkey pig chicken" of the team sums.
TJoukkueTulos teamRow(const QString &description)
{
    // The description must have exactly six blank-separated fields, because parts.at reads indices
    // 0 to 5 without a check.
    const QStringList parts = description.split(QLatin1Char(' '));
    TJoukkueTulos row;
    row.JoukkNimi.setText(parts.at(0));
    // Only slot 4, the team sums, is filled, because that is the slot the ranking compares.
    row.Yhteensa[4] = parts.at(1).toInt();
    row.Passi[4] = parts.at(2).toInt();
    row.Kalkkuna[4] = parts.at(3).toInt();
    row.Sika[4] = parts.at(4).toInt();
    row.Kana[4] = parts.at(5).toInt();
    return row;
}

// Ranks the group's aggregate and team table as the recomputation does.
void rankTeams(const Match &match, TeamGroup group, Results &results)
{
    // The order matters: the group's aggregate table is filled first, because PlokkaaJoukkue reads
    // member values from it, and the team table is sorted only after it is built.
    const Aggregate a = teamGroup(group).aggregate;
    Update(match, a, results);
    PlokkaaJoukkue(match, group, results.aggrTaulu(a), results.joukkueTaulu(group));
    JarjestaJoukkue(results.joukkueTaulu(group));
}

} // namespace

// Each slot builds a fresh Match and Results, ranks one group the same way, and checks member
// values, sums, order or column layout.
class TestTeamRanking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void membersAndSums()
    {
        auto match = std::make_unique<Match>();
        // Alpha shoots disciplines 1 to 5, Beta lacks 3, and Gamma lacks 5. Hits below are set
        // against the same discipline numbers.
        const int alpha = test::addCompetitor(*match, "Alpha", {1, 2, 3, 4, 5});
        const int beta = test::addCompetitor(*match, "Beta", {1, 2, 4, 5});
        // Gamma did not shoot BBPU, so is not in the BBP aggregate.
        const int gamma = test::addCompetitor(*match, "Gamma", {1, 2, 3, 4});
        for (const int slot : {alpha, beta, gamma}) {
            TKilpailija &k = match->Kilpailijat[slot];
            // Each animal gets the same count per discipline, so discipline totals are four times
            // it: 1→4, 2→20, 3→8, 4→12, 5→16.
            test::setHits(k, 1, 1, 1, 1, 1);
            test::setHits(k, 2, 5, 5, 5, 5);
            test::setHits(k, 3, 2, 2, 2, 2);
            test::setHits(k, 4, 3, 3, 3, 3);
            test::setHits(k, 5, 4, 4, 4, 4);
        }
        // With these flags Beta's P/C column is taken from discipline 2 instead of 3, which is why
        // Beta's second column reads 20 below.
        match->Kilpailijat[beta].BBPPAggr = false;
        match->Kilpailijat[beta].BBPCAggr = true;
        // Members are given in order: Alpha is member 1, Gamma member 2 and Beta member 3.
        match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                          QStringLiteral("Alpha"), QStringLiteral("Gamma"), QStringLiteral("Beta"));
        match->createTeam(QStringLiteral("Pair BBP"), QStringLiteral("BBP"), QStringLiteral("Beta"),
                          QStringLiteral("Alpha"), QString());
        // Joukkueet counts from 1, so index 2 is "Pair BBP".
        match->Joukkueet[2].JoukkNumero = 42;

        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::BBP, *results);
        const JoukkueTaulu &table = results->joukkueTaulu(TeamGroup::BBP);
        QCOMPARE(teamNames(table), (QStringList{"Lahti BBP", "Pair BBP"}));

        const TJoukkueTulos &lahti = table[1];
        // Alpha scores 1+2+3+4 = 10 per animal from disciplines 1, 3, 4 and 5, with total
        // 4+8+12+16 = 40.
        QCOMPARE(memberValues(lahti, 1, 4), QStringLiteral("10 10 10 10 40 | 4 8 12 16"));
        // Gamma is outside the BBP aggregate, so every value is zero, yet the name stays in the
        // row (checked below).
        QCOMPARE(memberValues(lahti, 2, 4), QStringLiteral("0 0 0 0 0 | 0 0 0 0"));
        // Beta scores 1+5+3+4 = 13 per animal and 4+20+12+16 = 52 in total.
        QCOMPARE(memberValues(lahti, 3, 4), QStringLiteral("13 13 13 13 52 | 4 20 12 16"));
        // The team sums are 10+0+13 = 23 per animal and 40+0+52 = 92 in total.
        QCOMPARE(memberValues(lahti, 4, 0), QStringLiteral("23 23 23 23 92 |"));
        QCOMPARE(lahti.Kilpailija[2].text(), QStringLiteral("Gamma"));
        QCOMPARE(lahti.Laji.text(), QStringLiteral("BBP"));

        const TJoukkueTulos &pair = table[2];
        // The Sijoitus of the Pair row carries the 42 set as its JoukkNumero.
        QCOMPARE(pair.Sijoitus, 42);
        QCOMPARE(memberValues(pair, 3, 4), QStringLiteral("0 0 0 0 0 | 0 0 0 0"));
        // Beta 52 plus Alpha 40 gives 92, equal to Lahti in every key (23 per animal), and Lahti
        // stays first.
        QCOMPARE(pair.Yhteensa[4], 92);
        // Rows past the last team stay equal to a default row.
        QVERIFY(table[3] == TJoukkueTulos());
    }

    void membersMatchedByExactName_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("total");
        // The competitor hits 1 per animal in disciplines 11 and 12, so a match gives 4+4 = 8. Any
        // difference in case, blanks or length gives 0.
        QTest::newRow("same bytes") << "Mänty Mm" << 8;
        QTest::newRow("other case") << "mänty mm" << 0;
        QTest::newRow("trailing blank") << "Mänty Mm " << 0;
        QTest::newRow("prefix") << "Mänty" << 0;
    }
    void membersMatchedByExactName()
    {
        QFETCH(QString, member);
        QFETCH(int, total);
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Mänty Mm", {11, 12});
        test::setHits(match->Kilpailijat[slot], 11, 1, 1, 1, 1);
        test::setHits(match->Kilpailijat[slot], 12, 1, 1, 1, 1);
        match->createTeam(QStringLiteral("Team FP"), QStringLiteral("FP"), member, QString(),
                          QString());
        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::FP, *results);
        QCOMPARE(results->joukkueTaulu(TeamGroup::FP)[1].Yhteensa[1], total);
    }

    void sameNameTwiceTakesTheLaterRow()
    {
        auto match = std::make_unique<Match>();
        // Both competitors are named "Twin", with totals 4 and 20 from discipline 11 only.
        for (const int hits : {1, 5}) {
            const int slot = test::addCompetitor(*match, "Twin", {11, 12});
            test::setHits(match->Kilpailijat[slot], 11, hits, hits, hits, hits);
        }
        match->createTeam(QStringLiteral("T FP"), QStringLiteral("FP"), QStringLiteral("Twin"),
                          QString(), QString());
        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::FP, *results);
        // The better twin ranks first; the row after it is the one that counts.
        QCOMPARE(results->aggrTaulu(Aggregate::FP)[1].Yhteensa, 20);
        // The 4 is the weaker twin, the row after the better one in the ranked aggregate.
        QCOMPARE(results->joukkueTaulu(TeamGroup::FP)[1].Yhteensa[1], 4);
    }

    // Teams given as "name total ram turkey pig chicken", in table order.
    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<QStringList>("order");
        // Each row below ties on every key before the one it names, so that key alone decides the
        // order.
        QTest::newRow("total first")
            << QStringList{"A 90 9 9 9 9", "B 91 0 0 0 0"} << QStringList{"B", "A"};
        QTest::newRow("rams") << QStringList{"A 90 5 9 9 9", "B 90 6 0 0 0"}
                              << QStringList{"B", "A"};
        QTest::newRow("turkeys") << QStringList{"A 90 5 5 9 9", "B 90 5 6 0 0"}
                                 << QStringList{"B", "A"};
        QTest::newRow("pigs") << QStringList{"A 90 5 5 5 9", "B 90 5 5 6 0"}
                              << QStringList{"B", "A"};
        // Chickens are not a tiebreaker: B's 9 chickens leave A first.
        QTest::newRow("chickens never")
            << QStringList{"A 90 5 5 5 0", "B 90 5 5 5 9"} << QStringList{"A", "B"};
        // C rises to the top, and the fully tied A and B come out as B, A.
        QTest::newRow("complete ties in exchange order")
            << QStringList{"A 90 5 5 5 5", "B 90 5 5 5 5", "C 95 0 0 0 0"}
            << QStringList{"C", "B", "A"};
    }
    void sortOrder()
    {
        QFETCH(QStringList, teams);
        QFETCH(QStringList, order);
        auto table = std::make_unique<JoukkueTaulu>();
        // Rows are filled from index 1, as the tables are read from 1 throughout this file.
        for (int r = 1; r <= teams.size(); ++r)
            (*table)[r] = teamRow(teams.at(r - 1));
        JarjestaJoukkue(*table);
        QCOMPARE(teamNames(*table), order);
    }

    void hundredTeamsOfOneGroupAllRanked()
    {
        auto match = std::make_unique<Match>();
        for (int i = 1; i <= 3; ++i) {
            const int slot = test::addCompetitor(
                *match, QByteArray("Shooter " + QByteArray::number(i)).constData(), {13, 14});
            // Discipline 13 alone is hit, so shooters 1, 2 and 3 total 4, 8 and 12.
            test::setHits(match->Kilpailijat[slot], 13, i, i, i, i);
        }
        for (int t = 1; t <= Match::MaxTeams; ++t) {
            // The last team is the strongest.
            const int member = t == Match::MaxTeams ? 3 : 1 + t % 2;
            match->createTeam(QStringLiteral("T%1 BBR").arg(t), QStringLiteral("BBR"),
                              QStringLiteral("Shooter %1").arg(member), QString(), QString());
        }
        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::BBR, *results);
        const JoukkueTaulu &table = results->joukkueTaulu(TeamGroup::BBR);
        // Every team of the group takes a row, so the used rows reach the table's full capacity.
        QCOMPARE(usedRows(table), TeamTableRows);
        // The expected name "T100 BBR" assumes MaxTeams is 100.
        QCOMPARE(table[1].JoukkNimi.text(), QStringLiteral("T100 BBR"));
        // Each row is checked against the next, so no later row may rank ahead of an earlier one
        // anywhere in the table.
        for (int r = 1; r < TeamTableRows; ++r)
            QVERIFY(!ranksAhead(table[r + 1], table[r]));
    }

    void standTeamReadsStandingAggregate()
    {
        auto match = std::make_unique<Match>();
        const int full = test::addCompetitor(*match, "Full", {4, 9, 11, 12});
        const int partial = test::addCompetitor(*match, "Partial", {4, 9, 11});
        for (const int slot : {full, partial}) {
            for (const DisciplineIndex d : {4, 9, 11, 12})
                test::setHits(match->Kilpailijat[slot], d, d, 0, 0, 0);
        }
        match->createTeam(QStringLiteral("S Stand"), QStringLiteral("Stand"),
                          QStringLiteral("Full"), QStringLiteral("Partial"), QString());
        // A group text that differs in case belongs to no group.
        match->createTeam(QStringLiteral("X stand"), QStringLiteral("stand"),
                          QStringLiteral("Full"), QString(), QString());
        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::Stand, *results);
        const JoukkueTaulu &table = results->joukkueTaulu(TeamGroup::Stand);
        QCOMPARE(teamNames(table), QStringList{"S Stand"});
        // "Full" is the only member with all four standing disciplines. "Partial" lacks 12 and
        // reads zero.
        QCOMPARE(memberValues(table[1], 1, 4), QStringLiteral("36 0 0 0 36 | 4 9 11 12"));
        QCOMPARE(memberValues(table[1], 2, 4), QStringLiteral("0 0 0 0 0 | 0 0 0 0"));
    }

    void rebuildKeepsNothingOfTheLastOne()
    {
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Alpha", {15, 16});
        // Three hits per animal in discipline 15 give a total of 12.
        test::setHits(match->Kilpailijat[slot], 15, 3, 3, 3, 3);
        match->createTeam(QStringLiteral("A SBR"), QStringLiteral("SBR"), QStringLiteral("Alpha"),
                          QString(), QString());
        auto results = std::make_unique<Results>();
        rankTeams(*match, TeamGroup::SBR, *results);
        QCOMPARE(results->joukkueTaulu(TeamGroup::SBR)[1].Yhteensa[4], 12);

        // After the member name is changed to one no competitor has, the second ranking must leave
        // zeros where 12 was.
        match->Joukkueet[1].Kilpailija[1].setText(QStringLiteral("Nobody"));
        rankTeams(*match, TeamGroup::SBR, *results);
        TJoukkueTulos expected;
        expected.JoukkNimi.setText(QStringLiteral("A SBR"));
        expected.Laji.setText(QStringLiteral("SBR"));
        expected.Kilpailija[1].setText(QStringLiteral("Nobody"));
        QVERIFY(results->joukkueTaulu(TeamGroup::SBR)[1] == expected);
    }

    void columns_data()
    {
        QTest::addColumn<TeamGroup>("group");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("disciplines");
        // The P/C column is listed as discipline 3, although membersAndSums shows a competitor
        // whose P/C value comes from discipline 2.
        QTest::newRow("BBP") << TeamGroup::BBP << QStringList{"BBPR", "P/C", "BBPS", "BBPU"}
                             << QList<int>{1, 3, 4, 5};
        QTest::newRow("SBP") << TeamGroup::SBP << QStringList{"SBPR", "P/C", "SBPS", "SBPU"}
                             << QList<int>{6, 8, 9, 10};
        QTest::newRow("FP") << TeamGroup::FP << QStringList{"FPP", "FPPAS"} << QList<int>{11, 12};
        // SBR and BBR list the higher discipline number first, matching their caption order.
        QTest::newRow("SBR") << TeamGroup::SBR << QStringList{"SBRL", "SBRS"} << QList<int>{16, 15};
        QTest::newRow("BBR") << TeamGroup::BBR << QStringList{"BBRH", "BBRS"} << QList<int>{14, 13};
        QTest::newRow("Stand") << TeamGroup::Stand << QStringList{"BBPS", "SBPS", "FPP", "FPPAS"}
                               << QList<int>{4, 9, 11, 12};
    }
    void columns()
    {
        QFETCH(TeamGroup, group);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, disciplines);
        QStringList actualCaptions;
        QList<int> actualDisciplines;
        // Each column pairs a Latin-1 caption with the discipline number its values come from.
        for (const TeamColumn &column : teamColumns(group)) {
            actualCaptions.append(QString::fromLatin1(column.caption));
            actualDisciplines.append(column.d);
        }
        QCOMPARE(actualCaptions, captions);
        QCOMPARE(actualDisciplines, disciplines);
    }
};

// The moc include after the main macro is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestTeamRanking)
#include "tst_teamranking.moc"
