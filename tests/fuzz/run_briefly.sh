#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short time on a copy of its
# seed corpus, a few at a time; fails when any target finds something.
#   run_briefly.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGETS_AT_ONCE]
set -euo pipefail
build=$1
seconds=${2:-10}
jobs=${3:-2}
fuzz="$build/tests/fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_one() {
  local target=$1 reader=${1#fuzz_}
  mkdir -p "$work/$reader/corpus" "$work/$reader/findings"
  cp -r "$fuzz/seeds/$reader/." "$work/$reader/corpus/" 2>/dev/null || true
  if (cd "$work/$reader/findings" &&
      "$OLDPWD/$fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
        -print_final_stats=1 "$work/$reader/corpus" > "$work/$reader/log" 2>&1); then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$reader/log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$target: FINDING"; tail -n 40 "$work/$reader/log"; return 1
  fi
}
export -f run_one
export work fuzz seconds
ls "$fuzz" | grep -E '^fuzz_[a-z]+$' | xargs -P "$jobs" -I{} bash -c 'run_one {}'
