#!/usr/bin/env bash
# Timing of the bottom strip's scrolling: CPU in percent of one core and
# smoothness at 60 Hz, on the offscreen platform and in a real X window
# under Xvfb.
#
#   bench/notices/run.sh [--saniye N]
#
# KORVEL_BENCH_BUILD names the build directory (default build/).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${KORVEL_BENCH_BUILD:-$ROOT/build}
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target korvel-marquee-bench
BENCH="$BUILD/bench/notices/korvel-marquee-bench"

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$BENCH" "$@"
echo "== Xvfb 1366x768"
xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$BENCH" "$@"
