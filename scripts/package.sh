#!/usr/bin/env bash
# Builds the Debian packages txp-admin and txp-server from an optimised build
# in build-package (or $TXP_PACKAGE_BUILD_DIR) and prints their paths. The
# packages land in <build folder>/packages.
set -euo pipefail

cd "$(dirname "$0")/.."
./scripts/setup.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/txp-ccache}"
# Paths relative to the checkout, so clones in other folders share the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD_DIR="${TXP_PACKAGE_BUILD_DIR:-build-package}"
# Files and folders in the packages get the usual modes whatever the caller's umask.
umask 022

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTXP_BUILD_TESTS=OFF -DTXP_BUILD_BENCH=OFF \
  -DTXP_SHARED_LIBS=OFF -DTXP_PACKAGING=ON \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$BUILD_DIR" -j2

rm -f "$BUILD_DIR"/packages/*.deb
# The build above made everything; CPack only installs and packs.
(cd "$BUILD_DIR" && cpack -G DEB > /dev/null)
ls "$BUILD_DIR"/packages/*.deb
