# What an installation holds and how to check it; sourced by the install and
# package tests.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files under the prefix, one a line, sorted; the web page only when it was
# built ($1: its path at build time).
expected_files() {
    local web_page=$1
    {
        echo bin/ballistika
        echo "${WINDOW_MODULE:?the test sets WINDOW_MODULE to the path of the window module under the prefix}"
        echo share/applications/org.ballistika.Ballistika.desktop
        echo share/doc/ballistika/changelog.gz
        echo share/doc/ballistika/copyright
        for size in 16 24 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/org.ballistika.Ballistika.png"
        done
        echo share/man/man1/ballistika.1.gz
        for language in be kk ru uk; do
            echo "share/man/$language/man1/ballistika.1.gz"
        done
        echo share/metainfo/org.ballistika.Ballistika.metainfo.xml
        for language in be kk ru uk; do
            echo "share/locale/$language/LC_MESSAGES/ballistika.mo"
        done
        if [ -f "$web_page" ]; then
            echo share/ballistika/ballistika.html
        fi
    } | LC_ALL=C sort
}

# The value of a key in one group of a desktop entry ($1: the file, $2: the
# group's name, $3: the key).
desktop_group_key() {
    awk -v group="[$2]" -v key="$3" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"
}

# Every file under the folder, relative to it.
files_under() {
    (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

check_file_list() {
    local prefix_dir=$1 web_page=$2
    local difference
    if ! difference=$(diff <(expected_files "$web_page") <(files_under "$prefix_dir")); then
        fail "the files under $prefix_dir differ from the expected list (< expected, > found):
$difference"
    fi
}

# Width and height of a PNG file, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# The installed program prints the version and draws the title headless into a PNG.
check_program_runs() {
    local program=$1 version=$2 work=$3
    local printed
    printed=$("$program" --version) || fail "$program --version exited $?"
    [ "$printed" = "ballistika $version" ] || fail "$program --version printed '$printed', not 'ballistika $version'"

    local status=0
    "$program" --headless --clock 12:00:00.00 --out "$work/shots" --keys '<idle 30><shot title>' \
        > "$work/shots.txt" 2> "$work/errors.txt" || status=$?
    [ "$status" -eq 3 ] || fail "the headless run exited $status, not 3 (script used up): $(cat "$work/errors.txt")"
    grep -q '^title [0-9.]*$' "$work/shots.txt" || fail "the headless run reported no shot: $(cat "$work/shots.txt")"
    [ -f "$work/shots/title.png" ] || fail "the headless run wrote no $work/shots/title.png"
    [ "$(head -c 8 "$work/shots/title.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] \
        || fail "$work/shots/title.png is not a PNG file"
    [ "$(png_size "$work/shots/title.png")" = 640x350 ] \
        || fail "$work/shots/title.png is $(png_size "$work/shots/title.png"), not 640x350"

    # The installed program finds its catalogues: its help in the locale's language.
    LANG=uk_UA.UTF-8 "$program" --help > "$work/help-uk.txt" || fail "$program --help in Ukrainian exited $?"
    grep -q '^Параметри:$' "$work/help-uk.txt" || fail "the installed program's help is not in Ukrainian: $(head -5 "$work/help-uk.txt")"

    # Without a display the window module is loaded and says there is none: a
    # missing or broken module would say so instead.
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" > /dev/null 2> "$work/window.txt" || status=$?
    [ "$status" -eq 1 ] || fail "without a display the installed program exited $status, not 1"
    grep -q 'no display' "$work/window.txt" || fail "the installed window module did not load: $(cat "$work/window.txt")"
}
