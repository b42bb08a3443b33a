#!/usr/bin/env bash
# A window recording its session is killed with SIGKILL while a shell is in
# flight: the record keeps the Enter that fired it, so its headless replay flies
# the shot too and ends past the angle entry.
# Usage: window_killed_in_flight.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-killed.XXXXXX")
xvfb_pid=""
app_pid=""

fail() {
    echo "window killed in flight: $*" >&2
    echo "window killed in flight: files kept in $work" >&2
    exit 1
}

cleanup() {
    local status=$?
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ "$status" -eq 0 ] && rm -rf "$work"
    return 0
}
trap cleanup EXIT

for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh test installs it)"
done

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb could not start: $(tail -n 5 "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start within 10 s"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

record="$work/session.keys"
recorded_keys() { sed -e 's/<idle [0-9]*>//g' "$record" 2>/dev/null | tr -d '\n'; }
expect_recorded() {
    for _ in $(seq 150); do
        [[ "$(recorded_keys)" == *"$1" ]] && return 0
        sleep 0.1
    done
    fail "the window read '$(recorded_keys)', which does not end with '$1'"
}

# At the lesson's own pace the shot at 33 degrees flies for several seconds.
"$program" --speed 1 --record "$record" >"$work/window.out" 2>"$work/window.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) \
    || fail "no window appeared: $(tail -n 5 "$work/window.err")"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Down Return
expect_recorded "<Down><Enter>"
replay() {
    local keys=$1 picture=$2 status=0
    "$program" --headless --keys-file "$keys" --screenshot "$picture" >/dev/null 2>"$work/replay.err" || status=$?
    [ "$status" -eq 3 ] || fail "the headless replay of $keys ended with status $status: $(cat "$work/replay.err")"
    convert "$picture" -type TrueColor "PNG24:$picture.rgb.png"
}
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# The window's picture scaled back to 640 x 350 by sampling each canvas pixel.
window_shot() {
    import -window "$window" "$work/window.png"
    convert "$work/window.png" -sample '640x350!' "PNG24:$1"
}

xdotool type 33
expect_recorded "33"
# The window at the angle entry is the headless replay of the keys so far, pixel
# for pixel, so the pictures below tell the pages apart.
cp "$record" "$work/entry.keys"
replay "$work/entry.keys" "$work/entry.png"
differing=""
for _ in 1 2 3 4 5; do
    sleep 0.3
    window_shot "$work/entry.shown.png"
    differing=$(pixels_differing "$work/entry.shown.png" "$work/entry.png.rgb.png")
    [ "$differing" = "0" ] && break
done
[ "$differing" = "0" ] || fail "at the angle entry the window differs from its replay in $differing pixels"

# The flight takes about 5 s of the lesson's pace; the window is killed well
# inside it.
xdotool key Return
sleep 1.5
kill -0 "$app_pid" 2>/dev/null || fail "the window ended by itself: $(tail -n 5 "$work/window.err")"
window_shot "$work/killed.shown.png"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

[[ "$(recorded_keys)" == *"33<Enter>" ]] || fail "the record does not end with the shot's Enter: $(cat "$record")"
replay "$record" "$work/after_flight.png"
[ "$(pixels_differing "$work/entry.png" "$work/after_flight.png")" != "0" ] \
    || fail "the replay of the record stops at the angle entry"
# The window was killed in the flight: it showed neither the entry nor the end.
[ "$(pixels_differing "$work/killed.shown.png" "$work/entry.png.rgb.png")" != "0" ] \
    || fail "the window was killed before the shot left (see $work)"
[ "$(pixels_differing "$work/killed.shown.png" "$work/after_flight.png.rgb.png")" != "0" ] \
    || fail "the window was killed after the flight had ended (see $work)"
echo "window killed in flight: the record keeps the shot's Enter and its replay flies the shot"
