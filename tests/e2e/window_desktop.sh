#!/usr/bin/env bash
# The window as a desktop program, in a virtual display of 1024 x 768:
# - with no window manager (which would give a window without an icon one of its
#   own), the window carries the program's icon, pixel for pixel the icon file
#   of the same size;
# - shrunk to 500 x 375, below the picture's own width, it shows the menu as the
#   whole-pixel shrink of the headless picture, in which every canvas column
#   covered by a picture column that is not background shows: the one-pixel
#   sides of the menu's frame stay;
# - under the window manager openbox the whole window, its frame included, fits
#   the screen's usable area, and the title is the lesson's Russian name.
# Usage: window_desktop.sh PROGRAM ICON_DIR  (ICON_DIR holds SIZExSIZE/apps/*.png)
set -euo pipefail

program=$(realpath "$1")
icon_dir=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "window desktop" desktop
require_tools Xvfb openbox xprop xwininfo xdotool import convert compare od timeout

screen_width=1024
screen_height=768
title="Баллистика: урок физики"
# The menu shrunk below the picture's width of 640, at 4:3 so that the picture
# fills the window.
small_width=500
small_height=375

start_virtual_display "${screen_width}x${screen_height}"
# xprop writes the title in the locale's characters.
export LC_ALL=C.UTF-8

# A property of a window (or of the root) as xprop gives it, without its name and type.
property() {
    local target=(-id "$1")
    [ "$1" = root ] && target=(-root)
    xprop "${target[@]}" -notype -f "$2" "$3" ' = $0+\n' "$2" | sed -e "s/^$2 = //"
}

holds_numbers() {
    values=$(property "$1" "$2" 32c)
    [[ "$values" == [0-9]* ]]
}

# A property of a window (or of the root) once it holds numbers, waiting up to
# 30 s for it: a window manager sets the root's properties after it has started.
numbers_set() {
    values=""
    wait_until 30 holds_numbers "$1" "$2" || true
    echo "$values"
}

# ---- The window's own icon, with no window manager ----------------------------------
start_window --speed 0
icon_values=$(numbers_set "$window" _NET_WM_ICON)
[[ "$icon_values" == [0-9]* ]] || fail "the window has no icon (_NET_WM_ICON: $icon_values)"
tr -d ' ' <<<"$icon_values" | tr ',' '\n' >"$work/window_icon.values"
{ read -r icon_width; read -r icon_height; } <"$work/window_icon.values"
[ "$icon_width" = "$icon_height" ] || fail "the window's icon is not square: ${icon_width}x${icon_height}"
icon_file=$(find "$icon_dir/${icon_width}x${icon_height}/apps" -name '*.png' 2>/dev/null | head -n 1)
[ -n "$icon_file" ] || fail "the window's icon is ${icon_width}x${icon_height}, a size the icon files do not have"
[ "$(wc -l <"$work/window_icon.values")" -eq $((2 + icon_width * icon_height)) ] \
    || fail "_NET_WM_ICON holds $(wc -l <"$work/window_icon.values") values, not one ${icon_width}x${icon_height} icon"
tail -n +3 "$work/window_icon.values" >"$work/window_icon.argb"
# The icon file's pixels as _NET_WM_ICON holds them: 0xAARRGGBB, row by row.
convert "$icon_file" -depth 8 rgba:- | od -An -v -tu1 -w4 \
    | awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$work/file_icon.argb"
cmp -s "$work/window_icon.argb" "$work/file_icon.argb" \
    || fail "the window's ${icon_width}x${icon_height} icon differs from $icon_file"
[ "$(sort -u "$work/window_icon.argb" | wc -l)" -ge 3 ] || fail "the window's icon is blank"

