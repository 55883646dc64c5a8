#!/usr/bin/env bash
# Launch to first paint and resident memory of txp-admin (login page, empty
# store) against a bare Qt window built the same way, side by side, each run
# RUNS times alternately; prints the medians and the two ratios.
# Usage: bench/startup/run.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD_DIR="${1:?build folder}"
RUNS="${2:-15}"
ADMIN="$BUILD_DIR/src/txp-admin"
BARE="$BUILD_DIR/bench/startup/bench_bare_window"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

STORE_HOME=$(mktemp -d)
trap 'rm -rf "$STORE_HOME"' EXIT

measure() { # prints "ms kib"
  HOME="$STORE_HOME" XDG_CONFIG_HOME="$STORE_HOME/.config" XDG_DOCUMENTS_DIR="$STORE_HOME/Documents" \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$@" 2>/dev/null |
    sed -nE 's/first paint after ([0-9.]+) ms, resident ([0-9]+) KiB/\1 \2/p'
}

admin_ms=(); admin_kib=(); bare_ms=(); bare_kib=()
for _ in $(seq "$RUNS"); do
  read -r ms kib < <(measure "$ADMIN" --exit-after-first-paint); admin_ms+=("$ms"); admin_kib+=("$kib")
  read -r ms kib < <(measure "$BARE"); bare_ms+=("$ms"); bare_kib+=("$kib")
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
am=$(median "${admin_ms[@]}"); bm=$(median "${bare_ms[@]}")
ak=$(median "${admin_kib[@]}"); bk=$(median "${bare_kib[@]}")
echo "txp-admin: first paint ${am} ms, resident ${ak} KiB (median of $RUNS)"
echo "bare window: first paint ${bm} ms, resident ${bk} KiB (median of $RUNS)"
awk -v a="$am" -v b="$bm" -v c="$ak" -v d="$bk" 'BEGIN { printf "ratio launch %.2fx memory %.2fx\n", a / b, c / d }'
