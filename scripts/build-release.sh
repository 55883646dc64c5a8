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

# Debian's default hardening, as its own packages get it from
# dpkg-buildflags: _FORTIFY_SOURCE, the strong stack protector, format
# checks, -z relro -z now, and PIE (GCC's default here, made explicit). Left
# out: the debug information (-g: the packages are stripped) and the path
# prefix maps (an absolute path of this checkout in every command line, which
# would keep the compiler cache from sharing results between checkouts).
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
export DEB_CFLAGS_MAINT_STRIP="-g" DEB_CXXFLAGS_MAINT_STRIP="-g"
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
CFLAGS="$(dpkg-buildflags --get CFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# Control-flow protection, which this dpkg does not add yet: Intel CET on
# x86, branch protection on arm64. (On Debian 12 the programs get the landing
# pads but not the ELF mark, which the system's start files lack.)
case "$(dpkg-architecture -qDEB_HOST_ARCH_CPU)" in
  amd64 | i386) PROTECTION="-fcf-protection" ;;
  arm64) PROTECTION="-mbranch-protection=standard" ;;
  *) PROTECTION="" ;;
esac
# TXP_RELEASE_BENCH=ON adds the benchmarks, built with these very flags.
# Set on every run, not only the first configure: CMake reads CFLAGS and
# friends from the environment only when it creates the cache.
# -O2, as Debian builds its packages, rather than CMake's Release default -O3
# (slower to compile).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS $PROTECTION" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS $PROTECTION" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS -pie" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DTXP_BUILD_TESTS=OFF -DTXP_BUILD_BENCH="${TXP_RELEASE_BENCH:-OFF}" -DTXP_UNITY_BUILD=ON \
  -DTXP_SHARED_LIBS=OFF -DTXP_PACKAGING=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$BUILD_DIR" -j"${TXP_JOBS:-2}"
