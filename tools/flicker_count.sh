#!/usr/bin/env bash
# How often the falling body is seen during a 45-degree shot: the window in a
# virtual display at speeds 1, 1.5 and 3 (its presents logged with their pictures
# to BALLISTIKA_PRESENT_PICTURES) and, when a page is given, the page in headless
# Chromium at the same speeds (tests/web/flicker_count.js). A present is one of
# the flight when it comes after Enter and before the body lies on the ground;
# the body is seen in it when a pixel of its colours (12, 14) lies in its column
# above the ground. The flight should show the body in at least half its presents,
# and never lose it for more than 3 presents in a row. A benchmark, not a test:
# it prints the counts and asserts nothing.
# Usage: tools/flicker_count.sh [PROGRAM] [PAGE.html]
set -euo pipefail

program=$(realpath "${1:-build/ballistika}")
page=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/virtual_display.sh"
begin_test flicker_count flicker
require_tools Xvfb xdotool timeout python3
start_virtual_display

presents() { wc -l <"$work/presents"; }

echo "Window in a virtual display: presents of a 45-degree flight that show the falling body"
for speed in 1 1.5 3; do
    : >"$work/presents"
    : >"$work/pictures"
    export BALLISTIKA_PRESENT_LOG="$work/presents"
    export BALLISTIKA_PRESENT_PICTURES="$work/pictures"
    start_window --clock 12:00:00.00 --speed "$speed"
    # The title's lines slide in; Enter gives the menu, whose second item is the shot.
    sleep 3
    xdotool key Return
    sleep 1
    xdotool key Down Return
    sleep 3
    xdotool type 45
    sleep 0.5
    before_enter=$(presents)
    xdotool key Return
    # The flight takes about 4 s at speed 1, and the body is put on the ground after it.
    sleep "$(awk -v speed="$speed" 'BEGIN { print 5 / speed + 2 }')"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    python3 - "$work/pictures" "$before_enter" "$speed" <<'PYTHON'
import sys

canvas_width, canvas_height, palette_size = 640, 350, 16
record = canvas_width * canvas_height + palette_size
body_colours = (12, 14)
body_columns = range(595, 606)
ground_row = 295

path, first, speed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = open(path, "rb").read()
frames = [data[at:at + record] for at in range(0, len(data) - record + 1, record)]


def has_body(frame, rows):
    return any(frame[y * canvas_width + x] in body_colours for y in rows for x in body_columns)


flight = []
for frame in frames[first:]:
    if has_body(frame, range(ground_row, ground_row + 11)):
        break
    flight.append(has_body(frame, range(0, ground_row)))
seen = sum(flight)
longest_miss = run = 0
for shown in flight:
    run = 0 if shown else run + 1
    longest_miss = max(longest_miss, run)
share = 100 * seen / len(flight) if flight else 0
verdict = "ok" if flight and 2 * seen >= len(flight) and longest_miss <= 3 else "NOT ok"
print("  speed %-4s %4d presents in the flight, the body seen in %4d (%5.1f %%), "
      "longest run without it %2d  %s" % (speed, len(flight), seen, share, longest_miss, verdict))
PYTHON
done
unset BALLISTIKA_PRESENT_LOG BALLISTIKA_PRESENT_PICTURES

if [ -n "$page" ]; then
    echo "Page in headless Chromium: canvas draws of a 45-degree flight that show the falling body"
    node "$here/../tests/web/flicker_count.js" "$page"
fi
