#!/usr/bin/env python3
"""Runs every test executable of a build, its tests in a shuffled order in
a few processes that share them.

    python3 scripts/shuffled_tests.py BUILD_DIR [JOBS] [--and-the-rest]
                                      [--shards=N] [--timeout=SECONDS]

CTest runs each test in a process of its own, which hides a test that
leaves something behind (the current folder, a global table, a dialog
service) for the next one. Here the tests of one executable share a process
(one of SHARDS, below) and meet in a random order, as they do for a
developer who runs the executable by hand. It also costs a fraction of
CTest's time where starting a process is dear (a sanitizer build starts
each one slowly). The executables come from CTest's own list, with the
working folder and environment CTest gives them; entries that are no
GoogleTest executable (a CMake script, a Python check, an X-server trial)
are left out, or with --and-the-rest run beside them through CTest itself,
so that the run covers every test CTest knows.

The executables with the most tests start first. The seed is printed;
KEB32_SHUFFLE_SEED=N repeats an order. Every skipped test is named with the
reason it gave. Exits 1 when a test fails.

Which tests ran, and how each ended, comes from GoogleTest's own record of
the run (--gtest_output=json, a file of each process's own in
BUILD_DIR/test-logs), not from the start of the lines it prints: a test
that prints without a final line end, or GoogleTest settings in the
environment (GTEST_COLOR, GTEST_BRIEF, GTEST_PRINT_TIME, which the pass
also overrides) change nothing. A process in which a test failed counts as
failed whatever its status (a static object's destructor may end it with
status 0 after the tests).

A process counts as failed too when it ends, with any status, before every
test given to it has ended: a test that calls exit(0) ends its process
with a status of success. GoogleTest writes its record only at the end of
its run, leaves the file named by TEST_PREMATURE_EXIT_FILE behind when its
run did not return, and says at the start how many tests it runs; the pass
names the executable and the last test started.

An executable that fails while CTest lists its tests (one that aborts in
its static initialisation) fails the pass at once, named with what CTest
said; no test runs.

Of a failed process the pass shows the lines that say "FAILED" or
"Failure" and every sanitizer report whole (its first lines, with the
stack, to its SUMMARY line), and keeps the process's full output in
BUILD_DIR/test-logs/EXECUTABLE-shard-N.log, which it names.

A process that has not ended after --timeout seconds (default 300) is
killed and counted as failed, with the test it was running. Each process
starts in a session of its own, and that whole group is killed once the
process has ended too: a child it left behind (a crash in the middle of a
test that forked) neither outlives the run nor keeps it waiting on the
output pipe the child inherited.
"""
import concurrent.futures
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time


# Each executable runs as this many processes, each with its share of the
# tests (GoogleTest's sharding), so that one executable of a few long tests
# does not keep the run waiting alone at its end (--shards=N).
SHARDS = 2

# Seconds a process may run (--timeout=SECONDS), and CTest's limit for its
# other entries that set none of their own: four times what the slowest
# process of the sanitizer tree takes on two cores (timeasp_reference_tests,
# a shard of it about 75 s).
TIMEOUT = 300

# Seconds the output pipe is still read once the process and its group are
# gone, for what a grandchild in a session of its own may still hold.
LAST_OUTPUT = 5

# The folder under the build tree where the full output of each failed
# process is kept, and where its processes' premature-exit files and
# GoogleTest's records of their runs lie.
LOGS = "test-logs"

# The excerpt of a failed process: at most this many lines that say
# "FAILED" or "Failure", and of each sanitizer report its first lines (with
# the SUMMARY line where it is longer), for at most this many reports.
FAILURE_LINES = 40
REPORT_LINES = 80
REPORTS = 10

# The first line of a sanitizer's report and its last. AddressSanitizer and
# LeakSanitizer open theirs with the process id; the undefined-behaviour
# sanitizer with the place in the source.
REPORT_START = re.compile(r"^==\d+==ERROR: \w+Sanitizer|: runtime error: ")
REPORT_END = re.compile(r"^SUMMARY: \w+Sanitizer")


# GoogleTest's own settings for each process, over any in the environment:
# no colours around its marks, a line for each test that starts and ends,
# with its time.
GTEST_SETTINGS = ["--gtest_color=no", "--gtest_brief=0", "--gtest_print_time=1"]

