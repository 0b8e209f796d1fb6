#!/usr/bin/env bash
# Sets everything up and runs every test. With --sanitize first: the same in a
# Debug build of its own (build-asan/) with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test that made it.
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export YL_BUILD_DIR=build-asan YL_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DYL_SANITIZE=ON"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
  # Leaks inside system libraries are suppressed there, each with its reason.
  export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
bash scripts/setup.sh
cd "${YL_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" "$@"
