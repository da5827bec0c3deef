#!/usr/bin/env python3
"""Runs a benchmark executable in rounds of separate processes pinned to one
core and prints each ratio's median with its spread (min-max).

    python3 bench/rounds.py [--core N] [--rounds R] [--each] BENCH [ARGS...]

The ratios are those a benchmark reports: the lines "NAME  Q of the
reference" of the ratio reporter (bench/ratio_reporter.h) and the counter
"ratio" of benchmarks that time a pair themselves (bench/printing). With
--each every benchmark of the executable runs in a process of its own in
each round (a first print is first only once per process). The load of the
machine is printed before and after: the figures of a busy machine are
noisy, so note it beside them.

    QT_QPA_PLATFORM=offscreen python3 bench/rounds.py --core 5 --rounds 7 \\
        --each build/bench/printing/printing_bench
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

REFERENCE_LINE = re.compile(r"^(\S.*?)\s+([0-9.]+) of the reference")


def benchmark_names(bench, args):
    out = subprocess.run([bench, "--benchmark_list_tests=true", *args], check=True, capture_output=True, text=True)
    return [line.strip() for line in out.stdout.splitlines() if line.strip()]


def one_run(bench, args, core):
    """Ratios of one process: {name: ratio}."""
    with tempfile.TemporaryDirectory() as tmp:
        out_file = os.path.join(tmp, "out.json")
        cmd = ["taskset", "-c", str(core), bench, f"--benchmark_out={out_file}", "--benchmark_out_format=json", *args]
        run = subprocess.run(cmd, capture_output=True, text=True)
        if run.returncode != 0 or "Failed to match any benchmarks" in run.stderr + run.stdout:
            sys.exit(f"{' '.join(cmd)} failed ({run.returncode}):\n{run.stdout}\n{run.stderr}")
        ratios = {}
        for line in run.stdout.splitlines():
            m = REFERENCE_LINE.match(re.sub(r"\x1b\[[0-9;]*m", "", line))
            if m:
                ratios[m.group(1)] = float(m.group(2))
        with open(out_file) as f:
            for b in json.load(f).get("benchmarks", []):
                if "ratio" in b:
                    ratios[re.sub(r"/(iterations:\d+|manual_time|real_time)", "", b["name"])] = float(b["ratio"])
        return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--core", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--each", action="store_true", help="each benchmark in a process of its own")
    parser.add_argument("bench")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    a = parser.parse_args()
    print("load before:", os.getloadavg())
    filters = [None]
    if a.each:
        # Escapes only what a regular expression reads as an operator: the
        # benchmark's matcher refuses "\ " and "\-" as invalid escapes.
        filters = ["^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", n) + "$"
                   for n in benchmark_names(a.bench, a.args)]
    seen = {}
    for r in range(a.rounds):
        for f in filters:
            extra = [f"--benchmark_filter={f}"] if f else []
            for name, q in one_run(a.bench, [*a.args, *extra], a.core).items():
                seen.setdefault(name, []).append(q)
        print(f"round {r + 1}: " + ", ".join(f"{n} {v[-1]:.3f}" for n, v in seen.items()), flush=True)
    print("load after:", os.getloadavg())
    for name, values in seen.items():
        print(f"{name}: median {statistics.median(values):.3f} ({min(values):.3f}-{max(values):.3f}), "
              f"{len(values)} rounds")


if __name__ == "__main__":
    main()
