#!/bin/sh
# The catalogues are the ones the tool makes from the sources: every text the sources look up is
# found by lupdate and has its German, every text that counts has its English plural forms, and
# no catalogue holds a text lupdate no longer finds (one the code dropped, or looks up in a way
# lupdate does not see, which the next run of update_translations would lose). Each text at
# fault is named with its context. Runs lupdate on copies; the catalogues stay as they are.
# usage: translations-complete.sh <lupdate> <source folder> <translations folder>
set -eu
lupdate=$1
sources=$2
translations=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Gathers the sources into a copy of a catalogue, the obsolete texts kept and marked; the
# warnings go to the second file.
gather() {
    cp "$translations/$1" "$work/$1"
    shift_args=$2
    # shellcheck disable=SC2086
    "$lupdate" -locations none $shift_args -recursive "$sources" -I "$sources" \
        -ts "$work/$1" >/dev/null 2>"$work/$1.warnings"
}

# "context: source" of every message of a gathered catalogue marked with the type.
marked() {
    awk -v type="$2" '
        /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
        /<source>/ { line = $0; sub(/.*<source>/, "", line); sub(/<\/source>.*/, "", line);
                     source = line }
        /<translation/ && index($0, "type=\"" type "\"") { print "    " context ": " source }
    ' "$work/$1"
}

report() {
    if [ -n "$2" ]; then
        echo "$1"
        echo "$2"
        failed=1
    fi
}

gather stowbook_de.ts ""
gather stowbook_en.ts -pluralonly

# Texts lupdate skips or files under a guessed context: a tr() outside a class, or in a class
# without Q_OBJECT (give it Q_DECLARE_TR_FUNCTIONS, or use Messages::tr of a struct that does).
report "Texts the catalogue tool cannot place (see lupdate's warnings):" \
    "$(grep -h -e 'cannot be called without context' -e 'lacks Q_OBJECT macro' \
        "$work/stowbook_de.ts.warnings" | sed 's/^/    /' || true)"
report "Texts without German in stowbook_de.ts (run the update_translations target, then translate them):" \
    "$(marked stowbook_de.ts unfinished)"
report "Texts stowbook_de.ts holds that the sources no longer look up where lupdate sees them:" \
    "$(marked stowbook_de.ts vanished; marked stowbook_de.ts obsolete)"
report "Texts that count (%n) without their English forms in stowbook_en.ts (run update_translations, then give both forms):" \
    "$(marked stowbook_en.ts unfinished)"
report "Plural texts stowbook_en.ts holds that the sources no longer look up:" \
    "$(marked stowbook_en.ts vanished; marked stowbook_en.ts obsolete)"

# The American spellings are kept by hand for the few texts spelt the British way; each must
# still be a text the sources look up.
gather stowbook_en_US.ts ""
report "Texts stowbook_en_US.ts holds that the sources no longer look up:" \
    "$(marked stowbook_en_US.ts vanished; marked stowbook_en_US.ts obsolete)"

exit $failed
