#!/usr/bin/env python3
"""Ours against the reference, each benchmark in a process of its own.

A benchmark binary runs one of its benchmarks per process, pinned to one
core, ours and then the reference in turn, for a number of rounds; each
round gives the share of the two processor times (as Google Benchmark
reports them). Where bench/rounds.py takes the ratio a whole run reports,
this keeps a long benchmark's two sides (the timing table's year) out of
each other's process and compares builds round by round. Printed: each round, then per pair the medians of the two
times and of the shares with their least and greatest, and the load
average before and after. Two builds (old and new) are compared by giving
a pair for each; their rounds then alternate too.

  bench/alternate.py --rounds 5 --core 6 \\
      --pair new build/bench/timeasp/timeasp_bench \\
          'search/reader/2024/' 'search/reference/2024/'

A filter is a Google Benchmark regular expression that must select one
benchmark. TMPDIR is handed on (the timing-table benchmark writes its file
there).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def run_one(binary, pattern, core, repetitions):
    # The results through a file: the benchmarks' own reporters print text.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = ["taskset", "-c", str(core), binary, "--benchmark_filter=" + pattern,
                   "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
        if repetitions > 1:
            command += ["--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit("%s failed:\n%s" % (" ".join(command), done.stderr))
        runs = json.load(out)["benchmarks"]
    if repetitions > 1:
        runs = [r for r in runs if r.get("aggregate_name") == "median"]
    if len(runs) != 1:
        sys.exit("%s: '%s' selects %d benchmarks" % (binary, pattern, len(runs)))
    r = runs[0]
    return r["cpu_time"], r["time_unit"], r["name"]


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--core", type=int, default=6)
    p.add_argument("--repetitions", type=int, default=1,
                   help="repetitions within each process (their median is taken)")
    p.add_argument("--pair", nargs=4, action="append", required=True,
                   metavar=("LABEL", "BINARY", "OURS", "REFERENCE"))
    a = p.parse_args()

    print("load average before: %s" % load())
    results = {label: [] for label, _, _, _ in a.pair}
    for k in range(a.rounds):
        for label, binary, ours, reference in a.pair:
            t_ours, unit, name_ours = run_one(binary, ours, a.core, a.repetitions)
            t_ref, _, name_ref = run_one(binary, reference, a.core, a.repetitions)
            results[label].append((t_ours, t_ref))
            print("round %d %-10s ours %10.4g %s  reference %10.4g %s  share %.3f" %
                  (k + 1, label, t_ours, unit, t_ref, unit, t_ours / t_ref), flush=True)
    print("load average after: %s" % load())
    for label, _, ours, reference in a.pair:
        rows = results[label]
        shares = [o / r for o, r in rows]
        print("%-10s %s / %s: ours %.4g, reference %.4g (medians); share %.3f (%.3f-%.3f), %d rounds" %
              (label, ours, reference, statistics.median(o for o, _ in rows),
               statistics.median(r for _, r in rows), statistics.median(shares), min(shares), max(shares),
               len(rows)))


if __name__ == "__main__":
    main()
