#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run Karvio.
# Idempotent: asks apt only when something is missing.
set -euo pipefail

packages=(
    g++ cmake make git pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libgl-dev
    mariadb-server mariadb-client
    xvfb xauth x11-utils imagemagick poppler-utils
    fonts-liberation2 fonts-dejavu-core
    libbenchmark-dev clang
    # The runtimes of clang's sanitizers and libFuzzer (test.sh's build-sanitize).
    libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
