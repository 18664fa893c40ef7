#!/usr/bin/env bash
# Builds the game (Release) and opens its window. Extra arguments go to crispworks (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCRISPWORKS_TESTS=OFF -DCRISPWORKS_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target crispworks
exec build/release/crispworks "$@"
