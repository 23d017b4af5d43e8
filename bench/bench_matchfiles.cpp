// Load and save of the largest match: 500 competitors in all eighteen
// disciplines and 100 teams, as the four files of a match set.
#include "benchsetup.h"
#include "largestmatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvio;

namespace {

using bench::diskOrMemoryFolder;
using bench::encodeMatchFiles;
using bench::largestMatch;
using bench::pageFaults;

// Also counts the page faults per load: memory fresh from the system is
// faulted in page by page, which costs more than the decoding.
void BM_LoadMatchFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString krv = dir.filePath(QStringLiteral("bench.krv"));
    auto source = largestMatch();
    QString error;
    if (!MatchFiles::save(*source, krv, matchHeaderLines(*source, false), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    auto match = std::make_unique<Match>();
    const double faultsBefore = pageFaults();
    for (auto _ : state) {
        if (!MatchFiles::load(*match, krv, false, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(match->KilpNumeroLaskuri);
    }
    state.counters["pageFaults"] =
        benchmark::Counter(pageFaults() - faultsBefore, benchmark::Counter::kAvgIterations);
}

// Arg 0 saves to the temporary folder (disk), 1 to /dev/shm: QSaveFile syncs
// each file it commits, and the difference is the disk's share.
void BM_SaveMatchFiles(benchmark::State &state)
{
    const auto dir = diskOrMemoryFolder(state, QStringLiteral("bench_matchfiles"));
    if (!dir)
        return;
    const QString krv = dir->filePath(QStringLiteral("bench.krv"));
    auto match = largestMatch();
    const QStringList header = matchHeaderLines(*match, false);
    QString error;
    for (auto _ : state) {
        match->markChanged();
        if (!MatchFiles::save(*match, krv, header, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}

// The same save without the disk: the bytes of the four files.
void BM_EncodeMatchFiles(benchmark::State &state)
{
    auto match = largestMatch();
    const QStringList header = matchHeaderLines(*match, false);
    for (auto _ : state) {
        encodeMatchFiles(*match, header);
    }
}

} // namespace

BENCHMARK(BM_LoadMatchFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMatchFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeMatchFiles)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
