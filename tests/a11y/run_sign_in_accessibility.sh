#!/usr/bin/env bash
# Drives the real console through the accessibility bus, as an assistive
# tool would: a virtual display, a private session bus with an unlocked
# keyring, the accessibility bus, txp-server with demo data on a free
# loopback port, the console, and a dogtail script beside this file (the
# sign-in unless another is named).
#
# Usage: run_sign_in_accessibility.sh TXP_ADMIN TXP_SERVER [SCRIPT]
set -euo pipefail

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
  echo "usage: $0 TXP_ADMIN TXP_SERVER [SCRIPT]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
admin="$(realpath "$1")"
server="$(realpath "$2")"
script="${3:-sign_in_by_accessible_names.py}"

# First pass: start again inside a private session bus with a keyring and a
# throw-away HOME (the console seals its session token with a keychain key).
if [ -z "${TXP_A11Y_INSIDE:-}" ]; then
  export TXP_A11Y_INSIDE=1
  exec "$here/../../scripts/keychain-session.sh" "$0" "$admin" "$server" "$script"
fi
if [ -z "${TXP_KEYCHAIN_SESSION:-}" ]; then
  echo "no private session bus and keyring: ${TXP_KEYCHAIN_MISSING:-unknown reason}" >&2
  exit 1
fi
# The Debian interpreter, which the dogtail package installs into.
python=/usr/bin/python3
for tool in Xvfb gsettings gdbus "$python" /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

# Inside the throw-away HOME of the session.
work="$(mktemp -d "$HOME/txp-a11y.XXXXXX")"
pids=()
# Each background job leads its own process group (set -m), so stopping a
# group also stops what that job spawned (the accessibility bus's daemons).
set -m
# Alive and not a zombie waiting to be reaped.
running() {
  local stat
  stat="$(cat "/proc/$1/stat" 2> /dev/null)" && [[ "${stat##*) }" != Z* ]]
}
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -TERM -- "-${pids[i]}" 2> /dev/null || true
  done
  # Up to five seconds to stop; then whatever is left is killed.
  for ((n = 0; n < 50; n++)); do
    left=0
    for pid in "${pids[@]}"; do
      if running "$pid"; then
        left=1
      fi
    done
    [ "$left" -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do
    kill -KILL -- "-$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to $1 tenths of a second for the command after it to succeed
# (generous: the machine may be busy).
wait_for() {
  local tries=$1
  shift
  for ((n = 0; n < tries; n++)); do
    if "$@" > /dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

show_log() {
  echo "---- $1 ----" >&2
  cat "$2" >&2 || true
}

# The display: Xvfb picks a free number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_for 300 grep -qE '^[0-9]+$' "$work/display"; then
  show_log "Xvfb" "$work/xvfb.log"
  exit 1
fi
display="$(head -1 "$work/display")"
export DISPLAY=":$display"

# The accessibility bus, announced on the session bus as org.a11y.Bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/at-spi.log" 2>&1 &
pids+=($!)
# Asked without activation, so that the bus does not start a second one.
a11y_bus_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus | grep -q true
}
if ! wait_for 300 a11y_bus_owned; then
  show_log "at-spi-bus-launcher" "$work/at-spi.log"
  exit 1
fi
# dogtail refuses to start while this is off.
gsettings set org.gnome.desktop.interface toolkit-accessibility true

"$server" --host 127.0.0.1 --port 0 --db "$work/server.sqlite" --files-dir "$work/files" --demo \
  --otp-code 123456 > "$work/server.log" 2>&1 &
pids+=($!)
if ! wait_for 300 grep -qE 'listening on http://127\.0\.0\.1:[0-9]+' "$work/server.log"; then
  show_log "txp-server" "$work/server.log"
  exit 1
fi
url="$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$work/server.log" | head -1)"

# English interface; the bridge to the accessibility bus on, whatever the
# desktop settings say. Only this test runs the console on X11, where
# libxkbcommon-x11 copies key names with strndup from buffers without a
# terminating NUL: legal, but AddressSanitizer's strict_string_checks
# reports it (sanitizers issue 907), so that one check is off for the
# console here; every other check stays on.
env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
  "$admin" --base-url "$url" --asset-url "$url" > "$work/admin.log" 2>&1 &
admin_pid=$!
pids+=("$admin_pid")

status=0
# There is no window manager to give the new window the keyboard.
"$python" "$here/window_manager.py" focus --pid "$admin_pid" --timeout 60 || status=$?
if [ "$status" -eq 0 ]; then
  "$python" "$here/$script" --pid "$admin_pid" || status=$?
fi
if [ "$status" -eq 0 ]; then
  # Closed as a window manager would close it, so that the console ends
  # normally and the sanitizers' exit checks (leaks) run.
  stopped() { ! running "$1"; }
  if ! "$python" "$here/window_manager.py" close --pid "$admin_pid"; then
    status=1
  elif ! wait_for 300 stopped "$admin_pid"; then
    echo "the console did not end within 30 s of its window closing" >&2
    status=1
  else
    admin_status=0
    wait "$admin_pid" || admin_status=$?
    # Reaped: its number may be reused, so cleanup must not signal it.
    kept=()
    for pid in "${pids[@]}"; do
      [ "$pid" = "$admin_pid" ] || kept+=("$pid")
    done
    pids=("${kept[@]}")
    if [ "$admin_status" -eq 0 ]; then
      echo "the console ended normally when its window closed"
    elif [ "$admin_status" -eq 1 ] && grep -q 'Tracer caught signal' "$work/admin.log" &&
      grep -q 'LeakSanitizer has encountered a fatal error' "$work/admin.log"; then
      # The leak checker's own tracer thread sometimes crashes while it stops
      # the console's threads at exit, more often on a busy machine (a fault
      # of the sanitizer runtime, sanitizers issue 1353). No leak check ran
      # then, which is said; a leak found is still a failure (its report is
      # looked for below).
      echo "warning: the leak checker crashed at the console's exit; no leak check in this run" >&2
    else
      echo "the console ended with status $admin_status" >&2
      status=1
    fi
  fi
elif ! running "$admin_pid"; then
  echo "the console is no longer running" >&2
fi
# A sanitizer report fails the run even when the window got through.
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/admin.log"; then
  echo "the console reported a sanitizer error" >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  show_log "txp-admin" "$work/admin.log"
  show_log "txp-server" "$work/server.log"
fi
exit "$status"
