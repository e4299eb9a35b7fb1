#!/usr/bin/env bash
# Server benchmark: search latency and small-call throughput through the wire
# protocol, on a store of 1,000,000 demo stock items, on SQLite and on
# PostgreSQL side by side.
#
#   bench/run.sh [--store sqlite|postgresql|both] [korvel-bench options]
#
# --store both (the default) measures the SQLite file, then the same data
# copied into a throwaway PostgreSQL cluster with one server and with two
# servers over it, and prints the three side by side.
# KORVEL_BENCH_ITEMS (default 1000000) sets the store size, KORVEL_BENCH_DB
# the SQLite file (default /tmp/korvel-bench-<items>.db; generated on the
# first run, reused afterwards), KORVEL_BENCH_PG a PostgreSQL database to use
# instead of a throwaway cluster (the SQLite file is copied into it when it
# holds no stock yet), KORVEL_BENCH_BUILD the build directory (default
# build/, the one scripts/build.sh uses).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${KORVEL_BENCH_BUILD:-$ROOT/build}
ITEMS=${KORVEL_BENCH_ITEMS:-1000000}
DB=${KORVEL_BENCH_DB:-/tmp/korvel-bench-$ITEMS.db}
STORE=both
if [ "${1:-}" = "--store" ]; then STORE=$2; shift 2; fi
case $STORE in sqlite|postgresql|both) ;; *) echo "--store sqlite|postgresql|both" >&2; exit 2 ;; esac

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target korvel-server korvel-bench
SERVER=$BUILD/src/appserver/korvel-server

WORK=$(mktemp -d /tmp/korvel-bench.XXXXXX)
chmod 755 "$WORK"
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  "$ROOT/scripts/pgcluster.sh" stop "$WORK/pg" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# start_server STORE DEMO: sets PORT once the server listens
NSERVER=0
start_server() {
  local log=$WORK/server-$((NSERVER += 1)).log
  "$SERVER" --db "$1" --listen 127.0.0.1 --port 0 --web-port 0 --demo "$2" >"$log" 2>&1 &
  PIDS+=($!)
  until grep -q "listening port=" "$log"; do
    kill -0 "${PIDS[-1]}" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 1
  done
  grep -v "listening port=" "$log" | grep -v XDG_RUNTIME_DIR >&2 || true
  PORT=$(sed -n 's/.*listening port=\([0-9]*\).*/\1/p' "$log")
}

stop_servers() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  PIDS=()
}

# bench NAME PORTS… → korvel-bench's report, and its RESULT line kept as NAME
bench() {
  local name=$1; shift
  echo "== $name"
  "$BUILD/bench/korvel-bench" --port "$(IFS=,; echo "$*")" "${BENCH_ARGS[@]}" | tee "$WORK/$name.out"
}
BENCH_ARGS=("$@")

[ -s "$DB" ] || echo "Generating $ITEMS stock items into $DB (once; takes minutes)..."
if [ "$STORE" != postgresql ]; then
  start_server "$DB" "$ITEMS"
  bench sqlite "$PORT"
  stop_servers
elif [ ! -s "$DB" ]; then
  start_server "$DB" "$ITEMS"
  stop_servers
fi

if [ "$STORE" != sqlite ]; then
  PGDB=${KORVEL_BENCH_PG:-}
  if [ -z "$PGDB" ]; then
    URI=$("$ROOT/scripts/pgcluster.sh" start "$WORK/pg")
    PGDB=${URI%/postgres}/korvel
    psql -q "$URI" -c "CREATE DATABASE korvel"
  fi
  if [ "$(psql -qtA "$PGDB" -c "SELECT EXISTS(SELECT 1 FROM pg_tables WHERE tablename = 'stok') AND EXISTS(SELECT 1 FROM stok)" 2>/dev/null)" != t ]; then
    echo "Copying $DB into PostgreSQL..."
    T0=$(date +%s)
    "$SERVER" --db "$PGDB" admin copy-from "$DB" | awk -F'\t' '$4 != "" {bad=1} END {exit bad}'
    echo "  copied in $(( $(date +%s) - T0 )) s"
  fi
  start_server "$PGDB" 0
  P1=$PORT
  bench postgresql "$P1"
  start_server "$PGDB" 0
  bench postgresql-2 "$P1" "$PORT"
  stop_servers
fi

echo
echo "Side by side ($ITEMS items, $(nproc) cores; search p50/p95 in ms; calls: SepetVer2/s, writes: SepetEkle2/s, bare: the bare reference server's SepetVer2-sized calls/s in the same run):"
printf "%-12s" ""
for n in sqlite postgresql postgresql-2; do [ -f "$WORK/$n.out" ] && printf "%16s" "$n"; done
echo
for k in code oem words calls writes bare; do
  printf "%-12s" "$k"
  for n in sqlite postgresql postgresql-2; do
    [ -f "$WORK/$n.out" ] && printf "%16s" "$(sed -n "s/^RESULT.* $k=\([^ ]*\).*/\1/p; s/^RESULT $k=\([^ ]*\).*/\1/p" "$WORK/$n.out" | head -1)"
  done
  echo
done
