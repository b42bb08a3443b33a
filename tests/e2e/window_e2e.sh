#!/usr/bin/env bash
# The real window in a virtual display: keys sent with xdotool arrive as the
# lesson's keys (Cyrillic letters included, by text input and by a Russian
# layout), the recorded session replayed headless ends on the picture the window
# shows, pixel for pixel, the bell makes a sound, PrtSc saves the screen as it
# stands into the pictures folder without the lesson seeing the key (and says
# so, or why not, in the title and on standard error), and the program ends with
# status 0 by its menu, by SIGINT in the title's burst loop and by SIGTERM in
# the middle of an animation.
# Usage: window_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
# In a sanitizer build the leak check is left to the other tests: the display
# libraries that SDL loads and unloads keep memory that cannot be told from ours.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-window.XXXXXX")
xvfb_pid=""
app_pid=""

fail() {
    echo "window e2e: $*" >&2
    echo "window e2e: files kept in $work" >&2
    exit 1
}

cleanup() {
    local status=$?
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ "$status" -eq 0 ] && rm -rf "$work"
    return 0
}
trap cleanup EXIT

for tool in Xvfb xdotool import convert compare identify setxkbmap timeout unshare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh test installs it)"
done

# ---- Without a display the program says so and stops --------------------------
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" >"$work/no_display.out" 2>"$work/no_display.err"
status=$?
set -e
grep -q "not built in" "$work/no_display.err" && fail "the program was built without its window (SDL2 missing)"
[ "$status" -eq 1 ] || fail "without a display the status is $status, not 1"
grep -q -- "--headless" "$work/no_display.err" || fail "without a display the message does not suggest --headless: $(cat "$work/no_display.err")"
[ "$(wc -l <"$work/no_display.err")" -eq 1 ] || fail "without a display the message is not one line: $(cat "$work/no_display.err")"

# ---- A virtual display on a free number -------------------------------------------
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb could not start: $(tail -n 5 "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start within 10 s: $(tail -n 5 "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
setxkbmap us

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/bell.raw"
unset SDL_VIDEODRIVER
export XDG_PICTURES_DIR="$work/pictures"

record="$work/session.keys"

# Waits for the program to end, killing it after the given seconds; returns its
# status (137 when it had to be killed).
wait_for_end() {
    local seconds=$1
    ( sleep "$seconds"; kill -KILL "$app_pid" 2>/dev/null ) &
    local watchdog=$!
    set +e
    wait "$app_pid"
    local status=$?
    set -e
    kill "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
    app_pid=""
    return "$status"
}

# A job started in the background of a script ignores SIGINT; the window gets it
# as from a terminal.
start_window() {
    env --default-signal=INT "$program" "$@" >"$work/window.out" 2>"$work/window.err" &
    app_pid=$!
    find_window
}

# The same in a mount namespace where the pictures folder is read-only, for root
# as for anyone else.
start_window_with_read_only_pictures() {
    mkdir -p "$XDG_PICTURES_DIR"
    unshare --map-root-user --mount env --default-signal=INT sh -c \
        'mount --bind -o ro "$XDG_PICTURES_DIR" "$XDG_PICTURES_DIR" && exec "$@"' sh "$program" "$@" \
        >"$work/window.out" 2>"$work/window.err" &
    app_pid=$!
    find_window
}

find_window() {
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) \
        || fail "no window appeared: $(tail -n 5 "$work/window.err")"
}

# The recorded keys without their idle counts and line breaks.
recorded_keys() { sed -e 's/<idle [0-9]*>//g' "$record" | tr -d '\n'; }

# Waits until the keys read so far end with the given script text.
recorded_within() {
    local expected=$1 tenths=$2
    for _ in $(seq "$tenths"); do
        [[ "$(recorded_keys)" == *"$expected" ]] && return 0
        sleep 0.1
    done
    return 1
}

expect_recorded() {
    recorded_within "$1" 100 || fail "the window read '$(recorded_keys)', which does not end with '$1'"
}

# A letter the layout lacks is typed by xdotool through a spare key code that it
# maps for a moment; when the mapping is undone before the window has looked the
# key up, the key types nothing. So the letter is typed again until it arrives.
type_letter() {
    local letter=$1 before
    before=$(recorded_keys)
    for _ in 1 2 3 4 5; do
        xdotool type "$letter"
        recorded_within "$before$letter" 20 && return 0
    done
    fail "'$letter' typed as text never arrived; the window read '$(recorded_keys)'"
}

