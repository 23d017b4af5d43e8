#!/usr/bin/env bash
# Tests the Windows build of Karvio under wine (run scripts/build-windows.sh first):
#   1. every test program of build-windows/ through CTest under wine64, the
#      windows offscreen, the upload tests against the private MariaDB server
#      of scripts/test-mariadb.sh over 127.0.0.1;
#   2. karvio-cli.exe writes the same demo match file sets, the same CSV files
#      and the same resaved sets as the Linux karvio-cli ($KARVIO_LINUX_CLI,
#      default build/src/app/karvio-cli, built there as test.sh does when
#      missing), both in the Finnish locale (dates follow the locale, and
#      Windows has no C locale);
#   3. the installer installs silently, and the installed karvio.exe opens a
#      demo match given on its command line: its window "Karvio" appears under
#      Xvfb (screenshot: docs/windows-main-window.png); then it uninstalls.
# Everything runs in a private wine prefix under /tmp that is removed at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cache=${KARVIO_WINDOWS_CACHE:-$HOME/.cache/karvio-windows}
export KARVIO_WINDOWS_CACHE=$cache
build=${KARVIO_WINDOWS_BUILD:-$root/build-windows}
linux_cli=${KARVIO_LINUX_CLI:-$root/build/src/app/karvio-cli}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
triplet=x86_64-w64-mingw32

say() { echo "test-windows: $*"; }
die() {
    echo "test-windows: FAIL: $*" >&2
    exit 1
}

