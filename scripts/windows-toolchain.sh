#!/usr/bin/env bash
# Builds, once, what the Windows cross-build of Karvio needs, into a cache
# folder outside the checkout (default ~/.cache/karvio-windows, or
# $KARVIO_WINDOWS_CACHE):
#
#   qt/        Qt 6.4.2 (qtbase) for 64-bit Windows, built with MinGW from
#              Debian's qt6-base source; the host Qt provides moc, uic, rcc
#   mariadb/   MariaDB Connector/C (lib/mariadb/libmariadb.dll) from Debian's
#              mariadb source
#   qt/plugins/sqldrivers/qsqlmysql.dll   the QMYSQL driver against it
#
# Each part writes its stamp file last (stamps/<part>), holding the recipe it
# was built with: an interrupted run resumes, and a part whose stamp is missing
# or names another recipe is built again.
#
#   scripts/windows-toolchain.sh [PART...]   build the missing parts (default: all)
#   scripts/windows-toolchain.sh --check     exit 0 only when every part is complete
#
# Every compile runs under "nice -n 19"; KARVIO_WINDOWS_JOBS sets the number of
# parallel jobs (default: the number of processors).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cache=${KARVIO_WINDOWS_CACHE:-$HOME/.cache/karvio-windows}
jobs=${KARVIO_WINDOWS_JOBS:-$(nproc)}
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake

qt_version=6.4.2
qt_source_package=qt6-base
qt_tarball=qt6-base_${qt_version}+dfsg.orig.tar.xz
mariadb_source_package=mariadb

qt_prefix=$cache/qt
mariadb_prefix=$cache/mariadb
stamps=$cache/stamps

qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    # Debian removes the bundled SQLite and the tablet header wintab.h.
    -DFEATURE_sql_sqlite=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF
    # The MySQL driver is built on its own against Connector/C (part qsqlmysql).
    -DFEATURE_sql_mysql=OFF
    -DFEATURE_sql_odbc=OFF
    -DFEATURE_sql_psql=OFF
    -DFEATURE_pkg_config=OFF
)

mariadb_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DWITH_UNIT_TESTS=OFF
    -DWITH_CURL=OFF
    -DWITH_EXTERNAL_ZLIB=OFF
    -DWITH_SSL=SCHANNEL
    -DCLIENT_PLUGIN_AUTH_GSSAPI_CLIENT=OFF
)
# What patch_mariadb changes in the Connector/C source (part of its recipe).
mariadb_patches="win_crypt-atexit"

all_parts=(sources mariadb qtbase qsqlmysql)

log() { echo "windows-toolchain: $*"; }
die() {
    echo "windows-toolchain: $*" >&2
    exit 1
}

# The recipe of each part: when it changes, the part is built again.
recipe() {
    case "$1" in
        sources) echo "$qt_source_package $qt_version; $mariadb_source_package" ;;
        mariadb) echo "libmariadb ${mariadb_options[*]}; $(sha256sum "$toolchain" | cut -c1-16); patches: $mariadb_patches" ;;
        qtbase) echo "qtbase $qt_version ${qt_options[*]}; $(sha256sum "$toolchain" | cut -c1-16)" ;;
        qsqlmysql) echo "qsqlmysql $qt_version; $(recipe mariadb); $(recipe qtbase)" ;;
    esac
}

# The files that must exist besides the stamp for a part to count as complete.
outputs() {
    case "$1" in
        sources) echo "$cache/src/qtbase-everywhere-src-$qt_version/CMakeLists.txt $cache/src/libmariadb/CMakeLists.txt" ;;
        mariadb) echo "$mariadb_prefix/lib/mariadb/libmariadb.dll $mariadb_prefix/lib/mariadb/liblibmariadb.dll.a $mariadb_prefix/include/mariadb/mysql.h" ;;
        qtbase) echo "$qt_prefix/bin/qt-cmake $qt_prefix/bin/Qt6Core.dll $qt_prefix/plugins/platforms/qwindows.dll" ;;
        qsqlmysql) echo "$qt_prefix/plugins/sqldrivers/qsqlmysql.dll" ;;
    esac
}

complete() {
    local part=$1 f
    [ -f "$stamps/$part" ] || return 1
    [ "$(cat "$stamps/$part")" = "$(recipe "$part")" ] || return 1
    for f in $(outputs "$part"); do
        [ -e "$f" ] || return 1
    done
}

finish() {
    mkdir -p "$stamps"
    recipe "$1" >"$stamps/$1.tmp"
    mv "$stamps/$1.tmp" "$stamps/$1"
    log "$1 complete"
}

# apt-get source for a package; when the newest version's files are missing
# from the mirror (a security update that moved on), the older versions apt
# knows are tried, newest first.
fetch_source() {
    local package=$1 version
    if apt-get source --download-only "$package" >fetch-$package.log 2>&1; then return 0; fi
    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V -r -u); do
        log "fetching $package=$version"
        if apt-get source --download-only "$package=$version" >fetch-$package.log 2>&1; then return 0; fi
    done
    cat fetch-$package.log >&2
    die "apt-get source $package failed (is there a deb-src entry? run scripts/install-deps.sh --windows)"
}

