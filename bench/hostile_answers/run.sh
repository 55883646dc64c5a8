#!/usr/bin/env bash
# Usage: bench/hostile_answers/run.sh [build dir] [runner options...]
# Runs the full hostile-answer count (10,000 operations, seed 17, 32 lanes)
# through the sanitized runner and keeps the faults it finds in
# <build dir>/hostile_faults.txt. Extra options go to the runner, e.g.
# --answers 2000 --seed 5 --lanes 16 --timeout-ms 400 --verbose.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
shift || true
runner="$build/tests/hostile/hostile_answers"
if [ ! -x "$runner" ]; then
  echo "no runner at $runner: build the hostile_answers target first" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
start=$(date +%s)
set +e
"$runner" --answers 10000 --seed 17 --lanes 32 --timeout-ms 400 --faults "$build/hostile_faults.txt" "$@"
status=$?
set -e
echo "exit status $status, wall time $(( $(date +%s) - start )) s"
exit $status
