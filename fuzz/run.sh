#!/usr/bin/env bash
# Runs every fuzz target of build-san/ (scripts/sanitize.sh builds them) from
# its seed corpus under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   fuzz/run.sh             60 s per target (KORVEL_FUZZ_SECONDS), as CI does
#   fuzz/run.sh 1000000     1,000,000 inputs per target
#
# A crash, a leak or an input slower than 10 s fails the run; the input is
# kept in build-san/fuzz/artifacts/. Inputs that found new paths are kept in
# build-san/fuzz/corpus/<target>/ for the next run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${KORVEL_SAN_BUILD:-$ROOT/build-san}
SURE=${KORVEL_FUZZ_SECONDS:-60}
if [ $# -ge 1 ]; then SINIR=(-runs="$1"); else SINIR=(-max_total_time="$SURE"); fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan.supp}
mkdir -p "$BUILD/fuzz/artifacts"
for hedef in ${KORVEL_FUZZ_TARGETS:-kodlayici dagitici}; do
  mkdir -p "$BUILD/fuzz/corpus/$hedef"
  echo "fuzz: ${hedef}_fuzz ${SINIR[*]}"
  "$BUILD/fuzz/${hedef}_fuzz" "${SINIR[@]}" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$BUILD/fuzz/artifacts/$hedef-" "$BUILD/fuzz/corpus/$hedef" "$ROOT/fuzz/corpus/$hedef" \
    2>&1 | grep -Ev "^(#[0-9]|\t|\"|INFO: )|XDG_RUNTIME_DIR"
done
