#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${KEB32_BUILD_DIR:-build}
jobs=$(nproc)
# Let ccache share its cache between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The run command configures without tests; make sure that still configures.
cmake -S . -B "$build-notests" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEB32_BUILD_TESTS=OFF > /dev/null
# Tests build as a user's or packager's plain Release build does (-O3, no
# debug information), with warnings as errors: what the compiler finds only
# at -O3 stops here, not in their build, which only reports warnings. -O3
# costs about as much compile time as -O2 did, far less than a second tree.
# The flags are CMake's Release default, given so that a tree configured
# before with other flags takes them again.
# Both trees link with gold (binutils has it), which links the test
# executables in about a fifth of the default linker's time.
link_with_gold=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEB32_WERROR=ON "${link_with_gold[@]}" \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG"
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
# Each test executable once more with all its tests in one process, in a
# shuffled order: a test that leaves the current folder or a global behind
# for the next one fails here (KEB32_SHUFFLE_SEED=N repeats an order).
python3 scripts/shuffled_tests.py "$build" "$jobs"

# The whole suite once more under the address and undefined-behaviour
# sanitizers, in one clang tree where the fuzz targets of the file readers
# are built too: every test executable, the window programs' and the
# installed programs' tests included (no benchmarks, -O1). Each fuzz target
# then runs a few seconds on its seeds (KEB32_FUZZ_SECONDS, default 10).
# KEB32_SANITIZE_TESTS=0 skips it.
if [ "${KEB32_SANITIZE_TESTS:-1}" != 0 ]; then
  bash scripts/deps.sh fuzz
  cmake -S . -B "$build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_C_FLAGS_RELEASE=-O1 \
    -DKEB32_SANITIZE=ON -DKEB32_FUZZ=ON -DKEB32_WERROR=OFF -DKEB32_BUILD_BENCH=OFF "${link_with_gold[@]}" > /dev/null
  cmake --build "$build-sanitize" -j "$jobs" --target all fuzz_all
  ctest --test-dir "$build-sanitize" --output-on-failure -j "$jobs"
  bash tests/fuzz/run_briefly.sh "$build-sanitize" "${KEB32_FUZZ_SECONDS:-10}" "$jobs"
fi
