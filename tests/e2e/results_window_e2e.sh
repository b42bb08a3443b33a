#!/usr/bin/env bash
# A window session's results file survives the program's death: the window,
# killed with SIGKILL while the second shot's shell flies, leaves the header and
# both answered shots' rows in the file.
# Usage: results_window_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "results window e2e" results
require_tools Xvfb xdotool timeout
start_virtual_display

results="$work/pupil.csv"
# The menu's shot task, 45 degrees (a miss), "yes" to shoot again, 33 degrees (a
# hit); at a quarter of the usual flight time each flight still takes a second or more.
start_window --speed 4 --results "$results" --pupil "Иванова Анна" --keys '<Enter><Down><Enter>45<Enter>y33<Enter>'

rows() { [ -f "$results" ] && wc -l <"$results" || echo 0; }
second_row_written() {
    [ "$(rows)" -ge 3 ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the window ended early: $(tail -n 5 "$work/window.err")"
    return 1
}
wait_until 30 second_row_written || fail "the second shot's row never came: $(cat "$results" 2>/dev/null)"
kill_window

kept=$(sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},/TIME,/' "$results")
host=$(hostname)
expected="time,angle,outcome,pass,pupil,machine,solution_read
TIME,45,miss,,Иванова Анна,$host,no
TIME,33,hit,117,Иванова Анна,$host,no"
[ "$kept" = "$expected" ] || fail "after SIGKILL the file holds: $(cat "$results")"
echo "results window e2e: both rows kept after SIGKILL on display $DISPLAY"
