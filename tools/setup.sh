#!/usr/bin/env bash
# Installs what building and testing Ballistika needs on Debian 12 or Ubuntu, and
# nothing when all of it is there. Usage: tools/setup.sh [run|test]
set -euo pipefail

profile=${1:-run}

# Packages to build and start the lesson.
run_packages=(g++ cmake make pkg-config libpng-dev console-cyrillic libsdl2-dev)
# And to run every test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick x11-xkb-utils)

packages=("${run_packages[@]}")
if [ "$profile" = test ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
