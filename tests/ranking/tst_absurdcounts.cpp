// Hit counts no match produces but a record may carry (a damaged file, a file
// from elsewhere): the aggregate and team sums hold them exactly, without the
// overflow of a 32-bit sum, and rank them by value.
#include "model/match.h"
#include "ranking/recompute.h"
#include "ranking/results.h"
#include "rankingtestutil.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace karvio;
using karvio::test::aggregateNames;
using karvio::test::teamNames;

namespace {

constexpr qint32 Max = std::numeric_limits<qint32>::max();
constexpr qint32 Min = std::numeric_limits<qint32>::min();

// Every target of both FP disciplines holds `count`, and each total `total`.
void setFieldPistol(TKilpailija &k, qint32 count, qint32 total)
{
    for (const DisciplineIndex d : {11, 12}) {
        k.Kana[d] = k.Sika[d] = k.Kalkkuna[d] = k.Passi[d] = count;
        k.Yhteensa[d] = total;
    }
}

} // namespace

class TestAbsurdCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three competitors of the FP aggregate and a team of them each.
    void sumsAreExact_data()
    {
        QTest::addColumn<qint32>("count");  // every target count of one competitor
        QTest::addColumn<qint32>("total");  // each of its discipline totals
        QTest::addColumn<qint64>("target"); // its aggregate sum of one target
        QTest::addColumn<qint64>("aggregateTotal");

        QTest::newRow("ordinary") << 10 << 40 << qint64(20) << qint64(80);
        QTest::newRow("largest counts") << Max << Max << 2 * qint64(Max) << 2 * qint64(Max);
        QTest::newRow("smallest counts") << Min << Min << 2 * qint64(Min) << 2 * qint64(Min);
        QTest::newRow("largest counts, total disagrees")
            << Max << 7 << 2 * qint64(Max) << qint64(14);
    }
    void sumsAreExact()
    {
        QFETCH(qint32, count);
        QFETCH(qint32, total);
        QFETCH(qint64, target);
        QFETCH(qint64, aggregateTotal);

        auto match = std::make_unique<Match>();
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            const int slot = test::addCompetitor(*match, name, {11, 12});
            setFieldPistol(match->Kilpailijat[slot], count, total);
        }
        match->createTeam(QStringLiteral("All FP"), QStringLiteral("FP"), QStringLiteral("Alpha"),
                          QStringLiteral("Beta"), QStringLiteral("Gamma"));
        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);

        const TAggrKilpailija &row = results->aggrTaulu(Aggregate::FP)[1];
        QCOMPARE(row.Kana, target);
        QCOMPARE(row.Sika, target);
        QCOMPARE(row.Kalkkuna, target);
        QCOMPARE(row.Passi, target);
        // The FP aggregate adds the discipline totals, not the targets.
        QCOMPARE(row.Yhteensa, aggregateTotal);

        const TJoukkueTulos &team = results->joukkueTaulu(TeamGroup::FP)[1];
        QCOMPARE(team.Yhteensa[2], aggregateTotal);
        QCOMPARE(team.Kana[4], 3 * target);
        QCOMPARE(team.Sika[4], 3 * target);
        QCOMPARE(team.Kalkkuna[4], 3 * target);
        QCOMPARE(team.Passi[4], 3 * target);
        QCOMPARE(team.Yhteensa[4], 3 * aggregateTotal);
    }

    // A sum past the 32-bit range still ranks by its value: as a wrapped
    // 32-bit sum it would have come out negative and last.
    void hugeSumsRankByValue()
    {
        auto match = std::make_unique<Match>();
        const int ordinary = test::addCompetitor(*match, "Ordinary", {11, 12});
        setFieldPistol(match->Kilpailijat[ordinary], 10, 40);
        const int huge = test::addCompetitor(*match, "Huge", {11, 12});
        setFieldPistol(match->Kilpailijat[huge], Max, Max);
        const int negative = test::addCompetitor(*match, "Negative", {11, 12});
        setFieldPistol(match->Kilpailijat[negative], Min, Min);
        match->createTeam(QStringLiteral("Plain FP"), QStringLiteral("FP"),
                          QStringLiteral("Ordinary"), QString(), QString());
        match->createTeam(QStringLiteral("Big FP"), QStringLiteral("FP"), QStringLiteral("Huge"),
                          QStringLiteral("Huge"), QStringLiteral("Huge"));
        match->createTeam(QStringLiteral("Low FP"), QStringLiteral("FP"),
                          QStringLiteral("Negative"), QStringLiteral("Negative"), QString());

        auto results = std::make_unique<Results>();
        UpdateClick(*match, *results, false);
        QCOMPARE(aggregateNames(results->aggrTaulu(Aggregate::FP)),
                 (QStringList{"Huge", "Ordinary", "Negative"}));
        QCOMPARE(teamNames(results->joukkueTaulu(TeamGroup::FP)),
                 (QStringList{"Big FP", "Plain FP", "Low FP"}));
        QCOMPARE(results->joukkueTaulu(TeamGroup::FP)[1].Yhteensa[4], 6 * qint64(Max));
    }
};

QTEST_GUILESS_MAIN(TestAbsurdCounts)
#include "tst_absurdcounts.moc"
