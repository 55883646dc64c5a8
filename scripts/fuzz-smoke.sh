#!/usr/bin/env bash
# Builds the fuzz targets of the decoders (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) in build-fuzz and runs each one for a short
# time from its corpus in the tree. Fails when a target finds a fault.
# TXP_FUZZ_SECONDS sets the time per target (10 s by default).
set -euo pipefail

cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/txp-ccache}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${TXP_FUZZ_BUILD_DIR:-build-fuzz}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++-14 -DTXP_FUZZ=ON \
  > /dev/null
cmake --build "$BUILD_DIR" -j2 --target fuzz_all
TXP_FUZZ_BUILD_DIR="$BUILD_DIR" ./bench/fuzz/run.sh "${TXP_FUZZ_SECONDS:-10}"
