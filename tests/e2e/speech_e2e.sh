#!/usr/bin/env bash
# Speech in the real window, in a virtual display: with --speak the window says
# every announcement of a session, in order, to a speech service started for the
# test with its dummy voice (the service's log shows what it was given), and the
# same lines go to the transcript; with no service to reach, the lesson runs the
# same session silent, with one line on standard error.
# Usage: speech_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
begin_test "speech e2e" speech
speechd_pid=""
reader_pid=""
end_at_exit reader_pid speechd_pid
require_tools Xvfb speech-dispatcher timeout python3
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
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$speechd_pid" 2>/dev/null || fail "the speech service could not start: $(tail -n 5 "$work/speechd/out.log")"
    sleep 0.1
done
[ -S "$socket" ] || fail "the speech service did not open its socket within 10 s"

# The session of the transcript test, then the menu's last item, which ends it.
session='<clock 12:00:00.00><Enter><Down><Down><Up><Enter>45<Enter>n<Down><Down><Down><Enter>'

run_session() {
    local name=$1
    shift
    set +e
    timeout 60 "$program" --speed 0 --keys "$session" --transcript "$work/$name.txt" "$@" \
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

# ---- Spoken through the service ---------------------------------------------------
SPEECHD_ADDRESS="unix_socket:$socket" run_session spoken --speak
[ ! -s "$work/spoken.err" ] || fail "the spoken run complained: $(cat "$work/spoken.err")"
expect_said spoken 0
spoken_messages=$(said_so_far | wc -l)

# ---- Spoken without --speak while the desktop's screen reader runs ----------------
cp "$(command -v sleep)" "$work/orca"
"$work/orca" 120 &
reader_pid=$!
SPEECHD_ADDRESS="unix_socket:$socket" run_session reader
kill "$reader_pid"
wait "$reader_pid" 2>/dev/null || true
reader_pid=""
expect_said reader "$spoken_messages"
cmp -s "$work/spoken.txt" "$work/reader.txt" || fail "the run beside the screen reader told other lines"

# ---- Neither asked for nor a screen reader: nothing is said -----------------------
before=$(said_so_far | wc -l)
SPEECHD_ADDRESS="unix_socket:$socket" run_session unasked
[ "$(said_so_far | wc -l)" -eq "$before" ] || fail "a run without --speak and without a screen reader spoke"

# ---- No service: silent, one line -------------------------------------------------
# The client library would start the user's own service; the user's settings
# forbid it here, as on a machine whose service cannot start.
mkdir -p "$work/user-config/speech-dispatcher"
echo DisableAutoSpawn >"$work/user-config/speech-dispatcher/speechd.conf"
XDG_CONFIG_HOME="$work/user-config" SPEECHD_ADDRESS="unix_socket:$work/no-such-socket" run_session silent --speak
[ "$(wc -l <"$work/silent.err")" -eq 1 ] || fail "with no service the run said more than one line: $(cat "$work/silent.err")"
grep -q "no speech" "$work/silent.err" || fail "with no service the line does not say so: $(cat "$work/silent.err")"
cmp -s "$work/spoken.txt" "$work/silent.txt" || fail "the silent run's transcript differs from the spoken run's"

echo "speech e2e passed: $spoken_messages messages said through the speech service, equal to the transcript," \
    "with --speak and beside a screen reader, none without either; with no service: $(cat "$work/silent.err")"
