#!/usr/bin/env bash
# The menu entry's action "Урок с записью результатов", installed: under a
# teacher's settings file naming a class folder, the command it runs writes the
# pupil's rows into the pupil's file in that folder (made when missing); without
# the setting it refuses to start and names the settings files. The lesson runs
# headless with a key script added to the action's command, as no display is at
# hand.
# Usage: desktop_action_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
prefix=/opt/ballistika-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" > "$work/install.log" \
    || fail "cmake --install failed: $(cat "$work/install.log")"
installed=$work/root$prefix
desktop=$installed/share/applications/org.ballistika.Ballistika.desktop

actions=$(desktop_group_key "$desktop" "Desktop Entry" Actions)
[ "$actions" = "class-results;" ] || fail "the menu entry's actions are '$actions'"
group="Desktop Action class-results"
name=$(desktop_group_key "$desktop" "$group" "Name[ru]")
[ "$name" = "Урок с записью результатов" ] || fail "the action is called '$name'"
exec_line=$(desktop_group_key "$desktop" "$group" Exec)
read -ra command <<< "$exec_line"
[ "${command[0]}" = ballistika ] || fail "the action runs '$exec_line'"
command[0]=$installed/bin/ballistika

home=$work/home
mkdir -p "$home/.config/ballistika" "$work/run"
keys='<Enter><Down><Enter>45<Enter>y33<Enter>n<Down><Down><Down><Enter>'
run_action() {
    (cd "$work/run" && env -u XDG_CONFIG_HOME HOME="$home" BALLISTIKA_PUPIL="Петрова Оля" \
        "${command[@]}" --headless --speed 0 --keys "$keys")
}

# Without the setting the lesson does not start, and says where to set it (unless
# this machine's own system settings set a folder).
if [ ! -e /etc/ballistika/settings.ini ]; then
    status=0
    run_action > "$work/unset.out" 2> "$work/unset.err" || status=$?
    [ "$status" -eq 2 ] || fail "without a class folder set the action exited $status, not 2"
    grep -qF "$home/.config/ballistika/settings.ini' or '/etc/ballistika/settings.ini'" "$work/unset.err" \
        || fail "without a class folder set the action said: $(cat "$work/unset.err")"
fi

printf '[results]\nfolder = %s\n' "$work/share/7b" > "$home/.config/ballistika/settings.ini"
run_action > "$work/run.out" 2> "$work/run.err" || fail "the action exited $?: $(cat "$work/run.err")"
file="$work/share/7b/Петрова Оля.csv"
[ -f "$file" ] || fail "the action wrote no $file; the folder holds: $(ls -A "$work/share/7b" 2>&1)"
rows=$(sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},/TIME,/' "$file")
host=$(hostname)
expected="time,angle,outcome,pass,pupil,machine,solution_read
TIME,45,miss,,Петрова Оля,$host,no
TIME,33,hit,117,Петрова Оля,$host,no"
[ "$rows" = "$expected" ] || fail "the class folder's file holds: $(cat "$file")"
echo "desktop action: '$exec_line' wrote $file"
