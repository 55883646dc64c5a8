#!/usr/bin/env bash
# Usage: bench/fuzz/run.sh <seconds> [target...]
# Runs each fuzz target of build-fuzz (all of them when none is named) for the
# given time, starting from its corpus in fuzz/corpus/<target>, and prints one
# line per target: executions per second, coverage (cov: edges, ft: features),
# corpus size and the outcome. New inputs go to a scratch folder, never into
# the tree; an input that fails is kept as <scratch>/<target>/crash-* and
# named in the output. Exits non-zero when any target failed.
# TXP_FUZZ_BUILD_DIR picks another build folder.
set -euo pipefail

cd "$(dirname "$0")/../.."
seconds="${1:?usage: bench/fuzz/run.sh <seconds> [target...]}"
shift
build="${TXP_FUZZ_BUILD_DIR:-build-fuzz}"
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

scratch="${TXP_FUZZ_SCRATCH:-$(mktemp -d /tmp/txp-fuzz.XXXXXX)}"
# Leaks are reported too; a hang of one input beyond 10 s is a failure.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

failed=0
printf '%-20s %10s %8s %8s %7s %6s  %s\n' target exec/s cov ft corpus runs outcome
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  [ -x "$binary" ] || { echo "$target: not built ($binary)" >&2; failed=1; continue; }
  work="$scratch/$target"
  mkdir -p "$work/corpus"
  extra=()
  case "$target" in
    fuzz_workbook) extra+=(-max_len=65536) ;;
    fuzz_multipart) extra+=(-max_len=16384) ;;
  esac
  log="$work/log.txt"
  outcome=ok
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/" "${extra[@]}" "$work/corpus" "fuzz/corpus/$target" > "$log" 2>&1; then
    outcome="FAILED: $(ls "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-* 2>/dev/null | head -1 || true)"
    failed=1
  fi
  # The last status line: "#123 ... cov: 456 ft: 789 corp: 12/3456b ... exec/s: 1000 ..."
  status="$(grep -E '^#[0-9]+' "$log" | tail -1 || true)"
  cov="$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<< "$status")"
  ft="$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<< "$status")"
  corp="$(sed -nE 's/.* corp: ([0-9]+)\/.*/\1/p' <<< "$status")"
  execs="$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log" | tail -1)"
  runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -1)"
  printf '%-20s %10s %8s %8s %7s %6s  %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "${runs:-?}" "$outcome"
  if [ "$outcome" != ok ]; then
    grep -E 'ERROR|SUMMARY|runtime error|abort|what\(\)|^    #[0-9] ' "$log" | head -20 >&2 || true
  fi
done
echo "logs and new inputs: $scratch"
exit "$failed"