build_sources() {
    mkdir -p "$cache/src"
    cd "$cache/src"
    [ -f "$qt_tarball" ] || fetch_source "$qt_source_package"
    [ -f "$qt_tarball" ] || die "apt-get source $qt_source_package did not give $qt_tarball"
    if ! ls mariadb_*.orig.tar.gz >/dev/null 2>&1; then fetch_source "$mariadb_source_package"; fi
    rm -rf "qtbase-everywhere-src-$qt_version" libmariadb mariadb-unpack
    log "unpacking $qt_tarball"
    tar xf "$qt_tarball"
    # Connector/C is the libmariadb/ folder of the server source; it builds on its own.
    local tarball
    tarball=$(ls mariadb_*.orig.tar.gz | sort -V | tail -n 1)
    log "unpacking libmariadb from $tarball"
    mkdir mariadb-unpack
    tar xzf "$tarball" -C mariadb-unpack --wildcards '*/libmariadb/*'
    mv mariadb-unpack/*/libmariadb libmariadb
    rm -rf mariadb-unpack
    finish sources
}

# (mariadb_patches, above.) Connector/C's Windows hashing (secure/win_crypt.c, built into the login
# plugins client_ed25519 and caching_sha2_password) registers its clean-up
# with msvcrt's _onexit, which with Microsoft's runtime runs when the DLL is
# unloaded, but with MinGW's goes into the process's own exit list. The client
# library unloads its plugins when Qt ends it, so at exit the process called
# into a plugin no longer there and crashed after every login that used one.
# MinGW's atexit in a DLL runs when that DLL is unloaded, as meant.
patch_mariadb() {
    local file=$cache/src/libmariadb/libmariadb/secure/win_crypt.c
    [ -f "$file" ] || die "no $file to patch"
    grep -q 'win_crypt_atexit' "$file" && return 0
    grep -q '    _onexit(win_crypt_onexit);' "$file" || die "win_crypt.c has changed: check its _onexit by hand"
    sed -i -e 's/^    _onexit(win_crypt_onexit);$/    atexit(win_crypt_atexit);/' \
        -e 's/^static void register_cleanup_onexit_once()$/static void win_crypt_atexit(void) { win_crypt_onexit(); }\n\n&/' \
        "$file"
    grep -q '^#include <stdlib.h>' "$file" || sed -i '0,/^#include/s//#include <stdlib.h>\n&/' "$file"
    grep -q 'atexit(win_crypt_atexit);' "$file" || die "patching win_crypt.c failed"
}

build_mariadb() {
    local build=$cache/build/mariadb
    rm -rf "$build" "$mariadb_prefix"
    patch_mariadb
    log "configuring Connector/C (log: $build.log)"
    mkdir -p "$cache/build"
    {
        cmake -S "$cache/src/libmariadb" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$mariadb_prefix" \
            "${mariadb_options[@]}" &&
            nice -n 19 cmake --build "$build" -j "$jobs" &&
            cmake --install "$build"
    } >"$build.log" 2>&1 || {
        tail -n 30 "$build.log" >&2
        die "Connector/C failed (log: $build.log)"
    }
    [ -f "$mariadb_prefix/lib/mariadb/libmariadb.dll" ] || die "Connector/C installed no lib/mariadb/libmariadb.dll"
    finish mariadb
}

build_qtbase() {
    local build=$cache/build/qtbase
    # A build folder whose configure finished is resumed (Ninja builds only
    # what is missing); anything else starts over.
    if [ ! -f "$build/configured" ] || [ "$(cat "$build/configured")" != "$(recipe qtbase)" ]; then
        rm -rf "$build"
        mkdir -p "$build"
        log "configuring qtbase $qt_version (log: $build/configure.log)"
        nice -n 19 cmake -S "$cache/src/qtbase-everywhere-src-$qt_version" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
            "${qt_options[@]}" >"$build/configure.log" 2>&1 || {
            tail -n 40 "$build/configure.log" >&2
            die "qtbase configure failed (log: $build/configure.log)"
        }
        recipe qtbase >"$build/configured"
    fi
    log "building qtbase (log: $build/build.log; this takes long)"
    nice -n 19 cmake --build "$build" -j "$jobs" >>"$build/build.log" 2>&1 || {
        tail -n 40 "$build/build.log" >&2
        die "qtbase build failed (log: $build/build.log)"
    }
    rm -rf "$qt_prefix"
    cmake --install "$build" >"$build/install.log" 2>&1 || die "qtbase install failed (log: $build/install.log)"
    finish qtbase
}

build_qsqlmysql() {
    local build=$cache/build/qsqlmysql
    rm -rf "$build" "$qt_prefix/plugins/sqldrivers/qsqlmysql.dll"
    mkdir -p "$cache/build"
    log "building the QMYSQL driver (log: $build.log)"
    {
        "$qt_prefix/bin/qt-cmake" -S "$cache/src/qtbase-everywhere-src-$qt_version/src/plugins/sqldrivers" \
            -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
            -DFEATURE_sql_mysql=ON -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_sqlite=OFF \
            -DMySQL_INCLUDE_DIR="$mariadb_prefix/include/mariadb" \
            -DMySQL_LIBRARY="$mariadb_prefix/lib/mariadb/liblibmariadb.dll.a" &&
            nice -n 19 cmake --build "$build" -j "$jobs" &&
            cmake --install "$build"
    } >"$build.log" 2>&1 || {
        tail -n 30 "$build.log" >&2
        die "QMYSQL driver failed (log: $build.log)"
    }
    finish qsqlmysql
}

if [ "${1:-}" = "--check" ]; then
    missing=()
    for part in "${all_parts[@]}"; do
        complete "$part" || missing+=("$part")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "windows-toolchain: incomplete in $cache: ${missing[*]}" >&2
        exit 1
    fi
    exit 0
fi

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=("${all_parts[@]}")
for part in "${parts[@]}"; do
    case " ${all_parts[*]} " in *" $part "*) ;; *) die "unknown part $part (parts: ${all_parts[*]})" ;; esac
done

mkdir -p "$cache"
for part in "${all_parts[@]}"; do
    case " ${parts[*]} " in *" $part "*) ;; *) continue ;; esac
    if complete "$part"; then
        log "$part is complete"
        continue
    fi
    rm -f "$stamps/$part"
    "build_$part"
done
