#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a Release build, then a build under
# AddressSanitizer and UndefinedBehaviorSanitizer. The options are given explicitly, so whatever an earlier
# command left in the build folders' caches (tools/play.sh builds only the game) the whole suite is built, and a
# run that finds no tests fails instead of passing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== Release build and tests"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCRISPWORKS_SANITIZE=OFF -DCRISPWORKS_TESTS=ON \
  -DCRISPWORKS_BENCH=ON -DCRISPWORKS_APP=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure --no-tests=error -j"$jobs" --timeout 600

echo "== Sanitizer build and tests (ASan + UBSan)"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRISPWORKS_SANITIZE=ON -DCRISPWORKS_TESTS=ON \
  -DCRISPWORKS_BENCH=OFF -DCRISPWORKS_APP=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j"$jobs" --timeout 900
echo "== All tests passed"
