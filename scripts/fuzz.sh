#!/usr/bin/env bash
# Runs a fuzzing campaign of the match file loader (each input that loads is
# also ranked and written as CSV and HTML):
#   scripts/fuzz.sh [MINUTES]     (default 10)
# Builds build-fuzz with clang when needed (./test.sh builds the same target
# in build-sanitize and runs it over the seed corpus),
# starts from the seed corpus in fuzz/corpus and keeps what it finds in
# build-fuzz/fuzz-work: new inputs in corpus/, crashing ones in artifacts/.
# Set FUZZ_JOBS=2 to run two fuzzing processes side by side.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-10}"
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [MINUTES]" >&2
    exit 2
fi

build="$here/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DKARVIO_BUILD_FUZZ=ON -DKARVIO_BUILD_TESTS=OFF -DKARVIO_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target fuzz_matchfiles

work="$build/fuzz-work"
mkdir -p "$work/corpus" "$work/artifacts"
args=(-max_total_time=$((minutes * 60)) -print_final_stats=1 -artifact_prefix="$work/artifacts/")
if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then
    # Each job logs to fuzz-N.log in the work folder.
    args+=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
fi
cd "$work"
# The first folder receives what the campaign finds; the seeds are only read.
status=0
"$build/fuzz/fuzz_matchfiles" "${args[@]}" "$work/corpus" "$here/fuzz/corpus" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the loader broke; the input is in $work/artifacts" >&2
fi
exit "$status"
