#!/usr/bin/env bash
# Runs a command against a PostgreSQL cluster of its own: made with initdb in a
# temporary folder, owned and run by an unprivileged user (root's runs take
# "nobody"), listening on a Unix socket in that folder and on 127.0.0.1 at a
# free port, scram-sha-256 for every connection, TLS with a certificate made
# here. Stopped and removed at the end, whatever happened.
#
#   withcluster.sh COMMAND [ARGUMENT]...
#
# The command finds the cluster in the environment:
#   TAIGUS_PG_HOST     the socket's folder
#   TAIGUS_PG_PORT     the TCP port on 127.0.0.1
#   TAIGUS_PG_ADMIN    the superuser, whose password is TAIGUS_PG_ADMIN_PASSWORD
#   TAIGUS_PG_CERT     the server's certificate (its own CA; CN localhost)
#   TAIGUS_PG_CTL      "$TAIGUS_PG_CTL stop|start" stops (-m immediate) or starts it
#   TAIGUS_PG_BIN      the server's programs (psql among them)
#   TAIGUS_PG_LOG      the server's log
set -euo pipefail

bin=${TAIGUS_PG_BIN:-/usr/lib/postgresql/15/bin}
[[ -x $bin/initdb ]] || { echo "withcluster.sh: no PostgreSQL in $bin (scripts/deps.sh test)" >&2; exit 1; }
(($# > 0)) || { echo "usage: withcluster.sh COMMAND [ARGUMENT]..." >&2; exit 2; }

work=$(mktemp -d /tmp/taigus-pg.XXXXXX)
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody: "$work"
    as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env --)
fi
data=$work/data

pg_ctl_as_owner() {
    "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 60 "$@"
}

cleanup() {
    local status=$?
    if [[ -f $data/postmaster.pid ]]; then pg_ctl_as_owner stop -m immediate >/dev/null 2>&1 || true; fi
    if ((status != 0)) && [[ -f $work/server.log ]]; then
        echo "--- server log" >&2
        tail -n 40 "$work/server.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

admin=taigus_admin
password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >"$work/pwfile"
chmod 0644 "$work/pwfile"
mkdir "$work/socket"
[[ -z ${as_owner[*]} ]] || chown nobody: "$work/socket" "$work/pwfile"

"${as_owner[@]}" "$bin/initdb" -D "$data" -U "$admin" --pwfile="$work/pwfile" --auth=scram-sha-256 \
    --encoding=UTF8 --locale=C.UTF-8 --no-sync >"$work/initdb.log" 2>&1 \
    || { cat "$work/initdb.log" >&2; exit 1; }
rm -f "$work/pwfile"

# The certificate of a CA of its own, for localhost; a client that trusts
# another CA, or checks another name, refuses it.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost \
    -addext subjectAltName=DNS:localhost,IP:127.0.0.1 \
    -keyout "$data/server.key" -out "$data/server.crt" >/dev/null 2>&1
chmod 0600 "$data/server.key"
[[ -z ${as_owner[*]} ]] || chown nobody: "$data/server.key" "$data/server.crt"
cp "$data/server.crt" "$work/server.crt"
chmod 0644 "$work/server.crt"

cat >"$data/pg_hba.conf" <<HBA
local all all scram-sha-256
host all all 127.0.0.1/32 scram-sha-256
HBA

# A port taken by another program makes the start fail: then another one.
free_port() {
    echo $((20000 + (RANDOM * 32768 + RANDOM) % 40000))
}

started=false
for attempt in 1 2 3 4 5 6 7 8; do
    port=$(free_port)
    cat >"$data/postgresql.auto.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$work/socket'
max_connections = 400
ssl = on
password_encryption = 'scram-sha-256'
fsync = off
full_page_writes = off
shared_buffers = 128MB
CONF
    if pg_ctl_as_owner start >/dev/null 2>&1; then started=true; break; fi
done
$started || { echo "withcluster.sh: the server did not start" >&2; exit 1; }

# Killed outright (a test runner's timeout), this script runs no trap: a
# watcher of its own then stops the server and removes the folder. Its
# output goes nowhere, so the runner does not wait for it.
(
    while kill -0 $$ 2>/dev/null; do sleep 1; done
    if [[ -f $data/postmaster.pid ]]; then pg_ctl_as_owner stop -m immediate || true; fi
    rm -rf "$work"
) </dev/null >/dev/null 2>&1 &

cat >"$work/pgctl" <<CTL
#!/usr/bin/env bash
# stop: as a crash would (-m immediate); start: unless it runs, and wait until
# it takes connections.
set -euo pipefail
case \$1 in
    stop) exec ${as_owner[*]} "$bin/pg_ctl" -D "$data" -w -m immediate stop >/dev/null ;;
    start)
        ${as_owner[*]} "$bin/pg_ctl" -D "$data" status >/dev/null && exit 0
        exec ${as_owner[*]} "$bin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 60 start >/dev/null ;;
    *) echo "pgctl: stop or start" >&2; exit 2 ;;
esac
CTL
chmod 0755 "$work/pgctl"

export TAIGUS_PG_HOST=$work/socket TAIGUS_PG_PORT=$port TAIGUS_PG_ADMIN=$admin \
    TAIGUS_PG_ADMIN_PASSWORD=$password TAIGUS_PG_CERT=$work/server.crt TAIGUS_PG_CTL=$work/pgctl \
    TAIGUS_PG_BIN=$bin TAIGUS_PG_LOG=$work/server.log
# The command is a client like any: nothing of the caller's libpq settings.
unset PGHOST PGPORT PGUSER PGPASSWORD PGDATABASE PGSERVICE PGSSLMODE PGPASSFILE
"$@"
