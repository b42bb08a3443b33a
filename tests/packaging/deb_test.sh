#!/usr/bin/env bash
# cpack -G DEB makes ballistika_VERSION_ARCH.deb: lintian finds no errors, its
# control fields name the section, the maintainer and the dependencies on SDL2 and
# libpng, it holds exactly the installed files under /usr, and what it holds runs.
# Usage: deb_test.sh BUILD_DIR VERSION WEB_PAGE WORK_DIR
set -euo pipefail
build=$1 version=$2 web_page=$3 work=$4
source "$(dirname "$0")/installed_tree.sh"

rm -rf "$work" && mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work") > "$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
architecture=$(dpkg --print-architecture)
package=$work/ballistika_${version}_${architecture}.deb
[ -f "$package" ] || fail "cpack made no $package: $(ls "$work")"

dpkg-deb -I "$package" > "$work/info.txt" || fail "dpkg-deb -I cannot read $package"
cat "$work/info.txt"
field() {
    sed -n "s/^ $1: //p" "$work/info.txt"
}
[ "$(field Package)" = ballistika ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)', not education"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
depends=$(field Depends)
echo "$depends" | grep -q 'libsdl2-2\.0-0 (>= ' || fail "Depends does not name SDL2: $depends"
echo "$depends" | grep -q 'libpng16-16 (>= ' || fail "Depends does not name libpng: $depends"
grep -q '^ Description: .' "$work/info.txt" || fail "no short description"
[ "$(sed -n '/^ Description:/,$p' "$work/info.txt" | grep -c '^  ')" -ge 5 ] || fail "the long description is missing"

# lintian: no errors; its warnings and notes are listed.
lintian --info --display-info "$package" > "$work/lintian.txt" 2>&1 || true
echo "lintian:"
grep -E '^[EWIP]: ' "$work/lintian.txt" || echo "(nothing to report)"
if grep -qE '^E: ' "$work/lintian.txt"; then
    fail "lintian reports errors"
fi
grep -qE '^[EW]: ' "$work/lintian.txt" && fail "lintian reports warnings"

dpkg-deb -x "$package" "$work/root"
check_file_list "$work/root/usr" "$web_page"
[ "$(find "$work/root" -mindepth 1 -maxdepth 1)" = "$work/root/usr" ] || fail "files outside /usr"
check_program_runs "$work/root/usr/bin/ballistika" "$version" "$work"
echo "$package: $(stat -c %s "$package") bytes"
