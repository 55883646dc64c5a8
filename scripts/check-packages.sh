#!/usr/bin/env bash
# Checks the Debian packages txp-admin and txp-server.
#
#   scripts/check-packages.sh          builds them (scripts/package.sh), checks
#                                      them, then shows that the checks catch
#                                      broken copies (tests/packaging)
#   scripts/check-packages.sh DIR      checks the two packages found in DIR only
#
# The checks: lintian (fails on errors, prints every other tag), the
# console's dependencies (Qt's translations and its libraries), the desktop
# entry (desktop-file-validate), the AppStream data (appstreamcli, offline),
# the icons, manual pages and copyright files named by them; then both
# packages are unpacked into a temporary root where `txp-admin --version` and
# `txp-server --help` must run and the console must paint its first window
# offscreen with the fonts of that root and the language file asked for.
# TXP_CHECK_LINTIAN=0 leaves lintian out (the broken-copy test does).
set -euo pipefail

cd "$(dirname "$0")/.."
SOURCE_DIR="$PWD"

if [ $# -eq 0 ]; then
  ./scripts/package.sh
  "$0" "${TXP_RELEASE_BUILD_DIR:-build-release}/packages"
  ./tests/packaging/broken_packages.sh "${TXP_RELEASE_BUILD_DIR:-build-release}/packages"
  exit 0
fi

DEB_DIR="$1"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

ADMIN_DEB=$(find "$DEB_DIR" -maxdepth 1 -name 'txp-admin_*.deb' | sort | tail -1)
SERVER_DEB=$(find "$DEB_DIR" -maxdepth 1 -name 'txp-server_*.deb' | sort | tail -1)
if [ -z "$ADMIN_DEB" ] || [ -z "$SERVER_DEB" ]; then
  echo "FAIL: txp-admin_*.deb and txp-server_*.deb expected in $DEB_DIR" >&2
  exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ROOT="$WORK/root"
mkdir -p "$ROOT"

# --- lintian ------------------------------------------------------------------
if [ "${TXP_CHECK_LINTIAN:-1}" != 0 ]; then
  # --allow-root: the test command may run as root (a fresh machine or a container).
  if lintian --allow-root --fail-on error --display-info "$ADMIN_DEB" "$SERVER_DEB" > "$WORK/lintian.txt" 2>&1; then
    pass "lintian: no errors"
  else
    fail "lintian reports errors"
  fi
  sed 's/^/  lintian: /' "$WORK/lintian.txt"
  # Not an error for lintian, but the programs are built hardened.
  if grep -q 'hardening-no-' "$WORK/lintian.txt"; then
    fail "lintian finds a program built without hardening"
  fi
fi

# --- dependencies -------------------------------------------------------------
# Qt's own translations are named by hand (no library the console links
# brings them); the shared libraries found by dpkg-shlibdeps stay beside them.
ADMIN_DEPENDS=$(dpkg-deb -f "$ADMIN_DEB" Depends)
for needed in qt6-translations-l10n libqt6widgets6; do
  if grep -Eq "(^|, )$needed( |,|$)" <<< "$ADMIN_DEPENDS"; then
    pass "txp-admin depends on $needed"
  else
    fail "txp-admin does not depend on $needed (Depends: $ADMIN_DEPENDS)"
  fi
done

# --- contents -----------------------------------------------------------------
dpkg-deb -x "$ADMIN_DEB" "$ROOT"
dpkg-deb -x "$SERVER_DEB" "$ROOT"
SHARE="$ROOT/usr/share"

mapfile -t desktops < <(find "$SHARE/applications" -name '*.desktop' 2> /dev/null)
if [ "${#desktops[@]}" -ne 1 ]; then
  fail "one desktop entry expected under /usr/share/applications, found ${#desktops[@]}"
  DESKTOP=""
else
  DESKTOP="${desktops[0]}"
  if desktop-file-validate "$DESKTOP" > "$WORK/desktop.txt" 2>&1 && ! grep -q "error:" "$WORK/desktop.txt"; then
    pass "desktop-file-validate $(basename "$DESKTOP")"
  else
    fail "desktop-file-validate $(basename "$DESKTOP"):"
    sed 's/^/  /' "$WORK/desktop.txt" >&2
  fi
  exec_line=$(sed -n 's/^Exec=//p' "$DESKTOP" | head -1)
  [ -x "$ROOT/usr/bin/${exec_line%% *}" ] || fail "the desktop entry starts '${exec_line}', not a program of the package"
fi

mapfile -t metainfos < <(find "$SHARE/metainfo" -name '*.metainfo.xml' 2> /dev/null)
if [ "${#metainfos[@]}" -ne 1 ]; then
  fail "one AppStream file expected under /usr/share/metainfo, found ${#metainfos[@]}"
else
  METAINFO="${metainfos[0]}"
  if appstreamcli validate --no-net "$METAINFO" > "$WORK/metainfo.txt" 2>&1; then
    pass "appstreamcli validate $(basename "$METAINFO")"
  else
    fail "appstreamcli validate $(basename "$METAINFO"):"
    sed 's/^/  /' "$WORK/metainfo.txt" >&2
  fi
  if [ -n "$DESKTOP" ]; then
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$METAINFO")
    [ "$launchable" = "$(basename "$DESKTOP")" ] ||
      fail "the AppStream file launches '$launchable', the desktop entry is $(basename "$DESKTOP")"
  fi
fi

# Every size of the icon the desktop entry names, as a picture of that size.
if [ -n "$DESKTOP" ]; then
  icon=$(sed -n 's/^Icon=//p' "$DESKTOP" | head -1)
  for size in 16 24 32 48 64 128 256; do
    png="$SHARE/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [ ! -f "$png" ]; then
      fail "icon missing: /usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    elif ! file -b "$png" | grep -q "^PNG image data, $size x $size,"; then
      fail "icon $png is not a ${size}x${size} PNG picture: $(file -b "$png")"
    fi
  done
  [ -f "$SHARE/icons/hicolor/scalable/apps/$icon.svg" ] || fail "scalable icon missing: $icon.svg"
  pass "icons of $icon checked"
fi

for program in txp-admin txp-server; do
  page="$SHARE/man/man1/$program.1.gz"
  if [ ! -f "$page" ]; then
    fail "manual page missing: /usr/share/man/man1/$program.1.gz"
  elif ! zcat "$page" | grep -q '^\.SH OPTIONS'; then
    fail "the manual page of $program lists no options"
  fi
  [ -f "$SHARE/doc/$program/copyright" ] || fail "copyright file missing: /usr/share/doc/$program/copyright"
done
for licence in OFL-1.1 Expat; do
  grep -q "^License: $licence$" "$SHARE/doc/txp-admin/copyright" 2> /dev/null ||
    fail "the console's copyright file lacks the $licence licence of its fonts"
done

# --- hardening ----------------------------------------------------------------
# PIE, the stack protector, _FORTIFY_SOURCE, relro and bind-now, each found in
# the binary itself. Control-flow protection is compiled in (the landing pads
# below), but the linker marks a program as protected only when every object
# is, and Debian 12's own start files (crt1.o, crti.o, crtn.o) are not: no
# program of this release carries the mark, /usr/bin/ls neither, so
# hardening-check is not asked for it.
for program in txp-admin txp-server; do
  if hardening-check --nocfprotection "$ROOT/usr/bin/$program" > "$WORK/hardening.txt" 2>&1; then
    pass "hardening-check $program"
  else
    fail "hardening-check $program:"
    sed 's/^/  /' "$WORK/hardening.txt" >&2
  fi
  # (grep reads the whole listing: one that stopped early would break the pipe.)
  if [ "$(dpkg-architecture -qDEB_HOST_ARCH_CPU)" = amd64 ] &&
    [ "$(objdump -d --no-show-raw-insn "$ROOT/usr/bin/$program" | grep -c endbr64)" -eq 0 ]; then
    fail "$program has no control-flow landing pads (built without -fcf-protection)"
  fi
done

# --- the unpacked programs run --------------------------------------------------
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
  XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset TXP_NODE_MODULES

VERSION=$(dpkg-deb -f "$ADMIN_DEB" Version)
if out=$("$ROOT/usr/bin/txp-admin" --version 2>&1) && grep -q "^TXP-Admin ${VERSION%-*}$" <<< "$out"; then
  pass "txp-admin --version: $out"
else
  fail "txp-admin --version gave: $out"
fi
if out=$("$ROOT/usr/bin/txp-server" --help 2>&1) && grep -q -- "--port N" <<< "$out"; then
  pass "txp-server --help"
else
  fail "txp-server --help gave: $out"
fi

# The first window, offscreen, in French: the fonts must come from the
# unpacked root and the French texts from the console's language files.
LANGUAGE_CODE=fr
expected_text=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['my_account'])" \
  "$SOURCE_DIR/assets/lang/$LANGUAGE_CODE.json")
