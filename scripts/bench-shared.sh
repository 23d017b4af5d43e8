#!/usr/bin/env bash
# Four headless clients (karvio-cli shared) on the worst-case match (500
# competitors in every discipline), each through its own karvio-tcprelay
# holding every chunk 25 ms in each direction (a 50 ms round trip), against
# the private MariaDB server of scripts/test-mariadb.sh. Prints:
#   - the time from an edit made on one client to its appearance in another
#     client's file set (its local copy written to the disk with the change
#     in it): p50, p95 and the largest, over 200 edits (50 per client, each
#     seen by the three others), edits about a second apart;
#   - the server's queries per second while the four only follow the match;
#   - the round trips of one edit: what the relays counted (each time a
#     client spoke again after the server had answered) while the edits were
#     made, less what following the match costs over the same time, per edit.
#
#   scripts/bench-shared.sh [BUILD_DIR]      (default: build)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cli="$build/src/app/karvio-cli"
relay="$build/tests/output/karvio-tcprelay"
delay_ms=25
clients=4
edits=50
idle_s=30
for tool in "$cli" "$relay"; do
    [ -x "$tool" ] || { echo "bench-shared: missing $tool (build karvio-cli and karvio-tcprelay)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/karvio-bench-shared.XXXXXX)"
server_dir="$build/bench-mariadb"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$here/scripts/test-mariadb.sh" stop "$server_dir" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

eval "$("$here/scripts/test-mariadb.sh" start "$server_dir")"
export XDG_CONFIG_HOME="$work/config" KARVIO_SETTINGS_DIR="$work/config"
export KARVIO_SHARED_DB=karvio_test_bench
"$here/scripts/test-mariadb.sh" sql "$server_dir" -e "CREATE DATABASE $KARVIO_SHARED_DB"
root_sql() { "$here/scripts/test-mariadb.sh" sql "$server_dir" -N -e "$1"; }
questions() { root_sql "SHOW GLOBAL STATUS LIKE 'Questions'" | awk '{print $2}'; }

"$cli" demo "$work/w.krv" --competitors 500 --teams 100 >/dev/null
name="$("$cli" share "$work/w.krv" --name bench)"

# Each client's script: a quiet spell while the idle figures are taken, then
# its edits about a second apart, each on a card of its own (competitors
# c+1, c+5, ... by number), so that no edit waits for a conflict.
# The demo numbers its competitors from 1 in slot order.
first_number=1
for c in $(seq 0 $((clients - 1))); do
    {
        echo "wait $(( (idle_s + 8) * 1000 + c * 250 ))"
        for i in $(seq 1 "$edits"); do
            n=$(( first_number + c + 4 * i ))
            echo "score $n FPP $(( (i + c) % 11 )) $(( i % 7 )) 3 4"
            echo "wait $(( 800 + (RANDOM % 400) ))"
        done
    } >"$work/script$c.txt"
done

relay_port=()
for c in $(seq 0 $((clients - 1))); do
    mkfifo "$work/relay$c.in"
    "$relay" --to "$KARVIO_DB_PORT" --delay-ms "$delay_ms" <"$work/relay$c.in" >"$work/relay$c.out" &
    pids+=($!)
    eval "exec $((10 + c))>\"$work/relay$c.in\""
    for _ in $(seq 1 100); do
        grep -q '^port ' "$work/relay$c.out" 2>/dev/null && break
        sleep 0.05
    done
    relay_port+=("$(sed -n 's/^port //p' "$work/relay$c.out")")
done
relay_count() { # client -> round trips so far
    local c=$1 before
    before=$(grep -c '^round trips' "$work/relay$c.out" || true)
    echo count >&$((10 + c))
    for _ in $(seq 1 200); do
        [ "$(grep -c '^round trips' "$work/relay$c.out" || true)" -gt "$before" ] && break
        sleep 0.02
    done
    grep '^round trips' "$work/relay$c.out" | tail -1 | awk '{print $3}'
}

for c in $(seq 0 $((clients - 1))); do
    KARVIO_DB_PORT="${relay_port[$c]}" "$cli" shared "$name" --script "$work/script$c.txt" \
        --folder "$work/pc$c" --log "$work/log$c.txt" --pc "PC$c" \
        --finish-when "$work/finish" >"$work/out$c.txt" 2>&1 &
    pids+=($!)
done
for c in $(seq 0 $((clients - 1))); do
    for _ in $(seq 1 600); do
        grep -q '^opened' "$work/out$c.txt" 2>/dev/null && break
        sleep 0.1
    done
done

# Idle: the four only follow the match.
sleep 4
q0=$(questions)
for c in $(seq 0 $((clients - 1))); do idle0[$c]=$(relay_count "$c"); done
t0=$(date +%s.%N)
sleep "$idle_s"
q1=$(questions)
for c in $(seq 0 $((clients - 1))); do idle1[$c]=$(relay_count "$c"); done
t1=$(date +%s.%N)

# The edits.
for c in $(seq 0 $((clients - 1))); do
    for _ in $(seq 1 1200); do
        grep -q '^script done' "$work/out$c.txt" 2>/dev/null && break
        sleep 0.1
    done
done
sleep 3
for c in $(seq 0 $((clients - 1))); do edit1[$c]=$(relay_count "$c"); done
t2=$(date +%s.%N)
touch "$work/finish"
wait_for_clients() {
    for c in $(seq 0 $((clients - 1))); do
        for _ in $(seq 1 300); do
            grep -q '^finished' "$work/out$c.txt" 2>/dev/null && break
            sleep 0.1
        done
    done
}
wait_for_clients

awk -v q0="$q0" -v q1="$q1" -v t0="$t0" -v t1="$t1" 'BEGIN {
    printf "idle: %.2f server queries per second for %d clients (%d in %.0f s)\n",
        (q1 - q0 - 1) / (t1 - t0), '"$clients"', q1 - q0 - 1, t1 - t0 }'

