#!/usr/bin/env bash
# A private MariaDB server for the upload tests.
#
#   eval "$(scripts/test-mariadb.sh start DIR)"   # prints only export lines
#   scripts/test-mariadb.sh stop DIR
#
# start: stops a server left running in DIR, starts one on a free port of
# 127.0.0.1 with its data under DIR (the data folder is made once and reused;
# the databases and the user are made afresh on every start), creates the
# database "Tulokset" with the results table of docs/results-schema.sql and a
# user with a random password for localhost and 127.0.0.1, and prints the
# KARVIO_DB_* variables the tests and karvio-cli read. Messages go to stderr.
# The user may also create databases named karvio_test_*, so that each test
# program can work in a database of its own.
# stop: stops the server of DIR by its PID.
#
#   eval "$(scripts/test-mariadb.sh start-tls DIR)"
# the same, but the server also offers TLS, with a certificate for 127.0.0.1
# and localhost signed by a throwaway certificate authority made with openssl
# in DIR's data (kept for later starts); KARVIO_DB_SSL_CA names that
# authority's file. Use a DIR of its own: the other tests' server stays plain.
#
#   scripts/test-mariadb.sh sql DIR [MARIADB-ARGS...] <SQL
# runs SQL as the server's root over its socket, for a test that needs what
# only root may do (another kind of account, say).
#
#   scripts/test-mariadb.sh kill DIR     kill -9 of the server, mid-whatever
#   scripts/test-mariadb.sh revive DIR   the server started again on the same
#                                        port and data (crash recovery runs)
# start also prints KARVIO_TEST_MARIADB_DIR, so that a test can do both.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
schema="$here/docs/results-schema.sql"
dbname="Tulokset"
dbuser="kvarn"

say() { echo "test-mariadb: $*" >&2; }
die() {
    say "$*"
    exit 1
}

usage() { die "usage: $0 start|start-tls|stop|kill|revive DIR, or $0 sql DIR [MARIADB-ARGS...]"; }

[ $# -ge 2 ] || usage
command="$1"
[ "$command" = sql ] || [ $# -eq 2 ] || usage
mkdir -p "$2"
dir="$(cd "$2" && pwd)"
shift 2

as_root=0
[ "$(id -u)" -eq 0 ] && as_root=1

# The server runs as the mysql user when we are root; it must be able to reach
# its folder. A fresh clone in root's home may not be reachable, and a socket
# path must stay short: then the data lives in a folder of its own under /tmp,
# whose name is kept in DIR so that later starts and stop find it.
server_base() {
    if [ -f "$dir/location" ] && [ -d "$(cat "$dir/location")" ]; then
        cat "$dir/location"
        return
    fi
    local reachable=1
    if [ "$as_root" -eq 1 ] && ! runuser -u mysql -- test -x "$dir" 2>/dev/null; then
        reachable=0
    fi
    if [ "$reachable" -eq 1 ] && [ "${#dir}" -le 80 ]; then
        echo "$dir"
        return
    fi
    local base
    base="$(mktemp -d /tmp/karvio-mariadb.XXXXXX)"
    chmod 755 "$base"
    echo "$base" >"$dir/location"
    echo "$base"
}

pid_alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }

stop_server() {
    local base pidfile pid
    base="$(server_base)"
    pidfile="$base/run/mariadb.pid"
    [ -f "$pidfile" ] || return 0
    pid="$(cat "$pidfile" 2>/dev/null || true)"
    if pid_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 1 300); do
            pid_alive "$pid" || break
            sleep 0.1
        done
        if pid_alive "$pid"; then
            say "server $pid did not stop in 30 s; killing it"
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$pidfile"
}

