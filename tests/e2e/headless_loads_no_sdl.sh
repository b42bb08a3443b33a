#!/usr/bin/env bash
# A headless run loads none of the window's libraries, nor the spreadsheet library
# (loaded only when a workbook is written) and what that brings; the dynamic
# loader's own report of what it loads shows it (and must show libpng, or the
# report is empty).
set -euo pipefail
program=${1:?usage: headless_loads_no_sdl.sh PROGRAM}
report=$(LD_DEBUG=libs "$program" --headless --clock 12:00:00.00 --keys '<idle 3>' 2>&1 >/dev/null || true)
if ! grep -q 'libpng' <<<"$report"; then
    echo "the loader's report names no libpng; cannot tell what was loaded:" >&2
    head -5 <<<"$report" >&2
    exit 1
fi
if grep -E 'calling init: .*(libSDL2|ballistika-window)' <<<"$report"; then
    echo "a headless run loaded the window's libraries" >&2
    exit 1
fi
if grep -E 'calling init: .*(libxlsxwriter|libminizip|libcrypto)' <<<"$report"; then
    echo "a headless run that writes no workbook loaded the spreadsheet library" >&2
    exit 1
fi
echo "headless run: no SDL and no spreadsheet library loaded"
