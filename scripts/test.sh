#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
# The server tests run once more on PostgreSQL (the NAME_pg tests), on a
# throwaway cluster that goes away with this script, also on failure.
PGTMP=$(mktemp -d /tmp/korvel-pg.XXXXXX)
chmod 755 "$PGTMP"
trap "$(pwd)/scripts/pgcluster.sh stop \"$PGTMP/c\"; rm -rf \"$PGTMP\"" EXIT
KORVEL_TEST_PG=$(scripts/pgcluster.sh start "$PGTMP/c")
export KORVEL_TEST_PG
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
# Wire and server tests under ASan+UBSan and the fuzz targets (build-san/);
# KORVEL_SANITIZE=0 skips them.
[ "${KORVEL_SANITIZE:-1}" = 0 ] || (cd .. && ./scripts/sanitize.sh)