# ---- Shrunk below 1x, no column of the picture is lost ----------------------------------
set +e
"$program" --headless --speed 0 --keys "<Enter>" --screenshot "$work/menu.png" >/dev/null 2>"$work/menu.err"
status=$?
set -e
[ "$status" -eq 3 ] || fail "the headless menu ended with status $status: $(cat "$work/menu.err")"
# Each picture column (row) covers the canvas columns (rows) from p * 640 / 500 up
# to (p + 1) * 640 / 500, at least one, and shows the first of them in reading
# order that is not the background, the menu's colour in its corner.
convert "$work/menu.png" -depth 8 txt:- | awk -v W="$small_width" -v H="$small_height" '
    NR == 1 { next }
    {
        split($1, at, /[,:]/)
        colour = $2
        gsub(/[()]/, "", colour)
        gsub(/,/, " ", colour)
        pixel[at[1] "," at[2]] = colour
    }
    function span_first(place, canvas, picture) { return int(place * canvas / picture) }
    function span_last(place, canvas, picture,   first, last) {
        first = int(place * canvas / picture)
        last = int((place + 1) * canvas / picture)
        return last > first ? last : first + 1
    }
    END {
        background = pixel["0,0"]
        print "P3"; print W, H; print 255
        for (row = 0; row < H; ++row) {
            top = span_first(row, 350, H); bottom = span_last(row, 350, H)
            for (column = 0; column < W; ++column) {
                left = span_first(column, 640, W); right = span_last(column, 640, W)
                shown = background
                for (y = top; y < bottom && shown == background; ++y)
                    for (x = left; x < right && shown == background; ++x)
                        shown = pixel[x "," y]
                print shown
            }
        }
    }' >"$work/menu.expected.ppm"

xdotool key Return
xdotool windowsize "$window" "$small_width" "$small_height"
shows_shrunk_menu() {
    differing="no picture"
    import -window "$window" "$work/menu.window.png"
    [ "$(identify -format '%wx%h' "$work/menu.window.png")" = "${small_width}x${small_height}" ] || return 1
    differing=$(pixels_differing "$work/menu.window.png" "$work/menu.expected.ppm" "$work/menu.diff.png")
    [ "$differing" = "0" ]
}
wait_until 30 shows_shrunk_menu || fail "the menu at ${small_width}x${small_height} differs from its shrink in $differing pixels (see $work/menu.diff.png)"
stop_window TERM

# ---- Under a window manager: the frame fits the screen, the title --------------------------
start_openbox
read -r area_x area_y area_width area_height < <(numbers_set root _NET_WORKAREA | tr -d ',' | cut -d' ' -f1-4)
[ -n "$area_height" ] || fail "openbox gives no usable area (_NET_WORKAREA)"

start_window --speed 0
extents=$(numbers_set "$window" _NET_FRAME_EXTENTS)
[[ "$extents" == [0-9]* ]] || fail "openbox put no frame around the window (_NET_FRAME_EXTENTS: $extents)"
read -r frame_left frame_right frame_top frame_bottom < <(tr -d ',' <<<"$extents")

# The client area's place and size.
geometry() {
    xwininfo -id "$window" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}
area="${area_x},${area_y} to $((area_x + area_width)),$((area_y + area_height))"
# The window with its frame within the usable area, and, so that fitting does
# not leave it needlessly small, at least three quarters of its height.
fitted() {
    read -r x y width height < <(geometry)
    outer_left=$((x - frame_left))
    outer_top=$((y - frame_top))
    outer_right=$((x + width + frame_right))
    outer_bottom=$((y + height + frame_bottom))
    [ "$outer_left" -ge "$area_x" ] && [ "$outer_top" -ge "$area_y" ] \
        && [ "$outer_right" -le $((area_x + area_width)) ] && [ "$outer_bottom" -le $((area_y + area_height)) ] \
        && [ $((outer_bottom - outer_top)) -ge $((area_height * 3 / 4)) ]
}
# The program fits the window to the frame once the manager has put one round it.
wait_until 30 fitted || fail "the window with its frame spans ${outer_left},${outer_top} to" \
    "${outer_right},${outer_bottom}: beyond the usable area $area, or under three quarters of its height"

shows_title() {
    shown_title=$(property "$window" _NET_WM_NAME 8u)
    [ "$shown_title" = "\"$title\"" ]
}
wait_until 30 shows_title || fail "the window's title is $shown_title, not \"$title\""
stop_window TERM

echo "window desktop: passed on display $DISPLAY: frame ${frame_left},${frame_right},${frame_top},${frame_bottom}," \
    "window ${width}x${height} at ${x},${y}, icon ${icon_width}x${icon_height}"
