#!/usr/bin/env bash
# A window session's results file survives the program's death: the window,
# killed with SIGKILL while the second shot's shell flies, leaves the header and
# both answered shots' rows in the file.
# Usage: results_window_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-results.XXXXXX")
xvfb_pid=""
app_pid=""

fail() {
    echo "results window e2e: $*" >&2
    echo "results window e2e: files kept in $work" >&2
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

command -v Xvfb >/dev/null || fail "Xvfb is not installed (tools/setup.sh test installs it)"
command -v xdotool >/dev/null || fail "xdotool is not installed (tools/setup.sh test installs it)"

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

results="$work/pupil.csv"
# The menu's shot task, 45 degrees (a miss), "yes" to shoot again, 33 degrees (a
# hit); at a quarter of the usual flight time each flight still takes a second or more.
"$program" --speed 4 --results "$results" --keys '<Enter><Down><Enter>45<Enter>y33<Enter>' \
    >"$work/window.out" 2>"$work/window.err" &
app_pid=$!
timeout 10 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null 2>&1 \
    || fail "no window appeared: $(tail -n 5 "$work/window.err")"

rows() { [ -f "$results" ] && wc -l <"$results" || echo 0; }
for _ in $(seq 300); do
    [ "$(rows)" -ge 3 ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the window ended early: $(tail -n 5 "$work/window.err")"
    sleep 0.05
done
[ "$(rows)" -ge 3 ] || fail "the second shot's row never came: $(cat "$results" 2>/dev/null)"
kill -KILL "$app_pid"
set +e
{ wait "$app_pid"; } 2>/dev/null
status=$?
set -e
app_pid=""
[ "$status" -eq 137 ] || fail "the window had ended (status $status) before it was killed"

kept=$(sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},/TIME,/' "$results")
expected="time,angle,outcome,pass
TIME,45,miss,
TIME,33,hit,117"
[ "$kept" = "$expected" ] || fail "after SIGKILL the file holds: $(cat "$results")"
echo "results window e2e: both rows kept after SIGKILL on display $DISPLAY"
