#!/usr/bin/env python3
"""Start-up of the installed programs beside the menu program's, in one run.

Usage: startup.py PROGRAM_FOLDER [PROGRAM ...] [--runs N] [--cpu C]

Installs nothing: give the folder `cmake --install` wrote. Each program is
started on Qt's offscreen platform, pinned to one processor, N times in
turn with the menu program (KEB32tavo), the reference. A program counts as
started when its first window is up and it waits in its event loop: from
then on it uses no more processor time. The figures are the time from the
start to the last processor time used before that idle spell, and the
resident memory then; the medians of the runs and their ratios to the
menu's, with the spread of the ratios.
"""
import argparse
import os
import statistics
import subprocess
import time

IDLE_SECONDS = 0.5  # no processor time used for this long: the start is over
POLL_SECONDS = 0.001


def cpu_ns(pid):
    """Processor time of all the process's threads so far, in nanoseconds.

    The scheduler's own account (schedstat) counts every nanosecond a thread
    runs; the tick counts of /proc/PID/stat advance only at the clock's
    ticks (10 ms), so a start of a few tens of milliseconds could end
    between two ticks unseen or be charged a whole tick it did not use.
    """
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start_once(folder, program, cpu):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    began = time.monotonic()
    p = subprocess.Popen(["taskset", "-c", str(cpu), os.path.join(folder, program)], cwd=folder, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_used, last_change = -1, began
    try:
        while True:
            time.sleep(POLL_SECONDS)
            now = time.monotonic()
            if p.poll() is not None:
                raise RuntimeError(f"{program} ended during its start")
            used = cpu_ns(p.pid)
            if used != last_used:
                last_used, last_change = used, now
            elif now - last_change >= IDLE_SECONDS:
                return last_change - began, resident_kb(p.pid) / 1024.0
            if now - began > 60:
                raise RuntimeError(f"{program} did not settle in 60 s")
    finally:
        p.kill()
        p.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("programs", nargs="*", default=["KEB32horoZK"])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=0)
    parser.add_argument("--reference", default="KEB32tavo")
    a = parser.parse_args()
    names = [a.reference] + a.programs
    # The watcher polls often: keep it off the processor it watches.
    others = os.sched_getaffinity(0) - {a.cpu}
    if others:
        os.sched_setaffinity(0, others)
    runs = {n: [] for n in names}
    for _ in range(a.runs):
        for n in names:
            runs[n].append(start_once(a.folder, n, a.cpu))
    ref = runs[a.reference]
    for n in names:
        seconds = [s for s, _ in runs[n]]
        mb = [m for _, m in runs[n]]
        line = f"{n:14s} start {statistics.median(seconds):6.3f} s  resident {statistics.median(mb):6.1f} MB"
        if n != a.reference:
            rs = [s / r[0] for (s, _), r in zip(runs[n], ref)]
            rm = [m / r[1] for (_, m), r in zip(runs[n], ref)]
            line += (f"  start {statistics.median(rs):.2f} of the menu ({min(rs):.2f}-{max(rs):.2f}),"
                     f" resident {statistics.median(rm):.2f} ({min(rm):.2f}-{max(rm):.2f})")
        print(line)


if __name__ == "__main__":
    main()
