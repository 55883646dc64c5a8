#!/usr/bin/env bash
# Shows that scripts/check-packages.sh catches broken packages: each case
# repacks a copy of the console's package with one fault and expects the
# checks to fail with the message of that fault. A repacked copy without a
# fault must pass, so the failures come from the faults and not the repacking.
# Usage: tests/packaging/broken_packages.sh DIR (holding the two packages)
set -euo pipefail

cd "$(dirname "$0")/../.."
DEB_DIR="${1:?folder of the packages}"
ADMIN_DEB=$(find "$DEB_DIR" -maxdepth 1 -name 'txp-admin_*.deb' | sort | tail -1)
SERVER_DEB=$(find "$DEB_DIR" -maxdepth 1 -name 'txp-server_*.deb' | sort | tail -1)
if [ -z "$ADMIN_DEB" ] || [ -z "$SERVER_DEB" ]; then
  echo "no packages in $DEB_DIR" >&2
  exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
APP_ID=com.tarvex.TxpAdmin

# break_desktop_entry etc. edit the unpacked tree in $1.
no_fault() { :; }
break_desktop_entry() { sed -i '/^Type=/d' "$1/usr/share/applications/$APP_ID.desktop"; }
break_metainfo() { sed -i '/<summary>/d' "$1/usr/share/metainfo/$APP_ID.metainfo.xml"; }
drop_font_face() { rm "$1/usr/share/txp-admin/fonts/@fontsource/raleway/files/raleway-latin-600-normal.woff2"; }
drop_all_fonts() { rm -r "$1/usr/share/txp-admin/fonts"; }
drop_icon() { rm "$1/usr/share/icons/hicolor/48x48/apps/$APP_ID.png"; }
drop_man_page() { rm "$1/usr/share/man/man1/txp-admin.1.gz"; }
drop_translations_dependency() { sed -i '/^Depends:/s/qt6-translations-l10n\(, \)\?//' "$1/DEBIAN/control"; }

failures=0
# fault|message the checks must print (empty: they must pass)
for case in \
  "no_fault|" \
  "break_desktop_entry|FAIL: desktop-file-validate $APP_ID.desktop" \
  "break_metainfo|FAIL: appstreamcli validate $APP_ID.metainfo.xml" \
  "drop_font_face|FAIL: the console found 9 of 10 font faces" \
  "drop_all_fonts|FAIL: the console did not read its fonts from the unpacked share folder" \
  "drop_icon|FAIL: icon missing: /usr/share/icons/hicolor/48x48/apps/$APP_ID.png" \
  "drop_man_page|FAIL: manual page missing: /usr/share/man/man1/txp-admin.1.gz" \
  "drop_translations_dependency|FAIL: txp-admin does not depend on qt6-translations-l10n"; do
  fault="${case%%|*}"
  expected="${case#*|}"
  tree="$WORK/$fault/tree"
  out="$WORK/$fault/debs"
  mkdir -p "$tree" "$out"
  dpkg-deb -R "$ADMIN_DEB" "$tree"
  "$fault" "$tree"
  # The md5sums must match the faulty contents, as they would in a real build.
  (cd "$tree" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) \
    > "$tree/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -b "$tree" "$out/$(basename "$ADMIN_DEB")" > /dev/null
  cp "$SERVER_DEB" "$out/"
  status=0
  TXP_CHECK_LINTIAN=0 ./scripts/check-packages.sh "$out" > "$WORK/$fault/log" 2>&1 || status=$?
  if [ -z "$expected" ]; then
    if [ "$status" -eq 0 ]; then
      echo "ok: an unbroken repacked copy passes"
    else
      echo "FAIL: an unbroken repacked copy fails the checks:" >&2
      sed 's/^/  /' "$WORK/$fault/log" >&2
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ] && grep -qF -- "$expected" "$WORK/$fault/log"; then
    echo "ok: $fault is caught ($expected)"
  else
    echo "FAIL: $fault not caught as expected (exit $status, wanted \"$expected\"):" >&2
    sed 's/^/  /' "$WORK/$fault/log" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "broken packages are caught"
