#!/usr/bin/env bash
# Installs what building and testing Ballistika needs on Debian 12 or Ubuntu, and
# nothing when all of it is there. Usage: tools/setup.sh [run|test|web]
set -euo pipefail

profile=${1:-run}

# Packages to build and start the lesson.
run_packages=(g++ cmake make pkg-config gettext libpng-dev libxlsxwriter-dev console-cyrillic libsdl2-dev libspeechd-dev)
# And to run every test, line by line: the test libraries and the window tests'
# X tools; the manual page, the Debian package and their checks, and a window
# manager for the window; the picture comparison and the benchmarks, and the
# speech service the window speaks to; the second compiler and build tool CI
# builds with; the format check of changed lines and the static checks.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick x11-xkb-utils
    x11-xserver-utils
    help2man dpkg-dev file man-db lintian desktop-file-utils appstream openbox x11-utils
    python3 python3-openpyxl hyperfine valgrind speech-dispatcher procps
    clang ninja-build
    clang-format clang-tidy)
# And to build the web page and run its browser tests (the tests include them):
# the worksheet's PDF pages are counted by poppler-utils, xmllint checks the SCORM
# package's manifest; the tests' own playwright-core, scorm-again and axe-core
# come from npm.
web_packages=(emscripten chromium poppler-utils libxml2-utils)

packages=("${run_packages[@]}")
if [ "$profile" = test ]; then
    packages+=("${test_packages[@]}")
    # The browser tests run under Debian's Node.js (18 on Debian 12) and npm; a
    # node or npm the machine already has, a newer one from elsewhere say, is kept.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "$profile" = test ] || [ "$profile" = web ]; then
    packages+=("${web_packages[@]}")
fi

# The page builds with emscripten alone; only its browser test, part of the
# tests, needs Node.js 18 or newer and npm.
web_test_folder="$(dirname "$0")/../tests/web"
oldest_node_major=18
node_major() { node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0; }
install_web_test_modules() {
    if [ "$profile" != test ] || { [ -d "$web_test_folder/node_modules/playwright-core" ] \
        && [ -d "$web_test_folder/node_modules/scorm-again" ] \
        && [ -d "$web_test_folder/node_modules/@axe-core/playwright" ]; }; then
        if [ "$profile" = web ] && [ "$(node_major)" -lt $oldest_node_major ]; then
            echo "Note: the page builds, but its browser test needs Node.js $oldest_node_major or newer and npm" \
                "(tools/setup.sh test installs them)."
        fi
        return 0
    fi
    if ! command -v npm >/dev/null || [ "$(node_major)" -lt $oldest_node_major ]; then
        echo "The browser test needs Node.js $oldest_node_major or newer with npm; this machine has" \
            "$(node --version 2>/dev/null || echo no Node.js)." >&2
        exit 1
    fi
    echo "Installing the browser test's modules (npm ci in tests/web)"
    npm ci --prefix "$web_test_folder" --no-audit --no-fund
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    install_web_test_modules
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
# Another package manager (unattended upgrades on a school machine, say) may
# hold apt's locks for a while: wait up to ten minutes for them rather than fail.
lock_wait_seconds=600
lock_wait_note="if another program is installing or updating packages, this waits up to 10 minutes for it to finish"
apt_get=("${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=$lock_wait_seconds)

# apt-get update does not wait for the package lists' lock by itself.
update_package_lists() {
    local waited=0 output
    while ! output=$("${apt_get[@]}" update 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$output" || [ "$waited" -ge "$lock_wait_seconds" ]; then
            echo "$output" >&2
            return 1
        fi
        [ "$waited" -eq 0 ] && echo "Waiting for the package lists' lock, held by another program updating packages..."
        sleep 5
        waited=$((waited + 5))
    done
    echo "$output" | tail -n 1
}

echo "Installing: ${missing[*]} ($lock_wait_note)"
export DEBIAN_FRONTEND=noninteractive
update_package_lists
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
install_web_test_modules
