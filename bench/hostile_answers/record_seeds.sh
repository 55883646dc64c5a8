#!/usr/bin/env bash
# Usage: bench/hostile_answers/record_seeds.sh [build dir]
# Starts txp-server with its demo data on the loopback interface and records
# the answer of every repository request into tests/hostile/seeds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$build/server/txp-server" --host 127.0.0.1 --port 0 --db "$work/db.sqlite" --files-dir "$work/files" \
  --demo --otp-code 123456 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  url=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.log" | head -1 || true)
  [ -n "$url" ] && break
  sleep 0.2
done
[ -n "${url:-}" ] || { echo "txp-server did not start" >&2; cat "$work/server.log" >&2; exit 2; }
QT_QPA_PLATFORM=offscreen "$build/tests/hostile/hostile_answers" --record "$url" --seeds "$root/tests/hostile/seeds"
