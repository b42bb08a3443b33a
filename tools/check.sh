#!/usr/bin/env bash
# Sets up, builds and runs every test of Ballistika; ends with CTest's summary.
# Usage: tools/check.sh [build folder] [extra CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true
tools/setup.sh test
# The folder may have been configured without tests (the start command does
# that): they are switched on again, and a run that finds none fails.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLISTIKA_TESTS=ON "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)"
