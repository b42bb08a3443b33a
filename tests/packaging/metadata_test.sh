#!/usr/bin/env bash
# The installed menu entry, metadata and manual page pass their validators without
# errors or warnings and agree with the program: its id, icon, version and options.
# Usage: metadata_test.sh BUILD_DIR VERSION WORK_DIR
set -euo pipefail
build=$1 version=$2 work=$3
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.log" \
    || fail "cmake --install failed: $(cat "$work/install.log")"
usr=$work/root/usr
app_id=org.ballistika.Ballistika
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
manual=$usr/share/man/man1/ballistika.1.gz

# The menu entry: no errors or warnings (hints, such as the two main categories
# the lesson belongs to, are allowed).
desktop-file-validate "$desktop" > "$work/desktop.txt" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.txt")"
if grep -E ': (error|warning): ' "$work/desktop.txt"; then
    fail "desktop-file-validate reports errors or warnings"
fi
cat "$work/desktop.txt"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] || fail "the menu entry's icon is '$icon', not $app_id"
[ -f "$usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon $icon in the hicolor theme"
exec_line=$(desktop_group_key "$desktop" "Desktop Entry" Exec)
[ -x "$usr/bin/$exec_line" ] || fail "the menu entry runs '$exec_line', which is not the installed program"
action_exec=$(desktop_group_key "$desktop" "Desktop Action class-results" Exec)
[ -x "$usr/bin/${action_exec%% *}" ] || fail "the menu entry's action runs '$action_exec', which is not the installed program"

# The metadata, alone and with the tree it describes.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate reports problems"
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree reports problems"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $app_id.desktop"
grep -Eq "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "$metainfo" \
    || fail "the metadata's release is not $version with a date"

# The licence: the metadata and the copyright file name the one LICENSE grants,
# and the copyright file holds its text.
license_file=$(dirname "$0")/../../LICENSE
copyright=$usr/share/doc/ballistika/copyright
grep -q '^MIT License$' "$license_file" || fail "LICENSE is not the MIT licence"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metadata's project licence is not MIT"
[ "$(sed -n 's/^License: //p' "$copyright" | sort -u)" = MIT ] \
    || fail "the copyright file names other licences: $(grep '^License:' "$copyright")"
# The licence text, the copyright file's last paragraph, as LICENSE has it from
# the permission notice on.
sed -n '/^ Permission/,$p' "$copyright" | sed -e 's/^ //' -e 's/^\.$//' >"$work/copyright-license.txt"
sed -n '/^Permission/,$p' "$license_file" >"$work/license.txt"
diff "$work/license.txt" "$work/copyright-license.txt" >"$work/license.diff" \
    || fail "the copyright file's MIT text differs from LICENSE: $(cat "$work/license.diff")"

# The manual page renders without a warning.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" > "$work/manual.txt" 2> "$work/man-warnings.txt" \
    || fail "man could not render the page: $(cat "$work/man-warnings.txt")"
[ ! -s "$work/man-warnings.txt" ] || fail "man warns: $(cat "$work/man-warnings.txt")"
zcat "$manual" | groff -ww -man -Tutf8 -z 2> "$work/groff-warnings.txt" || fail "groff failed"
[ ! -s "$work/groff-warnings.txt" ] || fail "groff warns: $(cat "$work/groff-warnings.txt")"

# It covers every option --help names, and the sections the help leaves to it.
LC_ALL=C.UTF-8 MANWIDTH=1000 man --nh --nj -l "$manual" 2> /dev/null | col -b > "$work/manual-wide.txt"
options=$("$usr/bin/ballistika" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ "$(echo "$options" | wc -l)" -ge 12 ] || fail "--help names only these options: $options"
for option in $options; do
    grep -qE -- "${option}([^a-z-]|\$)" "$work/manual-wide.txt" || fail "the manual page does not name $option"
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "KEYS IN THE LESSON" "EXIT STATUS" "KEY SCRIPTS" FILES EXAMPLES; do
    grep -qx "$section" "$work/manual-wide.txt" || fail "the manual page has no section $section"
done
for status in 0 1 2 3; do
    sed -n '/^EXIT STATUS$/,/^[A-Z]/p' "$work/manual-wide.txt" | grep -qE "^ +$status +" \
        || fail "the manual page's EXIT STATUS does not explain $status"
done
grep -q "ballistika $version" "$work/manual-wide.txt" || fail "the manual page is not of version $version"
echo "manual page, $(wc -l < "$work/manual.txt") lines at 80 columns: no warnings; options: $(echo $options)"
