#!/usr/bin/env bash
# Builds the project and runs every benchmark program; each prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export VIREO_SIM_BIN=$PWD/build/sim/vireo-reader-sim
export VIREO_CLI_BIN=$PWD/build/cli/vireo-cli
for b in $(find build/bench -mindepth 2 -maxdepth 2 -type f -executable | sort); do
    echo "== $(basename "$b")"
    "$b"
    echo
done
