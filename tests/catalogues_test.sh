#!/usr/bin/env bash
# The catalogues of the messages are complete: every message the sources give to
# translation is in each po/LANGUAGE.po (msgcmp), and msgfmt --check --statistics
# finds them all translated, none fuzzy or untranslated.
# Usage: catalogues_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$source_dir/tools/messages.sh" "$work/ballistika.pot" --template-only > /dev/null
messages=$(grep -c '^msgid ' "$work/ballistika.pot")
messages=$((messages - 1)) # the header
for catalogue in "$source_dir"/po/*.po; do
    language=$(basename "$catalogue" .po)
    msgcmp "$catalogue" "$work/ballistika.pot" 2> "$work/$language.msgcmp" \
        || fail "$language.po lacks messages of the sources: $(cat "$work/$language.msgcmp")"
    statistics=$(msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1)
    [ "$statistics" = "$messages translated messages." ] \
        || fail "$language.po: msgfmt says '$statistics', not '$messages translated messages.'"
    echo "$language.po: $statistics"
done
