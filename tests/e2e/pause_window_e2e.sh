#!/usr/bin/env bash
# The teacher's hand on time in the real window: Pause 1.5 s into the shot at 33
# degrees freezes it (two pictures a second apart are the same, and the window
# uses no more CPU than while it waits for a key), three Spaces step it on, the
# second pause key resumes it and the shot ends in the hit on the picture of a run
# without pauses. The record holds the pauses and steps: headless it replays to
# the same pictures and shot times as the keys alone, and in the window it holds
# where the teacher paused, on the same picture. Scroll Lock and Ctrl+comma switch
# slow motion, which the title shows; the lesson never sees any of these keys.
# Usage: pause_window_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "pause window e2e" pause
require_tools Xvfb xdotool import convert compare identify timeout
start_virtual_display
setxkbmap us 2>/dev/null || true

record="$work/session.keys"

window_title() { xdotool getwindowname "$window"; }

# The title matches the pattern within the seconds given (5 unless told).
expect_title() {
    local wanted=$1 seconds=${2:-5} title=""
    for _ in $(seq $((seconds * 20))); do
        title=$(window_title)
        [[ "$title" == $wanted ]] && return 0
        sleep 0.05
    done
    fail "the window's title is '$title', not '$wanted'"
}

# User plus system time of the window's process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
ticks_over() {
    local before
    before=$(cpu_ticks)
    sleep "$1"
    echo $(( $(cpu_ticks) - before ))
}

# As expect_window_shows_replay, for a window that still has seconds of its
# lesson's pace to run before it waits.
expect_window_to_come_to_replay() {
    local name=$1 differing=""
    cp "$record" "$work/$name.keys"
    replay_headless "$work/$name.keys" "$work/$name.replay.png"
    for _ in $(seq 60); do
        sleep 0.25
        window_picture "$name"
        differing=$(pixels_differing "$work/$name.shown.png" "$work/$name.replay.png.rgb.png" "$work/$name.diff.png")
        [ "$differing" = "0" ] && return 0
    done
    fail "$name: the window differs from the headless replay in $differing pixels (see $work/$name.diff.png)"
}

# A headless run of a key script with a shot at its end: its shot line.
shot_line() {
    "$program" --headless --keys-file "$1" --out "$2" >"$2.line" 2>"$2.err" || true
    cat "$2.line"
}

# ---- A session paused in the flight ------------------------------------------------
start_window --speed 1 --record "$record"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Down Return
expect_recorded "<Down><Enter>"
xdotool type 33
expect_recorded "33"
expect_window_shows_replay entry

ticks_per_second=$(getconf CLK_TCK)
idle_ticks=$(ticks_over 2)

xdotool key Return
expect_recorded "33<Enter>"
# Paused once the shell is on its way: the window no longer shows the entry.
shows_other_than_entry() { ! window_shows flying "$work/entry.replay.png.rgb.png"; }
wait_until 30 shows_other_than_entry || fail "the window still shows the angle entry after the shot's Enter"
xdotool key Pause
expect_title "* - пауза"
# The frame the window was drawing when it read the key may still come; the
# pause holds from the picture at rest, the same in two looks in a row.
window_picture paused_first
at_rest() {
    cp "$work/paused_first.shown.png" "$work/paused_before.shown.png"
    window_shows paused_first "$work/paused_before.shown.png"
}
wait_until 30 at_rest || fail "the picture never came to rest in the pause"
sleep 1
window_picture paused_second
differing=$(pixels_differing "$work/paused_first.shown.png" "$work/paused_second.shown.png")
[ "$differing" = "0" ] || fail "two pictures a second apart in the pause differ in $differing pixels"
[ "$(pixels_differing "$work/paused_first.shown.png" "$work/entry.replay.png.rgb.png")" != "0" ] \
    || fail "the pause came before the shot left"

paused_ticks=$(ticks_over 2)
echo "CPU over 2 s: waiting for a key $idle_ticks ticks, paused $paused_ticks ticks ($ticks_per_second a second)"
# A loop that kept drawing or polling would take most of a core; the allowance
# is 5 % of a core over the idle figure, for a busy machine.
[ "$paused_ticks" -le $(( idle_ticks + ticks_per_second / 10 )) ] \
    || fail "paused, the window used $paused_ticks ticks of CPU in 2 s; waiting for a key, $idle_ticks"

