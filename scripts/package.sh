#!/usr/bin/env bash
# Builds the Debian packages txp-admin and txp-server from the optimised tree
# of scripts/build-release.sh and prints their paths. The packages land in
# <build folder>/packages.
set -euo pipefail

cd "$(dirname "$0")/.."
./scripts/setup.sh

BUILD_DIR="${TXP_RELEASE_BUILD_DIR:-build-release}"
# Files and folders in the packages get the usual modes whatever the caller's umask.
umask 022
./scripts/build-release.sh

rm -f "$BUILD_DIR"/packages/*.deb
# The build above made everything; CPack only installs and packs.
(cd "$BUILD_DIR" && cpack -G DEB > /dev/null)
ls "$BUILD_DIR"/packages/*.deb
