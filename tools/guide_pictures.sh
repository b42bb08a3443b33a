#!/usr/bin/env bash
# Draws the pictures of the teacher's guide (docs/guide-*.png) with the program
# itself, headless, at a fixed seed time so that they come out the same each time.
# Usage: tools/guide_pictures.sh [PROGRAM]   (default: build/ballistika)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/ballistika}
work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-guide.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The menu, the shot task, 45 degrees (a miss), 0 degrees (an oil fountain), 33
# degrees (the hit), the solution; then the menu's last item ends the lesson.
"$program" --headless --clock 12:00:00.00 --out "$work" --keys \
    '<Enter><shot menu><Down><Enter><shot task>45<Enter><shot miss>y0<Enter><shot fountain>y33<Enter><shot hit>n<Down><Down><Enter><shot solution><Enter><Down><Down><Down><Enter>' \
    >/dev/null
for name in menu task miss fountain hit solution; do
    cp "$work/$name.png" "docs/guide-$name.png"
done
echo "docs/guide-{menu,task,miss,fountain,hit,solution}.png drawn by $program"
