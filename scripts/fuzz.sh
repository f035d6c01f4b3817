#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/build.sh fuzz
shopt -s nullglob
targets=(build-fuzz/fuzz/*/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets"; exit 0
fi
for t in "${targets[@]}"; do
    [ -x "$t" ] || continue
    name=$(basename "$t")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=fuzz/corpus/$name
    echo "== $name (${seconds}s)"
    args=("$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    "$t" -max_total_time="$seconds" -print_final_stats=0 "${args[@]}" 2>&1 | tail -n 3
done
echo "fuzzing done"
