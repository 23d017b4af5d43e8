// What the file benchmarks set up alike: a folder on the disk or in memory,
// the bytes of a match's four files, and a count of page faults.
#pragma once

#include "model/match.h"
#include "model/matchfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace karvio::bench {

// A temporary folder named after `name`: arg 0 of the benchmark puts it in the
// temporary folder (the disk), 1 in /dev/shm, and the label says which. Null,
// with the benchmark skipped, when /dev/shm cannot be written.
inline std::unique_ptr<QTemporaryDir> diskOrMemoryFolder(benchmark::State &state,
                                                         const QString &name)
{
    const bool memory = state.range(0) == 1;
    if (memory && !QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        state.SkipWithError("no /dev/shm");
        return nullptr;
    }
    const QString parent = memory ? QStringLiteral("/dev/shm") : QDir::tempPath();
    auto dir = std::make_unique<QTemporaryDir>(
        QString(parent + QLatin1Char('/') + name + QStringLiteral("-XXXXXX")));
    state.SetLabel(memory ? "tmpfs" : "disk");
    return dir;
}

// The bytes of the four files a save of `match` writes, kept from the optimiser.
inline void encodeMatchFiles(const Match &match, const QStringList &header)
{
    benchmark::DoNotOptimize(MatchFiles::listFileBytes(header));
    benchmark::DoNotOptimize(MatchFiles::infoFileBytes(match));
    benchmark::DoNotOptimize(MatchFiles::competitorFileBytes(match));
    benchmark::DoNotOptimize(MatchFiles::teamFileBytes(match));
}

// Page faults of this process so far; 0 where the system does not say.
inline double pageFaults()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return double(usage.ru_minflt + usage.ru_majflt);
#endif
    return 0;
}

} // namespace karvio::bench
