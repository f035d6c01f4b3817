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
    echo "no fuzz targets were built" >&2; exit 1
fi
for t in "${targets[@]}"; do
    [ -f "$t" ] && [ -x "$t" ] || continue
    name=$(basename "$t")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=fuzz/corpus/$name
    echo "== $name (${seconds}s)"
    args=("$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    # A finding makes the fuzzer exit non-zero, which fails the run.
    "$t" -max_total_time="$seconds" "${args[@]}" > "build-fuzz/$name.log" 2>&1 \
        || { tail -n 40 "build-fuzz/$name.log"; exit 1; }
    grep -E "^Done [0-9]+ runs" "build-fuzz/$name.log" || true
done
echo "fuzzing done"
