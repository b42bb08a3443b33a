#!/usr/bin/env bash
# The CPU the window uses while the lesson waits for a key (the menu, a footer,
# the angle entry, the replay prompt), measured in a virtual display from
# /proc/PID/stat (all threads, % of one core). A benchmark, not a test: it prints
# the figures and asserts nothing.
# Usage: tools/idle_cpu.sh [PROGRAM] [SECONDS] [extra options for the program...]
set -euo pipefail

program=$(realpath "${1:-build/ballistika}")
seconds=${2:-5}
shift $(( $# < 2 ? $# : 2 ))
source "$(dirname "$0")/../tests/e2e/virtual_display.sh"
begin_test idle_cpu idle
require_tools Xvfb xdotool timeout
start_virtual_display
start_window "$@"

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    local state=$1
    sleep 1
    local app_before xvfb_before app_after xvfb_after
    app_before=$(cpu_ticks "$app_pid")
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    app_after=$(cpu_ticks "$app_pid")
    xvfb_after=$(cpu_ticks "$xvfb_pid")
    awk -v state="$state" -v app=$((app_after - app_before)) -v xvfb=$((xvfb_after - xvfb_before)) \
        -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%-22s ballistika %5.1f %%   Xvfb %5.1f %%\n", state, 100 * app / hz / s, 100 * xvfb / hz / s }'
}

echo "Idle CPU over $seconds s in each state (% of one core):"
xdotool key Return
sleep 3
measure "menu"
xdotool key Return
measure "full statement footer"
xdotool key Return Down Return
measure "angle entry"
xdotool type 45
xdotool key Return
sleep 6
measure "replay prompt"
