#!/usr/bin/env python3
"""A test that never ends and a test that aborts while a child it forked is
at work each end the test runner's pass red within a bound, with the name
of the test; and the aborted test's child does not outlive it.

    python3 scripts/shuffled_tests_test.py PLANTED_EXECUTABLE

PLANTED_EXECUTABLE is the build's planted_failures. Each case runs the
runner on a scratch CTest folder that lists the executable with one of its
tests picked; a run that outlasts the bound counts as hung.
"""
import os
import pathlib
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

# (planted test, what the runner must say of it)
CASES = [
    ("Planted.NeverEnds", ["FAILED", "timed out after 5 s", "in Planted.NeverEnds"]),
    ("Planted.AbortsWithAChildAtWork", ["FAILED", "ended by signal SIGABRT", "in Planted.AbortsWithAChildAtWork"]),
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


def main():
    executable = os.path.abspath(sys.argv[1])
    faults = []
    for test, words in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            listing(folder, executable, test)
            start = time.monotonic()
            code, output = bounded([sys.executable, str(RUNNER), str(folder), "2", "--shards=1",
                                    f"--timeout={TIMEOUT}"], BOUND)
            seconds = time.monotonic() - start
            if code is None:
                faults.append(f"{test}: the runner still ran after {BOUND} s")
            elif code == 0:
                faults.append(f"{test}: the runner ended green")
            else:
                faults += [f"{test}: the runner did not say {w!r}" for w in words if w not in output]
            print(f"{test}: runner exit {code} after {seconds:.1f} s\n{output}", flush=True)

    # Run alone, the aborted test's output ends with it: its child is gone.
    code, output = bounded([executable, "--gtest_filter=Planted.AbortsWithAChildAtWork"], BOUND)
    if code is None:
        faults.append(f"Planted.AbortsWithAChildAtWork: its output was still held {BOUND} s after it started")
    elif code != -signal.SIGABRT:
        faults.append(f"Planted.AbortsWithAChildAtWork: ended with {code}, not by its abort\n{output}")

    print("\n".join(faults) or "Each planted test ended the run red with its name")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
