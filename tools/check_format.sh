#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE (default: the commit before HEAD,
# the previous main commit when a branch is merged) are formatted as .clang-format
# says; the lines nobody touched are left as they stand. Prints the changes
# clang-format would make and exits 1, or prints that the changed lines are formatted.
# Usage: tools/check_format.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:-HEAD~1}
if ! command -v git-clang-format > /dev/null; then
    echo "check_format.sh: git-clang-format not found: install the Debian package clang-format (tools/setup.sh test)" >&2
    exit 2
fi
changes=$(git clang-format --diff --extensions cpp,h "$base" -- 2>&1) || true
case "$changes" in
    "" | "no modified files to format" | "clang-format did not modify any files")
        echo "check_format: the C++ lines changed since $base are formatted"
        exit 0 ;;
esac
echo "$changes"
echo "check_format: the lines above are not formatted as .clang-format says (git clang-format $base fixes them)" >&2
exit 1
