#!/usr/bin/env bash
# Times the start of `karvio` to its first shown window against two
# yardsticks, all under one private Xvfb server: a bare QMainWindow, and a
# plain window with the same kinds of controls as the main window and no
# program behind them. Prints the medians and the ratios. The clock runs from
# just before a program is started to the moment it reports its window
# exposed and painted.
#   scripts/bench-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build-release}
runs=${2:-20}
karvio="$build/src/app/karvio"
bare="$build/bench/bare_window"
plain="$build/bench/plain_window"
for p in "$karvio" "$bare" "$plain"; do
    [ -x "$p" ] || { echo "bench-startup: $p missing; build with benchmarks on" >&2; exit 2; }
done

disp=""
for n in $(seq 130 160); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }
done
Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
times=$(mktemp)
trap 'kill $xpid 2>/dev/null; rm -f "$times"' EXIT
for _ in $(seq 1 50); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# Microseconds from just before the start to the reported first show.
once() {
    local t0 shown
    t0=$(date +%s%N)
    shown=$(DISPLAY=$disp KARVIO_QUIT_AFTER_SHOW=1 "$@" 2>/dev/null | sed -n 's/^shown //p')
    [ -n "$shown" ] || { echo "bench-startup: $1 reported no shown window" >&2; exit 1; }
    echo $(( shown - t0 / 1000 ))
}
for p in "$bare" "$plain" "$karvio"; do # warm the caches
    DISPLAY=$disp KARVIO_QUIT_AFTER_SHOW=1 "$p" >/dev/null 2>&1 || true
done
# The programs take turns, so that all meet the same load on the machine.
for _ in $(seq 1 "$runs"); do
    echo "bare $(once "$bare")" >>"$times"
    echo "plain $(once "$plain")" >>"$times"
    echo "karvio $(once "$karvio")" >>"$times"
done
bare_us=$(awk '$1 == "bare" {print $2}' "$times" | median)
plain_us=$(awk '$1 == "plain" {print $2}' "$times" | median)
karvio_us=$(awk '$1 == "karvio" {print $2}' "$times" | median)
awk -v b="$bare_us" -v p="$plain_us" -v k="$karvio_us" 'BEGIN {
    printf "bare QMainWindow:         %.1f ms median\n", b/1000
    printf "plain window, same kinds: %.1f ms median\n", p/1000
    printf "karvio:                   %.1f ms median\n", k/1000
    printf "karvio / bare:            %.2f\n", k/b
    printf "karvio / plain:           %.2f\n", k/p
    printf "plain / bare:             %.2f\n", p/b }'