total_idle=0; total_edit=0
for c in $(seq 0 $((clients - 1))); do
    total_idle=$(( total_idle + idle1[c] - idle0[c] ))
    total_edit=$(( total_edit + edit1[c] - idle1[c] ))
done
awk -v idle="$total_idle" -v busy="$total_edit" -v t0="$t0" -v t1="$t1" -v t2="$t2" \
    -v edits=$(( clients * edits )) 'BEGIN {
    rate = idle / (t1 - t0)
    printf "round trips: %.1f per edit (%d counted by the relays while %d edits were made in %.0f s, less %.1f a second of following)\n",
        (busy - rate * (t2 - t1)) / edits, busy, edits, t2 - t1, rate }'

# Latency: each edit's time made against the first copy of each other
# client written with a sequence number at least the edit's.
for c in $(seq 0 $((clients - 1))); do
    awk -F'\t' -v c="$c" '
        $1 == "made" { made[$2] = $4 }
        $1 == "settled" && $3 == "applied" { print "E", c, $4, made[$2] }
        $1 == "written" { print "W", c, $3, $2 }' "$work/log$c.txt"
done >"$work/events.txt"
awk '
    $1 == "E" { n++; ec[n] = $2; es[n] = $3; et[n] = $4 }
    $1 == "W" { m++; wc[m] = $2; ws[m] = $3; wt[m] = $4 }
    END {
        k = 0
        for (i = 1; i <= n; i++) {
            for (d = 0; d < '"$clients"'; d++) {
                if (d == ec[i]) continue
                best = -1
                for (j = 1; j <= m; j++)
                    if (wc[j] == d && ws[j] >= es[i] && wt[j] >= et[i] && (best < 0 || wt[j] < best))
                        best = wt[j]
                if (best >= 0) lat[++k] = best - et[i]; else missed++
            }
        }
        # insertion sort: a few hundred values
        for (i = 2; i <= k; i++) { v = lat[i]; j = i - 1; while (j > 0 && lat[j] > v) { lat[j + 1] = lat[j]; j-- } lat[j + 1] = v }
        p50 = lat[int((k - 1) * 0.50) + 1]; p95 = lat[int((k - 1) * 0.95) + 1]
        printf "edit to another client'"'"'s file set: p50 %.2f s, p95 %.2f s, largest %.2f s (%d edits, %d sightings, %d never seen)\n",
            p50 / 1000, p95 / 1000, lat[k] / 1000, n, k, missed + 0
    }' "$work/events.txt"
for c in $(seq 0 $((clients - 1))); do grep '^edits' "$work/out$c.txt" | sed "s/^/PC$c: /"; done
