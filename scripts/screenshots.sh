#!/usr/bin/env bash
# Screenshots of every window in Finnish and in English, at 1024x768, as a
# user sees them with a demo match open:
#   docs/fi/NAME.png and docs/en/NAME.png
#
#   scripts/screenshots.sh [BUILD]      BUILD defaults to build/
#
# Runs the built karvio on a private X server (Xvfb, no window manager, so no
# title bars), one window at a time (KARVIO_OPEN_WINDOW, KARVIO_LANG), with
# its settings, database settings and recovery copies in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
karvio=$build/src/app/karvio
cli=$build/src/app/karvio-cli
[ -x "$karvio" ] && [ -x "$cli" ] || {
    echo "screenshots: build karvio and karvio-cli in $build first" >&2
    exit 1
}
for tool in Xvfb import xdpyinfo; do
    command -v "$tool" >/dev/null || {
        echo "screenshots: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done

work=$(mktemp -d)
display=""
for n in $(seq 90 120); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "screenshots: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The same match in every picture; dates in the Finnish format.
if locale -a 2>/dev/null | grep -qi '^fi_FI.utf-\?8$'; then
    export LC_ALL=fi_FI.UTF-8 LANG=fi_FI.UTF-8
else
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
fi
"$cli" demo "$work/kisa.krv" >/dev/null
cat >"$work/ilmoittautumiset.csv" <<'EOF'
Nimi;Seura;Maa;Laji;Luokka;Ase;Malli;Aggr
Aalto Eero;HyMAS;FIN;BBPR;A;S&W;629;P
Aalto Eero;HyMAS;FIN;BBPC;B;Glock;Sportsmanship Model;
Berg Bo;OMAS;SWE;SBPS;Int;Ruger;Mark IV;C
Carlsson Eva;SA;SWE;BBPX;A;;;
Nieminen Aino;JuRy;FIN;APP;Master;FWB;800;
EOF

# shot NAME LANGUAGE [VARIABLE=VALUE...]: karvio with the demo match open,
# photographed once its window has settled.
shot() {
    local name=$1 language=$2
    shift 2
    mkdir -p "docs/$language"
    local home=$work/home-$name-$language
    mkdir -p "$home"
    env DISPLAY="$display" KARVIO_LANG="$language" KARVIO_SETTINGS_DIR="$home" \
        XDG_CONFIG_HOME="$home" KARVIO_RECOVERY_DIR="${recovery:-$home/recovery}" "$@" \
        "$karvio" "$work/kisa.krv" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "screenshots: karvio ended before the picture of $name ($language)" >&2
        exit 1
    fi
    DISPLAY=$display import -window root "docs/$language/$name.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "docs/$language/$name.png"
}

for language in fi en; do
    recovery=""
    shot main-window "$language"
    for window in competitor-entry results-entry match-information teams new-team edit-team \
        new-competitor edit-competitor print print-setup database; do
        shot "$window" "$language" KARVIO_OPEN_WINDOW="$window"
    done
    shot history "$language" KARVIO_OPEN_WINDOW=history KARVIO_TEST_CHANGE_PLACE=Riihimäki
    shot registration-import "$language" \
        KARVIO_PREVIEW_REGISTRATIONS="$work/ilmoittautumiset.csv"

    # A recovery copy left by a program that was killed while a change was
    # fresh: the next start offers it.
    recovery=$work/recovery-$language
    mkdir -p "$recovery"
    env QT_QPA_PLATFORM=offscreen KARVIO_LANG="$language" KARVIO_SETTINGS_DIR="$work" \
        XDG_CONFIG_HOME="$work" KARVIO_RECOVERY_DIR="$recovery" KARVIO_TEST_CHANGE_PLACE=Kuopio \
        "$karvio" "$work/kisa.krv" >/dev/null 2>&1 &
    victim=$!
    sleep 3
    kill -9 "$victim"
    wait "$victim" 2>/dev/null || true
    shot recovery-dialog "$language"
done

# A shared match on a private server (when this machine can run one): the
# open dialog listing it, the main window working on it with its indicator,
# the PCs on it, and a conflict. Another PC ("Desk 2") works on it meanwhile.
if [ -x /usr/sbin/mariadbd ] || command -v mariadbd >/dev/null 2>&1; then
    eval "$(scripts/test-mariadb.sh start "$work/mariadb")"
    trap 'scripts/test-mariadb.sh stop "$work/mariadb" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
    export KARVIO_SHARED_DB=karvio_test_screens
    echo "CREATE DATABASE IF NOT EXISTS $KARVIO_SHARED_DB" |
        scripts/test-mariadb.sh sql "$work/mariadb" >/dev/null
    "$cli" share "$work/kisa.krv" --name kesa2026 >/dev/null
    printf 'wait 1000\nclub 3 Riihimäki\n' >"$work/desk2.txt"
    "$cli" shared kesa2026 --script "$work/desk2.txt" --folder "$work/desk2" --pc "Desk 2" \
        --follow 600000 >/dev/null 2>&1 &
    desk2=$!
    sleep 2
    for language in fi en; do
        recovery=""
        data=$work/data-$language
        shot shared-open "$language" XDG_DATA_HOME="$data" KARVIO_OPEN_WINDOW=open-shared
        shot shared-indicator "$language" XDG_DATA_HOME="$data" KARVIO_OPEN_SHARED=kesa2026
        shot shared-pcs "$language" XDG_DATA_HOME="$data" KARVIO_OPEN_SHARED=kesa2026 \
            KARVIO_OPEN_WINDOW=shared-pcs
        shot shared-conflict "$language" XDG_DATA_HOME="$data" KARVIO_OPEN_SHARED=kesa2026 \
            KARVIO_OPEN_WINDOW=conflict-example
    done
    kill "$desk2" 2>/dev/null || true
fi
