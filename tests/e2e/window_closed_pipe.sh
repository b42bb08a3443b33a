#!/usr/bin/env bash
# The window's record on a pipe whose reader has left: the key the record cannot
# take ends the lesson with status 1 and a line saying why, not a silent death
# by SIGPIPE.
# Usage: window_closed_pipe.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "window closed pipe" closed-pipe
require_tools Xvfb xdotool timeout head
start_virtual_display

# The reader takes the record's first line, the seed time, and leaves.
exec 4> >(head -n 1 >"$work/first.line")
reader_pid=$!
start_window --record /dev/fd/4
exec 4>&-
wait "$reader_pid"
grep -q '^<clock [0-9:.]*>$' "$work/first.line" || fail "the record began with '$(cat "$work/first.line")'"

xdotool key Return
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the window went on for 10 s after its record's reader had left"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 1 ] || fail "the window ended with status $status: $(tail -n 5 "$work/window.err")"
message="ballistika: cannot write the record file '/dev/fd/4': Broken pipe"
grep -qxF "$message" "$work/window.err" || fail "the window said: $(cat "$work/window.err")"
echo "window closed pipe: status 1 and \"$message\""
