#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run Karvio.
# Idempotent: asks apt only when something is missing.
#
#   scripts/install-deps.sh            the Linux build, tests and tools
#   scripts/install-deps.sh --windows  also the Windows cross-build: the MinGW
#                                      compilers, wine, NSIS and a deb-src entry
#                                      for the Qt and MariaDB sources
set -euo pipefail

windows=0
case "${1:-}" in
    "") ;;
    --windows) windows=1 ;;
    *)
        echo "usage: $0 [--windows]" >&2
        exit 2
        ;;
esac

packages=(
    g++ cmake make git pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libgl-dev
    # Qt's LinguistTools: lupdate keeps the .ts files, lrelease builds the .qm files.
    qt6-tools-dev qt6-l10n-tools
    # Qt's own translations (qtbase_fi.qm): its file, print and message dialogs in Finnish.
    qt6-translations-l10n
    mariadb-server mariadb-client
    # The throwaway certificate authority of the TLS test server (test-mariadb.sh start-tls).
    openssl
    xvfb xauth x11-utils imagemagick poppler-utils
    fonts-liberation2 fonts-dejavu-core
    libbenchmark-dev clang
    # One headless client of a shared match runs with its clock set wrong.
    faketime
    # Compiler cache: rebuilds and further work trees reuse what was compiled.
    ccache
    # The runtimes of clang's sanitizers and libFuzzer (test.sh's build-sanitize).
    libclang-rt-14-dev
)

if [ "$windows" -eq 1 ]; then
    packages+=(
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        wine64 nsis ninja-build
        # apt-get source, and unpacking the Debian source packages.
        dpkg-dev xz-utils
        # Packing the program folder, and checking the package.
        zip unzip
        xvfb x11-utils
    )
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
need_update=0

# The Windows toolchain is built from Debian's own sources of the host Qt and
# MariaDB, so apt needs deb-src entries for the archive the machine already
# uses. They are derived from its deb entries (same mirrors, suites and keys).
if [ "$windows" -eq 1 ]; then
    src_file=/etc/apt/sources.list.d/karvio-deb-src.sources
    if [ ! -f "$src_file" ]; then
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
        entries=$(
            {
                for f in /etc/apt/sources.list.d/*.sources; do
                    [ -f "$f" ] && cat "$f" && printf '\n'
                done
            } | awk -v codename="$codename" '
                function flush() {
                    if (isdeb && suites != "" && uris != "" && (codename == "" || suites ~ ("(^| )" codename))) {
                        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, comps
                        if (signed != "") printf "Signed-By: %s\n", signed
                        printf "\n"
                    }
                    isdeb = 0; uris = ""; suites = ""; comps = ""; signed = ""
                }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                {
                    key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
                    if (key == "Types") isdeb = (val ~ /(^| )deb( |$)/)
                    else if (key == "URIs") uris = val
                    else if (key == "Suites") suites = val
                    else if (key == "Components") comps = val
                    else if (key == "Signed-By") signed = val
                }
                END { flush() }'
        )
        if [ -f /etc/apt/sources.list ]; then
            lines=$(sed -n -E "s/^[[:space:]]*deb([[:space:]]+\[[^]]*\])?[[:space:]]+([^[:space:]]+)[[:space:]]+(${codename:-[^[:space:]]+}[^[:space:]]*)[[:space:]]+(.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p" /etc/apt/sources.list)
            entries="$entries${lines:+$'\n'$lines}"
        fi
        if [ -z "$entries" ]; then
            echo "install-deps: found no Debian deb entry to derive a deb-src entry from" >&2
            exit 1
        fi
        echo "install-deps: adding deb-src entries in $src_file"
        printf '%s\n' "$entries" | $SUDO tee "$src_file" >/dev/null
        need_update=1
    fi
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    if [ "$need_update" -eq 1 ]; then $SUDO apt-get update -q; fi
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
