#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"

# The fuzz target is built with clang in a tree of its own and run over its
# seed corpus only, as a regression test of the loaders.
if command -v clang++ >/dev/null 2>&1 && [ -f fuzz/CMakeLists.txt ]; then
    cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DKARVIO_BUILD_FUZZ=ON -DKARVIO_BUILD_TESTS=OFF -DKARVIO_BUILD_BENCH=OFF
    cmake --build build-fuzz --parallel "$jobs" --target fuzz_matchfiles
fi

cleanup=()
trap 'for c in "${cleanup[@]}"; do eval "$c"; done' EXIT

# A private MariaDB server for the upload tests, when the project has them.
if [ -x scripts/test-mariadb.sh ]; then
    eval "$(scripts/test-mariadb.sh start build/mariadb)"
    cleanup+=("scripts/test-mariadb.sh stop build/mariadb")
fi

ctest --test-dir build --output-on-failure --timeout 600 "$@"
