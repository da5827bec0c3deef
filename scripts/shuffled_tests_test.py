#!/usr/bin/env python3
"""A test that never ends, a test that aborts while a child it forked is at
work, a test that ends its process with status 0 before the others have
run and a test that fails in a process that then ends with status 0 each
end the test runner's pass red within a bound, with the name of the test;
the aborted test's child does not outlive it. An executable that aborts
while CTest lists its tests ends the pass red with its name. In the
sanitizer tree, a test that loses an allocation among tests whose names
hold "Failure" ends the pass red with the whole leak report, and the
process's full output is kept in the file the pass names. Tests that pass
leave the pass green, one that prints without a line end among them, and
with GoogleTest's settings for colours, brief output and times in the
environment. Given the planted benchmarks, a benchmark's CTest entry, as
the benchmarks' own are made, ends the pass red naming the benchmarks that
did not run when its executable ends with status 0 before its last
benchmark, and green when every benchmark ran.

    python3 scripts/shuffled_tests_test.py PLANTED_EXECUTABLE
                                           [--benchmarks=PLANTED_BENCHMARKS] [--sanitized]

PLANTED_EXECUTABLE is the build's planted_failures, --sanitized when it is
the sanitizer tree's; PLANTED_BENCHMARKS the build's planted_benchmarks.
Each case runs the runner, with CTest's other entries, on a scratch CTest
folder that lists the executable with some of its tests picked, lists
them through GoogleTest's discovery as the test executables are listed,
or holds the benchmarks' CTest entry; a run that outlasts the bound counts
as hung.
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
BENCH_ENTRY = pathlib.Path(__file__).resolve().parent.parent / "bench" / "runs_to_its_end.cmake"
# The runner's limit per process, and how long the check waits for a run
# (the planted executable starts in well under a second, sanitized or not).
TIMEOUT = 5
BOUND = 60

# Two tests that pass; the same two with a third that ends the process (any
# of the three may come second in the shuffled order), and with a third
# that passes after printing without a line end.
PASSING = "Planted.PassesFirst:Planted.PassesLast"
ENDING_EARLY = "Planted.PassesFirst:Planted.EndsItsProcessWithStatusZero:Planted.PassesLast"
PRINTING = "Planted.PassesFirst:Planted.PrintsWithoutALineEnd:Planted.PassesLast"
LEAKING = "Planted.LosesAnAllocation:Planted/NamedAfterAFailure.*"
# GoogleTest's settings a developer may keep in the environment, each of
# which changes the lines it prints.
GTEST_SETTINGS = {"GTEST_COLOR": "yes", "GTEST_BRIEF": "1", "GTEST_PRINT_TIME": "0"}


def listing(folder, executable, test):
    """A CTest folder that lists the executable, one test picked."""
    quoted = executable.replace("\\", "/")
    (folder / "CTestTestfile.cmake").write_text(
        f'add_test([=[{test}]=] "{quoted}" "--gtest_filter={test}")\n'
        f'set_tests_properties([=[{test}]=] PROPERTIES ENVIRONMENT "GTEST_FILTER={test}" '
        f'WORKING_DIRECTORY "{folder}")\n')


def configured(folder, cmake_lines):
    """A CTest folder configured by CMake from a project of these lines."""
    source = folder / "source"
    source.mkdir()
    (source / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.25)\nproject(planted NONE)\nenable_testing()\n" + "".join(cmake_lines))
    subprocess.run(["cmake", "-S", str(source), "-B", str(folder), "-G", "Ninja"], check=True,
                   stdout=subprocess.DEVNULL)


def discovered(folder, executable, test):
    """A CTest folder that lists the executable's tests through GoogleTest's
    discovery when CTest reads it, as each test executable's are, the tests
    of the filter picked (and given to the runner in the environment)."""
    configured(folder, ["include(GoogleTest)\n",
                        "add_executable(planted_failures IMPORTED)\n",
                        f"set_target_properties(planted_failures PROPERTIES IMPORTED_LOCATION [=[{executable}]=])\n",
                        f"gtest_discover_tests(planted_failures DISCOVERY_MODE PRE_TEST TEST_FILTER [=[{test}]=]\n"
                        f"  PROPERTIES ENVIRONMENT [=[GTEST_FILTER={test}]=])\n"])


def benchmark_entry(folder, executable, _):
    """A CTest folder that holds the benchmark executable's CTest entry,
    made as each benchmark's is."""
    configured(folder, [f"include([=[{BENCH_ENTRY}]=])\n",
                        "add_executable(planted_benchmarks IMPORTED)\n",
                        f"set_target_properties(planted_benchmarks PROPERTIES IMPORTED_LOCATION [=[{executable}]=])\n",
                        "keb32_bench_test(planted_benchmarks)\n"])


