#!/usr/bin/env bash
# The CPU the lesson costs while it animates: during the title's star bursts and
# during a 45-degree shot, for the window in a virtual display and, when a page is
# given, for the web page in headless Chromium (tests/web/animation_cpu.js). CPU is
# user plus system time from /proc/PID/stat (all threads, % of one core); presents
# are counted for the window from the times it logs to BALLISTIKA_PRESENT_LOG (with
# the longest time between two of them), and for the page by counting its canvas
# draws. A benchmark, not a test: it prints the figures and asserts nothing.
# The title is measured over SECONDS (default 5), the shot over its first 3 s (the
# flight takes about 4 s).
# Usage: tools/animation_cpu.sh [PROGRAM] [PAGE.html] [SECONDS]
set -euo pipefail

program=$(realpath "${1:-build/ballistika}")
page=${2:-}
seconds=${3:-5}
shot_seconds=3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/virtual_display.sh"
begin_test animation_cpu animation
require_tools Xvfb xdotool timeout
start_virtual_display

: >"$work/presents"
export BALLISTIKA_PRESENT_LOG="$work/presents"
start_window --clock 12:00:00.00

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
presents() { wc -l <"$work/presents"; }

measure() {
    local state=$1 seconds=$2
    local app_before xvfb_before presents_before app_after xvfb_after presents_after
    app_before=$(cpu_ticks "$app_pid")
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    presents_before=$(presents)
    sleep "$seconds"
    app_after=$(cpu_ticks "$app_pid")
    xvfb_after=$(cpu_ticks "$xvfb_pid")
    presents_after=$(presents)
    # The longest time between two presents of the interval.
    local gap
    gap=$(awk -v first="$presents_before" -v last="$presents_after" \
        'NR >= first && NR <= last { if (NR > first && $1 - previous > gap) gap = $1 - previous; previous = $1 }
         END { printf "%.0f", 1000 * gap }' "$work/presents")
    awk -v state="$state" -v app=$((app_after - app_before)) -v xvfb=$((xvfb_after - xvfb_before)) \
        -v shown=$((presents_after - presents_before)) -v hz="$ticks_per_second" -v s="$seconds" -v gap="$gap" \
        'BEGIN { printf "  %-20s over %d s: ballistika %5.1f %%   Xvfb %5.1f %%   %5.1f presents/s, longest gap %d ms\n",
                 state, s, 100 * app / hz / s, 100 * xvfb / hz / s, shown / s, gap }'
}

echo "Window in a virtual display (% of one core):"
# The title's lines slide in for about 1.5 s; then the bursts run until Enter.
sleep 3
measure "title, star bursts" "$seconds"
xdotool key Return
sleep 1
xdotool key Down Return
# The shot task draws its battlefield, then waits for the angle.
sleep 3
xdotool type 45
xdotool key Return
sleep 0.3
measure "45-degree shot" "$shot_seconds"
if [ "$(presents)" -eq 0 ]; then
    echo "  (no presents seen: the window wrote nothing to BALLISTIKA_PRESENT_LOG)"
fi
kill "$app_pid" 2>/dev/null || true
app_pid=""

if [ -n "$page" ]; then
    echo "Page in headless Chromium (all of Chromium's processes, % of one core):"
    node "$here/../tests/web/animation_cpu.js" "$page" "$seconds" "$shot_seconds"
fi
