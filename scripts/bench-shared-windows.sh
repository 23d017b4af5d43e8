#!/usr/bin/env bash
# Two program windows (build/bench/shared_window: the real windows,
# offscreen) and two headless clients (karvio-cli shared) score one match of
# COMPETITORS competitors (default 200) on the private MariaDB server, each
# PC through its own karvio-tcprelay that holds every chunk 25 ms each way
# (one relay passes its chunks one after another: shared by four PCs it
# would be the bottleneck, not the network it stands for). In the middle the link is cut for 60 s, later
# it stalls (held open, nothing passed on) for 15 s. Every PC keeps typing
# throughout; during the cut the two windows also change the same
# competitors' clubs, so that each meets conflicts when the link is back
# (window A answers "Save mine over it", window B "Keep theirs").
# Prints:
#   - whether the four file sets and the server's own export are byte-identical;
#   - the edits made and the conflicts met, with the answers given;
#   - the time from an edit (a club text) to its appearance in the other
#     window's Competitors list: p50, p95 and the largest over the edits made
#     while the link passed data, with the slowest of them; for those made
#     during the cut or the stall, the time from when the link was back;
#   - the longest time the GUI thread of either window was away: while the
#     link stalled, while it was cut, and over the whole run.
#
#   scripts/bench-shared-windows.sh [BUILD_DIR]      (default: build)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cli="$build/src/app/karvio-cli"
relay="$build/tests/output/karvio-tcprelay"
window="$build/bench/shared_window"
for tool in "$cli" "$relay" "$window"; do
    [ -x "$tool" ] || { echo "bench-shared-windows: missing $tool (build it first)" >&2; exit 1; }
done
# The timeline, in seconds from the start of the scripts; STEPS, CUT_AT,
# CUT_S, STALL_AT and STALL_S change it for a shorter trial.
steps=${STEPS:-60}      # steps per PC, one every 3 s
start_s=15              # the scripts start this long after the first PC opened the match
cut_at=${CUT_AT:-40}
cut_s=${CUT_S:-60}
stall_at=${STALL_AT:-125}
stall_s=${STALL_S:-15}

work="$(mktemp -d /tmp/karvio-bench-windows.XXXXXX)"
server_dir="$build/bench-mariadb"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$here/scripts/test-mariadb.sh" stop "$server_dir" >/dev/null 2>&1 || true
    [ -n "${KEEP_WORK:-}" ] && echo "bench-shared-windows: work left in $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

eval "$("$here/scripts/test-mariadb.sh" start "$server_dir")"
export XDG_CONFIG_HOME="$work/config" KARVIO_SETTINGS_DIR="$work/config" KARVIO_LANG=C
export QT_QPA_PLATFORM=offscreen
export KARVIO_SHARED_DB=karvio_test_bench_windows
"$here/scripts/test-mariadb.sh" sql "$server_dir" -e "CREATE DATABASE $KARVIO_SHARED_DB"
"$cli" demo "$work/w.krv" --competitors "${COMPETITORS:-200}" --teams 40 >/dev/null
name="$("$cli" share "$work/w.krv" --name windows)"

# PC p (a, b: windows; c, d: headless) types on competitors p+1, p+5, ...,
# p+177 by number, round and round: a club text "mk-<p><i>" and a score card
# each step, one step every 3 s. (The demo numbers its competitors from 1 in
# slot order.)
letters=(a b c d)
for p in 0 1 2 3; do
    l=${letters[$p]}
    {
        echo "wait $(( start_s * 1000 ))"
        for i in $(seq 1 "$steps"); do
            n=$(( 1 + p + 4 * (i % 45) ))
            echo "club $n mk-$l$i"
            echo "score $n FPP $(( (i + p) % 11 )) $(( i % 7 )) 3 4"
            # During the cut the two windows change the same clubs.
            if [ "$p" -lt 2 ] && [ $(( i % 3 )) -eq 0 ] && [ "$i" -gt $(( cut_at / 3 )) ] &&
                [ "$i" -lt $(( (cut_at + cut_s) / 3 )) ]; then
                echo "club $(( 181 + (i / 3) % 19 )) mk-${l}x$i"
            fi
            echo "wait 3000"
        done
    } >"$work/script$p.txt"
done
# The headless clients' log names an edit by its script line: the club text
# of each line.
for p in 2 3; do
    awk -v p="$p" '$1 == "club" { print p, NR, $3 }' "$work/script$p.txt"
