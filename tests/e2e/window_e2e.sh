#!/usr/bin/env bash
# The real window in a virtual display: keys sent with xdotool arrive as the
# lesson's keys (Cyrillic letters included, by text input and by a Russian
# layout), the recorded session replayed headless ends on the picture the window
# shows, pixel for pixel, the bell makes a sound, PrtSc saves the screen as it
# stands into the pictures folder without the lesson seeing the key (and says
# so, or why not, in Russian in the title for a few seconds, and on standard
# error), and the program ends with status 0 by its menu, by SIGINT in the
# title's burst loop and by SIGTERM in the middle of an animation.
# Usage: window_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "window e2e" window
require_tools Xvfb xdotool xmodmap import convert compare identify setxkbmap timeout unshare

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
start_virtual_display
setxkbmap us

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/bell.raw"
export XDG_PICTURES_DIR="$work/pictures"

record="$work/session.keys"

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

# A letter the layout lacks (its key symbol named), typed by a spare key code
# mapped to it until the window has read it. (xdotool type maps a spare code for a
# moment only, and a busy window that looks the key up after that gets nothing.)
type_letter() {
    local letter=$1 symbol=$2 before spare
    before=$(recorded_keys)
    spare=$(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { code = $2 } END { print code }')
    [ -n "$spare" ] || fail "the keyboard map has no spare key code to type '$letter' with"
    xmodmap -e "keycode $spare = $symbol"
    xdotool key "$spare"
    wait_until 30 recorded_ends_with "$before$letter" \
        || fail "'$letter' typed as text never arrived; the window read '$(recorded_keys)'"
    xmodmap -e "keycode $spare ="
}

saved_picture_count() { find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' 2>/dev/null | wc -l; }
pictures_saved() { [ "$(saved_picture_count)" -ge "$1" ]; }

# The pictures PrtSc has saved, oldest name first, once there are as many as given.
saved_pictures() {
    local count=$1
    wait_until 30 pictures_saved "$count" \
        || fail "PrtSc saved no picture number $count in $XDG_PICTURES_DIR: $(tail -n 3 "$work/window.err")"
    find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' | sort
}

title_says() {
    title=$(xdotool getwindowname "$window")
    [[ "$title" == *"$1"* ]]
}

expect_title_to_say() {
    local words=$1
    title=""
    wait_until 30 title_says "$words" || fail "the window's title '$title' does not say '$words'"
}

title_is() {
    title=$(xdotool getwindowname "$window")
    [ "$title" = "$1" ]
}

expect_title_to_be() {
    local expected=$1
    title=""
    wait_until 30 title_is "$expected" || fail "the window's title is '$title', not '$expected'"
}

# A saved picture: an indexed PNG with the pixels and colours of the headless picture.
expect_same_picture() {
    local saved=$1 expected=$2
    [ "$(identify -format '%[type] %wx%h' "$saved")" = "Palette 640x350" ] \
        || fail "$saved is not a 640 x 350 palette PNG: $(identify "$saved")"
    local differing
    differing=$(pixels_differing "$saved" "$expected")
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
grep -qF "ballistika: screen saved as '$first'" "$work/window.err" || fail "no line on standard error names $first: $(cat "$work/window.err")"
expect_title_to_say "Снимок сохранён: '$first'"
xdotool key Print
second=$(saved_pictures 2 | grep -vxF "$first") || fail "the second PrtSc wrote no new file"
expect_same_picture "$second" "$work/hit.replay.png"
expect_recorded "33<Enter>"
# The notice goes after its seconds, leaving the name alone in the title.
expect_title_to_be "Баллистика: урок физики"

# The window shows the picture --shape 4:3 writes, pixel for pixel.
"$program" --headless --keys-file "$work/hit.keys" --shape 4:3 --screenshot "$work/hit.4x3.png" >/dev/null 2>&1 || true
differing=$(pixels_differing "$work/hit.window.png" "$work/hit.4x3.png")
[ "$differing" = "0" ] || fail "the 1280 x 960 window differs from the --shape 4:3 picture in $differing pixels"

# Another shot, by the Russian letter н typed as text in the us layout.
type_letter 'н' Cyrillic_en
xdotool key 4 Up
expect_recorded "4<Up>"
# The same letter from the Y key of the Russian layout.
# The window takes the new map from the events that tell of it, which come
# before the keys pressed after it.
setxkbmap ru
xdotool key 29
expect_recorded "4<Up>н"
setxkbmap us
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
type_letter 'т' Cyrillic_te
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
shot_is_replay() {
    differing="no shot"
    [ -s "$work/window_shots/replayed.png" ] || return 1
    differing=$(pixels_differing "$work/window_shots/replayed.png" "$work/hit.replay.png")
    [ "$differing" = "0" ]
}
wait_until 30 shot_is_replay || fail "the replay in the window differs from the headless replay: $differing"
stop_window TERM "the replaying window"

# ---- PrtSc with a read-only pictures folder: the message, and the lesson goes on --------------
export XDG_PICTURES_DIR="$work/read_only_pictures"
record="$work/read_only.keys"
start_window_with_read_only_pictures --speed 0 --record "$record"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Print
wait_until 30 grep -q "cannot save the screen" "$work/window.err" || true
grep -qF "ballistika: cannot save the screen in '$XDG_PICTURES_DIR': Read-only file system" "$work/window.err" \
    || fail "a read-only pictures folder gave no message: $(cat "$work/window.err")"
expect_title_to_say "Снимок не сохранён в '$XDG_PICTURES_DIR': диск только для чтения"
xdotool key Down Return
expect_recorded "<Enter><Down><Enter>"
kill -0 "$app_pid" 2>/dev/null || fail "the lesson ended after a failed PrtSc"
stop_window TERM "the window with a read-only pictures folder"
[ -z "$(ls -A "$XDG_PICTURES_DIR")" ] || fail "something was written into the read-only pictures folder"

# ---- SIGINT in the title's burst loop ------------------------------------------------------
# The shot is taken at the title's first keyboard read, after its slides.
start_window --speed 0 --keys "<shot bursts>" --out "$work/burst_shots"
wait_until 30 test -s "$work/burst_shots/bursts.png" || fail "the title never read the keyboard"
stop_window INT

# ---- SIGTERM in the middle of the title's animation ---------------------------------------
# At a quarter of the lesson's pace its lines slide in for some six seconds;
# SIGTERM comes once they have begun to show, and the shot at the title's first
# keyboard read, after the slides, must not have been taken.
start_window --speed 0.25 --keys "<shot after_slides>" --out "$work/slide_shots"
window_shows_something() {
    import -window "$window" "$work/slides.png" && [ "$(identify -format '%k' "$work/slides.png")" -gt 1 ]
}
wait_until 30 window_shows_something || fail "the title showed nothing"
stop_window TERM
[ ! -e "$work/slide_shots/after_slides.png" ] || fail "SIGTERM came after the title's slides, not during them"

echo "window e2e: passed on display $DISPLAY"
