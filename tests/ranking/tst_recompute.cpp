// The full recomputation: what it builds from an empty and from a full
// registry, that it can be repeated and leaves the match alone, and the
// Competitors tab's overview and the pick-list names.
#include "ranking/recompute.h"

#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchheader.h"
#include "ranking/aggregates.h"
#include "ranking/disciplinelist.h"
#include "ranking/disciplineranking.h"
#include "ranking/overview.h"
#include "ranking/results.h"
#include "ranking/teamranking.h"
#include "rankingtestutil.h"

#include <QTest>

#include <memory>

using namespace karvio;

namespace {

// Every part of Results that the tests examine is compared, so the check covers repeated runs and
// threaded runs alike.
bool sameResults(const Results &a, const Results &b)
{
    return a.lajiTaulut == b.lajiTaulut && a.aggrTaulut == b.aggrTaulut &&
           a.joukkueTaulut == b.joukkueTaulut && a.disciplineLines == b.disciplineLines &&
           a.aggregateLines == b.aggregateLines && a.headerLines == b.headerLines &&
           a.overview == b.overview;
}

QStringList overviewNames(const std::vector<OverviewRow> &rows)
{
    QStringList names;
    for (const OverviewRow &row : rows)
        names.append(row.name);
    return names;
}

} // namespace

