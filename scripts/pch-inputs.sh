#!/bin/sh
# Keeps the precompiled headers of a Ninja build folder valid across system upgrades.
#
# Debian's packages keep the file times of their own build, so a system header upgraded after a
# precompiled header was built can look older than it: Ninja sees nothing to do, and clang then
# refuses the header ("file '...' has been modified since the precompiled header ... was
# built"). So the content of the system headers each precompiled header was built from, as
# Ninja recorded them, is noted beside it after a build; before the next one, a precompiled
# header whose system headers differ in content, or are gone, is removed, and the build makes
# it anew with every unit that uses it.
#
# usage: pch-inputs.sh check|note <build folder>
set -eu
action=$1
build=$2
[ -f "$build/build.ninja" ] || exit 0
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# One checksum over the names and contents of the headers outside the source tree that Ninja
# recorded for the precompiled header (relative to the build folder); a missing one counts.
inputs_sum() {
    ninja -C "$build" -t deps "$1" | tail -n +2 | sed 's/^ *//' | grep '^/' |
        grep -v "^$source_dir/" | LC_ALL=C sort | xargs -r -d '\n' sha256sum 2>&1 | sha256sum
}

for pch in "$build"/CMakeFiles/sb_pch_*.dir/cmake_pch.hxx.pch; do
    [ -f "$pch" ] || continue
    target=${pch#"$build"/}
    note=$pch.system-headers
    case $action in
    check)
        if [ -f "$note" ] && [ "$(inputs_sum "$target")" != "$(cat "$note")" ]; then
            echo "A system header of $target changed since it was built: it is made anew."
            rm -f "$pch" "$note"
        fi
        ;;
    note)
        inputs_sum "$target" >"$note"
        ;;
    *)
        echo "usage: $0 check|note <build folder>" >&2
        exit 2
        ;;
    esac
done