done >"$work/lines.txt"

ports=()
for p in 0 1 2 3; do
    mkfifo "$work/relay$p.in"
    "$relay" --to "$KARVIO_DB_PORT" --delay-ms 25 <"$work/relay$p.in" >"$work/relay$p.out" &
    pids+=($!)
    eval "exec $((10 + p))>\"$work/relay$p.in\""
    for _ in $(seq 1 100); do
        grep -q '^port ' "$work/relay$p.out" 2>/dev/null && break
        sleep 0.05
    done
    ports+=("$(sed -n 's/^port //p' "$work/relay$p.out")")
done
relays() { for p in 0 1 2 3; do echo "$1" >&$((10 + p)); done; }
relay_count=4

for p in 0 1; do
    mkdir -p "$work/out$p"
    KARVIO_DB_PORT="${ports[$p]}" XDG_DATA_HOME="$work/data$p" "$window" "$name" \
        --script "$work/script$p.txt" --log "$work/log$p.txt" --out "$work/out$p/match.krv" \
        --answer "$([ "$p" -eq 0 ] && echo mine || echo keep)" --pc "Window ${letters[$p]}" \
        --finish-when "$work/finish" >"$work/stdout$p.txt" 2>&1 &
    pids+=($!)
done
for p in 2 3; do
    mkdir -p "$work/out$p"
    KARVIO_DB_PORT="${ports[$p]}" "$cli" shared "$name" --script "$work/script$p.txt" \
        --folder "$work/pc$p" --log "$work/log$p.txt" --pc "Desk ${letters[$p]}" \
        --out "$work/out$p/match.krv" --finish-when "$work/finish" >"$work/stdout$p.txt" 2>&1 &
    pids+=($!)
done

now_ms() { date +%s%3N; }
opened_ms=""
for p in 0 1 2 3; do
    for _ in $(seq 1 600); do
        if grep -q '^opened' "$work/log$p.txt" "$work/stdout$p.txt" 2>/dev/null; then break; fi
        sleep 0.1
    done
done
first=$(( $(now_ms) ))
for p in 0 1; do
    t=$(awk -F'\t' '$1 == "opened" { print $2 }' "$work/log$p.txt")
    [ -n "$t" ] && [ "$t" -lt "$first" ] && first=$t
done
begin=$(( first + start_s * 1000 ))
at() { # wait until SECONDS after the scripts began
    local target=$(( begin + $1 * 1000 )) now
    now=$(now_ms)
    [ "$target" -gt "$now" ] && sleep "$(awk -v ms=$(( target - now )) 'BEGIN { print ms / 1000 }')"
    return 0
}
at "$cut_at"; relays cut; cut_ms=$(now_ms)
at $(( cut_at + cut_s )); relays restore; restore_ms=$(now_ms)
at "$stall_at"; relays stall; stall_ms=$(now_ms)
at $(( stall_at + stall_s )); relays restore; unstall_ms=$(now_ms)

# Every PC has typed its last line and has nothing waiting.
for p in 0 1 2 3; do
    for _ in $(seq 1 1800); do
        if [ "$p" -lt 2 ]; then
            # a window is done typing when its last club text is made
            awk -F'\t' -v m="mk-${letters[$p]}$steps" '$1 == "made" && $2 == m { f = 1 } END { exit !f }' \
                "$work/log$p.txt" 2>/dev/null && break
        else
            grep -q '^script done' "$work/stdout$p.txt" 2>/dev/null && break
        fi
        sleep 0.1
    done
done
sleep 5
touch "$work/finish"
for pid in "${pids[@]:relay_count}"; do wait "$pid" || echo "bench-shared-windows: a PC ended with an error" >&2; done
pids=("${pids[@]:0:relay_count}")

