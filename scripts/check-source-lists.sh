#!/usr/bin/env bash
# Fails when a C++ file in a library's folder is missing from the list of
# sources in that folder's CMakeLists.txt (the lists name every file; no
# globs), and names the files to add.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=""
for folder in src/records src/workbook src/core src/ui server; do
  listed="$(grep -v '^\s*#' "$folder/CMakeLists.txt" | tr -s ' \t()' '\n\n\n\n')"
  while IFS= read -r file; do
    grep -qxF "$file" <<<"$listed" || missing+="  $folder/$file"$'\n'
  done < <(cd "$folder" && git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
done
if [ -n "$missing" ]; then
  echo "Not listed in their library's CMakeLists.txt:" >&2
  printf '%s' "$missing" >&2
  exit 1
fi
echo "Source lists: every library source is listed in its folder's CMakeLists.txt"
