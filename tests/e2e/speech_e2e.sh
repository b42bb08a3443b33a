#!/usr/bin/env bash
# Speech in the real window, in a virtual display: with --speak the window says
# every announcement of a session, in order, to a speech service started for the
# test with its dummy voice (the service's log shows what it was given), and the
# same lines go to the transcript; with no service to reach, the lesson runs the
# same session silent, with one line on standard error. A service that takes the
# connection and never answers, or answers each request half a second late,
# holds up neither the lesson nor its end: the session runs through within its
# deadline, its pictures those of a headless run, with one line on standard error.
# Usage: speech_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "speech e2e" speech
speechd_pid=""
reader_pid=""
mute_pid=""
slow_pid=""
watcher_pid=""
end_at_exit reader_pid mute_pid slow_pid speechd_pid watcher_pid
require_tools Xvfb speech-dispatcher timeout python3 xdotool import convert compare identify pgrep
[ -e /usr/lib/speech-dispatcher-modules/sd_dummy ] || fail "the speech service's dummy voice is missing"
start_virtual_display

# The speech service of the test alone: its own socket, configuration and log,
# the dummy voice, and a log that holds every message it is given. Its sound
# goes through libao, which starts without a sound device.
mkdir -p "$work/speechd/config" "$work/speechd/log"
cat >"$work/speechd/config/speechd.conf" <<'EOF'
LogLevel 5
AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
EOF
socket="$work/speechd/socket"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket --socket-path "$socket" \
    --config-dir "$work/speechd/config" --log-dir "$work/speechd/log" --log-level 5 --pid-file "$work/speechd/pid" \
    >"$work/speechd/out.log" 2>&1 &
speechd_pid=$!
socket_open() {
    [ -S "$socket" ] && return 0
    kill -0 "$speechd_pid" 2>/dev/null || fail "the speech service could not start: $(tail -n 5 "$work/speechd/out.log")"
    return 1
}
wait_until 30 socket_open || fail "the speech service did not open its socket within 30 s"

# The session of the transcript test, then the menu's last item, which ends it.
session='<clock 12:00:00.00><Enter><Down><Down><Up><Enter>45<Enter>n<Down><Down><Down><Enter>'

run_session() {
    local name=$1
    shift
    set +e
    timeout "${deadline:-60}" "$program" --speed 0 --keys "$session" --transcript "$work/$name.txt" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    local status=$?
    set -e
    [ "$status" -eq 0 ] || fail "the $name run ended with status $status: $(cat "$work/$name.err")"
    [ -s "$work/$name.txt" ] || fail "the $name run wrote no transcript"
}

# The messages the service has queued so far, one a line, as its log has them.
said_so_far() {
    python3 - "$work/speechd/log/speech-dispatcher.log" <<'EOF'
import re, sys
log = open(sys.argv[1], encoding='utf-8', errors='replace').read()
for message in re.findall(r'Queueing message \|(.*?)\| with priority', log, re.S):
    print(message)
EOF
}

# The run's transcript against what the service was told during it.
expect_said() {
    local name=$1 before=$2
    said_so_far | tail -n +"$((before + 1))" >"$work/$name.said"
    diff "$work/$name.txt" "$work/$name.said" >"$work/$name.diff" \
        || fail "in the $name run the service was not told the transcript's lines: $(head -n 20 "$work/$name.diff")"
    grep -qx 'альфа = ?' "$work/$name.said" || fail "in the $name run the service was never told the prompt"
    grep -qx 'Выход, 4 из 4' "$work/$name.said" || fail "in the $name run the service was never told the last menu item"
}

# A screen reader's process, by its name; its id in $reader_pid.
start_screen_reader() {
    cp "$(command -v sleep)" "$work/orca"
    "$work/orca" 120 &
    reader_pid=$!
}

stop_screen_reader() {
    kill "$reader_pid"
    wait "$reader_pid" 2>/dev/null || true
    reader_pid=""
}