shot="$WORK/first-window.png"
if ! timeout 120 env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: LANG=fr_FR.UTF-8 \
  LANGUAGE= LC_ALL= "$ROOT/usr/bin/txp-admin" --screenshot "$shot" > "$WORK/console.txt" 2> "$WORK/console-err.txt"; then
  fail "the console did not paint its first window:"
  sed 's/^/  /' "$WORK/console.txt" "$WORK/console-err.txt" >&2
else
  sed 's/^/  console: /' "$WORK/console.txt"
  grep -qxF "font folder: $ROOT/usr/share/txp-admin/fonts" "$WORK/console.txt" ||
    fail "the console did not read its fonts from the unpacked share folder"
  faces=$(sed -n 's/^font faces found: \([0-9]*\) of \([0-9]*\)$/\1 \2/p' "$WORK/console.txt")
  read -r found total <<< "${faces:-0 -1}"
  [ "$found" = "$total" ] || fail "the console found $found of $total font faces"
  grep -q "^font families loaded: .*Poppins" "$WORK/console.txt" || fail "Poppins was not loaded"
  grep -q "^window font: Poppins" "$WORK/console.txt" || fail "the window is not set in Poppins"
  grep -qxF "language file loaded: yes, my_account: $expected_text" "$WORK/console.txt" ||
    fail "the console did not show the texts of $LANGUAGE_CODE.json"
  if ! file -b "$shot" 2> /dev/null | grep -q "^PNG image data"; then
    fail "no picture of the first window"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package checks passed: $(basename "$ADMIN_DEB") $(basename "$SERVER_DEB")"
