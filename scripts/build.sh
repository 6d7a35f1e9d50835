#!/bin/sh
# Configures and builds into build/ (RelWithDebInfo), on every core. A new build folder is made
# for Ninja and clang, which build this project in about a third of the time of Make and GCC;
# one made before keeps its generator and compiler. CMAKE_GENERATOR and CXX choose others.
# A precompiled header whose system headers changed since its build is made anew
# (pch-inputs.sh).
set -eu
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
    export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}" CXX="${CXX:-clang++}"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
scripts/pch-inputs.sh check build
cmake --build build --parallel "$(nproc)"
scripts/pch-inputs.sh note build
