#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
# Wire and server tests under ASan+UBSan and the fuzz targets (build-san/);
# KORVEL_SANITIZE=0 skips them.
[ "${KORVEL_SANITIZE:-1}" = 0 ] || (cd .. && ./scripts/sanitize.sh)