class TestRecompute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Some tests set a Finnish default locale. Resetting it to C after each test keeps later
    // tests' sorting and text from depending on the order the tests run in.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void emptyRegistry()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        auto match = std::make_unique<Match>();
        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);

        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const ListLines &lines = results->lines(d);
            // Each discipline list holds one heading per class plus one more. With no competitors
            // there are only headings and no used rows.
            QCOMPARE(lines.size(), classHeadings(d).size() + 1);
            for (const ListLine &line : lines)
                QVERIFY(line.isHeading());
            QCOMPARE(usedRows(results->lajiTaulu(d)), 0);
        }
        for (int a = 0; a < AggregateCount; ++a) {
            const Aggregate aggregate = static_cast<Aggregate>(a);
            // An aggregate list with no rows is a single heading, which carries the aggregate's
            // code.
            QCOMPARE(results->lines(aggregate).size(), std::size_t(1));
            QCOMPARE(results->lines(aggregate).front().heading,
                     std::string_view(karvio::aggregate(aggregate).code));
        }
        for (int g = 0; g < TeamGroupCount; ++g)
            QCOMPARE(usedRows(results->joukkueTaulu(static_cast<TeamGroup>(g))), 0);
        QVERIFY(results->overview.empty());
        // The header lines are built from an empty match. The texts of fields that were never
        // filled stay empty after their labels.
        QCOMPARE(results->headerLines,
                 (QStringList{"Club: ", "Place: ", "Date: 25.2.2009 - 25.2.2009",
                              "Match Director: ", "Kilpailut eivät ole ennätyskelpoiset "}));

        // The flag passed as true adds the " real date-->" suffix to the date line.
        UpdateClick(*match, *results, true);
        QCOMPARE(results->headerLines.at(2),
                 QStringLiteral("Date: 25.2.2009 - 25.2.2009 real date-->"));
    }

    // A second run over the same results gives what one run gives, and the
    // match is only read.
    void repeatableAndReadOnly()
    {
        auto match = std::make_unique<Match>();
        makeDemoMatch(*match, DemoOptions{60, 12, 7});
        // The modified flag is set first, so the test can show that recomputing neither clears it
        // nor changes any data.
        match->setModified(true);
        const auto before = std::make_unique<Match>(*match);

        auto once = std::make_unique<Results>();
        UpdateClick(*match, *once, false);
        auto twice = std::make_unique<Results>();
        UpdateClick(*match, *twice, false);
        // Running twice into the same Results must overwrite what is there, not add to it, so the
        // result must equal a single run into fresh Results.
        UpdateClick(*match, *twice, false);
        QVERIFY(sameResults(*once, *twice));

        QVERIFY(match->Kilpailijat == before->Kilpailijat);
        QVERIFY(match->Joukkueet == before->Joukkueet);
        QVERIFY(match->info == before->info);
        QCOMPARE(match->KilpNumeroLaskuri, before->KilpNumeroLaskuri);
        QVERIFY(match->isModified());
    }

    // The tables are built on two threads; the outcome must be exactly that of
    // building them one after another in the fixed order, every time.
    void sharedWorkMatchesOneByOne()
    {
        auto match = std::make_unique<Match>();
        makeDemoMatch(*match, DemoOptions{500, 100, 3});
        auto expected = std::make_unique<Results>();
        // The fixed reference order is: these disciplines, then four aggregates, then the
        // remaining disciplines, then the last two aggregates.
        for (DisciplineIndex d : {1, 3, 2, 4, 5, 11, 12, 6, 8, 7, 9, 10})
            Update(*match, d, *expected);
        for (Aggregate a : {Aggregate::BBP, Aggregate::FP, Aggregate::SBP, Aggregate::Standing})
            Update(*match, a, *expected);
        for (DisciplineIndex d : {15, 16, 18, 17, 13, 14})
            Update(*match, d, *expected);
        for (Aggregate a : {Aggregate::BBR, Aggregate::SBR})
            Update(*match, a, *expected);
        expected->overview = UpdateKilpailijaruutu(*match);
        SorttaaKilpailijaViewi(expected->overview);
        expected->headerLines = matchHeaderLines(*match, true);
        for (int g = 0; g < TeamGroupCount; ++g) {
            const auto group = static_cast<TeamGroup>(g);
            JoukkueTaulu &table = expected->joukkueTaulu(group);
            // Each team group is built from its group's aggregate table, so the team tables come
            // after the aggregates.
            PlokkaaJoukkue(*match, group, expected->aggrTaulu(teamGroup(group).aggregate), table);
            JarjestaJoukkue(table);
        }
        auto results = std::make_unique<Results>();
        // Twenty runs into the same Results give timing differences between the threads a chance
        // to show.
        for (int round = 0; round < 20; ++round) {
            UpdateClick(*match, *results, true);
            QVERIFY2(sameResults(*results, *expected), qPrintable(QString::number(round)));
        }
    }

    void teamsSeeTheSameRecomputation()
    {
        auto match = std::make_unique<Match>();
        const int slot = test::addCompetitor(*match, "Alpha", {11, 12});
        test::setHits(match->Kilpailijat[slot], 11, 4, 3, 2, 1);
        match->createTeam(QStringLiteral("A FP"), QStringLiteral("FP"), QStringLiteral("Alpha"),
                          QString(), QString());
        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);
        // The test expects 10, the sum of Alpha's hits 4, 3, 2 and 1, in the team table of the FP
        // group.
        QCOMPARE(results->joukkueTaulu(TeamGroup::FP)[1].Yhteensa[4], 10);
    }

    // The worst case: 500 competitors in all eighteen disciplines, 100 teams.
    // Every participant is ranked in every table.
    void fullRegistry()
    {
        auto match = std::make_unique<Match>();
        makeDemoMatch(*match, DemoOptions{500, 100, 1});
        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const LajiTaulu &table = results->lajiTaulu(d);
            // With 500 competitors in every discipline, every row of every table is used.
            QCOMPARE(usedRows(table), TableRows);
            // Adjacent rows are checked: no row may rank ahead of the one above it, so each table
            // is sorted.
            for (int r = 1; r < TableRows; ++r)
                QVERIFY(!ranksAhead(table[r + 1], table[r]));
        }
        for (int a = 0; a < AggregateCount; ++a) {
            const Aggregate aggregate = static_cast<Aggregate>(a);
            // Each aggregate list holds one heading plus one line for each row of a full table.
            QCOMPARE(results->lines(aggregate).size(), std::size_t(TableRows + 1));
        }
        int teams = 0;
        for (int g = 0; g < TeamGroupCount; ++g)
            teams += usedRows(results->joukkueTaulu(static_cast<TeamGroup>(g)));
        QCOMPARE(teams, Match::MaxTeams);
        // The overview holds one row per competitor, so a full registry gives MaxCompetitors rows.
        QCOMPARE(results->overview.size(), std::size_t(Match::MaxCompetitors));
    }

    void overviewRows()
    {
        auto match = std::make_unique<Match>();
        // The fourth argument gives the club text, which appears in the overview row.
        test::addCompetitor(*match, "Vaahtera Vv", {1, 17, 18}, "HyMAS");
        test::addCompetitor(*match, "Ahven Aa");
        test::addCompetitor(*match, "Mänty Mm",
                            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        // A slot without a number is not in the overview, whatever its name.
        match->Kilpailijat[9].Nimi.setText(QStringLiteral("Numberless"));
        match->Kilpailijat[3].Maa.setText(QStringLiteral("SWE"));
        std::vector<OverviewRow> rows = UpdateKilpailijaruutu(*match);
        QCOMPARE(overviewNames(rows), (QStringList{"Vaahtera Vv", "Ahven Aa", "Mänty Mm"}));
        // Vaahtera set no nationality, and the test expects "FIN". Each discipline code is
        // followed by a space, in discipline order.
        QCOMPARE(rows[0], (OverviewRow{"Vaahtera Vv", 1, "HyMAS", "FIN", "BBPR SBRSOS SBRLOS "}));
        // A competitor in no discipline gets an empty discipline text.
        QCOMPARE(rows[1].disciplines, QString());
        QCOMPARE(rows[2].disciplines,
                 QStringLiteral("BBPR BBPC BBPP BBPS BBPU FPP FPPAS SBPR SBPC SBPP SBPS SBPU "
                                "SBRS SBRL SBRSOS SBRLOS BBRS BBRH "));
        // The nationality set on slot 3 shows up in the third overview row, together with number
        // 3.
        QCOMPARE(rows[2].nationality, QStringLiteral("SWE"));
        QCOMPARE(rows[2].number, 3);
    }

    void overviewOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("slots");
        QTest::addColumn<QStringList>("order");
        const QLocale finnish(QLocale::Finnish, QLocale::Finland);
        QTest::newRow("Finnish") << finnish << QStringList{"Vaahtera Vv", "Ahven Aa", "Mänty Mm"}
                                 << QStringList{"Ahven Aa", "Mänty Mm", "Vaahtera Vv"};
        // Finnish collation puts Ä after Z. In the C locale it would sort by its code point.
        QTest::newRow("Finnish Ä after Z")
            << finnish << QStringList{"Äijälä", "Zetterberg", "Aalto"}
            << QStringList{"Aalto", "Zetterberg", "Äijälä"};
        // In Finnish the lower-case name sorts first. In the C locale, code points put every
        // capital letter before every lower-case one.
        QTest::newRow("Finnish, case counts") << finnish << QStringList{"De Vries", "de Vries"}
                                              << QStringList{"de Vries", "De Vries"};
        QTest::newRow("C: code points") << QLocale::c() << QStringList{"alpha", "Zeta", "Beta"}
                                        << QStringList{"Beta", "Zeta", "alpha"};
    }
    void overviewOrder()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, slots);
        QFETCH(QStringList, order);
        // The default locale is set before recomputing, because the overview sort follows it.
        QLocale::setDefault(locale);
        auto match = std::make_unique<Match>();
        for (const QString &name : slots)
            match->createCompetitor(name, QString(), QString());
        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);
        QCOMPARE(overviewNames(results->overview), order);
    }

    void pickListNames_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("order");
        // Slots: mänty, Ahven, (removed), ahven, Vaahtera.
        QTest::newRow("Finnish") << QLocale(QLocale::Finnish, QLocale::Finland)
                                 << QStringList{"Ahven", "ahven", "mänty", "Vaahtera"};
        // Both locales expect the same order, and that order is not code-point order, which would
        // put "Vaahtera" before the lower-case names. The pick list therefore does not follow the
        // default locale.
        QTest::newRow("C") << QLocale::c() << QStringList{"Ahven", "ahven", "mänty", "Vaahtera"};
    }
    void pickListNames()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, order);
        auto match = std::make_unique<Match>();
        for (const char *name : {"mänty", "Ahven", "Removed", "ahven", "Vaahtera"})
            test::addCompetitor(*match, name);
        // The slot holding "Removed" is emptied, and its name must not appear in the pick list.
        match->removeCompetitor(3);
        // The locale is set only after the registry is built, so only the sort within
        // pickListNames can depend on it.
        QLocale::setDefault(locale);
        QCOMPARE(karvio::pickListNames(*match), order);
    }
};

QTEST_GUILESS_MAIN(TestRecompute)
#include "tst_recompute.moc"
