#!/usr/bin/env bash
# Installs every Debian package and npm package that building, running and
# testing need, on a fresh Debian 12 machine, as root or through sudo.
set -euo pipefail

cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

PACKAGES=(
  # build tools
  build-essential cmake ninja-build ccache pkg-config clang-format git
  # toolkit and libraries of the console
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6svgwidgets6 libqt6opengl6-dev
  libxkbcommon-dev qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libsodium-dev libsqlite3-dev
  libphonenumber-dev librlottie-dev
  # Qt's own texts (dialog buttons, context menus, shortcuts) in Arabic, French and Spanish
  qt6-translations-l10n
  # the local server
  libcpp-httplib-dev libxlsxwriter-dev libminizip-dev libpugixml-dev
  # fonts for Arabic and Devanagari
  fonts-noto-core
  # the status marks (check mark, no-entry sign) that lists show as emoji
  fonts-noto-color-emoji
  # running and testing: a keyring for the token box, a display server, workbook reader
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth python3 python3-openpyxl python3-blurhash
  # driving the window through the accessibility bus: the bus and its registry, dogtail and
  # its bindings, gsettings and gdbus, the desktop schema that turns accessibility on, and the
  # dconf back end that keeps that setting between processes
  at-spi2-core python3-dogtail python3-pyatspi gir1.2-atspi-2.0 libglib2.0-bin
  gsettings-desktop-schemas dconf-gsettings-backend
  # Debian packages: manual pages from --help, and the checks of the packages
  help2man lintian desktop-file-utils appstream file
  # hardening-check of the packaged programs
  devscripts
  # benchmarks
  hyperfine wrk valgrind
  # fuzzing the decoders: clang with libFuzzer and its sanitizer runtimes
  clang-14 libfuzzer-14-dev
)
# npm (for the font packages) comes with the machine's Node.js when present.
if ! command -v npm > /dev/null; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The fonts and the icon font, pinned by the lock file; fetched again only
# when the lock file changed since the last fetch.
if [ -f package-lock.json ]; then
  stamp=node_modules/.txp-lock.sha256
  if ! sha256sum --status -c "$stamp" 2> /dev/null; then
    npm ci --no-audit --no-fund --loglevel=error
    sha256sum package-lock.json > "$stamp"
  fi
fi
