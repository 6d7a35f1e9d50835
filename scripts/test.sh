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
scripts/build.sh -DSB_BUILD_TESTS=ON -DSB_BUILD_BENCH=ON -DSB_WARNINGS_AS_ERRORS=ON $debug_info
# A private session bus for the tests that talk D-Bus; widget tests use the offscreen platform.
exec dbus-run-session -- ctest --test-dir build --output-on-failure --parallel "$(nproc)"
