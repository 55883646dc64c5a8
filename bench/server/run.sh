#!/usr/bin/env bash
# Benchmarks of txp-server (use an optimised build):
#  1. GET /api/admin/workspaces?page=0&size=55 with wrk, 2 connections, 10 s:
#     requests per second, p50 and p99 latency.
#  2. Export of a price list with 100,000 test prices, three runs on a fresh
#     server process each: time, workbook size, and the server's peak memory
#     growth (VmHWM after the export less VmRSS before it) against the
#     workbook's size. "Cold" runs measure the first export of a process
#     (it also pays for its worker thread's first database connection);
#     "warm" runs use one worker thread that has served a small export first,
#     so they measure the export alone. The last line is the median cold
#     ratio (target <= 0.5).
set -euo pipefail

SERVER="${1:?usage: run.sh PATH/TO/txp-server}"
HERE="$(cd "$(dirname "$0")" && pwd)"
PYTHON=/usr/bin/python3
WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

CODE=246810
ADMIN=01000000001
APP_ID=txp.admin.console

start_server() {
  : > "$WORK/server.log"
  "$SERVER" --host 127.0.0.1 --port 0 --db "$WORK/bench.sqlite" --files-dir "$WORK/files" --demo \
    --otp-code "$CODE" --app-id "$APP_ID" "$@" > "$WORK/server.log" 2>&1 &
  SERVER_PID=$!
  URL=""
  for _ in $(seq 1 300); do
    URL=$(grep -oE 'listening on http://[0-9.]+:[0-9]+' "$WORK/server.log" | head -1 | sed 's/listening on //') || true
    [ -n "$URL" ] && break
    sleep 0.1
  done
  [ -n "$URL" ] || { cat "$WORK/server.log" >&2; exit 1; }
}

stop_server() {
  kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true; SERVER_PID=""
}

# A verified session of the demo administrator, through the sign-in steps.
sign_in() {
  TOKEN=$(curl -s -D - -o /dev/null -X POST -H "PackageID: $APP_ID" -H 'Content-Type: application/json' \
    -d "{\"phoneNum\":\"$ADMIN\",\"timestamp\":\"2024-05-01T09:07\"}" "$URL/auth/login" \
    | grep -i '^authorization:' | cut -d' ' -f2 | tr -d '\r')
  curl -s -o /dev/null -X POST -d '' -H "appId: $APP_ID" "$URL/otp/send/${ADMIN:1}?countryCode=20"
  curl -s -o /dev/null -X POST -d '' -H "appId: $APP_ID" "$URL/otp/verify/${ADMIN:1}?countryCode=20&pinCode=$CODE"
  [ "$(curl -s -o /dev/null -w '%{http_code}' -H "Authorization: $TOKEN" "$URL/api/roles")" = 200 ]
}

kib() { grep "^$2:" "/proc/$1/status" | awk '{print $2}'; }

echo "== throughput: GET /api/admin/workspaces?page=0&size=55, 2 connections, 10 s"
start_server
sign_in
wrk -t2 -c2 -d10s --latency -H "Authorization: $TOKEN" "$URL/api/admin/workspaces?page=0&size=55" \
  | tee "$WORK/wrk.txt"
echo "requests/s: $(awk '/Requests\/sec/ {print $2}' "$WORK/wrk.txt")" \
  "p50: $(awk '$1 == "50%" {print $2}' "$WORK/wrk.txt")" "p99: $(awk '$1 == "99%" {print $2}' "$WORK/wrk.txt")"
stop_server

echo "== export of a price list with 100,000 test prices"
LIST_ID=$("$PYTHON" "$HERE/add_price_list.py" "$WORK/bench.sqlite" 100000)
# export_runs LABEL [server options]: three runs, each on a fresh process.
export_runs() {
  local label="$1"; shift
  RATIOS=()
  for run in 1 2 3; do
    start_server "$@"
    sign_in
    if [ "$label" = warm ]; then
      curl -s -o /dev/null -X POST -H "Authorization: $TOKEN" -F type=PriceList -F "productId=$SMALL_LIST" \
        "$URL/excel/export"
    fi
    BEFORE=$(kib "$SERVER_PID" VmRSS)
    START=$(date +%s.%N)
    curl -s -o "$WORK/export.xlsx" -X POST -H "Authorization: $TOKEN" -F type=PriceList -F "productId=$LIST_ID" \
      "$URL/excel/export"
    END=$(date +%s.%N)
    PEAK=$(kib "$SERVER_PID" VmHWM)
    SIZE=$(stat -c %s "$WORK/export.xlsx")
    ROWS=$("$PYTHON" -c "import openpyxl,sys; print(openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0].max_row - 1)" "$WORK/export.xlsx")
    RATIO=$(awk -v p="$PEAK" -v b="$BEFORE" -v s="$SIZE" 'BEGIN {printf "%.3f", (p - b) * 1024 / s}')
    RATIOS+=("$RATIO")
    printf '%s run %d: %.2f s, %d rows, workbook %.1f MB, peak growth %.1f MB, ratio %s\n' "$label" "$run" \
      "$(echo "$END - $START" | bc)" "$ROWS" "$(echo "$SIZE / 1048576" | bc -l)" \
      "$(echo "($PEAK - $BEFORE) / 1024" | bc -l)" "$RATIO"
    stop_server
  done
  MEDIAN=$(printf '%s\n' "${RATIOS[@]}" | sort -n | sed -n 2p)
}

SMALL_LIST=$("$PYTHON" -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT id FROM price_lists ORDER BY rowid LIMIT 1').fetchone()[0])" "$WORK/bench.sqlite")
export_runs warm --threads 1
WARM=$MEDIAN
export_runs cold
echo "warm: export peak memory growth / workbook size (median): $WARM"
echo "cold: export peak memory growth / workbook size (median): $MEDIAN"
