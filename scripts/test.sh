#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test suite there.
set -euo pipefail

cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-format.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/txp-ccache}"
# Paths relative to the checkout, so clones in other folders share the cache
# (the libraries fully; most test sources miss, their precompiled header
# differs between checkouts).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${TXP_TEST_BUILD_DIR:-build-asan}"

# Line tables (-g1) are all the sanitizers' reports need; full debug
# information took a third of the time of compiling a source.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTXP_SANITIZE=ON -DTXP_UNITY_BUILD=ON \
  -DTXP_BUILD_TESTS=ON -DTXP_BUILD_BENCH=OFF -DTXP_SHARED_LIBS=ON
cmake --build "$BUILD_DIR" -j2

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Tests never write into the real home folder.
TEST_HOME="$(mktemp -d)"
trap 'rm -rf "$TEST_HOME"' EXIT
export HOME="$TEST_HOME" XDG_CONFIG_HOME="$TEST_HOME/.config" XDG_DATA_HOME="$TEST_HOME/.local/share" \
  XDG_CACHE_HOME="$TEST_HOME/.cache" XDG_RUNTIME_DIR="$TEST_HOME/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# LeakSanitizer's stop-the-world tracer now and then crashes at exit ("Tracer
# caught signal 11"), a fault of the sanitizer runtime that is still open
# upstream and says nothing of the program. A test that failed only that way
# (its own checks passed, no leak or error was reported) runs once more; any
# other failure fails the run as it is.
CTEST_LOG="$TEST_HOME/ctest.log"
set +e
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 --timeout 900 2>&1 | tee "$CTEST_LOG"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  mapfile -t crashed < <(awk -f scripts/lsan-tracer-crashes.awk "$CTEST_LOG")
  if [ "${#crashed[@]}" -eq 0 ] || printf '%s\n' "${crashed[@]}" | grep -qx other; then
    exit "$status"
  fi
  echo "LeakSanitizer's tracer crashed at the exit of: ${crashed[*]}; running them once more"
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 --timeout 900 -R "^($(IFS='|'; echo "${crashed[*]}"))\$"
fi

# Every decoder's fuzz target for a short smoke run from its corpus in the tree.
./scripts/fuzz-smoke.sh

# The Debian packages, built from the optimised tree that the run command
# starts, checked, and shown to fail when broken.
./scripts/check-packages.sh
