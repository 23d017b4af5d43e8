// The full recomputation: every discipline and aggregate table with its list
// lines, the Competitors tab, the header lines and last the teams, which read
// the aggregate tables. The tables are listed in the program's fixed order
// (pistol disciplines, four aggregates, rifle and air disciplines, the rifle
// aggregates); as none reads another, two threads may share them.
#include "ranking/recompute.h"

#include "model/match.h"
#include "model/matchheader.h"
#include "ranking/aggregates.h"
#include "ranking/disciplinelist.h"
#include "ranking/overview.h"
#include "ranking/results.h"
#include "ranking/teamranking.h"

#include <array>
#include <atomic>
#include <system_error>
#include <thread>

namespace karvio {

namespace {

constexpr std::array<Aggregate, 4> PistolAggregates{Aggregate::BBP, Aggregate::FP, Aggregate::SBP,
                                                    Aggregate::Standing};
constexpr std::array<Aggregate, 2> RifleAggregates{Aggregate::BBR, Aggregate::SBR};
constexpr std::array<TeamGroup, TeamGroupCount> TeamOrder{TeamGroup::BBP, TeamGroup::FP,
                                                          TeamGroup::SBP, TeamGroup::SBR,
                                                          TeamGroup::BBR, TeamGroup::Stand};

} // namespace

void UpdateClick(const Match &match, Results &results, bool oldVersionTicked)
{
    // Each discipline and aggregate table reads only the match and writes only
    // its own part of the results, so a second thread takes its share of them
    // while this one also builds the Competitors tab. Which thread builds a
    // table does not change it: the result is that of the fixed order.
    constexpr int TaskCount = int(RecomputePistolOrder.size() + PistolAggregates.size() +
                                  RecomputeRifleOrder.size() + RifleAggregates.size());
    const auto runTask = [&](int t) {
        if (t < int(RecomputePistolOrder.size()))
            return Update(match, RecomputePistolOrder[std::size_t(t)], results);
        t -= int(RecomputePistolOrder.size());
        if (t < int(PistolAggregates.size()))
            return Update(match, PistolAggregates[std::size_t(t)], results);
        t -= int(PistolAggregates.size());
        if (t < int(RecomputeRifleOrder.size()))
            return Update(match, RecomputeRifleOrder[std::size_t(t)], results);
        t -= int(RecomputeRifleOrder.size());
        Update(match, RifleAggregates[std::size_t(t)], results);
    };
    std::atomic<int> next{0};
    const auto takeTasks = [&] {
        for (int t = next.fetch_add(1); t < TaskCount; t = next.fetch_add(1))
            runTask(t);
    };
    {
        std::jthread helper;
        if (std::thread::hardware_concurrency() > 1) {
            try {
                helper = std::jthread(takeTasks);
            } catch (const std::system_error &) {
                // No thread to be had: this one does all the work.
            }
        }
        results.overview = UpdateKilpailijaruutu(match);
        SorttaaKilpailijaViewi(results.overview);
        results.headerLines = matchHeaderLines(match, oldVersionTicked);
        takeTasks();
    } // the helper has finished its last table here

    for (const TeamGroup g : TeamOrder) {
        JoukkueTaulu &table = results.joukkueTaulu(g);
        PlokkaaJoukkue(match, g, results.aggrTaulu(teamGroup(g).aggregate), table);
        JarjestaJoukkue(table);
    }
}

} // namespace karvio
