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
zip=$root/dist/Karvio-$version-win64.zip

# What must be there before anything runs.
[ -x "$wine" ] || die "no $wine: run scripts/install-deps.sh --windows"
"$here/windows-toolchain.sh" --check ||
    die "the Windows toolchain in $cache is incomplete: run scripts/build-windows.sh (a cold build takes hours)"
[ -f "$build/src/app/karvio.exe" ] && [ -f "$build/src/app/karvio-cli.exe" ] ||
    die "no Windows build in $build: run scripts/build-windows.sh"
[ -f "$setup" ] || die "no $setup: run scripts/build-windows.sh"
[ -f "$zip" ] || die "no $zip: run scripts/build-windows.sh"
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

# The first program of a wineserver starts wine's services (winedevice.exe
# and others), which inherit its standard output and error and, under a
# wineserver kept running, never end: whoever reads that output to its end
# (CTest, a command substitution) would wait forever. They start here, on
# /dev/null.
warm_up() { "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true; }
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
# One wineserver for the whole run: left to itself it ends a few seconds after
# each test program, and a program that starts while it is ending (more
# likely on a busy machine) dies at once without a line of output.
"$wineserver" -p
warm_up
if ! ctest --test-dir "$build" --output-on-failure --timeout 900; then
    failures+=("test programs")
fi
# The test programs keep their settings in the build tree, never in the
# user's registry.
if "$wine" reg query 'HKCU\Software\Karvio' >/dev/null 2>&1; then
    failures+=("the test programs wrote to HKCU\\Software\\Karvio")
fi

# 2. The unpacked zip, as a user has it: every karvio-cli verb run from the
# package itself (its own DLLs and plugins, none from the cache) against the
# Linux karvio-cli, in the Finnish locale and in UTC. A running wineserver
# keeps the locale it started with: a new one starts here.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_FORCE_STDERR_LOGGING WINEQT_QPA_FONTDIR
export TZ=UTC
finnish=(env LC_ALL=fi_FI.UTF-8 LANG=fi_FI.UTF-8)
"${finnish[@]}" "$wineserver" -p
warm_up
package=$work/package
mkdir -p "$package"
unzip -q "$zip" -d "$package"
pkg=$package/Karvio-$version-win64
[ -f "$pkg/karvio-cli.exe" ] || die "no karvio-cli.exe in $zip"
size=$(du -sb "$pkg" | cut -f1)
if [ "$size" -lt 35000000 ]; then
    say "unpacked package: $((size / 1000000)) MB"
else
    failures+=("unpacked package is $size bytes, not under 35 MB")
fi
# Resources: both programs carry version information and a manifest that
# declares per-monitor DPI awareness, karvio.exe the program's and the match
# file's icons. objdump names the resource types by number: 3 icon, 14 icon
# group, 16 version information, 24 manifest.
resource_types() {
    "$triplet-objdump" -p "$1" | sed -n '/The .rsrc Resource Directory/,$p' |
        sed -n -E 's/^[0-9a-f]{3}   Entry: ID: 0x0*([0-9a-f]+),.*/\1/p'
}
for exe in karvio.exe karvio-cli.exe; do
    types=$(resource_types "$pkg/$exe")
    for type in 10 18; do
        grep -qx "$type" <<<"$types" || failures+=("$exe has no resource of type 0x$type")
    done
    grep -q "PerMonitorV2" "$pkg/$exe" || failures+=("$exe declares no per-monitor DPI awareness")
    for key in FileVersion ProductVersion; do
        [ "$(strings -el "$pkg/$exe" | grep -A1 -x "$key" | sed -n 2p)" = "$version" ] ||
            failures+=("$exe has no $key $version")
    done
done
types=$(resource_types "$pkg/karvio.exe")
for type in 3 e; do
    grep -qx "$type" <<<"$types" || failures+=("karvio.exe has no resource of type 0x$type (icons)")
done
names=$("$triplet-objdump" -p "$pkg/karvio.exe")
for icon in IDI_ICON1 IDI_ICON2; do
    grep -q "]: $icon," <<<"$names" || failures+=("karvio.exe has no icon $icon")
done

cli_exe=$pkg/karvio-cli.exe
lcli() { (cd "$1" && shift && "${finnish[@]}" "$linux_cli" "$@"); }
wcli() { (cd "$1" && shift && "${finnish[@]}" "$wine" "$cli_exe" "$@"); }
compare_dirs() {
    if diff -r "$1" "$2" >"$work/diff.txt"; then
        say "same files: $3"
    else
        head -n 40 "$work/diff.txt" >&2
        failures+=("$3")
    fi
}
compare_files() {
    if cmp -s "$1" "$2"; then
        say "same: $3"
    else
        diff "$1" "$2" | head -n 40 >&2 || true
        failures+=("$3")
    fi
}
# The time a report was printed ("14.12.2026 5:20:3") differs between the two runs.
untimed() { sed -E 's/[0-9]{1,2}\.[0-9]{1,2}\.[0-9]{4} [0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}/(printed)/g' "$1"; }

wversion=$(wcli "$work" --version | tr -d '\r')
[ "$wversion" = "karvio-cli $version" ] || failures+=("karvio-cli.exe --version says '$wversion'")

demo_args=("" "--competitors 500 --teams 100")
i=0
for args in "${demo_args[@]}"; do
    i=$((i + 1))
    what=${args:-(default)}
    lin=$work/cli$i/linux win=$work/cli$i/windows
    for side in "$lin" "$win"; do
        mkdir -p "$side/demo" "$side/csv" "$side/resave" "$side/report" "$side/registrations"
    done
    # shellcheck disable=SC2086
    lcli "$lin/demo" demo kisa.krv $args >/dev/null
    # shellcheck disable=SC2086
    wcli "$win/demo" demo kisa.krv $args >/dev/null
    compare_dirs "$lin/demo" "$win/demo" "demo match set $what"
    match=$lin/demo/kisa.krv wmatch=$(winpath "$lin/demo/kisa.krv")
    lcli "$lin/csv" csv "$match" tulokset.csv >/dev/null
    wcli "$win/csv" csv "$wmatch" tulokset.csv >/dev/null
    compare_dirs "$lin/csv" "$win/csv" "CSV files $what"
    lcli "$lin/resave" resave "$match" kopio.krv >/dev/null
    wcli "$win/resave" resave "$wmatch" kopio.krv >/dev/null
    compare_dirs "$lin/resave" "$win/resave" "resaved set $what"

    # The report: the HTML as it is, the PDF as its pages of text.
    lcli "$lin/report" report "$match" lista.html >/dev/null
    wcli "$win/report" report "$wmatch" lista.html >/dev/null || failures+=("report HTML $what: exit status")
    compare_files <(untimed "$lin/report/lista.html") <(untimed "$win/report/lista.html") "report HTML $what"
    lcli "$lin/report" report "$match" lista.pdf >/dev/null
    wcli "$win/report" report "$wmatch" lista.pdf >/dev/null || failures+=("report PDF $what: exit status")
    if [ -s "$win/report/lista.pdf" ]; then
        for side in "$lin" "$win"; do
            pdfinfo "$side/report/lista.pdf" | grep -E '^(Pages|Page size):' >"$side/report/pdfinfo.txt"
            # In drawing order, not laid out: the layout pdftotext guesses
            # for a page shifts with the width of its time of printing.
            pdftotext -raw "$side/report/lista.pdf" "$side/report/lista.txt"
            untimed "$side/report/lista.txt" >"$side/report/lista.untimed.txt"
        done
        say "report PDF $what: $(grep Pages "$win/report/pdfinfo.txt" | tr -s ' ')"
        compare_files "$lin/report/pdfinfo.txt" "$win/report/pdfinfo.txt" "report PDF pages $what"
        compare_files "$lin/report/lista.untimed.txt" "$win/report/lista.untimed.txt" "report PDF text $what"
    else
        failures+=("report PDF $what: no file")
    fi

    # Registrations: out to a spreadsheet, and into a new match from it.
    lcli "$lin/registrations" export-registrations "$match" ilmo.csv >/dev/null
    wcli "$win/registrations" export-registrations "$wmatch" ilmo.csv >/dev/null
    lcli "$lin/registrations" import-registrations - ilmo.csv tuotu.krv >/dev/null
    wcli "$win/registrations" import-registrations - ilmo.csv tuotu.krv >/dev/null
    compare_dirs "$lin/registrations" "$win/registrations" "registrations out and in $what"
done

# A recovery copy that a program left behind, listed and written out.
rec=$work/recovery
copy=$rec/3999999-20261214T050000000
mkdir -p "$copy"
for f in "$work/cli1/linux/demo/"kisa*; do
    cp "$f" "$copy/match${f##*/kisa}"
done
cat >"$copy/recovery.ini" <<INI
[recovery]
source=/home/official/kisat/kisa.krv
time=2026-12-14T05:00:00.000Z
pid=3999999
clean=false
INI
mkdir -p "$work/recover/linux" "$work/recover/windows"
KARVIO_RECOVERY_DIR=$rec lcli "$work/recover/linux" recover --list >"$work/recover/linux.txt"
KARVIO_RECOVERY_DIR=$(winpath "$rec") wcli "$work/recover/windows" recover --list |
    tr -d '\r' | sed 's|\\|/|g; s|^Z:||' >"$work/recover/windows.txt"
compare_files "$work/recover/linux.txt" "$work/recover/windows.txt" "recover --list"
KARVIO_RECOVERY_DIR=$rec lcli "$work/recover/linux" recover "${copy##*/}" palautettu.krv >/dev/null
KARVIO_RECOVERY_DIR=$(winpath "$rec") wcli "$work/recover/windows" recover "${copy##*/}" palautettu.krv >/dev/null
compare_dirs "$work/recover/linux" "$work/recover/windows" "recovered set"

# The upload with an account of the ed25519 login, which needs Connector/C's
# client_ed25519 plugin from the package; the same rows as from Linux, and
# an exit status of 0 (no crash when the program ends).
ed_password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
"$here/test-mariadb.sh" sql "$db_dir" <<SQL
INSTALL SONAME 'auth_ed25519';
DROP USER IF EXISTS 'karvio_ed'@'127.0.0.1';
CREATE USER 'karvio_ed'@'127.0.0.1' IDENTIFIED VIA ed25519 USING PASSWORD('$ed_password');
GRANT ALL PRIVILEGES ON \`$KARVIO_DB_NAME\`.* TO 'karvio_ed'@'127.0.0.1';
SQL
uploaded() {
    "$here/test-mariadb.sh" sql "$db_dir" -N -e \
        "SELECT Alkupvm, Loppupvm, Paikka, JSeura, Level, Shots, Laji, Luokka, Positio, Nimi, Seura,
                Kansallisuus, Kana, Sika, Kalkkuna, \`Pässi\`, \`Yhteensä\`, f1, f2, f3, f4, f5,
                Kaliiperi, Malli FROM \`$KARVIO_DB_NAME\`.Kilpailut ORDER BY id" >"$1"
}
groups=FP,BBP,SBP,SBR,BBR
mkdir -p "$work/upload"
if KARVIO_DB_USER=karvio_ed KARVIO_DB_PASSWORD=$ed_password lcli "$work/upload" upload \
    "$work/cli1/linux/demo/kisa.krv" --groups "$groups" --replace >"$work/upload/linux.out"; then
    uploaded "$work/upload/linux.rows"
    "$here/test-mariadb.sh" sql "$db_dir" -e "DELETE FROM \`$KARVIO_DB_NAME\`.Kilpailut"
    status=0
    KARVIO_DB_USER=karvio_ed KARVIO_DB_PASSWORD=$ed_password wcli "$work/upload" upload \
        "$(winpath "$work/cli1/linux/demo/kisa.krv")" --groups "$groups" --replace \
        >"$work/upload/windows.out" 2>"$work/upload/windows.err" || status=$?
    # Wine reports a crash after the exit status is set: its report is the sign.
    if grep -q 'Unhandled exception\|Unhandled page fault' "$work/upload/windows.err"; then
        head -n 3 "$work/upload/windows.err" >&2
        failures+=("karvio-cli.exe crashed at exit after an ed25519 login")
    fi
    if [ "$status" -eq 0 ]; then
        uploaded "$work/upload/windows.rows"
        say "ed25519 upload: $(head -n 1 "$work/upload/windows.out" | tr -d '\r')"
        compare_files "$work/upload/linux.rows" "$work/upload/windows.rows" "rows uploaded with an ed25519 account"
    else
        cat "$work/upload/windows.out" "$work/upload/windows.err" >&2
        failures+=("upload with an ed25519 account from the package (exit status $status)")
    fi
else
    failures+=("upload with an ed25519 account from Linux")
fi

# A missing platform plugin is said in one line on standard error.
if WINEQT_QPA_PLATFORM=nosuchplatform wcli "$work" report "$(winpath "$work/cli1/linux/demo/kisa.krv")" \
    "$(winpath "$work/none.html")" >/dev/null 2>"$work/noplugin.err"; then
    failures+=("report without its platform plugin succeeded")
fi
tr -d '\r' <"$work/noplugin.err" >"$work/noplugin.txt"
if [ "$(wc -l <"$work/noplugin.txt")" -eq 1 ] && grep -q '"nosuchplatform" is missing' "$work/noplugin.txt"; then
    say "missing plugin: $(cat "$work/noplugin.txt")"
else
    cat "$work/noplugin.txt" >&2
    failures+=("a missing platform plugin is not said in one line")
fi
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w

# 3. The installer and the installed program.
say "installing $setup"
# The installed program runs as on Windows: its own folder, the Windows platform.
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
