#!/usr/bin/env bash
# The dealer client over a shaped line: 8 Mbit/s down, 1 Mbit/s up, 40 ms
# round trip (a relay in bench/hat/, since the kernel has no netem).
#
#   bench/line.sh
#
# 1. korvel-line-bench: the client's search and basket calls through its own
#    connection, plain and compressed side by side (bytes and time per call).
# 2. korvel-client-bench over the same line: Enter -> painted grid for a
#    500-row search in the real main window.
# The server answers searches with up to 500 rows (its default). The store
# (KORVEL_BENCH_DB, default /tmp/korvel-line-bench-<items>.db) is generated on
# first use and written to (baskets); KORVEL_BENCH_BUILD names the build
# directory (default build/).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${KORVEL_BENCH_BUILD:-$ROOT/build}
ITEMS=${KORVEL_BENCH_ITEMS:-1000000}
DB=${KORVEL_BENCH_DB:-/tmp/korvel-line-bench-$ITEMS.db}
QUERY=${KORVEL_BENCH_QUERY:-FREN}

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target korvel-server korvel-kimlik korvel-line-bench korvel-client-bench

SERVER="$BUILD/src/appserver/korvel-server"
WORK=$(mktemp -d /tmp/korvel-line.XXXXXX)
PIDS=()
cleanup() {
  exec 3>&- 2>/dev/null || true
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

[ -s "$DB" ] || echo "Generating $ITEMS stock items into $DB (once; takes minutes)..."
"$SERVER" --db "$DB" --listen 127.0.0.1 --port 0 --web-port 0 --demo "$ITEMS" >"$WORK/server.log" 2>&1 &
PIDS+=($!)
until grep -q "listening port=" "$WORK/server.log"; do
  kill -0 "${PIDS[-1]}" 2>/dev/null || { cat "$WORK/server.log" >&2; exit 1; }
  sleep 1
done
PORT=$(sed -n 's/.*listening port=\([0-9]*\).*/\1/p' "$WORK/server.log")
WEB=$(sed -n 's/.*web=\([0-9]*\).*/\1/p' "$WORK/server.log")
"$SERVER" --db "$DB" admin register bayi3 "$("$BUILD/src/client/korvel-kimlik")" "line benchmark" >/dev/null
# The demo's opening screens wait for a key after the login; nobody presses one.
for n in $("$SERVER" --db "$DB" admin acilis-liste 2>/dev/null | cut -f1); do
  "$SERVER" --db "$DB" admin acilis-sil "$n" >/dev/null 2>&1
done

echo "== calls over the line ($ITEMS items, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
"$BUILD/bench/korvel-line-bench" --port "$PORT" --sorgu "$QUERY" "$@"

# The relay alone, kept alive by an open pipe on its stdin.
mkfifo "$WORK/hat.in"
"$BUILD/bench/korvel-line-bench" --port "$PORT" --yalniz-hat <"$WORK/hat.in" >"$WORK/hat.log" &
PIDS+=($!)
exec 3>"$WORK/hat.in"
until grep -q "line port=" "$WORK/hat.log"; do sleep 0.2; done
LINE=$(sed -n 's/line port=\([0-9]*\)/\1/p' "$WORK/hat.log")

echo "== Enter -> painted grid over the line"
KORVEL_SERVER=127.0.0.1:$LINE KORVEL_WEB=http://127.0.0.1:$WEB/ KORVEL_GIRIS=bayi3:1234 \
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/client/korvel-client-bench" --sorgu "$QUERY" --tekrar 10
