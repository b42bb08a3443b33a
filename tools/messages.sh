#!/usr/bin/env bash
# The catalogues of the program's own messages: gathers the template of them from
# the sources (every string given to translated, translated_plural,
# translated_in_context or message_id) into TEMPLATE, and merges it into each
# po/LANGUAGE.po, where new messages come in untranslated for a translator to fill
# and messages no longer used are kept as obsolete ones.
# Usage: tools/messages.sh [TEMPLATE]   (default: a temporary file)
set -euo pipefail
cd "$(dirname "$0")/.."

template=${1:-$(mktemp --suffix=.pot)}
find apps/desktop lesson platform program -name '*.cpp' -o -name '*.h' | LC_ALL=C sort \
    | xgettext --files-from=- --from-code=UTF-8 --language=C++ --package-name=ballistika --no-wrap --no-location \
        --keyword= --keyword=translated --keyword=message_id --keyword=translated_plural:1,2 \
        --keyword=translated_in_context:1c,2 --add-comments=TRANSLATORS: --sort-by-file -o "$template"
[ $# -gt 0 ] && [ "${2:-}" = --template-only ] && exit 0
for catalogue in po/*.po; do
    msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$catalogue" "$template"
done
echo "messages.sh: $(grep -c '^msgid ' "$template") messages in $template"