# What each case lists (the planted tests or the benchmarks' entry), how,
# whether the runner's pass ends green, what the runner must say, whether
# it runs only in the sanitizer tree or only given the planted benchmarks,
# and the environment the runner gets beside its own.
def case(test, green, words, listed=listing, sanitized_only=False, benchmarks=False, env=None):
    return dict(test=test, green=green, words=words, listed=listed, sanitized_only=sanitized_only,
                benchmarks=benchmarks, env=env or {})


CASES = [
    case("Planted.NeverEnds", False, ["FAILED", "timed out after 5 s", "in Planted.NeverEnds"]),
    case("Planted.AbortsWithAChildAtWork", False,
         ["FAILED", "ended by signal SIGABRT", "in Planted.AbortsWithAChildAtWork"]),
    case("Planted.EndsItsProcessWithStatusZero", False,
         ["FAILED",
          "planted_failures ended before its tests did (0 of 1 ended) in Planted.EndsItsProcessWithStatusZero"]),
    case(ENDING_EARLY, False,
         ["FAILED", "planted_failures ended before its tests did", "of 3 ended) in Planted.EndsItsProcessWithStatusZero"]),
    case(PASSING, True, ["passed  ", "2 tests passed in the executables' processes"]),
    # A static object's destructor ends the process with status 0 after
    # GoogleTest returned its status of failure.
    case("Planted.FailsAndItsProcessEndsWithStatusZero", False,
         ["FAILED", "planted_failures ended with status 0 after its failed test "
          "Planted.FailsAndItsProcessEndsWithStatusZero"]),
    # The test's output and GoogleTest's mark of its end share a line.
    case(PRINTING, True, ["passed  ", "3 tests passed in the executables' processes"]),
    case(PASSING, True, ["passed  ", "2 tests passed in the executables' processes"], env=GTEST_SETTINGS),
    case(ENDING_EARLY, False,
         ["FAILED", "planted_failures ended before its tests did", "of 3 ended) in Planted.EndsItsProcessWithStatusZero"],
         env=GTEST_SETTINGS),
    # The executable aborts in its static initialisation, where CTest runs
    # it to list its tests.
    case(PASSING, False, ["FAILED", "planted_failures failed while CTest listed its tests (Subprocess aborted)"],
         listed=discovered, env={"KEB32_PLANTED_ABORT_AT_START": "1"}),
    case(PASSING, True, ["passed  ", "2 tests passed in the executables' processes"], listed=discovered),
    # The leak is reported at the process's end, after 60 lines of the
    # other tests that hold "Failure"; the report is kept whole, with the
    # stack of the lost allocation.
    case(LEAKING, False,
         ["FAILED", "ERROR: LeakSanitizer: detected memory leaks", "Direct leak of 4321 byte(s)",
          "Planted_LosesAnAllocation_Test::TestBody",
          "SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s)."], sanitized_only=True),
    # The second of the three benchmarks ends the process with status 0.
    case("all three benchmarks", False,
         ["Benchmark.planted_benchmarks.RunsToItsEnd", "***Failed",
          "planted_benchmarks ended with status 0 before 2 of its 3 benchmarks ran: "
          "Planted_EndsItsProcessWithStatusZero, Planted_RunsLast/8"], listed=benchmark_entry, benchmarks=True),
    case("the first and the last benchmark", True, ["Benchmark.planted_benchmarks.RunsToItsEnd", "Passed"],
         listed=benchmark_entry, benchmarks=True, env={"BENCHMARK_FILTER": "Planted_Runs"}),
]


def bounded(command, bound, env=None):
    """Exit code and output of the command, or None for the code when it or
    what it left holding its output still ran after `bound` seconds."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True, env=env)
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
    benchmarks = next((os.path.abspath(a.partition("=")[2]) for a in sys.argv[2:] if a.startswith("--benchmarks=")),
                      None)
    faults = []
    for c in CASES:
        if (c["sanitized_only"] and not sanitized) or (c["benchmarks"] and not benchmarks):
            continue
        test, green, words = c["test"], c["green"], c["words"]
        if c["listed"] is discovered:
            test += " listed by GoogleTest's discovery"
        if c["env"]:
            test += " with " + " ".join(f"{k}={v}" for k, v in c["env"].items())
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            c["listed"](folder, benchmarks if c["benchmarks"] else executable, c["test"])
            start = time.monotonic()
            code, output = bounded([sys.executable, str(RUNNER), str(folder), "2", "--shards=1",
                                    f"--timeout={TIMEOUT}", "--and-the-rest"], BOUND, dict(os.environ, **c["env"]))
            seconds = time.monotonic() - start
            if code is None:
                faults.append(f"{test}: the runner still ran after {BOUND} s")
            elif (code == 0) != green:
                faults.append(f"{test}: the runner ended {'green' if code == 0 else 'red'}")
            faults += [f"{test}: the runner did not say {w!r}" for w in words if w not in output]
            if c["test"] == LEAKING:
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
