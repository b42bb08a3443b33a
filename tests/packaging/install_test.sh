#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR under a prefix of its own gives exactly
# the expected files there, and the installed program runs.
# Usage: install_test.sh BUILD_DIR VERSION WEB_PAGE WORK_DIR
set -euo pipefail
build=$1 version=$2 web_page=$3 work=$4
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
prefix=/opt/ballistika-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" > "$work/install.log" \
    || fail "cmake --install failed: $(cat "$work/install.log")"

[ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name opt)" ] \
    || fail "files outside the prefix: $(find "$work/root" -mindepth 1 -maxdepth 1 ! -name opt)"
check_file_list "$work/root$prefix" "$web_page"
check_program_runs "$work/root$prefix/bin/ballistika" "$version" "$work"
echo "installed under DESTDIR $work/root, prefix $prefix:"
files_under "$work/root$prefix"
