#!/usr/bin/env bash
# A picture of the screen on a desktop whose window manager binds PrtSc: openbox
# with its own configuration, in which Print runs a command (here one that adds a
# line to a marker file, in place of a screenshot tool).
# - In a window, openbox takes PrtSc (its command runs: the binding is live), and
#   Ctrl+1 saves the picture instead.
# - Full screen (by F11, or from the start), the window has the keyboard: PrtSc
#   saves the picture and openbox's command does not run; back in a window it
#   runs again.
# - The Russian notice shows over the window's picture in a plain box, in full
#   screen too, and goes after its seconds; everywhere else the window shows the
#   picture as it was; the notice is said (the transcript) and is in the title.
# - Every picture saved is the headless replay's of the keys read so far, and
#   the lesson reads none of the keys.
# Usage: window_print_screen.sh PROGRAM [SCREENSHOT_DIR]  (the window's pictures
# with the notice are copied into SCREENSHOT_DIR, for a reader to look at)
set -euo pipefail

program=$(realpath "$1")
screenshot_dir=${2:-}
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "window print screen" print-screen
require_tools Xvfb openbox xprop xdotool import convert compare identify timeout

screen_width=1280
screen_height=1024
title="Баллистика: урок физики"
# The notice box's colours, which no palette of the lesson's has.
box_colour="#181818"
text_colour="#EEEEEE"

start_virtual_display "${screen_width}x${screen_height}"
export LC_ALL=C.UTF-8
export XDG_PICTURES_DIR="$work/pictures"
marker="$work/openbox_print"
record="$work/session.keys"
said="$work/said.txt"

# openbox's own configuration, with its Print binding running the marker's command.
config_source=/etc/xdg/openbox/rc.xml
[ -f "$config_source" ] || fail "openbox's configuration $config_source is missing"
grep -q '<keybind key="Print">' "$config_source" || fail "$config_source binds no command to Print"
sed -e "/<keybind key=\"Print\">/,/<\/keybind>/ s|<command>[^<]*</command>|<command>sh -c 'echo Print \&gt;\&gt; $marker'</command>|" \
    "$config_source" >"$work/rc.xml"
grep -qF "echo Print &gt;&gt; $marker" "$work/rc.xml" || fail "the Print binding could not be given the marker's command"
start_openbox "$work/rc.xml"

# ---- Waiting for states ----------------------------------------------------------------

# Polls COMMAND... every tenth of a second for up to TENTHS.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

