#!/usr/bin/env bash
# Lays out every C++ file of the project by .clang-format.
#   scripts/format.sh           rewrite the files
#   scripts/format.sh --check   only list the files that differ (exit 1 if any)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    differ=0
    for f in "${files[@]}"; do
        if ! clang-format --style=file "$f" | cmp -s - "$f"; then
            echo "$f"
            differ=1
        fi
    done
    exit "$differ"
fi
clang-format --style=file -i "${files[@]}"
