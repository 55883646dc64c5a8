#!/usr/bin/env bash
# Builds the optimised tree that the run command starts and the Debian
# packages are made from (one tree, so the second of them compiles nothing):
# static project libraries, no tests or benchmarks, the install rules on.
# The tree is build-release, or $TXP_RELEASE_BUILD_DIR.
set -euo pipefail

cd "$(dirname "$0")/.."

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/txp-ccache}"
# Paths relative to the checkout, so clones in other folders share the cache
# (the libraries fully; most test sources miss, their precompiled header
# differs between checkouts).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${TXP_RELEASE_BUILD_DIR:-build-release}"

# -O2, as Debian builds its packages, rather than CMake's Release default -O3
# (slower to compile).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTXP_BUILD_TESTS=OFF -DTXP_BUILD_BENCH=OFF -DTXP_UNITY_BUILD=ON \
  -DTXP_SHARED_LIBS=OFF -DTXP_PACKAGING=ON \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$BUILD_DIR" -j2