# The window's picture, scaled back to 640 x 350 by sampling each canvas pixel at
# its centre, against the headless replay of the keys recorded so far.
expect_window_shows_replay() {
    local name=$1
    cp "$record" "$work/$name.keys"
    set +e
    "$program" --headless --keys-file "$work/$name.keys" --screenshot "$work/$name.replay.png" >/dev/null 2>"$work/$name.replay.err"
    local status=$?
    set -e
    [ "$status" -eq 3 ] || fail "the headless replay of $name ended with status $status: $(cat "$work/$name.replay.err")"
    convert "$work/$name.replay.png" -type TrueColor "PNG24:$work/$name.expected.png"
    local differing=""
    for _ in 1 2 3 4 5; do
        sleep 0.3
        import -window "$window" "$work/$name.window.png"
        local size
        size=$(identify -format '%wx%h' "$work/$name.window.png")
        [ "$size" = "1280x960" ] || fail "the window is $size, not 1280x960"
        convert "$work/$name.window.png" -sample '640x350!' "PNG24:$work/$name.shown.png"
        differing=$(compare -metric AE "$work/$name.shown.png" "$work/$name.expected.png" "$work/$name.diff.png" 2>&1 || true)
        [ "$differing" = "0" ] && return 0
    done
    fail "$name: the window differs from the headless replay in $differing pixels (see $work/$name.diff.png)"
}

# The pictures PrtSc has saved, oldest name first, once there are as many as given.
saved_pictures() {
    local count=$1
    for _ in $(seq 100); do
        if [ "$(find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' 2>/dev/null | wc -l)" -ge "$count" ]; then
            find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' | sort
            return 0
        fi
        sleep 0.1
    done
    fail "PrtSc saved no picture number $count in $XDG_PICTURES_DIR: $(tail -n 3 "$work/window.err")"
}

expect_title_to_say() {
    local words=$1 title=""
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$window")
        [[ "$title" == *"$words"* ]] && return 0
        sleep 0.1
    done
    fail "the window's title '$title' does not say '$words'"
}

# A saved picture: an indexed PNG with the pixels and colours of the headless picture.
expect_same_picture() {
    local saved=$1 expected=$2
    [ "$(identify -format '%[type] %wx%h' "$saved")" = "Palette 640x350" ] \
        || fail "$saved is not a 640 x 350 palette PNG: $(identify "$saved")"
    local differing
    differing=$(compare -metric AE "$saved" "$expected" null: 2>&1 || true)
    [ "$differing" = "0" ] || fail "$saved differs from $expected in $differing pixels"
}

# ---- A session in the window --------------------------------------------------------
start_window --speed 0 --record "$record"

xdotool key Return
expect_recorded "<Enter>"
xdotool key Down Return
expect_recorded "<Down><Enter>"
xdotool type 33
xdotool key Return
expect_recorded "33<Enter>"
expect_window_shows_replay hit

# PrtSc at the replay prompt: the screen as the headless replay has it, then a
# second file for a second press; the lesson reads neither press.
xdotool key Print
first=$(saved_pictures 1)
expect_same_picture "$first" "$work/hit.replay.png"
grep -qF "ballistika: screen saved as $first" "$work/window.err" || fail "no line on standard error names $first: $(cat "$work/window.err")"
expect_title_to_say "screen saved as $first"
xdotool key Print
second=$(saved_pictures 2 | grep -vxF "$first") || fail "the second PrtSc wrote no new file"
expect_same_picture "$second" "$work/hit.replay.png"
expect_recorded "33<Enter>"

