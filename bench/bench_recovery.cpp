// The recovery copy of the worst-case match: what the GUI thread pays for a
// snapshot (a copy of the match; goal: at most 2 ms), alone and handed to the
// helper thread as the program does, what taking the file
// bytes instead would cost, and the whole synced write the helper thread does.
#include "benchsetup.h"
#include "largestmatch.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/recoverystore.h"
#include "model/recoverywriter.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

using namespace karvio;
using bench::diskOrMemoryFolder;
using bench::encodeMatchFiles;
using bench::largestMatch;
using bench::pageFaults;

namespace {

// The GUI thread's share of one recovery write.
void BM_RecoverySnapshot(benchmark::State &state)
{
    auto match = largestMatch();
    const QStringList header = matchHeaderLines(*match, false);
    const double faultsBefore = pageFaults();
    for (auto _ : state) {
        auto copy = std::make_shared<Match>(*match);
        copy->setChangeListener({});
        RecoverySnapshot snapshot{std::move(copy), header, QStringLiteral("/kisat/iso.krv"),
                                  QDateTime::currentDateTimeUtc()};
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["pageFaults"] =
        benchmark::Counter(pageFaults() - faultsBefore, benchmark::Counter::kAvgIterations);
}

// The same share as the program pays it: each snapshot goes to the helper
// thread, which writes it (to /dev/shm, arg 1, so the disk does not set the
// pace) and frees it there, so the GUI thread's copies may come fresh from the
// system. The time is the GUI thread's alone.
void BM_RecoverySnapshotHandedOver(benchmark::State &state)
{
    const auto dir = diskOrMemoryFolder(state, QStringLiteral("bench_recovery"));
    if (!dir)
        return;
    auto match = largestMatch();
    const QStringList header = matchHeaderLines(*match, false);
    RecoveryWriter writer(RecoveryStore(dir->path(), 1, QDateTime::currentDateTimeUtc()));
    const double faultsBefore = pageFaults();
    for (auto _ : state) {
        auto copy = std::make_shared<Match>(*match);
        copy->setChangeListener({});
        writer.submit({std::move(copy), header, QStringLiteral("/kisat/iso.krv"),
                       QDateTime::currentDateTimeUtc()});
    }
    state.counters["pageFaults"] =
        benchmark::Counter(pageFaults() - faultsBefore, benchmark::Counter::kAvgIterations);
    writer.waitUntilIdle();
}

// The alternative snapshot: the four files' bytes, encoded on the GUI thread.
void BM_RecoverySnapshotAsBytes(benchmark::State &state)
{
    auto match = largestMatch();
    const QStringList header = matchHeaderLines(*match, false);
    for (auto _ : state) {
        encodeMatchFiles(*match, header);
    }
}

// The helper thread's whole write, synced: arg 0 on the disk, 1 on /dev/shm.
void BM_RecoveryWrite(benchmark::State &state)
{
    const auto dir = diskOrMemoryFolder(state, QStringLiteral("bench_recovery"));
    if (!dir)
        return;
    const RecoveryStore store(dir->path(), 1, QDateTime::currentDateTimeUtc());
    std::shared_ptr<const Match> match = largestMatch();
    const RecoverySnapshot snapshot{match, matchHeaderLines(*match, false),
                                    QStringLiteral("/kisat/iso.krv"),
                                    QDateTime::currentDateTimeUtc()};
    QString error;
    for (auto _ : state) {
        if (!store.write(snapshot, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoverySnapshotHandedOver)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoverySnapshotAsBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoveryWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
