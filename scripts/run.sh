#!/bin/sh
# Installs what is missing, builds and starts the application.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DSB_BUILD_TESTS=OFF -DSB_BUILD_BENCH=OFF
exec build/src/app/stowbook "$@"
