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
# shellcheck source=common.sh
. "$HERE/common.sh"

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
