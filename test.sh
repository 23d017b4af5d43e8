#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest, twice over:
#   build            everything with the platform compiler, every test;
#   build-sanitize   the headless libraries, karvio-cli, their tests and the
#                    fuzz target with clang's address and undefined-behaviour
#                    sanitizers, so that such a fault fails the run.
# Arguments go to both ctest runs, e.g. ./test.sh -R csv
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
here="$(pwd)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKARVIO_FUZZ_BINARY="$here/build-sanitize/fuzz/fuzz_matchfiles"
cmake --build build --parallel "$jobs"

# -O1 keeps the sanitized tests quick; Debug keeps the assertions.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKARVIO_SANITIZE=ON -DKARVIO_BUILD_FUZZ=ON \
    -DKARVIO_BUILD_BENCH=OFF
cmake --build build-sanitize --parallel "$jobs"

cleanup=()
trap 'for c in "${cleanup[@]}"; do eval "$c"; done' EXIT

# A private MariaDB server for the upload tests, when the project has them.
if [ -x scripts/test-mariadb.sh ]; then
    eval "$(scripts/test-mariadb.sh start build/mariadb)"
    cleanup+=("scripts/test-mariadb.sh stop build/mariadb")
fi

status=0
ctest --test-dir build --output-on-failure --timeout 600 "$@" || status=$?
UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure --timeout 900 "$@" || status=$?
exit "$status"
