// The full recomputation, in the program's fixed order: pistol disciplines,
// four aggregates, rifle and air disciplines, the rifle aggregates, the
// Competitors tab and last the teams, which read the aggregate tables.
#include "ranking/recompute.h"

#include "model/match.h"
#include "model/matchheader.h"
#include "ranking/aggregates.h"
#include "ranking/disciplinelist.h"
#include "ranking/overview.h"
#include "ranking/results.h"
#include "ranking/teamranking.h"

#include <array>

namespace karvio {

namespace {

// BBPR, BBPP, BBPC, BBPS, BBPU, FPP, FPPAS, SBPR, SBPP, SBPC, SBPS, SBPU.
constexpr std::array<DisciplineIndex, 12> PistolOrder{1, 3, 2, 4, 5, 11, 12, 6, 8, 7, 9, 10};
// SBRS, SBRL, SBRSOS, SBRLOS, BBRS, BBRH.
constexpr std::array<DisciplineIndex, 6> RifleOrder{15, 16, 18, 17, 13, 14};
constexpr std::array<Aggregate, 4> PistolAggregates{Aggregate::BBP, Aggregate::FP, Aggregate::SBP,
                                                    Aggregate::Standing};
constexpr std::array<Aggregate, 2> RifleAggregates{Aggregate::BBR, Aggregate::SBR};
constexpr std::array<TeamGroup, TeamGroupCount> TeamOrder{TeamGroup::BBP, TeamGroup::FP,
                                                          TeamGroup::SBP, TeamGroup::SBR,
                                                          TeamGroup::BBR, TeamGroup::Stand};

} // namespace

void UpdateClick(const Match &match, Results &results, bool oldVersionTicked)
{
    for (const DisciplineIndex d : PistolOrder)
        Update(match, d, results);
    for (const Aggregate a : PistolAggregates)
        Update(match, a, results);
    for (const DisciplineIndex d : RifleOrder)
        Update(match, d, results);
    for (const Aggregate a : RifleAggregates)
        Update(match, a, results);

    results.overview = UpdateKilpailijaruutu(match);
    SorttaaKilpailijaViewi(results.overview);
    results.headerLines = matchHeaderLines(match, oldVersionTicked);

    for (const TeamGroup g : TeamOrder) {
        JoukkueTaulu &table = results.joukkueTaulu(g);
        PlokkaaJoukkue(match, g, results.aggrTaulu(teamGroup(g).aggregate), table);
        JarjestaJoukkue(table);
    }
}

} // namespace karvio
