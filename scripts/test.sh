#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh fuzz
build=${KEB32_BUILD_DIR:-build}
jobs=$(nproc)
# Let ccache share its cache between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Both trees link with gold (binutils has it), which links the test
# executables in about a fifth of the default linker's time.
link_with_gold=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold)

# The build a user or packager makes, as the run command configures it:
# GCC, CMake's Release default (-O3, no debug information), the programs,
# tools and benchmarks, here with the tests. Here warnings in our code are
# errors, so what the compiler finds only at -O3 stops this script, not
# their build, which only reports warnings. The flags are the Release
# default, given so that a tree configured before with other flags takes
# them again.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEB32_BUILD_TESTS=ON -DKEB32_WERROR=ON \
  "${link_with_gold[@]}" "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG"
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
# Every test in that build, as its users' compiler made it: each test
# executable in one process, its tests in a shuffled order, and beside them
# CTest's other entries (scripts, X-server trials, the installed programs,
# and each benchmark run once with the least work it allows, its timings
# not judged).
# The wide-register steps of the timing-table search run here where the
# processor has them; every skipped test is named with its reason.
python3 scripts/shuffled_tests.py "$build" "$jobs" --shards=1 --and-the-rest

# Every test once more, in one clang tree under the address and
# undefined-behaviour sanitizers (-O1), where the fuzz targets of the file
# readers are built too: every test executable, the window programs' and
# the installed programs' tests included.
cmake -S . -B "$build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_C_FLAGS_RELEASE=-O1 \
  -DKEB32_SANITIZE=ON -DKEB32_FUZZ=ON -DKEB32_WERROR=ON -DKEB32_BUILD_BENCH=OFF "${link_with_gold[@]}" > /dev/null
cmake --build "$build-sanitize" -j "$jobs" --target all fuzz_all
# Each test executable runs its tests in two processes that share them, in
# a shuffled order: a test that leaves the current folder or a global behind
# for the next one fails here (KEB32_SHUFFLE_SEED=N repeats an order). A
# process per test, as CTest starts them, costs three times as long under
# the sanitizers. CTest's other entries (scripts, X-server trials, the
# installed programs) run beside them.
python3 scripts/shuffled_tests.py "$build-sanitize" "$jobs" --and-the-rest
# Each fuzz target then runs a few seconds on its seeds (KEB32_FUZZ_SECONDS,
# default 10).
bash tests/fuzz/run_briefly.sh "$build-sanitize" "${KEB32_FUZZ_SECONDS:-10}" "$jobs"
