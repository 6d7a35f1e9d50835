#!/bin/sh
# Every text the sources look up has its German: gathered afresh from the sources into a copy of
# the translation file, no text is new or left unfinished. Names each one that is.
# usage: translations-complete.sh <lupdate> <source folder> <translation file>
set -eu
lupdate=$1
sources=$2
translation=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$translation" "$work/check.ts"
"$lupdate" -silent -locations none -no-obsolete -recursive "$sources" -ts "$work/check.ts" \
    >/dev/null 2>&1
if grep -q 'type="unfinished"' "$work/check.ts"; then
    echo "Texts without German:"
    grep -B2 'type="unfinished"' "$work/check.ts" | grep '<source>'
    exit 1
fi
