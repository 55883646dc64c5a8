#!/usr/bin/env bash
# Compiles the project's libraries file by file, without the batches that the
# test and run commands build them in: a file that compiles only inside its
# batch (it uses a helper, an alias or an include that another file of the
# batch brings) fails here. Unoptimised and without the sanitizers, since
# only compiling is checked. The tree is build-unbatched, or
# $TXP_UNBATCHED_BUILD_DIR.
set -euo pipefail

cd "$(dirname "$0")/.."

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/txp-ccache}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${TXP_UNBATCHED_BUILD_DIR:-build-unbatched}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" \
  -DTXP_UNITY_BUILD=OFF -DTXP_BUILD_TESTS=OFF -DTXP_BUILD_BENCH=OFF -DTXP_SHARED_LIBS=OFF > /dev/null
cmake --build "$BUILD_DIR" -j2 --target txp_records txp_workbook txp_core txp_ui txp_server_lib
echo "Every library source compiles on its own."
