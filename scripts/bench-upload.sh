#!/usr/bin/env bash
# The upload over a wide-area link: the private MariaDB server of
# scripts/test-mariadb.sh behind karvio-tcprelay, which holds every chunk
# 25 ms in each direction (a 50 ms round trip), and `karvio-cli upload` of
# the worst-case match (500 competitors in every discipline, 100 teams).
# Prints the wall time of the whole upload, connection included, beside the
# same upload straight to the server; the round trips the difference implies;
# and the round trips the relay counted (each time the client spoke again
# after the server had answered; the TCP handshake adds one more).
#
#   scripts/bench-upload.sh [BUILD_DIR]      (default: build)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cli="$build/src/app/karvio-cli"
relay="$build/tests/output/karvio-tcprelay"
delay_ms=25
for tool in "$cli" "$relay"; do
    [ -x "$tool" ] || { echo "bench-upload: missing $tool (build karvio-cli and karvio-tcprelay)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/karvio-bench-upload.XXXXXX)"
server_dir="$build/bench-mariadb"
relay_pid=""
cleanup() {
    [ -n "$relay_pid" ] && kill "$relay_pid" 2>/dev/null || true
    "$here/scripts/test-mariadb.sh" stop "$server_dir" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

eval "$("$here/scripts/test-mariadb.sh" start "$server_dir")"
export XDG_CONFIG_HOME="$work/config"

"$cli" demo "$work/w.krv" --competitors 500 --teams 100 >/dev/null

# The relay prints its port, relays until its input closes, then prints the
# round trips it saw.
mkfifo "$work/relay.in"
"$relay" --to "$KARVIO_DB_PORT" --delay-ms "$delay_ms" <"$work/relay.in" >"$work/relay.out" &
relay_pid=$!
exec 3>"$work/relay.in"
for _ in $(seq 1 100); do
    grep -q '^port ' "$work/relay.out" 2>/dev/null && break
    sleep 0.05
done
relay_port="$(sed -n 's/^port //p' "$work/relay.out")"
[ -n "$relay_port" ] || { echo "bench-upload: the relay did not start" >&2; exit 1; }

# The same upload straight to the server: the program's own work (loading,
# ranking, preparing the rows) and the server's, without the link.
base_start=$(date +%s.%N)
"$cli" upload "$work/w.krv" --groups FP,BBP,SBP,SBR,BBR >/dev/null
base_end=$(date +%s.%N)

start=$(date +%s.%N)
KARVIO_DB_PORT="$relay_port" "$cli" upload "$work/w.krv" --groups FP,BBP,SBP,SBR,BBR >"$work/upload.out"
end=$(date +%s.%N)

exec 3>&-
wait "$relay_pid" || true
relay_pid=""
counted="$(sed -n 's/^round trips //p' "$work/relay.out")"
rows="$(sed -n 's/^\([0-9]*\) rows sent.*/\1/p' "$work/upload.out")"

awk -v bs="$base_start" -v be="$base_end" -v s="$start" -v e="$end" -v rt="$((2 * delay_ms))" -v rows="$rows" -v counted="$counted" 'BEGIN {
    t = e - s
    b = be - bs
    printf "upload of %d rows through a %d ms round trip: %.2f s (straight to the server: %.2f s)\n", rows, rt, t, b
    printf "round trips implied by the time: %.1f (the link alone: %.1f)\n", t * 1000 / rt, (t - b) * 1000 / rt
    printf "round trips counted by the relay: %s\n", counted
}'
cat "$work/upload.out" | sed 's/^/karvio-cli: /'
