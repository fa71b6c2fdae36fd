#!/usr/bin/env bash
# Checks the tree's formatting, then builds Orvane and runs every test: once
# in a normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer;
# then each fuzz target replays its corpus and stored crash inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# deps.sh has generated a comma locale: the test that uses it must not skip.
export ORVANE_NEED_COMMA_LOCALE=1

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks are checked in the core; the window tests run without leak checking,
# since the platform libraries keep caches alive until exit.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L core
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L gui
"$root/scripts/fuzz.sh" --replay
