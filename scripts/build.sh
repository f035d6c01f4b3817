#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh [release|sanitize|fuzz]   (default: release)
# Build trees: build/, build-sanitize/, build-fuzz/. Each fails on a warning
# about the project's own code (VIREO_WERROR), as CI builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
jobs=$(nproc)
case "$flavour" in
    release)
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIREO_WERROR=ON >/dev/null
        cmake --build build -j "$jobs" ;;
    sanitize)
        cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVIREO_SANITIZE=ON -DVIREO_BENCH=OFF -DVIREO_WERROR=ON >/dev/null
        cmake --build build-sanitize -j "$jobs" ;;
    fuzz)
        CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DVIREO_FUZZ=ON -DVIREO_WERROR=ON >/dev/null
        cmake --build build-fuzz -j "$jobs" ;;
    *)
        echo "usage: $0 [release|sanitize|fuzz]" >&2; exit 2 ;;
esac