# The marks GoogleTest prints when it starts its tests and when a test
# starts or ends, found anywhere in a line: a test's own output without a
# final line end comes before the mark of its end on the same line.
ANNOUNCED = re.compile(r"\[==========\] Running (\d+) tests? from")
STARTED = re.compile(r"\[ RUN      \] (\S+)")
ENDED = re.compile(r"\[ {2}(?:     OK |FAILED  |SKIPPED )\] (\S+) \(")


class ListingFailed(Exception):
    """CTest could not list the tests; the message is what it said."""


def ctest_entries(build_dir):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"],
                             capture_output=True, text=True)
    if listing.returncode != 0:
        raise ListingFailed((listing.stderr + listing.stdout).strip())
    return json.loads(listing.stdout)["tests"]


def listing_failure(build_dir, said):
    """The line that names what CTest could not list: the executable that
    failed while GoogleTest's discovery listed its tests, and how."""
    path = re.search(r"^\s*Path: '(.+)'$", said, re.M)
    result = re.search(r"^\s*Result: (.+)$", said, re.M)
    if not path:
        return "CTest could not list the tests"
    how = f" ({result.group(1).strip()})" if result else ""
    name = os.path.relpath(path.group(1), build_dir)
    if name.startswith(".."):
        name = path.group(1)  # an executable outside the build tree
    return f"{name} failed while CTest listed its tests{how}"


def is_gtest_case(test):
    command = test.get("command") or []
    return len(command) >= 2 and any(a.startswith("--gtest_filter=") for a in command[1:])


def executables(build_dir, tests):
    found = {}
    for test in tests:
        if not is_gtest_case(test):
            continue  # a CMake script or another checker, not a test executable
        command = test["command"]
        if command[0] in found:
            found[command[0]][2] += 1
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(os.environ)
        for entry in props.get("ENVIRONMENT", []):
            name, _, value = entry.partition("=")
            env[name] = value
        for entry in props.get("ENVIRONMENT_MODIFICATION", []):
            name, _, change = entry.partition("=")
            op, _, value = change.partition(":")
            if op == "set":
                env[name] = value
            elif op == "unset":
                env.pop(name, None)
        found[command[0]] = [props.get("WORKING_DIRECTORY", build_dir), env, 1]
    return found


def ctest_regex_literal(text):
    # CTest's own regular expressions: only their special characters escaped
    return "".join("\\" + c if c in ".[]()*+?^$|\\" else c for c in text)


