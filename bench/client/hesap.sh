#!/usr/bin/env bash
# Client benchmark of the account tabs: "Cari Ekstre" and "Önceki Siparişler"
# from showing the tab to the painted grid, for a dealer with 20,000
# statement movements and 2,000 orders.
#
#   bench/client/hesap.sh [korvel-account-bench options]
#
# The store (KORVEL_BENCH_HESAP_DB, default /tmp/korvel-account-bench.db) is
# a 3,000-item demo in the generator's benchmark mode (--demo-kiyas), made on
# first use; this computer is registered in it as the demo dealer "bayi3".
# KORVEL_BENCH_BUILD names the build directory (default build/).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${KORVEL_BENCH_BUILD:-$ROOT/build}
DB=${KORVEL_BENCH_HESAP_DB:-/tmp/korvel-account-bench.db}

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target korvel-server korvel-kimlik korvel-account-bench

SERVER="$BUILD/src/appserver/korvel-server"
LOG=$(mktemp)
PID=
stop() { [ -n "$PID" ] && { kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; }; PID=; }
trap 'stop; rm -f "$LOG"' EXIT

"$SERVER" --db "$DB" --listen 127.0.0.1 --port 0 --web-port 0 --demo 3000 --demo-kiyas >"$LOG" 2>&1 &
PID=$!
until grep -q "listening port=" "$LOG"; do
  kill -0 "$PID" 2>/dev/null || { cat "$LOG" >&2; exit 1; }
  sleep 0.5
done
PORT=$(sed -n 's/.*listening port=\([0-9]*\).*/\1/p' "$LOG")
WEB=$(sed -n 's/.*web=\([0-9]*\).*/\1/p' "$LOG")
"$SERVER" --db "$DB" admin register bayi3 "$("$BUILD/src/client/korvel-kimlik")" "account benchmark" >/dev/null

KORVEL_SERVER=127.0.0.1:$PORT KORVEL_WEB=http://127.0.0.1:$WEB/ KORVEL_GIRIS=bayi3:1234 \
  QT_QPA_PLATFORM=offscreen ${KORVEL_BENCH_SARICI:-} "$BUILD/bench/client/korvel-account-bench" "$@"
