#!/usr/bin/env python3
"""Runs benchmarks in rounds of separate processes pinned to one core and
prints each ratio's median with its spread (min-max).

    python3 bench/rounds.py [--core N] [--rounds R] [--each] BENCH [ARGS...]
    python3 bench/rounds.py [--core N] [--rounds R] [--repetitions K] \\
        --pair LABEL BENCH OURS REFERENCE [--pair ...]

Without --pair the ratios are those a benchmark reports: the lines "NAME  Q
of the reference" of the ratio reporter (bench/ratio_reporter.h) and the
counter "ratio" of benchmarks that time a pair themselves (bench/printing).
With --each every benchmark of the executable runs in a process of its own
in each round (a first print is first only once per process).

With --pair ours and the reference run in processes of their own, one after
the other: OURS and REFERENCE are Google Benchmark filters (regular
expressions) that must each select one benchmark of BENCH, and a round's
ratio is the processor time of the first over that of the second (as the
benchmark reports them; the median of K repetitions within a process with
--repetitions). Neither side then shares a process, its heap or its caches
with the other, which a long benchmark such as the timing table's year
needs. Several pairs (two builds of the same benchmark, labelled old and new,
or several benchmarks) alternate within each round, so that a change of the
machine's load reaches all of them alike. Printed: each round, then per pair
the medians of the two times and of the ratios with their least and greatest.

The load of the machine is printed before and after: the figures of a busy
machine are noisy, so note it beside them. TMPDIR is handed on (the timing
table's benchmark writes its file there).

    QT_QPA_PLATFORM=offscreen python3 bench/rounds.py --core 5 --rounds 7 \\
        --each build/bench/printing/printing_bench
    python3 bench/rounds.py --core 6 --rounds 5 \\
        --pair new build/bench/timeasp/timeasp_bench \\
            '^search/reader/2024/' '^search/reference/2024/'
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


def one_time(bench, pattern, core, repetitions):
    """Processor time of the one benchmark a filter selects, in one process: (time, unit)."""
    with tempfile.TemporaryDirectory() as tmp:
        out_file = os.path.join(tmp, "out.json")
        cmd = ["taskset", "-c", str(core), bench, f"--benchmark_filter={pattern}",
               f"--benchmark_out={out_file}", "--benchmark_out_format=json"]
        if repetitions > 1:
            cmd += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"]
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed ({run.returncode}):\n{run.stderr}")
        with open(out_file) as f:
            runs = json.load(f).get("benchmarks", [])
    if repetitions > 1:
        runs = [r for r in runs if r.get("aggregate_name") == "median"]
    if len(runs) != 1:
        sys.exit(f"{bench}: '{pattern}' selects {len(runs)} benchmarks")
    return runs[0]["cpu_time"], runs[0]["time_unit"]


def spread(values):
    return f"{statistics.median(values):.3f} ({min(values):.3f}-{max(values):.3f})"


def ratios_in_rounds(a):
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
    return [f"{name}: median {spread(values)}, {len(values)} rounds" for name, values in seen.items()]


def pairs_in_rounds(a):
    times = {label: [] for label, _, _, _ in a.pair}
    for r in range(a.rounds):
        for label, bench, ours, reference in a.pair:
            t_ours, unit = one_time(bench, ours, a.core, a.repetitions)
            t_ref, _ = one_time(bench, reference, a.core, a.repetitions)
            times[label].append((t_ours, t_ref))
            print(f"round {r + 1} {label}: ours {t_ours:.4g} {unit}, reference {t_ref:.4g} {unit}, "
                  f"ratio {t_ours / t_ref:.3f}", flush=True)
    lines = []
    for label, _, ours, reference in a.pair:
        rows = times[label]
        lines.append(f"{label} {ours} / {reference}: ours {statistics.median(o for o, _ in rows):.4g}, "
                     f"reference {statistics.median(t for _, t in rows):.4g} (medians); "
                     f"ratio median {spread([o / t for o, t in rows])}, {len(rows)} rounds")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--core", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--each", action="store_true", help="each benchmark in a process of its own")
    parser.add_argument("--pair", nargs=4, action="append", metavar=("LABEL", "BENCH", "OURS", "REFERENCE"),
                        help="ours and the reference in processes of their own (repeatable)")
    parser.add_argument("--repetitions", type=int, default=1,
                        help="with --pair: repetitions within each process, their median taken")
    parser.add_argument("bench", nargs="?")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    a = parser.parse_args()
    if (a.pair is None) == (a.bench is None):
        parser.error("give either BENCH or --pair")
    print("load before:", os.getloadavg())
    lines = pairs_in_rounds(a) if a.pair else ratios_in_rounds(a)
    print("load after:", os.getloadavg())
    for line in lines:
        print(line)


if __name__ == "__main__":
    main()