version=$(sed -n -E 's/^project\(Karvio VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
setup=$root/dist/Karvio-$version-setup.exe

# What must be there before anything runs.
[ -x "$wine" ] || die "no $wine: run scripts/install-deps.sh --windows"
"$here/windows-toolchain.sh" --check ||
    die "the Windows toolchain in $cache is incomplete: run scripts/build-windows.sh (a cold build takes hours)"
[ -f "$build/src/app/karvio.exe" ] && [ -f "$build/src/app/karvio-cli.exe" ] ||
    die "no Windows build in $build: run scripts/build-windows.sh"
[ -f "$setup" ] || die "no $setup: run scripts/build-windows.sh"
if [ -z "${KARVIO_LINUX_CLI:-}" ]; then
    say "building the Linux karvio-cli in build/"
    [ -f "$root/build/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    nice -n 10 cmake --build "$root/build" --parallel "$(nproc)" --target karvio-cli >/dev/null
fi
[ -x "$linux_cli" ] || die "no Linux karvio-cli at $linux_cli (build it, or set KARVIO_LINUX_CLI)"

work=$(mktemp -d /tmp/karvio-windows-test.XXXXXX)
xvfb_pid=""
db_dir=$work/mariadb
db_started=0
cleanup() {
    set +e
    trap - EXIT INT TERM
    [ -n "${WINEPREFIX:-}" ] && "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ "$db_started" -eq 1 ]; then
        "$here/test-mariadb.sh" stop "$db_dir" >/dev/null 2>&1
        # The server's data may live in a folder of its own under /tmp.
        [ -f "$db_dir/location" ] && rm -rf "$(cat "$db_dir/location")"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A private wine prefix whose "home" folders are not the user's own.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
export HOME=$work/home
export LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME"
say "making the wine prefix"
DISPLAY="" "$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w
# Wine comes without the fonts of Windows: Liberation Sans, which measures as
# Arial, stands in for them (the reports use Arial, else Liberation Sans; the
# windows the system's dialog font).
for f in /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf; do
    [ -f "$f" ] && cp "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
done
for font in Arial Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "Liberation Sans" /f >/dev/null 2>&1
done
"$wineserver" -w

winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
mingw_dir=$(dirname "$("$triplet-g++-posix" -print-file-name=libstdc++-6.dll)")
# The build's programs find the Qt DLLs (and Qt its plugins beside them), the
# client library and the MinGW runtime on the PATH.
WINEPATH="$(winpath "$cache/qt/bin");$(winpath "$cache/mariadb/lib/mariadb");$(winpath "$mingw_dir");$(winpath "/usr/$triplet/lib")"
export WINEPATH
# Wine passes no QT_* variable of the Unix side on to a Windows program, but
# WINEQT_* ones as QT_*. The test programs run offscreen, where Qt on Windows
# reads its fonts from one folder: Liberation Sans, which measures as Arial.
# Qt Test writes to the debugger unless standard error is a console or
# QT_FORCE_STDERR_LOGGING is set.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
WINEQT_QPA_FONTDIR=$(winpath /usr/share/fonts/truetype/liberation2)
export WINEQT_QPA_FONTDIR
failures=()

# 1. The test programs.
say "starting the private MariaDB server"
eval "$("$here/test-mariadb.sh" start "$db_dir")"
db_started=1
export KARVIO_DB_HOST=127.0.0.1
say "running the test programs under wine"
if ! ctest --test-dir "$build" --output-on-failure --timeout 900; then
    failures+=("test programs")
fi

# 2. karvio-cli.exe against the Linux karvio-cli, in the Finnish locale. A
# running wineserver keeps the locale it started with: a new one starts here.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
finnish=(env LC_ALL=fi_FI.UTF-8 LANG=fi_FI.UTF-8)
cli_exe=$build/src/app/karvio-cli.exe
lcli() { (cd "$1" && shift && "${finnish[@]}" "$linux_cli" "$@"); }
wcli() { (cd "$1" && shift && "${finnish[@]}" "$wine" "$cli_exe" "$@"); }
compare_dirs() {
    if diff -r "$1" "$2" >"$work/diff.txt"; then
        say "same files: $3"
    else
        cat "$work/diff.txt" >&2
        failures+=("$3")
    fi
}
demo_args=("" "--competitors 500 --teams 100")
i=0
for args in "${demo_args[@]}"; do
    i=$((i + 1))
    lin=$work/cli$i/linux win=$work/cli$i/windows
    mkdir -p "$lin/demo" "$win/demo" "$lin/csv" "$win/csv" "$lin/resave" "$win/resave"
    # shellcheck disable=SC2086
    lcli "$lin/demo" demo kisa.krv $args >/dev/null
    # shellcheck disable=SC2086
    wcli "$win/demo" demo kisa.krv $args >/dev/null
    compare_dirs "$lin/demo" "$win/demo" "demo match set ${args:-(default)}"
    lcli "$lin/csv" csv "$lin/demo/kisa.krv" tulokset.csv >/dev/null
    wcli "$win/csv" csv "$(winpath "$lin/demo/kisa.krv")" tulokset.csv >/dev/null
    compare_dirs "$lin/csv" "$win/csv" "CSV files ${args:-(default)}"
    lcli "$lin/resave" resave "$lin/demo/kisa.krv" kopio.krv >/dev/null
    wcli "$win/resave" resave "$(winpath "$lin/demo/kisa.krv")" kopio.krv >/dev/null
    compare_dirs "$lin/resave" "$win/resave" "resaved set ${args:-(default)}"
done

# 3. The installer and the installed program.
say "installing $setup"
# The installed program runs as on Windows: its own folder, the Windows platform.
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_FORCE_STDERR_LOGGING WINEQT_QPA_FONTDIR
"$wine" "$setup" /S /AllUsers || failures+=("installer exit status")
"$wineserver" -w
installed="$WINEPREFIX/drive_c/Program Files/Karvio"
[ -f "$installed/karvio.exe" ] || die "the installer put no karvio.exe in $installed"
"$wine" reg query 'HKLM\Software\Classes\Karvio.Match\shell\open\command' | grep -q 'karvio.exe" "%1"' ||
    failures+=(".krv association")

match_dir=$work/match
mkdir -p "$match_dir"
(cd "$match_dir" && "$linux_cli" demo kisa.krv >/dev/null)
# Xvfb picks a free display number and writes it to $work/display.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.2; done
[ -s "$work/display" ] || die "Xvfb did not start"
display=:$(head -n 1 "$work/display")
export DISPLAY=$display
say "starting the installed karvio.exe with a demo match"
# (Ended by "wineserver -k" below; disowned, so that its end is not reported.)
"$wine" "C:\\Program Files\\Karvio\\karvio.exe" "$(winpath "$match_dir/kisa.krv")" >"$work/karvio.log" 2>&1 &
disown
# The main window's title names the match it opened.
window=""
for _ in $(seq 1 120); do
    window=$(xwininfo -root -tree 2>/dev/null | grep -F '"kisa.krv - Karvio"' | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 1
done
if [ -n "$window" ]; then
    say "window: $window"
    sleep 3
    import -display "$display" -window "$(awk '{ print $1 }' <<<"$window")" "$root/docs/windows-main-window.png"
    say "screenshot: docs/windows-main-window.png"
else
    cat "$work/karvio.log" >&2
    failures+=("karvio.exe main window")
fi
"$wineserver" -k || true
"$wineserver" -w || true

say "uninstalling"
"$wine" "C:\\Program Files\\Karvio\\uninstall.exe" /S || failures+=("uninstaller exit status")
"$wineserver" -w
[ ! -e "$installed/karvio.exe" ] || failures+=("uninstall left karvio.exe")

if [ ${#failures[@]} -gt 0 ]; then
    printf 'test-windows: FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
say "all passed"