# A misbehaving service of tests/e2e/fake_speech_service.py on the socket
# $work/MODE.socket; its id in the variable MODE_pid.
start_fake_service() {
    local mode=$1
    shift
    python3 "$(dirname "${BASH_SOURCE[0]}")/fake_speech_service.py" "$mode" "$work/$mode.socket" "$@" \
        >"$work/$mode.log" 2>&1 &
    printf -v "${mode}_pid" %s "$!"
    wait_until 30 fake_service_listens "$mode" "$!" || fail "the $mode service did not open its socket within 30 s"
}

fake_service_listens() {
    local mode=$1 pid=$2
    [ -S "$work/$mode.socket" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the $mode service could not start: $(tail -n 5 "$work/$mode.log")"
    return 1
}

# ---- Spoken through the service ---------------------------------------------------
SPEECHD_ADDRESS="unix_socket:$socket" run_session spoken --speak
[ ! -s "$work/spoken.err" ] || fail "the spoken run complained: $(cat "$work/spoken.err")"
expect_said spoken 0
spoken_messages=$(said_so_far | wc -l)

# ---- Spoken without --speak while the desktop's screen reader runs ----------------
start_screen_reader
SPEECHD_ADDRESS="unix_socket:$socket" run_session reader
stop_screen_reader
expect_said reader "$spoken_messages"
cmp -s "$work/spoken.txt" "$work/reader.txt" || fail "the run beside the screen reader told other lines"

# ---- Neither asked for nor a screen reader: nothing is said -----------------------
# The program looks for a screen reader among all the user's processes, so one
# that another suite's speech test starts meanwhile makes it speak. A watcher
# notes any reader seen while the run lasts; only a run with none seen counts,
# and one that met a reader is run again once that reader is gone.
no_screen_reader_runs() { ! pgrep -x orca >/dev/null; }
watch_for_readers() {
    while :; do
        pgrep -a -x orca >>"$work/readers_seen" || true
        sleep 0.05
    done
}
unasked_runs=0
while :; do
    wait_until 300 no_screen_reader_runs || fail "a screen reader outside this test kept running: $(pgrep -a -x orca)"
    before=$(said_so_far | wc -l)
    : >"$work/readers_seen"
    watch_for_readers &
    watcher_pid=$!
    SPEECHD_ADDRESS="unix_socket:$socket" run_session unasked
    kill "$watcher_pid"
    wait "$watcher_pid" 2>/dev/null || true
    watcher_pid=""
    [ "$(said_so_far | wc -l)" -eq "$before" ] && break
    unasked_runs=$((unasked_runs + 1))
    [ -s "$work/readers_seen" ] && [ "$unasked_runs" -lt 5 ] \
        || fail "a run without --speak and without a screen reader spoke"
done

# ---- No service: silent, one line -------------------------------------------------
# The client library would start the user's own service; the user's settings
# forbid it here, as on a machine whose service cannot start.
mkdir -p "$work/user-config/speech-dispatcher"
echo DisableAutoSpawn >"$work/user-config/speech-dispatcher/speechd.conf"
XDG_CONFIG_HOME="$work/user-config" SPEECHD_ADDRESS="unix_socket:$work/no-such-socket" run_session silent --speak
[ "$(wc -l <"$work/silent.err")" -eq 1 ] || fail "with no service the run said more than one line: $(cat "$work/silent.err")"
grep -q "no speech" "$work/silent.err" || fail "with no service the line does not say so: $(cat "$work/silent.err")"
cmp -s "$work/spoken.txt" "$work/silent.txt" || fail "the silent run's transcript differs from the spoken run's"

# ---- Services that do not answer in time: the lesson goes on -----------------------
# The session with two pictures on its way, which a headless run of the same keys
# takes too.
shots_session='<clock 12:00:00.00><Enter><shot menu><Down><Down><Up><Enter>45<Enter><shot flown>n<Down><Down><Down><Enter>'
mkdir -p "$work/headless.shots"
"$program" --headless --speed 0 --keys "$shots_session" --out "$work/headless.shots" >/dev/null 2>"$work/headless.err" \
    || fail "the headless run of the pictures' session failed: $(cat "$work/headless.err")"

# The run NAME of the session with pictures ends as the spoken run, each picture
# as headless, and says on standard error one line, which matches PATTERN.
expect_ran_through() {
    local name=$1 pattern=$2 shot
    shift 2
    mkdir -p "$work/$name.shots"
    session=$shots_session run_session "$name" --out "$work/$name.shots" "$@"
    cmp -s "$work/spoken.txt" "$work/$name.txt" || fail "the $name run's transcript differs from the spoken run's"
    for shot in menu flown; do
        cmp -s "$work/headless.shots/$shot.png" "$work/$name.shots/$shot.png" \
            || fail "in the $name run the picture $shot differs from the headless run's"
    done
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "the $name run did not say one line: $(cat "$work/$name.err")"
    grep -Eq "$pattern" "$work/$name.err" || fail "the $name run's line is not about the service: $(cat "$work/$name.err")"
}

unanswered='^ballistika: no speech \(the speech service did not answer within [0-9]+ s\); the lesson runs silent$'
start_fake_service mute
SPEECHD_ADDRESS="unix_socket:$work/mute.socket" expect_ran_through mute "$unanswered" --speak
start_screen_reader
SPEECHD_ADDRESS="unix_socket:$work/mute.socket" expect_ran_through mute-reader "$unanswered"
stop_screen_reader

# The same while a pupil types: the line comes when the lesson next says
# something once the service has had its time, here a key typed at the prompt.
# The window reads every key before and after, shows what a headless replay of
# them shows, and ends at once on SIGTERM, its speech thread still waiting.
record="$work/typing.keys"
SPEECHD_ADDRESS="unix_socket:$work/mute.socket" start_window --speed 0 --speak --record "$record"
xdotool key Return
expect_recorded "<Enter>"
xdotool key Down Return
expect_recorded "<Down><Enter>"
giving_up_by=$((SECONDS + 60))
until grep -Eq "$unanswered" "$work/window.err"; do
    [ "$SECONDS" -lt "$giving_up_by" ] || fail "typing for 60 s gave no line on standard error: $(cat "$work/window.err")"
    xdotool key 4 BackSpace
    expect_recorded "4<Backspace>"
done
xdotool type 33
xdotool key Return
expect_recorded "33<Enter>"
expect_window_shows_replay typed
stop_window TERM "the window with a mute speech service"
[ "$(wc -l <"$work/window.err")" -eq 1 ] || fail "the typed run did not say one line: $(cat "$work/window.err")"

# Each answer half a second late: what the service was told is where the
# transcript starts, and the lines the lesson was ahead by are left when the
# window closes. The session took a minute when the lesson waited for each line;
# its deadline is 30 s, which leaves the lesson 25 s beside the 5 s of its close.
start_fake_service slow "$socket" 0.5
before=$(said_so_far | wc -l)
deadline=30 SPEECHD_ADDRESS="unix_socket:$work/slow.socket" expect_ran_through slow \
    '^ballistika: speech cut short \(the speech service did not take the last lines within [0-9]+ s\)$' --speak
said_so_far | tail -n +"$((before + 1))" >"$work/slow.said"
head -n "$(wc -l <"$work/slow.said")" "$work/slow.txt" | cmp -s - "$work/slow.said" \
    || fail "the slow service was not told the transcript's first lines: $(head -n 5 "$work/slow.said")"

echo "speech e2e passed: $spoken_messages messages said through the speech service, equal to the transcript," \
    "with --speak and beside a screen reader, none without either; with no service: $(cat "$work/silent.err");" \
    "with a mute service: $(cat "$work/mute.err") (while typing: $(cat "$work/window.err")); with a slow one, $(wc -l <"$work/slow.said") lines said, then:" \
    "$(cat "$work/slow.err")"