# Three steps move the shell on, and the lesson stays paused.
xdotool key space space space
for _ in $(seq 50); do
    grep -c "<step at" "$record" | grep -qx 3 && break
    sleep 0.1
done
[ "$(grep -o "<step at [0-9]*>" "$record" | wc -l)" -eq 3 ] || fail "three Spaces gave no three steps: $(cat "$record")"
moved_on() { ! window_shows stepped "$work/paused_second.shown.png"; }
wait_until 30 moved_on || fail "three steps did not move the flight on"
expect_title "* - пауза"

# The laptop's pause key resumes, and the shot ends in the hit.
xdotool key ctrl+space
expect_title "Баллистика: урок физики"
for _ in $(seq 100); do
    [ "$(grep -o "<pause at [0-9]*>" "$record" | wc -l)" -eq 2 ] && break
    sleep 0.1
done
expect_window_to_come_to_replay hit
[[ "$(recorded_keys)" == *"33<Enter><pause at "*"><step at "*"><pause at "*">" ]] \
    || fail "the record does not hold the pause, the steps and the resume after the shot's Enter: $(cat "$record")"

# Headless, the record gives the pictures and shot times of the keys alone.
timed="$work/timed.keys"
plain="$work/plain.keys"
{ cat "$record"; echo "<shot end>"; } >"$timed"
sed -e 's/<\(pause\|step\|slow\) at [0-9]*>//g' "$timed" >"$plain"
grep -q "<pause" "$plain" && fail "the time items were not taken out of $plain"
mkdir -p "$work/timed" "$work/plain"
timed_line=$(shot_line "$timed" "$work/timed")
plain_line=$(shot_line "$plain" "$work/plain")
[ -n "$plain_line" ] || fail "the keys alone took no shot: $(cat "$work/plain.err")"
[ "$timed_line" = "$plain_line" ] || fail "the shot with the pauses is '$timed_line', without them '$plain_line'"
cmp -s "$work/timed/end.png" "$work/plain/end.png" || fail "the record's end picture differs from the keys' alone"
[ "$(pixels_differing "$work/plain/end.png" "$work/hit.replay.png")" = "0" ] || fail "the unpaused end is not the hit"

# ---- Slow motion: the title shows the speed; the lesson reads none of the keys -------------
xdotool key Scroll_Lock
expect_title "* - скорость 0,25"
xdotool key ctrl+comma
expect_title "Баллистика: урок физики"
for _ in $(seq 50); do
    [ "$(grep -o "<slow at [0-9]*>" "$record" | wc -l)" -eq 2 ] && break
    sleep 0.1
done
[ "$(grep -o "<slow at [0-9]*>" "$record" | wc -l)" -eq 2 ] || fail "the slow-motion switches are not in the record: $(cat "$record")"
xdotool key Pause
expect_title "* - пауза"
xdotool key Pause
expect_title "Баллистика: урок физики"
lesson_keys=$(recorded_keys | sed -e 's/<\(pause\|step\|slow\) at [0-9]*>//g')
[[ "$lesson_keys" == *"33<Enter>" ]] || fail "keys of the teacher's reached the lesson: $lesson_keys"
stop_window TERM "the paused session's window"

# ---- The record replayed in the window holds where the teacher paused ------------------
# The replay runs at the lesson's pace, and its idle reads at the angle entry take
# their time too.
start_window --speed 1 --keys-file "$timed" --out "$work/window_shots"
expect_title "* - пауза" 30
wait_until 30 window_shows replay_held "$work/paused_first.shown.png" \
    || fail "the replay holds on a picture $differing pixels away from the teacher's pause"
# Each key goes on as the record did: steps, the resume, and the pauses at the
# replay prompt, after which the shot is taken.
differing="no shot"
presses=0
for _ in $(seq 100); do
    if [ -s "$work/window_shots/end.png" ]; then
        differing=$(pixels_differing "$work/window_shots/end.png" "$work/hit.replay.png")
        [ "$differing" = "0" ] && break
    fi
    if [[ "$(window_title)" == *" - пауза" ]]; then
        xdotool key x
        presses=$((presses + 1))
    fi
    sleep 0.2
done
[ "$presses" -ge 2 ] || fail "the replay went on by itself after the teacher's pause ($presses keys)"
[ "$differing" = "0" ] || fail "the replay in the window did not end on the hit: $differing"
stop_window TERM "the replaying window"
echo "pause window e2e: paused, stepped, resumed and replayed"
