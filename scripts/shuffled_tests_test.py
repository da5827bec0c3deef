#!/usr/bin/env python3
"""A test that never ends, a test that aborts while a child it forked is at
work and a test that ends its process with status 0 before the others have
run each end the test runner's pass red within a bound, with the name of
the test; the aborted test's child does not outlive it. In the sanitizer
tree, a test that loses an allocation among tests whose names hold
"Failure" ends the pass red with the whole leak report, and the process's
full output is kept in the file the pass names. Tests that pass leave the
pass green.

    python3 scripts/shuffled_tests_test.py PLANTED_EXECUTABLE [--sanitized]

PLANTED_EXECUTABLE is the build's planted_failures, --sanitized when it is
the sanitizer tree's. Each case runs the runner on a scratch CTest folder
that lists the executable with some of its tests picked; a run that
outlasts the bound counts as hung.
"""
import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

RUNNER = pathlib.Path(__file__).resolve().parent / "shuffled_tests.py"
# The runner's limit per process, and how long the check waits for a run
# (the planted executable starts in well under a second, sanitized or not).
TIMEOUT = 5
BOUND = 60

# Two tests that pass; and the same two with a third that ends the process
# (any of the three may come second in the shuffled order).
PASSING = "Planted.PassesFirst:Planted.PassesLast"
ENDING_EARLY = "Planted.PassesFirst:Planted.EndsItsProcessWithStatusZero:Planted.PassesLast"
LEAKING = "Planted.LosesAnAllocation:Planted/NamedAfterAFailure.*"

# (planted tests, the runner's pass green, what the runner must say of
# them, only in the sanitizer tree)
CASES = [
    ("Planted.NeverEnds", False, ["FAILED", "timed out after 5 s", "in Planted.NeverEnds"], False),
    ("Planted.AbortsWithAChildAtWork", False,
     ["FAILED", "ended by signal SIGABRT", "in Planted.AbortsWithAChildAtWork"], False),
    ("Planted.EndsItsProcessWithStatusZero", False,
     ["FAILED", "planted_failures ended before its tests did (0 of 1 ended) in Planted.EndsItsProcessWithStatusZero"],
     False),
    (ENDING_EARLY, False,
     ["FAILED", "planted_failures ended before its tests did", "of 3 ended) in Planted.EndsItsProcessWithStatusZero"],
     False),
    (PASSING, True, ["passed  ", "2 tests passed in the executables' processes"], False),
    # The leak is reported at the process's end, after 60 lines of the
    # other tests that hold "Failure"; the report is kept whole, with the
    # stack of the lost allocation.
    (LEAKING, False,
     ["FAILED", "ERROR: LeakSanitizer: detected memory leaks", "Direct leak of 4321 byte(s)",
      "Planted_LosesAnAllocation_Test::TestBody", "SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s)."], True),
]


def listing(folder, executable, test):
    """A CTest folder that lists the executable, one test picked."""
    quoted = executable.replace("\\", "/")
    (folder / "CTestTestfile.cmake").write_text(
        f'add_test([=[{test}]=] "{quoted}" "--gtest_filter={test}")\n'
        f'set_tests_properties([=[{test}]=] PROPERTIES ENVIRONMENT "GTEST_FILTER={test}" '
        f'WORKING_DIRECTORY "{folder}")\n')


def bounded(command, bound):
    """Exit code and output of the command, or None for the code when it or
    what it left holding its output still ran after `bound` seconds."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    chunks = []
    reader = threading.Thread(target=lambda: chunks.extend(iter(lambda: os.read(process.stdout.fileno(), 65536), b"")),
                              daemon=True)
    reader.start()
    reader.join(bound)
    hung = reader.is_alive()
    try:
        code = process.wait(0 if hung else bound)
    except subprocess.TimeoutExpired:
        hung = True
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()
    return None if hung else code, b"".join(chunks).decode(errors="replace")


def kept_output(folder, output):
    """What is wrong with the full output the runner kept of its one failed
    process: the file it names must hold every line of the process."""
    named = re.search(r"^full output in (.+)$", output, re.M)
    if not named:
        return ["the runner named no file with the process's full output"]
    log = pathlib.Path(named.group(1))
    if log.parent != folder / "test-logs" or not log.is_file():
        return [f"the runner named {log}, not a file of {folder / 'test-logs'}"]
    text = log.read_text(errors="replace")
    wanted = [f"[       OK ] Planted/NamedAfterAFailure.Passes/{n} (" for n in range(30)]
    wanted.append("SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s).")
    return [f"{log.name} lacks {w!r}" for w in wanted if w not in text]


def main():
    executable = os.path.abspath(sys.argv[1])
    sanitized = "--sanitized" in sys.argv[2:]
    faults = []
    for test, green, words, sanitized_only in CASES:
        if sanitized_only and not sanitized:
            continue
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            listing(folder, executable, test)
            start = time.monotonic()
            code, output = bounded([sys.executable, str(RUNNER), str(folder), "2", "--shards=1",
                                    f"--timeout={TIMEOUT}"], BOUND)
            seconds = time.monotonic() - start
            if code is None:
                faults.append(f"{test}: the runner still ran after {BOUND} s")
            elif (code == 0) != green:
                faults.append(f"{test}: the runner ended {'green' if code == 0 else 'red'}")
            faults += [f"{test}: the runner did not say {w!r}" for w in words if w not in output]
            if test == LEAKING:
                faults += [f"{test}: {fault}" for fault in kept_output(folder, output)]
            print(f"{test}: runner exit {code} after {seconds:.1f} s\n{output}", flush=True)

    # Run alone, the aborted test's output ends with it: its child is gone.
    code, output = bounded([executable, "--gtest_filter=Planted.AbortsWithAChildAtWork"], BOUND)
    if code is None:
        faults.append(f"Planted.AbortsWithAChildAtWork: its output was still held {BOUND} s after it started")
    elif code != -signal.SIGABRT:
        faults.append(f"Planted.AbortsWithAChildAtWork: ended with {code}, not by its abort\n{output}")

    print("\n".join(faults) or "Each planted fault ended the run red with its name, the passing tests green")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