mkdir -p "$work/server"
"$cli" export-shared "$name" "$work/server/match.krv" >/dev/null
same=yes
for p in 0 1 2 3; do
    for f in "$work"/server/*; do
        cmp -s "$f" "$work/out$p/$(basename "$f")" || { same=no; echo "differs: PC ${letters[$p]} $(basename "$f")"; }
    done
done
echo "file sets: the four PCs and the server's export byte-identical: $same"

for p in 0 1; do
    echo "window ${letters[$p]}: $(grep -c '^made' "$work/log$p.txt") club edits, $(grep -c '^conflict' "$work/log$p.txt") conflicts answered \"$(awk -F'\t' '$1 == "conflict" { print $3; exit }' "$work/log$p.txt")\", $(grep -c '^not-made' "$work/log$p.txt" || true) not made"
done
for p in 2 3; do grep -h '^edits' "$work/stdout$p.txt" | sed "s/^/desk ${letters[$p]}: /" || true; done

# Edit -> appearance in the other window's list.
{
    for p in 0 1; do awk -F'\t' -v p="$p" '$1 == "made" { print "M", p, $2, $3 } $1 == "seen" { print "S", p, $2, $3 }' "$work/log$p.txt"; done
    for p in 2 3; do
        awk -F'\t' -v p="$p" 'FNR == NR { text[$1 " " $2] = $3; next }
            $1 == "made" && ((p " " $3) in text) { print "M", p, text[p " " $3], $4 }' \
            FS=' ' "$work/lines.txt" FS='\t' "$work/log$p.txt"
    done
} >"$work/events.txt"
awk -v cut="$cut_ms" -v restore="$restore_ms" -v stall="$stall_ms" -v unstall="$unstall_ms" \
    -v begin="$begin" '
    function sort(a, n,    i, j, v) {
        for (i = 2; i <= n; i++) { v = a[i]; j = i - 1; while (j > 0 && a[j] > v) { a[j + 1] = a[j]; j-- } a[j + 1] = v }
    }
    $1 == "M" { made[$3] = $4; maker[$3] = $2 }
    $1 == "S" { seen[$3 " " $2] = $4 }
    END {
        for (key in seen) {
            split(key, k, " ")
            m = k[1]; w = k[2]
            if (!(m in made) || maker[m] == w) continue
            # Made while nothing could pass: counted from when the link was back.
            if (made[m] >= cut && made[m] <= restore) { off[++o] = seen[key] - restore; continue }
            if (made[m] >= stall && made[m] <= unstall) { held[++h] = seen[key] - unstall; continue }
            lat[++n] = seen[key] - made[m]
            at[n] = sprintf("%7.2f s  made at %6.1f s by PC %d", lat[n] / 1000, (made[m] - begin) / 1000, maker[m])
        }
        for (i = 1; i <= n; i++) order[i] = at[i]
        sort(lat, n); sort(off, o); sort(held, h); sort(order, n)
        if (n > 0)
            printf "edit to the other window'"'"'s list (link passing): p50 %.2f s, p95 %.2f s, largest %.2f s over %d sightings\n",
                lat[int((n - 1) * 0.5) + 1] / 1000, lat[int((n - 1) * 0.95) + 1] / 1000, lat[n] / 1000, n
        if (o > 0)
            printf "edits made during the cut, from the restore to the other window'"'"'s list: p50 %.2f s, largest %.2f s over %d sightings\n",
                off[int((o - 1) * 0.5) + 1] / 1000, off[o] / 1000, o
        if (h > 0)
            printf "edits made while the link stalled, from its end to the other window'"'"'s list: p50 %.2f s, largest %.2f s over %d sightings\n",
                held[int((h - 1) * 0.5) + 1] / 1000, held[h] / 1000, h
        # The slowest, with when they were made (the cut began at %d s, the stall at %d s).
        printf "slowest sightings while the link passed (the cut %.0f-%.0f s, the stall %.0f-%.0f s):\n",
            (cut - begin) / 1000, (restore - begin) / 1000, (stall - begin) / 1000, (unstall - begin) / 1000
        for (i = n; i > n - 8 && i > 0; i--) print "  " order[i]
    }' "$work/events.txt"

# The GUI threads' absences.
cat "$work/log0.txt" "$work/log1.txt" | awk -F'\t' -v s0="$stall_ms" -v s1="$unstall_ms" \
    -v c0="$cut_ms" -v c1="$restore_ms" '
    $1 == "gap" { t = $2; g = $3; e = t + g
        if (g > all) all = g
        if (t < c0 && g > before) before = g
        if (e >= s0 && t <= s1 && g > stall) stall = g
        if (e >= c0 && t <= c1 && g > cut) cut = g }
    $1 == "recompute" { if ($3 > rec) rec = $3 }
    END { printf "GUI thread away at most: %d ms while connected before the cut, %d ms while the link was cut, %d ms while it stalled, %d ms over the run (gaps over 20 ms are logged); the longest recomputation of the lists after an edit of its own took %d ms\n", before, cut, stall, all, rec }'