# The window shows the picture --shape 4:3 writes, pixel for pixel.
"$program" --headless --keys-file "$work/hit.keys" --shape 4:3 --screenshot "$work/hit.4x3.png" >/dev/null 2>&1 || true
differing=$(compare -metric AE "$work/hit.window.png" "$work/hit.4x3.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "the 1280 x 960 window differs from the --shape 4:3 picture in $differing pixels"

# Another shot, by the Russian letter н typed as text in the us layout.
type_letter 'н'
xdotool key 4 Up
expect_recorded "4<Up>"
# The same letter from the Y key of the Russian layout.
setxkbmap ru
sleep 0.5
xdotool key 29
expect_recorded "4<Up>н"
setxkbmap us
sleep 0.5
xdotool key Home Insert 7 End shift+Tab alt+x ctrl+Left F5
expect_recorded "<Home><Ins>7<End><Shift+Tab><Alt+X><Ctrl+Left><F5>"
xdotool type 5
expect_recorded "5"
expect_window_shows_replay typing

# The bell rang for Up, Shift+Tab and Alt+X.
[ "$(tr -d '\000' <"$work/bell.raw" | wc -c)" -gt 0 ] || fail "the bell made no sound"

# An empty answer shoots at 0 degrees; т leaves for the menu, whose last item ends the program.
xdotool key Escape Return
expect_recorded "<Esc><Enter>"
type_letter 'т'
xdotool key Down Down Down Return
status=0
wait_for_end 10 || status=$?
[ "$status" -eq 0 ] || fail "the lesson's end gave status $status: $(tail -n 5 "$work/window.err")"
set +e
"$program" --headless --keys-file "$record" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 0 ] || fail "the whole session replayed headless ended with status $status, not 0"

# ---- The recorded keys replayed in the window end on the same picture ------------------
{ cat "$work/hit.keys"; echo "<shot replayed>"; } >"$work/replay_in_window.keys"
start_window --speed 0 --keys-file "$work/replay_in_window.keys" --out "$work/window_shots"
# The window goes on running while it writes the shot, so the shot is compared
# again until it is whole.
differing="no shot"
for _ in $(seq 100); do
    if [ -s "$work/window_shots/replayed.png" ]; then
        differing=$(compare -metric AE "$work/window_shots/replayed.png" "$work/hit.replay.png" null: 2>&1 || true)
        [ "$differing" = "0" ] && break
    fi
    sleep 0.1
done
[ "$differing" = "0" ] || fail "the replay in the window differs from the headless replay: $differing"
kill -TERM "$app_pid"
status=0
wait_for_end 5 || status=$?
[ "$status" -eq 0 ] || fail "the replaying window ended with status $status"

# ---- PrtSc with a read-only pictures folder: the message, and the lesson goes on --------------
export XDG_PICTURES_DIR="$work/read_only_pictures"
record="$work/read_only.keys"
start_window_with_read_only_pictures --speed 0 --record "$record"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Print
for _ in $(seq 50); do
    grep -q "cannot save the screen" "$work/window.err" && break
    sleep 0.1
done
grep -qF "ballistika: cannot save the screen in $XDG_PICTURES_DIR: Read-only file system" "$work/window.err" \
    || fail "a read-only pictures folder gave no message: $(cat "$work/window.err")"
expect_title_to_say "cannot save the screen in $XDG_PICTURES_DIR"
xdotool key Down Return
expect_recorded "<Enter><Down><Enter>"
kill -0 "$app_pid" 2>/dev/null || fail "the lesson ended after a failed PrtSc"
kill -TERM "$app_pid"
status=0
wait_for_end 5 || status=$?
[ "$status" -eq 0 ] || fail "the window with a read-only pictures folder ended with status $status"
[ -z "$(ls -A "$XDG_PICTURES_DIR")" ] || fail "something was written into the read-only pictures folder"

# ---- SIGINT in the title's burst loop ------------------------------------------------------
# The shot is taken at the title's first keyboard read, after its slides.
start_window --speed 0 --keys "<shot bursts>" --out "$work/burst_shots"
for _ in $(seq 100); do
    [ -s "$work/burst_shots/bursts.png" ] && break
    sleep 0.1
done
[ -s "$work/burst_shots/bursts.png" ] || fail "the title never read the keyboard"
kill -INT "$app_pid"
status=0
wait_for_end 5 || status=$?
[ "$status" -ne 137 ] || fail "the program did not end within 5 s of SIGINT"
[ "$status" -eq 0 ] || fail "SIGINT gave status $status, not 0"

# ---- SIGTERM in the middle of the title's animation ---------------------------------------
start_window --speed 1
sleep 1
kill -TERM "$app_pid"
status=0
wait_for_end 5 || status=$?
[ "$status" -ne 137 ] || fail "the program did not end within 5 s of SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM gave status $status, not 0"

echo "window e2e: passed on display $DISPLAY"
