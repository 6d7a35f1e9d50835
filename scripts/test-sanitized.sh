#!/bin/sh
# Builds the project and its tests with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitized/ and runs every test there. Any report fails its test. Leaks are looked for
# only in the tests of the store, the zip engine (files), the exchange and the companion: elsewhere
# Qt's own caches of fonts, styles and pixmaps stay allocated at exit and would bury real leaks.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages.txt scripts/packages-sanitized.txt
scripts/check-style.sh
scripts/check-layers.pl

build=build-sanitized
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Line tables are enough for the reports' stack traces and link far faster than full debug
# information; unoptimised, the instrumented units compile in far less time.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
export ASAN_OPTIONS="detect_leaks=0"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
    -DSB_BUILD_TESTS=ON -DSB_BUILD_BENCH=OFF -DSB_WARNINGS_AS_ERRORS=ON -DSB_DEBUG_INFO=ON
cmake --build "$build" --parallel "${SB_JOBS:-$(nproc)}"

supp="$(pwd)/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
# Each folder of tests once: the highest one below tests/ that has tests of its own.
for file in $(find "$build/tests" -mindepth 2 -name CTestTestfile.cmake | sort); do
    dir=$(dirname "$file")
    parent=$(dirname "$dir")
    [ "$parent" != "$build/tests" ] && [ -f "$parent/CTestTestfile.cmake" ] && continue
    folder=${dir#"$build/tests/"}
    case ${folder%%/*} in
    store | files | exchange | companion) leaks=1 ;;
    *) leaks=0 ;;
    esac
    ASAN_OPTIONS="detect_leaks=$leaks:halt_on_error=1:detect_stack_use_after_return=1" \
        LSAN_OPTIONS="suppressions=$supp:print_suppressions=0" \
        dbus-run-session -- ctest --test-dir "$dir" --output-on-failure \
        --parallel "${SB_JOBS:-$(nproc)}" || status=1
done
exit $status
