#!/usr/bin/env bash
# A window recording its session is killed with SIGKILL while a shell is in
# flight: the record keeps the Enter that fired it, so its headless replay flies
# the shot too and ends past the angle entry.
# Usage: window_killed_in_flight.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "window killed in flight" killed
require_tools Xvfb xdotool import convert compare identify timeout
start_virtual_display

record="$work/session.keys"

# At the lesson's own pace the shot at 33 degrees flies for several seconds.
start_window --speed 1 --record "$record"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Down Return
expect_recorded "<Down><Enter>"
xdotool type 33
expect_recorded "33"
# The window at the angle entry is the headless replay of the keys so far, pixel
# for pixel, so the pictures below tell the pages apart.
expect_window_shows_replay entry

# The flight takes about 5 s of the lesson's pace; the window is killed as soon
# as it shows something other than the angle entry, the shell on its way.
xdotool key Return
shows_other_than_entry() {
    kill -0 "$app_pid" 2>/dev/null || fail "the window ended by itself: $(tail -n 5 "$work/window.err")"
    ! window_shows killed "$work/entry.replay.png.rgb.png"
}
wait_until 30 shows_other_than_entry || fail "the window still shows the angle entry after the shot's Enter"
kill_window

[[ "$(recorded_keys)" == *"33<Enter>" ]] || fail "the record does not end with the shot's Enter: $(cat "$record")"
replay_headless "$record" "$work/after_flight.png"
[ "$(pixels_differing "$work/entry.replay.png" "$work/after_flight.png")" != "0" ] \
    || fail "the replay of the record stops at the angle entry"
# The window was killed in the flight: past the entry, it did not show the end.
[ "$(pixels_differing "$work/killed.shown.png" "$work/after_flight.png.rgb.png")" != "0" ] \
    || fail "the window was killed after the flight had ended (see $work)"
echo "window killed in flight: the record keeps the shot's Enter and its replay flies the shot"
