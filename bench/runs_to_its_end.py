#!/usr/bin/env python3
"""Runs a benchmark executable once, as its CTest entry
Benchmark.NAME.RunsToItsEnd does (runs_to_its_end.cmake), and fails unless
every benchmark the executable lists has run: an executable that ends with
status 0 before its last benchmark ran (std::exit(0) inside one) fails,
naming those that did not run.

    python3 bench/runs_to_its_end.py BENCHMARK [ARGUMENTS...]

The ARGUMENTS go to the listing (--benchmark_list_tests) and to the run.
The run's own output passes through. Which benchmarks ran comes from
Google Benchmark's record of the run (--benchmark_out, JSON), which it
writes as each benchmark ends, to a file of the run's own beside the
executable in the build tree; a record cut short by the process's end is
read as far as it goes.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile


def listed(command):
    """The benchmarks the executable lists on its standard output (what it
    says on its standard error passes through), or None (and its output
    shown) when it could not list them."""
    listing = subprocess.run(command + ["--benchmark_list_tests=true"], stdout=subprocess.PIPE, text=True,
                             errors="replace")
    if listing.returncode != 0:
        print(listing.stdout, end="")
        return None
    return [line for line in listing.stdout.splitlines() if line.strip()]


def ran(record):
    """The names of the benchmarks the record holds a run of."""
    try:
        return {run["run_name"] for run in json.loads(record).get("benchmarks", [])}
    except ValueError:  # cut short: each name as far as it was written
        return {json.loads(name) for name in re.findall(r'"run_name": ("(?:[^"\\]|\\.)*")', record)}


def ending(code):
    return f"signal {signal.Signals(-code).name}" if code < 0 else f"status {code}"


def main():
    command = sys.argv[1:]
    name = os.path.basename(command[0])
    benchmarks = listed(command)
    if benchmarks is None:
        print(f"{name} could not list its benchmarks", flush=True)
        return 1
    handle, record_file = tempfile.mkstemp(prefix=name + "-", suffix=".json", dir=os.path.dirname(command[0]))
    os.close(handle)
    try:
        sys.stdout.flush()
        code = subprocess.run(command + [f"--benchmark_out={record_file}", "--benchmark_out_format=json"]).returncode
        with open(record_file, errors="replace") as f:
            record = f.read()
    finally:
        os.remove(record_file)
    if code != 0:
        print(f"{name} ended with {ending(code)}", flush=True)
        return 1
    missing = [b for b in benchmarks if b not in ran(record)]
    if missing:
        print(f"{name} ended with status 0 before {len(missing)} of its {len(benchmarks)} benchmarks ran: "
              f"{', '.join(missing)}", flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
