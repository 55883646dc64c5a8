#!/usr/bin/env bash
# Imports of price list workbooks into txp-server (use an optimised build):
#  1. A 20,000-row list exported and imported back unchanged, three runs on a
#     fresh server process each: time, workbook size, and the server's peak
#     memory growth (VmHWM after the import less VmRSS before it) against the
#     workbook's size.
#  2. The same list with 2,000-character Arabic instructions on every row
#     (the most a row may hold): its sheet unpacks to some 80 MB; exported,
#     imported back, and answered like the small one.
#  3. 24 imports of the 20,000-row workbook in a row on one server with its
#     default worker threads: resident memory after the 1st, 8th and 24th.
# The last line is the ratio of the resident memory after 24 imports to the
# memory after one (target <= 2).
set -euo pipefail

SERVER="${1:?usage: import_run.sh PATH/TO/txp-server}"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=common.sh
. "$HERE/common.sh"

export_list() { # LIST_ID OUT
  curl -s -o "$2" -X POST -H "Authorization: $TOKEN" -F type=PriceList -F "productId=$1" "$URL/excel/export"
}

import_list() { # LIST_ID FILE: prints the answer's status and message
  curl -s -o "$WORK/answer.json" -w '%{http_code}' -X POST -H "Authorization: $TOKEN" -F type=PriceList \
    -F "productId=$1" -F "file=@$2" "$URL/excel/import"
  echo " $(cat "$WORK/answer.json")"
}

# import_runs LABEL LIST_ID: three runs, each on a fresh process.
import_runs() {
  local label="$1" list="$2"
  start_server; sign_in
  export_list "$list" "$WORK/$label.xlsx"
  stop_server
  SIZE=$(stat -c %s "$WORK/$label.xlsx")
  SHEET=$(unzip -l "$WORK/$label.xlsx" xl/worksheets/sheet1.xml | awk 'NR == 4 {print $1}')
  printf '%s: workbook %.2f MB, its sheet unpacks to %.1f MB\n' "$label" "$(echo "$SIZE / 1048576" | bc -l)" \
    "$(echo "$SHEET / 1048576" | bc -l)"
  for run in 1 2 3; do
    start_server; sign_in
    BEFORE=$(kib "$SERVER_PID" VmRSS)
    START=$(date +%s.%N)
    ANSWER=$(import_list "$list" "$WORK/$label.xlsx")
    END=$(date +%s.%N)
    PEAK=$(kib "$SERVER_PID" VmHWM)
    printf '%s run %d: %.2f s, peak growth %.1f MB (%.1f times the file); answer %s\n' "$label" "$run" \
      "$(echo "$END - $START" | bc)" "$(echo "($PEAK - $BEFORE) / 1024" | bc -l)" \
      "$(echo "($PEAK - $BEFORE) * 1024 / $SIZE" | bc -l)" "$ANSWER"
    stop_server
  done
}

LIST=$("$PYTHON" "$HERE/add_price_list.py" "$WORK/bench.sqlite" 20000 2>/dev/null || true)
if [ -z "$LIST" ]; then
  # The database is made by the server's first start.
  start_server; stop_server
  LIST=$("$PYTHON" "$HERE/add_price_list.py" "$WORK/bench.sqlite" 20000)
fi
ARABIC=$("$PYTHON" "$HERE/add_price_list.py" "$WORK/bench.sqlite" 20000 arabic)

echo "== import of a 20,000-row price list"
import_runs plain "$LIST"
echo "== import of a 20,000-row price list with 2,000-character Arabic instructions"
import_runs arabic "$ARABIC"

echo "== 24 imports in a row, default worker threads"
start_server; sign_in
printf 'before: %.1f MB resident\n' "$(echo "$(kib "$SERVER_PID" VmRSS) / 1024" | bc -l)"
for run in $(seq 1 24); do
  ANSWER=$(import_list "$LIST" "$WORK/plain.xlsx")
  # A refused import frees nothing it never took: stop rather than measure it.
  [[ "$ANSWER" == 200* ]] || { echo "import $run answered $ANSWER" >&2; exit 1; }
  RSS=$(kib "$SERVER_PID" VmRSS)
  case $run in
    1) FIRST=$RSS; printf 'after 1: %.1f MB\n' "$(echo "$RSS / 1024" | bc -l)" ;;
    8) printf 'after 8: %.1f MB\n' "$(echo "$RSS / 1024" | bc -l)" ;;
    24) printf 'after 24: %.1f MB\n' "$(echo "$RSS / 1024" | bc -l)" ;;
  esac
done
stop_server
echo "resident after 24 imports / after 1: $(echo "$RSS / $FIRST" | bc -l | cut -c1-5)"
