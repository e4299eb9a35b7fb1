#!/usr/bin/env bash
# The wire and server tests again, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-san/ (only their targets), then every
# fuzz target for a bounded time (fuzz/run.sh). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_NOHASHDIR=1
[ -f build-san/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON >/dev/null
TESTS=(tst_kodlayici tst_fiyat tst_hesap tst_temsilci tst_duyuru tst_katalog tst_sepet tst_demo tst_dayaniklilik tst_cokme
       tst_guvenlik tst_yetki)
cmake --build build-san -j2 --target korvel-server kodlayici_fuzz dagitici_fuzz "${TESTS[@]}"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(pwd)/fuzz/lsan.supp
(cd build-san && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -R "^($(IFS='|'; echo "${TESTS[*]}"))\$")
fuzz/run.sh