property() { xprop -id "$window" -notype "$1" 2>/dev/null || true; }
is_active() { [[ "$(xprop -root -notype _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$window")" ]]; }
is_fullscreen() { [[ "$(property _NET_WM_STATE)" == *_NET_WM_STATE_FULLSCREEN* ]]; }
is_windowed() { ! is_fullscreen; }
has_size() { [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')" = "$1" ]; }
title_is() { [ "$(property _NET_WM_NAME)" = "_NET_WM_NAME = \"$1\"" ]; }
marker_lines() { if [ -f "$marker" ]; then wc -l <"$marker"; else echo 0; fi; }
marker_has() { [ "$(marker_lines)" -eq "$1" ]; }
pictures_saved() { find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' 2>/dev/null | wc -l; }
saved_count_is() { [ "$(pictures_saved)" -ge "$1" ]; }
# The keys the lesson has read, without the clock's readings.
keys_read() { recorded_keys | sed -e 's/<clock [^>]*>//g'; }
said_line() { [ -f "$said" ] && grep -qxF "$1" "$said"; }

# A window of the lesson that openbox has given the focus, and which has read
# Enter (after the focus, so the window knows it has it); full screen when asked.
start_focused_window() {
    start_window --speed 0 --record "$record" --transcript "$said" "$@"
    within 100 is_active || fail "openbox did not give the window the focus"
    xdotool key Return
    expect_recorded "<Enter>"
}

# The picture key pressed, and the picture it saved: the one file that was not
# there before it.
press_picture_key() {
    find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' >"$work/pictures_before" 2>/dev/null || true
    xdotool key "$1"
}

new_picture() {
    local count=$(($(wc -l <"$work/pictures_before") + 1))
    within 100 saved_count_is "$count" || fail "no picture number $count was saved: $(tail -n 3 "$work/window.err")"
    find "$XDG_PICTURES_DIR" -name 'ballistika-*.png' | grep -vxF -f "$work/pictures_before"
}

# The headless replay of the keys read so far: NAME.png at canvas size and
# NAME.4x3.png as the 1280 x 960 window shows it.
replay_so_far() {
    local name=$1 status=0
    cp "$record" "$work/$name.keys"
    "$program" --headless --keys-file "$work/$name.keys" --screenshot "$work/$name.png" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 3 ] || fail "the headless replay of $name.keys ended with status $status"
    "$program" --headless --keys-file "$work/$name.keys" --shape 4:3 --screenshot "$work/$name.4x3.png" >/dev/null 2>&1 || true
}

# A saved picture holds the replay's pixels, palette PNG against palette PNG.
expect_saved_replay() {
    local saved=$1 name=$2 differing
    [ "$(identify -format '%[type] %wx%h' "$saved")" = "Palette 640x350" ] || fail "$saved is not a 640 x 350 palette PNG"
    differing=$(pixels_differing "$saved" "$work/$name.png")
    [ "$differing" = "0" ] || fail "$saved differs from the headless replay $name.png in $differing pixels"
}

# The notice said and in the title, in Russian.
expect_notice_of() {
    local notice="Снимок сохранён: '$1'"
    within 50 said_line "$notice" || fail "the transcript does not say '$notice': $(cat "$said" 2>/dev/null)"
    within 50 title_is "$title - $notice" || fail "the title does not give the notice: $(property _NET_WM_NAME)"
}

# ---- The notice box in the window's picture ------------------------------------------------

colour_count() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# NAME.window.png, the window's picture at once; true when it shows the notice
# box. Its inside (WxH+X+Y: where the box's dark colour is, first pixel to last)
# holds the notice's text in its light colour and nothing else; it stands at the
# foot of the picture. The inside is left in $inside.
catch_notice() {
    local name=$1 width height left top
    import -window "$window" "$work/$name.window.png"
    [ "$(colour_count "$work/$name.window.png" "$box_colour")" -gt 1000 ] || return 1
    inside=$(convert "$work/$name.window.png" -alpha off -fill black +opaque "$box_colour" -fill white \
        -opaque "$box_colour" -format '%@' info:)
    IFS='x+' read -r width height left top <<<"$inside"
    convert "$work/$name.window.png" -crop "$inside" +repage "$work/$name.inside.png"
    convert "$work/$name.inside.png" -unique-colors -depth 8 txt:- >"$work/$name.inside.colours"
    [ "$(grep -c '^[0-9]' "$work/$name.inside.colours")" -eq 2 ] && grep -qi "$text_colour" "$work/$name.inside.colours" \
        || fail "$name: the notice's box holds colours other than its own two (see $work/$name.inside.colours)"
    [ "$(colour_count "$work/$name.inside.png" "$text_colour")" -gt 500 ] || fail "$name: the notice's box has no text"
    local picture_height
    picture_height=$(identify -format '%h' "$work/$name.window.png")
    [ $((top + height)) -gt $((picture_height * 3 / 4)) ] || fail "$name: the notice's box at $inside is not at the foot"
    keep_screenshot "$name"
}

# Outside the notice's box, its frame (as wide as a font pixel, at most 4 window
# pixels) included, NAME.window.png is EXPECTED pixel for pixel.
expect_only_the_notice() {
    local name=$1 expected=$2 width height left top differing
    IFS='x+' read -r width height left top <<<"$inside"
    local blank="rectangle $((left - 4)),$((top - 4)) $((left + width + 3)),$((top + height + 3))"
    convert "$work/$name.window.png" -fill black -draw "$blank" "PNG24:$work/$name.outside.png"
    convert "$expected" -fill black -draw "$blank" "PNG24:$work/$name.expected_outside.png"
    differing=$(pixels_differing "$work/$name.outside.png" "$work/$name.expected_outside.png" "$work/$name.diff.png")
    [ "$differing" = "0" ] || fail "$name: outside the notice the window differs in $differing pixels (see $work/$name.diff.png)"
}

# NAME.window.png, the window's picture at once; true when it has no notice box.
without_notice() {
    import -window "$window" "$work/$1.window.png"
    [ "$(colour_count "$work/$1.window.png" "$box_colour")" -eq 0 ]
}

shows_exactly() {
    import -window "$window" "$work/$1.window.png"
    [ "$(pixels_differing "$work/$1.window.png" "$2")" = "0" ]
}

keep_screenshot() {
    [ -n "$screenshot_dir" ] || return 0
    mkdir -p "$screenshot_dir"
    cp "$work/$1.window.png" "$screenshot_dir/$1.png"
}

# ---- In a window: openbox has PrtSc, Ctrl+1 saves the picture ----------------------------------
start_focused_window
is_windowed || fail "the window started full screen"
xdotool key Print
within 100 marker_has 1 || fail "openbox's Print binding did not run in a window (marker: $(marker_lines) lines)"
[ "$(pictures_saved)" -eq 0 ] || fail "PrtSc in a window saved a picture although openbox took the key"

press_picture_key ctrl+1
first=$(new_picture)
replay_so_far menu
expect_saved_replay "$first" menu
expect_notice_of "$first"
within 30 catch_notice windowed.notice || fail "the notice never showed over the window's picture"
# The notice goes after its seconds, from the title and from the picture, which
# is as it was around the box.
within 100 title_is "$title" || fail "the notice stayed in the title: $(property _NET_WM_NAME)"
within 50 without_notice windowed.after || fail "the notice stayed over the picture (see $work/windowed.after.window.png)"
expect_only_the_notice windowed.notice "$work/windowed.after.window.png"
[ "$(keys_read)" = "<Enter>" ] || fail "the lesson read a key for Ctrl+1 or PrtSc: '$(keys_read)'"

# ---- Full screen by F11: the keyboard is the window's --------------------------------------------
within 100 title_is "$title" || fail "the notice stayed in the title: $(property _NET_WM_NAME)"
xdotool key F11
within 100 is_fullscreen || fail "F11 did not make the window full screen"
within 100 has_size "${screen_width}x${screen_height}" || fail "the full-screen window is not ${screen_width}x${screen_height}"
# The replay at 4:3 in the middle of the screen.
convert -size "${screen_width}x${screen_height}" xc:black "$work/menu.4x3.png" -geometry +0+32 -composite \
    "PNG24:$work/fullscreen.expected.png"
within 50 shows_exactly fullscreen.plain "$work/fullscreen.expected.png" \
    || fail "full screen the window does not show the replay at 4:3 (see $work/fullscreen.plain.window.png)"

press_picture_key Print
second=$(new_picture)
expect_saved_replay "$second" menu
expect_notice_of "$second"
within 30 catch_notice fullscreen.notice || fail "the notice never showed over the full-screen picture"
expect_only_the_notice fullscreen.notice "$work/fullscreen.expected.png"
within 100 title_is "$title" || fail "the notice stayed in the title: $(property _NET_WM_NAME)"
within 50 shows_exactly fullscreen.after "$work/fullscreen.expected.png" \
    || fail "the notice stayed over the picture (see $work/fullscreen.after.window.png)"
[ "$(keys_read)" = "<Enter>" ] || fail "the lesson read a key for PrtSc: '$(keys_read)'"

# ---- Back in a window the keyboard is the desktop's again --------------------------------------
xdotool key F11
within 100 is_windowed || fail "F11 did not bring the window back from full screen"
xdotool key Print
within 100 marker_has 2 || fail "openbox's Print binding did not run after full screen (marker: $(marker_lines) lines)"
[ "$(pictures_saved)" -eq 2 ] || fail "PrtSc in a window saved a picture although openbox took the key"
stop_window TERM

# ---- Full screen from the start ---------------------------------------------------------------
record="$work/fullscreen.keys"
start_focused_window --fullscreen
within 100 is_fullscreen || fail "--fullscreen did not open the window full screen"
press_picture_key Print
third=$(new_picture)
replay_so_far started_fullscreen
expect_saved_replay "$third" started_fullscreen
expect_notice_of "$third"
marker_has 2 || fail "openbox's Print binding ran although the window was full screen (marker: $(marker_lines) lines)"
stop_window TERM

echo "window print screen: passed on display $DISPLAY: openbox ran its Print command only in a window;" \
    "pictures $(basename "$first"), $(basename "$second"), $(basename "$third")"
