#!/usr/bin/env bash
# Builds the lesson as one self-contained web page, build-web/ballistika.html, with
# Debian's emscripten. Usage: tools/build_web.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-web}
if ! command -v emcmake > /dev/null; then
    echo "build_web.sh: emcmake not found: install the Debian package emscripten (tools/setup.sh web)" >&2
    exit 1
fi
# Debian's emscripten runs its JavaScript tools with node, which must find
# Debian's own modules (acorn) there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S apps/web -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j"$(nproc)"
echo "$build/ballistika.html: $(stat -c %s "$build/ballistika.html") bytes"
echo "$build/ballistika-scorm12.zip: $(stat -c %s "$build/ballistika-scorm12.zip") bytes (the page as a SCORM 1.2 package)"
