#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts Karvio.
#   ./run.sh [MATCH.krv]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release \
    -DKARVIO_BUILD_TESTS=OFF -DKARVIO_BUILD_BENCH=OFF >/dev/null
cmake --build "$here/build-release" --parallel "$(nproc 2>/dev/null || echo 2)"

exec "$here/build-release/src/app/karvio" "$@"
