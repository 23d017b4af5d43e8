#!/usr/bin/env bash
# Cross-builds Karvio for 64-bit Windows and packages it:
#   dist/Karvio-<version>-win64.zip     the program folder, to unpack anywhere
#   dist/Karvio-<version>-setup.exe     the installer (NSIS)
#
# Installs what it needs (scripts/install-deps.sh --windows), builds the Qt
# and MariaDB Connector/C for Windows once into the cache folder
# (scripts/windows-toolchain.sh; ~/.cache/karvio-windows or
# $KARVIO_WINDOWS_CACHE), then builds Karvio, karvio-cli and the test
# programs in build-windows/ and gathers everything a user needs next to
# karvio.exe. Compiles run under "nice -n 19".
#
#   scripts/build-windows.sh --check-compile
#       The check before submitting a change: only when the toolchain is
#       already cached, compiles and links the programs and the test programs
#       in build-windows/ (no packages, nothing installed, nothing built into
#       the cache); without a cached toolchain it says so in one line and
#       exits 0. Fails when any target does not build for Windows.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cache=${KARVIO_WINDOWS_CACHE:-$HOME/.cache/karvio-windows}
export KARVIO_WINDOWS_CACHE=$cache
jobs=${KARVIO_WINDOWS_JOBS:-$(nproc)}
build=${KARVIO_WINDOWS_BUILD:-$root/build-windows}
dist=$root/dist
triplet=x86_64-w64-mingw32

log() { echo "build-windows: $*"; }
die() {
    echo "build-windows: $*" >&2
    exit 1
}

check_compile=0
case "${1:-}" in
    "") ;;
    --check-compile) check_compile=1 ;;
    *) die "unknown option $1 (scripts/build-windows.sh [--check-compile])" ;;
esac

version=$(sed -n -E 's/^project\(Karvio VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || die "no version in the project() line of CMakeLists.txt"

qt=$cache/qt
mariadb=$cache/mariadb/lib/mariadb

configure() {
    mkdir -p "$build"
    # The MinGW toolchain file of this checkout, wherever the cached Qt was configured from.
    "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake" \
        -DKARVIO_BUILD_TESTS=ON -DKARVIO_BUILD_BENCH=OFF -DKARVIO_BUILD_FUZZ=OFF >"$build/karvio-configure.log" 2>&1 || {
        tail -n 30 "$build/karvio-configure.log" >&2
        die "configure failed (log: $build/karvio-configure.log)"
    }
}

if [ "$check_compile" -eq 1 ]; then
    if ! "$here/windows-toolchain.sh" --check 2>/dev/null; then
        log "--check-compile SKIPPED: no complete Windows toolchain in $cache (scripts/build-windows.sh builds it, about an hour)"
        exit 0
    fi
    start=$(date +%s)
    log "compiling Karvio $version and its test programs for Windows in $build"
    configure
    if ! nice -n 19 cmake --build "$build" -j "$jobs" -- -k 0 >"$build/karvio-check.log" 2>&1; then
        grep -E -A 12 '^FAILED: ' "$build/karvio-check.log" | head -n 60 >&2
        die "--check-compile FAILED: not everything builds for Windows (log: $build/karvio-check.log)"
    fi
    log "--check-compile passed: everything builds for Windows ($(($(date +%s) - start)) s)"
    exit 0
fi

"$here/install-deps.sh" --windows
start=$(date +%s)
"$here/windows-toolchain.sh"
"$here/windows-toolchain.sh" --check || die "the toolchain in $cache is incomplete"
log "toolchain ready after $(($(date +%s) - start)) s"

log "building Karvio $version in $build"
configure
nice -n 19 cmake --build "$build" -j "$jobs" --target karvio karvio-cli
# The test programs are for scripts/test-windows.sh; the package does not
# need them, so one that does not build for Windows is reported, not fatal.
if ! nice -n 19 cmake --build "$build" -j "$jobs" -- -k 0 >"$build/karvio-tests.log" 2>&1; then
    grep -E '^FAILED: ' "$build/karvio-tests.log" >&2 || tail -n 20 "$build/karvio-tests.log" >&2
    log "WARNING: not every test program builds for Windows (log: $build/karvio-tests.log)"
fi

# The program folder: the programs, the default settings, the Qt plugins the
# program loads, and every DLL they import that is not part of Windows.
name=Karvio-$version-win64
stage=$dist/$name
rm -rf "$stage"
mkdir -p "$stage"
cp "$build/src/app/karvio.exe" "$build/src/app/karvio-cli.exe" "$stage/"
# The Finnish and English translations (translations/*.ts, built by the host's
# lrelease) and Qt's own Finnish are resources inside karvio.exe (:/i18n):
# there is no .qm file to ship beside it.
cp "$root/config/database.ini" "$stage/"
# (Printing on Windows is part of Qt6PrintSupport.dll itself in Qt 6.) The
# offscreen platform is karvio-cli's, for the report verb.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
    sqldrivers/qsqlmysql.dll; do
    [ -f "$qt/plugins/$plugin" ] || die "missing Qt plugin $qt/plugins/$plugin"
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$stage/$plugin"
done
# Connector/C's login plugins (ed25519, caching_sha2_password and the others):
# the programs point the library at this folder (output/mariadbclient.cpp).
mkdir -p "$stage/mariadb-plugins"
cp "$mariadb/plugin/"*.dll "$stage/mariadb-plugins/"
for plugin in client_ed25519 caching_sha2_password sha256_password dialog mysql_clear_password; do
    [ -f "$stage/mariadb-plugins/$plugin.dll" ] || die "Connector/C built no $plugin.dll"
done

runtime_dirs=(
    "$qt/bin" "$mariadb"
    "$(dirname "$("$triplet-g++-posix" -print-file-name=libstdc++-6.dll)")"
    "/usr/$triplet/lib"
)
imports() { "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
# Copies the DLLs a file imports from the runtime folders, then theirs.
deploy() {
    local dll dir
    for dll in $(imports "$1"); do
        [ -e "$stage/$dll" ] && continue
        for dir in "${runtime_dirs[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$stage/$dll"
                deploy "$stage/$dll"
                break
            fi
        done
    done
}
while IFS= read -r f; do deploy "$f"; done < <(find "$stage" -name '*.exe' -o -name '*.dll')
for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll Qt6Sql.dll libmariadb.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [ -f "$stage/$dll" ] || die "$dll did not end up next to karvio.exe"
done
# The same commit gives the same zip and installer: every file and folder
# carries the commit's time, and the zip lists them in one order without
# extra fields (the linker writes no time stamp: -Wl,--no-insert-timestamp;
# strip writes the commit's, not the time it ran).
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
# What is shipped carries no debug sections (libstdc++ alone has 20 MB of
# them); the build tree keeps its own copies for the tests.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) \
    -exec env SOURCE_DATE_EPOCH="$epoch" "$triplet-strip" --strip-unneeded {} +
find "$stage" -exec touch -h -d "@$epoch" {} +
log "program folder: $(find "$stage" -type f | wc -l) files, $(du -sh "$stage" | cut -f1)"

rm -f "$dist/$name.zip"
(cd "$dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$name.zip")
log "wrote $dist/$name.zip"

makensis -V2 -DVERSION="$version" -DPAYLOAD="$stage" -DOUTFILE="$dist/Karvio-$version-setup.exe" \
    "$root/packaging/windows/karvio.nsi"
log "wrote $dist/Karvio-$version-setup.exe"
log "done in $(($(date +%s) - start)) s"
