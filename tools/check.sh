#!/usr/bin/env bash
# Sets up, builds and runs every test of Ballistika; ends with CTest's summary.
# Usage: tools/check.sh [build folder] [extra CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true
tools/setup.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
