#!/usr/bin/env bash
# Builds an optimised console and starts it. When the local server is
# built, it is started with demo data on a free loopback port and the
# console is pointed at it.
set -euo pipefail

cd "$(dirname "$0")/.."
./scripts/setup.sh

./scripts/build-release.sh
BUILD_DIR="${TXP_RELEASE_BUILD_DIR:-build-release}"

ARGS=()
if [ -x "$BUILD_DIR/server/txp-server" ]; then
  DATA_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/txp-server"
  mkdir -p "$DATA_DIR"
  LOG="$DATA_DIR/server.log"
  "$BUILD_DIR/server/txp-server" --host 127.0.0.1 --port 0 --db "$DATA_DIR/demo.sqlite" \
    --files-dir "$DATA_DIR/files" --demo --otp-code 123456 > "$LOG" 2>&1 &
  SERVER_PID=$!
  trap 'kill "$SERVER_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    URL=$(grep -oE 'listening on http://[0-9.]+:[0-9]+' "$LOG" | head -1 | sed 's/listening on //') || true
    [ -n "${URL:-}" ] && break
    sleep 0.1
  done
  if [ -z "${URL:-}" ]; then
    echo "txp-server did not start; its log:" >&2
    cat "$LOG" >&2
    exit 1
  fi
  grep -E 'demo administrator|incomplete profile user' "$LOG" || true
  echo "one-time code: 123456"
  ARGS=(--base-url "$URL" --asset-url "$URL")
fi

"$BUILD_DIR/src/txp-admin" "${ARGS[@]}"
