#!/usr/bin/env bash
# em5-cli fleet into a PostgreSQL server on loopback against the same scan
# into an SQLite file, over a folder of distinct sample archives (1,000 by
# default, 8 GB), the page cache warm: a first scan (a fresh database each
# run) and a re-scan with nothing changed, the two engines run in turn, as
# the median of the ratios of each pair. The server is one of the bench's
# own (initdb in a temporary folder, as the user postgres when run as root),
# stopped and removed after.
#   bench/fleet_server.sh BIN_DIR [FILES] [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)
. "$(dirname "$0")/timing.sh"
files=${2:-1000}
runs=${3:-3}
# Under /tmp whatever TMPDIR says: the server's user must reach it.
work=$(mktemp -d /tmp/em5-bench-XXXXXX)
pg=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_server=()
if [ "$(id -u)" = 0 ]; then
  chown postgres "$work"
  as_server=(runuser -u postgres --)
fi
stop() {
  "${as_server[@]}" "$pg/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT
cd "$work"
export XDG_CACHE_HOME="$work/cache"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export PGPASSWORD=bench
"${as_server[@]}" "$pg/initdb" -D "$work/data" -U admin --auth-local=trust --auth-host=scram-sha-256 \
  -E UTF8 --no-locale >/dev/null
"${as_server[@]}" "$pg/pg_ctl" -D "$work/data" -l "$work/log" -w \
  -o "-k $work -p $port -h 127.0.0.1" start >/dev/null
psql_admin() { "$pg/psql" -h "$work" -p "$port" -U admin -d postgres -X -q -v ON_ERROR_STOP=1 "$@"; }
psql_admin -c "CREATE ROLE em5 LOGIN PASSWORD 'bench'"

mkdir dumps
"$bin/em5-cli" sample --fleet "$files" --readings 1 -o dumps >/dev/null
echo "fleet into PostgreSQL $("$pg/postgres" --version | awk '{ print $3 }') on loopback: $files files, $(du -sh dumps | cut -f1)"
cat dumps/* >/dev/null

address="postgresql://em5@127.0.0.1:$port/fleet"
server_first() {
  psql_admin -c "DROP DATABASE IF EXISTS fleet" -c "CREATE DATABASE fleet OWNER em5"
  "$bin/em5-cli" fleet --jobs 2 --json --index "$address" dumps
}
local_first() { rm -f index.sqlite*; "$bin/em5-cli" fleet --jobs 2 --json --index index.sqlite dumps; }
server_again() { "$bin/em5-cli" fleet --jobs 2 --json --index "$address" dumps; }
local_again() { "$bin/em5-cli" fleet --jobs 2 --json --index index.sqlite dumps; }

# pair NAME GOAL A B: A and B in turn, RUNS times; medians and the median ratio.
pair() {
  local name=$1 goal=$2 a b as=() bs=() ratios=()
  for ((i = 0; i < runs; ++i)); do
    a=$(micros "$3")
    b=$(micros "$4")
    as+=("$a") bs+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')")
  done
  printf '%s: PostgreSQL %8.1f ms   SQLite %8.1f ms   ratio %.2fx (goal %s)\n' "$name" \
    "$(printf '%s\n' "${as[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${bs[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${ratios[@]}" | median)" "$goal"
}
pair "first scan, --jobs 2" 1.5x server_first local_first
pair "re-scan, nothing changed" 2x server_again local_again
