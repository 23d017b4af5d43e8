// The full recomputation on the worst case the registry allows: 500
// competitors who all shoot all eighteen disciplines, and 100 teams. Also the
// stages on their own, to show where the time goes.
#include "model/demomatch.h"
#include "model/match.h"
#include "ranking/aggregates.h"
#include "ranking/disciplinelist.h"
#include "ranking/overview.h"
#include "ranking/recompute.h"
#include "ranking/results.h"
#include "ranking/teamranking.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvio;

namespace {

// Builds the largest match the limits allow, with Match::MaxCompetitors competitors and
// Match::MaxTeams teams, so every benchmark below starts from the same data.
std::unique_ptr<Match> worstCase()
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, DemoOptions{Match::MaxCompetitors, Match::MaxTeams, 1});
    return match;
}

void UpdateClickWorstCase(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    // Made once, outside the loop, so every iteration after the first recomputes into results the
    // previous one already filled, unlike UpdateClickFirstTime.
    auto results = std::make_unique<Results>();
    for (auto _ : state) {
        UpdateClick(*match, *results, false);
        // Reading the first list's data and clobbering memory keeps the compiler from dropping the
        // recomputation's writes as unused.
        benchmark::DoNotOptimize(results->lines(1).data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdateClickWorstCase)->Unit(benchmark::kMillisecond);

// The first recomputation into fresh results, when every list still grows.
void UpdateClickFirstTime(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    for (auto _ : state) {
        // The fresh Results is allocated with the clock stopped, so only the recomputation into it
        // is timed.
        state.PauseTiming();
        auto results = std::make_unique<Results>();
        state.ResumeTiming();
        UpdateClick(*match, *results, false);
        benchmark::DoNotOptimize(results->lines(1).data());
    }
}
BENCHMARK(UpdateClickFirstTime)->Unit(benchmark::kMillisecond);

void EighteenDisciplines(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    auto results = std::make_unique<Results>();
    for (auto _ : state) {
        // Discipline indices run from 1 to DisciplineCount inclusive, not from 0.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
            Update(*match, d, *results);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EighteenDisciplines)->Unit(benchmark::kMillisecond);

void SixAggregates(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    auto results = std::make_unique<Results>();
    for (auto _ : state) {
        // Aggregates are counted from 0 and cast to the enum, one Update per aggregate.
        for (int a = 0; a < AggregateCount; ++a)
            Update(*match, static_cast<Aggregate>(a), *results);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SixAggregates)->Unit(benchmark::kMillisecond);

void Overview(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    for (auto _ : state) {
        // Both the building of the rows and their sorting are timed, since the rows are rebuilt
        // each iteration.
        std::vector<OverviewRow> rows = UpdateKilpailijaruutu(*match);
        SorttaaKilpailijaViewi(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(Overview)->Unit(benchmark::kMillisecond);

void SixTeamGroups(benchmark::State &state)
{
    const std::unique_ptr<Match> match = worstCase();
    auto results = std::make_unique<Results>();
    // One full recomputation before the loop fills the aggregate tables that the team grouping
    // reads, and it stays out of the timing.
    UpdateClick(*match, *results, false);
    for (auto _ : state) {
        for (int g = 0; g < TeamGroupCount; ++g) {
            const TeamGroup group = static_cast<TeamGroup>(g);
            // Each team group reads the table of its own aggregate and writes its own team table,
            // which the next call then orders.
            PlokkaaJoukkue(*match, group, results->aggrTaulu(teamGroup(group).aggregate),
                           results->joukkueTaulu(group));
            JarjestaJoukkue(results->joukkueTaulu(group));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SixTeamGroups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
