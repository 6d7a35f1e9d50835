#!/bin/sh
# Installs what is missing, builds and runs every test, headless. Fails when any test fails.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-style.sh
scripts/check-layers.pl
# A build folder made here has no debug information, which only slows building the tests; one
# made before keeps its setting.
debug_info=""
[ -f build/CMakeCache.txt ] || debug_info="-DSB_DEBUG_INFO=OFF"
# The fuzz targets replay their corpora as tests; they need clang's libFuzzer, so a build folder
# made for another compiler goes without them.
fuzz="-DSB_BUILD_FUZZ=ON"
if [ -f build/CMakeCache.txt ]; then
    grep -qs 'CMAKE_CXX_COMPILER_ID "Clang"' build/CMakeFiles/*/CMakeCXXCompiler.cmake || fuzz=""
else
    case "${CXX:-clang++}" in *clang*) ;; *) fuzz="" ;; esac
fi
scripts/build.sh -DSB_BUILD_TESTS=ON -DSB_BUILD_BENCH=ON -DSB_WARNINGS_AS_ERRORS=ON $debug_info $fuzz
# A private session bus for the tests that talk D-Bus; widget tests use the offscreen platform.
exec dbus-run-session -- ctest --test-dir build --output-on-failure --parallel "$(nproc)"
