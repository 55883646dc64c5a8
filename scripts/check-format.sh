#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what the tree's .clang-format
# makes of it, and names the files to run `clang-format -i` on.
set -euo pipefail
cd "$(dirname "$0")/.."
report="$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P 2 clang-format --dry-run 2>&1 || true)"
files="$(grep -oE '^[^: ]+\.(cpp|h):[0-9]+:[0-9]+: (warning|error)' <<<"$report" | cut -d: -f1 | sort -u || true)"
if [ -n "$files" ]; then
  echo "Not formatted with .clang-format (run clang-format -i on them):" >&2
  sed 's/^/  /' <<<"$files" >&2
  exit 1
fi
echo "Formatting: every C++ file follows .clang-format"
