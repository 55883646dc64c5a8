#!/bin/sh
# Runs a command inside a private D-Bus session bus with a new, unlocked
# GNOME keyring (Secret Service component only), in a throw-away HOME, so
# tests use a real keychain without touching the user's own.
#
# Usage: keychain-session.sh COMMAND [ARG...]
#
# When dbus-run-session or gnome-keyring-daemon is missing, the command runs
# without a session and TXP_KEYCHAIN_MISSING says which tool is missing.
set -eu

for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        TXP_KEYCHAIN_MISSING="$tool is not installed"
        export TXP_KEYCHAIN_MISSING
        exec "$@"
    fi
done

home=$(mktemp -d "${TMPDIR:-/tmp}/txp-keychain.XXXXXX")
cleanup() { rm -rf "$home"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

HOME="$home"
XDG_CONFIG_HOME="$home/.config"
XDG_DATA_HOME="$home/.local/share"
XDG_CACHE_HOME="$home/.cache"
XDG_RUNTIME_DIR="$home/run"
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL || true

status=0
dbus-run-session -- sh -c '
    # Creates the login keyring with this password, unlocked, and makes it
    # the default collection of the Secret Service.
    printf "%s" "txp-keychain-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    TXP_KEYCHAIN_SESSION=1
    export TXP_KEYCHAIN_SESSION
    exec "$@"
' keychain-session "$@" || status=$?
exit "$status"