install_datadir() {
    local data="$1"
    rm -rf "$data"
    mkdir -p "$data"
    local user_opt=()
    if [ "$as_root" -eq 1 ]; then
        chown mysql:mysql "$data"
        user_opt=(--user=mysql)
    fi
    say "creating the data folder $data"
    if ! mysql_install_db --no-defaults "${user_opt[@]}" --datadir="$data" \
        --auth-root-authentication-method=socket --skip-test-db \
        >"$(dirname "$data")/install.log" 2>&1; then
        cat "$(dirname "$data")/install.log" >&2
        die "mysql_install_db failed"
    fi
    touch "$data/.karvio-ready"
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port() {
    local port
    for _ in $(seq 1 50); do
        port=$((20000 + RANDOM % 40000))
        if ! port_in_use "$port"; then
            echo "$port"
            return
        fi
    done
    die "no free port found"
}

# The throwaway certificate authority and the server's key and certificate,
# made once in $1/tls. Nothing here protects anything real: the files serve
# tests of a client that pins an authority.
make_tls_files() {
    local tls="$1/tls"
    [ -f "$tls/server-cert.pem" ] && [ -f "$tls/ca.pem" ] && return 0
    command -v openssl >/dev/null || die "openssl not found (scripts/install-deps.sh installs it)"
    rm -rf "$tls"
    mkdir -p "$tls"
    say "making a throwaway certificate authority and server certificate in $tls"
    (
        cd "$tls"
        openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Karvio test CA" \
            -keyout ca-key.pem -out ca.pem
        openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
            -keyout server-key.pem -out server.csr
        printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >server.ext
        openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial \
            -days 3650 -extfile server.ext -out server-cert.pem
    ) >"$1/tls.log" 2>&1 || {
        cat "$1/tls.log" >&2
        die "openssl could not make the certificates"
    }
    chmod 644 "$tls/ca.pem" "$tls/server-cert.pem"
    chmod 600 "$tls/server-key.pem" "$tls/ca-key.pem"
    [ "$as_root" -eq 1 ] && chown -R mysql:mysql "$tls"
    chmod 755 "$tls"
}

# Starts the server; returns non-zero when it did not become ready.
launch() {
    local base="$1" port="$2"
    local user_opt=() tls_opt=()
    [ "$as_root" -eq 1 ] && user_opt=(--user=mysql)
    if [ -f "$base/run/tls" ]; then
        tls_opt=(--ssl-ca="$base/tls/ca.pem" --ssl-cert="$base/tls/server-cert.pem"
            --ssl-key="$base/tls/server-key.pem")
    fi
    # The server writes its socket, PID file and log here.
    mkdir -p "$base/run"
    [ "$as_root" -eq 1 ] && chown mysql:mysql "$base/run"
    rm -f "$base/run/error.log"
    # Detached from our stdout: the caller reads it through $(...) and would
    # otherwise wait for the server to end.
    setsid mariadbd --no-defaults "${user_opt[@]}" --datadir="$base/data" \
        --socket="$base/run/mariadb.sock" --pid-file="$base/run/mariadb.pid" --port="$port" \
        --bind-address=127.0.0.1 --log-error="$base/run/error.log" \
        --innodb-buffer-pool-size=32M --skip-log-bin "${tls_opt[@]}" \
        </dev/null >>"$base/run/server.out" 2>&1 &
    local launcher=$!
    for _ in $(seq 1 600); do
        if mariadb-admin --no-defaults --socket="$base/run/mariadb.sock" -uroot ping >/dev/null 2>&1; then
            return 0
        fi
        pid_alive "$launcher" || return 1
        sleep 0.05
    done
    return 1
}

root_sql() { mariadb --no-defaults --socket="$base/run/mariadb.sock" -uroot "$@"; }

start() {
    local tls="$1"
    command -v mariadbd >/dev/null || die "mariadbd not found (scripts/install-deps.sh installs it)"
    [ -f "$schema" ] || die "missing $schema"
    stop_server
    local base
    base="$(server_base)"
    mkdir -p "$base/run"
    [ -f "$base/data/.karvio-ready" ] || install_datadir "$base/data"
    rm -f "$base/run/tls"
    if [ "$tls" -eq 1 ]; then
        make_tls_files "$base"
        touch "$base/run/tls"
    fi

    local port started=0
    for attempt in 1 2 3 4 5; do
        port="$(free_port)"
        if launch "$base" "$port"; then
            started=1
            break
        fi
        stop_server
        if grep -q "Address already in use" "$base/run/error.log" 2>/dev/null; then
            continue
        fi
        # A data folder that no longer starts (a killed server, a newer
        # version): make it again once.
        if [ "$attempt" -eq 1 ]; then
            say "server did not start; making the data folder again"
            tail -n 20 "$base/run/error.log" >&2 || true
            install_datadir "$base/data"
            continue
        fi
        break
    done
    if [ "$started" -ne 1 ]; then
        tail -n 30 "$base/run/error.log" >&2 || true
        die "the server did not start"
    fi

    local password
    password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
    # Every start begins from empty databases and a new password.
    root_sql <<SQL
SET GLOBAL sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';
DROP DATABASE IF EXISTS \`$dbname\`;
CREATE DATABASE \`$dbname\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
DROP USER IF EXISTS '$dbuser'@'localhost', '$dbuser'@'127.0.0.1';
CREATE USER '$dbuser'@'localhost' IDENTIFIED BY '$password';
CREATE USER '$dbuser'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`$dbname\`.* TO '$dbuser'@'localhost', '$dbuser'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`karvio\\_test\\_%\`.* TO '$dbuser'@'localhost', '$dbuser'@'127.0.0.1';
SQL
    local stale
    stale="$(root_sql -N -e "SHOW DATABASES LIKE 'karvio\\_test\\_%'")"
    for db in $stale; do
        root_sql -e "DROP DATABASE \`$db\`"
    done
    root_sql "$dbname" <"$schema"

    echo "$port" >"$base/run/port"
    say "server $(cat "$base/run/mariadb.pid") ready on 127.0.0.1:$port, data in $base/data"
    printf 'export KARVIO_DB_HOST=%q\n' 127.0.0.1
    printf 'export KARVIO_DB_PORT=%q\n' "$port"
    printf 'export KARVIO_DB_NAME=%q\n' "$dbname"
    printf 'export KARVIO_DB_USER=%q\n' "$dbuser"
    printf 'export KARVIO_DB_PASSWORD=%q\n' "$password"
    printf 'export KARVIO_TEST_MARIADB_DIR=%q\n' "$dir"
    if [ "$tls" -eq 1 ]; then
        printf 'export KARVIO_DB_SSL_CA=%q\n' "$base/tls/ca.pem"
    fi
}

kill_server() {
    local base pid
    base="$(server_base)"
    pid="$(cat "$base/run/mariadb.pid" 2>/dev/null || true)"
    pid_alive "$pid" || die "no server runs in $dir"
    kill -KILL "$pid"
    for _ in $(seq 1 100); do
        pid_alive "$pid" || break
        sleep 0.05
    done
    rm -f "$base/run/mariadb.pid"
    say "server $pid killed"
}

revive() {
    local base port
    base="$(server_base)"
    port="$(cat "$base/run/port" 2>/dev/null || true)"
    [ -n "$port" ] || die "no server was started in $dir"
    launch "$base" "$port" || {
        tail -n 20 "$base/run/error.log" >&2 || true
        die "the server did not start again"
    }
    say "server $(cat "$base/run/mariadb.pid") running again on 127.0.0.1:$port"
}

case "$command" in
start) start 0 ;;
start-tls) start 1 ;;
stop)
    stop_server
    say "stopped"
    ;;
sql)
    base="$(server_base)"
    root_sql "$@"
    ;;
kill) kill_server ;;
revive) revive ;;
*) usage ;;
esac