def kill_group(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def run_bounded(command, timeout, **popen_args):
    """Runs `command` in a session of its own; returns its exit code (None
    when it was killed at the timeout) and what it wrote to stdout and
    stderr, read until it ended."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True, **popen_args)
    chunks = []

    def read():
        while chunk := os.read(process.stdout.fileno(), 65536):
            chunks.append(chunk)

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        code = process.wait(timeout)
    except subprocess.TimeoutExpired:
        code = None
    kill_group(process)  # what is left of it after its end, or all of it
    process.wait()
    reader.join(LAST_OUTPUT)
    return code, b"".join(chunks).decode(errors="replace")


def started_tests(output):
    return STARTED.findall(output)


def ended_tests(output):
    return set(ENDED.findall(output))


def running_test(output):
    """The test a GoogleTest process had started and not finished."""
    ended = ended_tests(output)
    unfinished = [name for name in started_tests(output) if name not in ended]
    return unfinished[-1] if unfinished else None


def read_record(path):
    """GoogleTest's record of a process's run (--gtest_output=json), or None
    where it wrote none: it writes it once every test has ended."""
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def recorded_tests(record):
    """(test, how it ended) of each test the run ran: "failed", "skipped"
    or "passed"."""
    for suite in record.get("testsuites", []):
        for test in suite.get("testsuite", []):
            if test.get("status") != "RUN":
                continue  # disabled or filtered out
            name = f"{suite['name']}.{test['name']}"
            if test.get("failures"):
                yield name, "failed"
            elif test.get("result") == "SKIPPED":
                yield name, "skipped"
            else:
                yield name, "passed"


def ended_early(output, premature_exit_file, record):
    """How a process that ended with a status of success ended before every
    test given to it had ended, or None when it did not: GoogleTest wrote
    no record of its run or left its premature-exit file behind; the
    count of tests that ended, of those it said it would run, comes from
    its output."""
    if record is not None and not os.path.exists(premature_exit_file):
        return None
    announced = ANNOUNCED.search(output)
    if not announced:
        return "ended before it started its tests"
    ended = len(ended_tests(output) & set(started_tests(output)))
    if ended < int(announced.group(1)):
        return f"ended before its tests did ({ended} of {announced.group(1)} ended)"
    return f"ended before its run of {ended} tests returned"


def excerpt(output):
    """The lines of a failed process's output worth showing: those that say
    "FAILED" or "Failure", and every sanitizer report whole (bounded), in
    the order they came; the last lines when there are none of either."""
    lines = output.splitlines()
    shown = []
    failures = reports = 0
    i = 0
    while i < len(lines):
        if REPORT_START.search(lines[i]) and reports < REPORTS:
            reports += 1
            end = i + 1
            while end < len(lines) and not REPORT_END.match(lines[end - 1]) and not REPORT_START.search(lines[end]):
                end += 1
            report = lines[i:end]
            if len(report) > REPORT_LINES:
                cut = len(report) - REPORT_LINES
                report = report[:REPORT_LINES - 1] + [f"    ... {cut} lines more in the full output ..."] + report[-1:]
            shown += report
            i = end
            continue
        if "FAILED" in lines[i] or "Failure" in lines[i]:
            failures += 1
            if failures <= FAILURE_LINES:
                shown.append(lines[i])
        i += 1
    if failures > FAILURE_LINES:
        shown.append(f"... {failures - FAILURE_LINES} more lines that say FAILED or Failure in the full output")
    return shown or lines[-FAILURE_LINES:]


def skipped_tests(output):
    """(test, reason) for each test the process skipped, the reason as the
    test gave it."""
    found = []
    for block in re.finditer(r"^\[ RUN      \] (\S+)\n(.*?)^\[  SKIPPED \] \1 \(", output, re.M | re.S):
        text = block.group(2)
        reason = re.search(r": Skipped\n(.*)", text, re.S)
        found.append((block.group(1), " ".join((reason.group(1) if reason else text).split())))
    return found


def skipped_entries(build_dir, output):
    """(entry, reason) for each CTest entry the CTest run skipped, the
    reason the last lines the entry wrote (CTest keeps them in its log)."""
    names = re.findall(r"^\s*\d+ - (.+) \(Skipped\)$", output, re.M)
    try:
        with open(os.path.join(build_dir, "Testing", "Temporary", "LastTest.log"), errors="replace") as f:
            log = f.read()
    except OSError:
        log = ""
    found = []
    for name in names:
        said = re.search(r'^\d+/\d+ Test: ' + re.escape(name) + r'\n.*?^Output:\n-+\n(.*?)^<end of output>', log,
                         re.M | re.S)
        lines = said.group(1).strip().splitlines() if said else []
        found.append((name, " ".join(" ".join(lines[-3:]).split()) or "(no reason given)"))
    return found


def log_name(executable, shard):
    """The name under LOGS of a process's full output, without its ending."""
    return f"{os.path.basename(executable)}-shard-{shard + 1}"


def run(executable, folder, env, seed, shard, shards, timeout, logs):
    """Runs one process; returns the executable, the shard, its exit code,
    how it ended early (or None), its tests with how each ended (None where
    GoogleTest wrote no record), its output and its seconds."""
    start = time.monotonic()
    premature_exit_file = os.path.join(logs, log_name(executable, shard) + ".unfinished")
    # A file of this process's own, whatever else runs beside it.
    handle, record_file = tempfile.mkstemp(prefix=log_name(executable, shard) + "-", suffix=".json", dir=logs)
    os.close(handle)
    try:
        env = dict(env, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(shard),
                   TEST_PREMATURE_EXIT_FILE=premature_exit_file)
        code, output = run_bounded([executable, "--gtest_shuffle", f"--gtest_random_seed={seed}",
                                    "--gtest_also_run_disabled_tests", *GTEST_SETTINGS,
                                    f"--gtest_output=json:{record_file}"], timeout, cwd=folder, env=env)
        record = read_record(record_file)
    finally:
        os.remove(record_file)
    early = ended_early(output, premature_exit_file, record) if code == 0 else None
    if os.path.exists(premature_exit_file):
        os.remove(premature_exit_file)
    tests = list(recorded_tests(record)) if record is not None else None
    return executable, shard, code, early, tests, output, time.monotonic() - start


def option(name, default):
    for a in sys.argv[1:]:
        if a.startswith(f"--{name}="):
            return int(a.partition("=")[2])
    return default


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    and_the_rest = "--and-the-rest" in sys.argv[1:]
    shards = option("shards", SHARDS)
    timeout = option("timeout", TIMEOUT)
    build_dir = os.path.abspath(args[0] if args else "build")
    jobs = int(args[1]) if len(args) > 1 else os.cpu_count() or 1
    seed = int(os.environ.get("KEB32_SHUFFLE_SEED", random.randint(1, 99999)))
    try:
        tests = ctest_entries(build_dir)
    except ListingFailed as failure:
        print(f"  FAILED  {listing_failure(build_dir, str(failure))}\n{failure}", flush=True)
        return 1
    found = executables(build_dir, tests)
    # What an earlier pass left in the folder of the full outputs goes first.
    logs = os.path.join(build_dir, LOGS)
    os.makedirs(logs, exist_ok=True)
    for old in os.listdir(logs):
        if old.endswith((".log", ".unfinished")):
            os.remove(os.path.join(logs, old))
    print(f"Shuffled run of {len(found)} test executables in {shards} process{'es' if shards > 1 else ''} each, "
          f"seed {seed}", flush=True)
    # CTest's other entries run beside the executables, on half the jobs
    # (two at least): most of their time is spent waiting for the programs
    # they start and for the X server.
    rest = [t["name"] for t in tests if not is_gtest_case(t)] if and_the_rest else []
    others = None
    if rest:
        pattern = "^(" + "|".join(ctest_regex_literal(name) for name in rest) + ")$"
        others = concurrent.futures.ThreadPoolExecutor(max_workers=1).submit(
            run_bounded, ["ctest", "--test-dir", build_dir, "--output-on-failure", "--timeout", str(timeout),
                          "-j", str(max(2, jobs // 2)), "-R", pattern], None)
    failed = []
    skipped = []
    passed_tests = 0
    longest_first = sorted(found.items(), key=lambda item: -item[1][2])
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run, exe, folder, env, seed, shard, shards, timeout, logs)
                   for shard in range(shards) for exe, (folder, env, _) in longest_first]
        for future in concurrent.futures.as_completed(futures):
            executable, shard, code, early, ran, output, seconds = future.result()
            failed_tests = [test for test, how in ran or [] if how == "failed"]
            name = os.path.relpath(executable, build_dir)
            if shards > 1:
                name += f" shard {shard + 1}/{shards}"
            if code is None:
                name += f" timed out after {timeout} s"
            elif code < 0:
                name += f" ended by signal {signal.Signals(-code).name}"
            elif early:
                name += f" {early}"
            elif code == 0 and failed_tests:
                name += (f" ended with status 0 after its failed test{'s' if len(failed_tests) > 1 else ''} "
                         f"{', '.join(failed_tests)}")
            test = running_test(output) if code != 0 or early else None
            if test:
                name += f" in {test}"
            elif early and started_tests(output):
                name += f" after {started_tests(output)[-1]}"
            passed = code == 0 and not early and not failed_tests
            print(f"  {'passed' if passed else 'FAILED'}  {name} ({seconds:.0f} s)", flush=True)
            if not passed:
                log = os.path.join(logs, log_name(executable, shard) + ".log")
                with open(log, "w") as f:
                    f.write(output)
                failed.append((name, log, output))
            if ran is not None:
                passed_tests += sum(how == "passed" for _, how in ran)
            else:
                passed_tests += sum(int(m) for m in re.findall(r"^\[  PASSED  \] (\d+) tests?\.", output, re.M))
            skipped += skipped_tests(output)
    print(f"{passed_tests} tests passed in the executables' processes, {len(skipped)} skipped", flush=True)
    for test, reason in sorted(skipped):
        print(f"  skipped  {test}: {reason}")
    for name, log, output in failed:
        print(f"\n--- FAILED {name} (KEB32_SHUFFLE_SEED={seed}) ---\nfull output in {log}")
        print("\n".join(excerpt(output)))
    rest_passed = True
    if others:
        code, output = others.result()
        print(f"The {len(rest)} other CTest entries:\n{output}", flush=True)
        for entry, reason in skipped_entries(build_dir, output):
            print(f"  skipped  {entry}: {reason}")
        rest_passed = code == 0
    return 0 if not failed and rest_passed else 1


if __name__ == "__main__":
    sys.exit(main())
