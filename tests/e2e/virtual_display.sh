# Sourced by the window tests and the window's CPU benchmarks: a virtual display
# of the script's own, the program's window in it, the keys it has read and its
# pictures, and the clean-up of all of it.
#
# begin_test NAME SLUG makes the folder $work and arms the clean-up; then
# start_virtual_display sets DISPLAY and start_window runs "$program" (the
# script's) in it, with $app_pid and $window for it. The functions below that
# read the window's keys use the script's $record, the file given to --record.

# In a sanitizer build the leak check is left to the other tests: the display
# libraries that SDL loads and unloads keep memory that cannot be told from ours.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# NAME starts every message; SLUG names the folder, which is kept when the
# script fails.
begin_test() {
    test_name=$1
    work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-$2.XXXXXX")
    xvfb_pid=""
    app_pid=""
    window=""
    ended_at_exit=()
    trap end_test EXIT
}

fail() {
    echo "$test_name: $*" >&2
    echo "$test_name: files kept in $work" >&2
    exit 1
}

end_test() {
    local status=$? name pid
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
    # Waited for, so that none of them writes into the folder while it goes.
    for name in "${ended_at_exit[@]}"; do
        pid=${!name}
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ "$status" -eq 0 ] && rm -rf "$work"
    return 0
}

# Other processes of the script's (a window manager, a speech service) that end
# with it, named by the variables that hold their ids: read at the end, so that a
# process the script has ended itself, and cleared the variable of, is left alone.
end_at_exit() {
    ended_at_exit+=("$@")
}

# Runs COMMAND every tenth of a second until it succeeds or SECONDS have passed
# by the clock, however slowly a busy machine runs it; fails when time ran out.
wait_until() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh test installs it)"
    done
}

# Xvfb on a free display number, which it writes once it takes connections;
# -noreset keeps it from resetting when its last client leaves, which a client
# connecting just then (a window manager after a window closed) would meet.
display_number_written() {
    [ -s "$work/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb could not start: $(tail -n 5 "$work/xvfb.log")"
    return 1
}

start_virtual_display() {
    local size=${1:-1280x1024}
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 30 display_number_written || fail "Xvfb did not start within 30 s: $(tail -n 5 "$work/xvfb.log")"
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    export SDL_AUDIODRIVER=dummy
    unset SDL_VIDEODRIVER
}

# openbox as the window manager, in a home of the script's own, with CONFIG as its
# rc.xml when given; $wm_pid holds its id and it ends with the script.
start_openbox() {
    local config=()
    [ -n "${1:-}" ] && config=(--config-file "$1")
    mkdir -p "$work/home"
    env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" \
        openbox --sm-disable "${config[@]}" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    end_at_exit wm_pid
    wait_until 30 openbox_running || fail "openbox did not start within 30 s"
}

openbox_running() {
    [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]] && return 0
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox could not start: $(tail -n 5 "$work/openbox.log")"
    return 1
}

# ---- The window's program -------------------------------------------------------------

# A job started in the background of a script ignores SIGINT; the window gets it
# as from a terminal.
start_window() {
    env --default-signal=INT "$program" "$@" >"$work/window.out" 2>"$work/window.err" &
    app_pid=$!
    find_window
}

# The wait ends as soon as the window shows; its deadline allows for a machine
# running other suites beside this one, where a window can take half a minute.
find_window() {
    window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) \
        || fail "no window appeared: $(tail -n 5 "$work/window.err")"
}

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

# Sends the program SIGNAL (TERM, INT), on which it must end by itself with
# status 0 within 5 s. WHAT names the window in the messages.
stop_window() {
    local signal=$1 what=${2:-the window} status=0
    kill "-$signal" "$app_pid"
    wait_for_end 5 || status=$?
    [ "$status" -ne 137 ] || fail "$what did not end within 5 s of SIG$signal"
    [ "$status" -eq 0 ] || fail "$what ended with status $status on SIG$signal: $(tail -n 5 "$work/window.err")"
}

# SIGKILL, which the program must still be running to get.
kill_window() {
    local status=0
    kill -KILL "$app_pid" 2>/dev/null || true
    { wait "$app_pid"; } 2>/dev/null || status=$?
    app_pid=""
    [ "$status" -eq 137 ] || fail "the window had ended (status $status) before it was killed"
}

# ---- The keys the window has read, from its --record file --------------------------------

# The recorded keys without their idle counts and line breaks.
recorded_keys() { sed -e 's/<idle [0-9]*>//g' "$record" 2>/dev/null | tr -d '\n'; }

recorded_ends_with() { [[ "$(recorded_keys)" == *"$1" ]]; }

# Waits until the keys read so far end with the given script text.
expect_recorded() {
    wait_until 30 recorded_ends_with "$1" || fail "the window read '$(recorded_keys)', which does not end with '$1'"
}

# ---- The window's pictures against headless ones ----------------------------------------

pixels_differing() { compare -metric AE "$1" "$2" "${3:-null:}" 2>&1 || true; }

# Replays a key script headless to its end (status 3) into PICTURE, and a true
# colour copy PICTURE.rgb.png to compare with the window's pictures.
replay_headless() {
    local keys=$1 picture=$2 status=0
    "$program" --headless --keys-file "$keys" --screenshot "$picture" >/dev/null 2>"$picture.err" || status=$?
    [ "$status" -eq 3 ] || fail "the headless replay of $keys ended with status $status: $(cat "$picture.err")"
    convert "$picture" -type TrueColor "PNG24:$picture.rgb.png"
}

# The window's picture as NAME.window.png, and scaled back to 640 x 350 by
# sampling each canvas pixel at its centre as NAME.shown.png.
window_picture() {
    local name=$1 size
    import -window "$window" "$work/$name.window.png"
    size=$(identify -format '%wx%h' "$work/$name.window.png")
    [ "$size" = "1280x960" ] || fail "the window is $size, not 1280x960"
    convert "$work/$name.window.png" -sample '640x350!' "PNG24:$work/$name.shown.png"
}

# The window, as NAME.shown.png, shows the picture EXPECTED pixel for pixel;
# the number of pixels differing is in $differing.
window_shows() {
    local name=$1 expected=$2
    window_picture "$name"
    differing=$(pixels_differing "$work/$name.shown.png" "$expected" "$work/$name.diff.png")
    [ "$differing" = "0" ]
}

# The window shows, pixel for pixel, the headless replay of the keys recorded so
# far, which are kept as NAME.keys and their picture as NAME.replay.png.
expect_window_shows_replay() {
    local name=$1
    differing=""
    cp "$record" "$work/$name.keys"
    replay_headless "$work/$name.keys" "$work/$name.replay.png"
    wait_until 30 window_shows "$name" "$work/$name.replay.png.rgb.png" \
        || fail "$name: the window differs from the headless replay in $differing pixels (see $work/$name.diff.png)"
}
