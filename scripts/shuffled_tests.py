#!/usr/bin/env python3
"""Runs every test executable of a build, its tests in a shuffled order in
a few processes that share them.

    python3 scripts/shuffled_tests.py BUILD_DIR [JOBS] [--and-the-rest]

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
KEB32_SHUFFLE_SEED=N repeats an order. Exits 1 when a test fails and shows
the end of its output.
"""
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import time


# Each executable runs as this many processes, each with its share of the
# tests (GoogleTest's sharding), so that one executable of a few long tests
# does not keep the run waiting alone at its end.
SHARDS = 2


def ctest_entries(build_dir):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    return json.loads(listing)["tests"]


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


def run(executable, folder, env, seed, shard):
    start = time.monotonic()
    env = dict(env, GTEST_TOTAL_SHARDS=str(SHARDS), GTEST_SHARD_INDEX=str(shard))
    result = subprocess.run([executable, "--gtest_shuffle", f"--gtest_random_seed={seed}",
                             "--gtest_also_run_disabled_tests"], cwd=folder, env=env, capture_output=True,
                            text=True, errors="replace")
    return executable, shard, result.returncode, result.stdout + result.stderr, time.monotonic() - start


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    and_the_rest = "--and-the-rest" in sys.argv[1:]
    build_dir = os.path.abspath(args[0] if args else "build")
    jobs = int(args[1]) if len(args) > 1 else os.cpu_count() or 1
    seed = int(os.environ.get("KEB32_SHUFFLE_SEED", random.randint(1, 99999)))
    tests = ctest_entries(build_dir)
    found = executables(build_dir, tests)
    print(f"Shuffled run of {len(found)} test executables in {SHARDS} processes each, seed {seed}",
          flush=True)
    # CTest's other entries run beside the executables, on half the jobs
    # (two at least): most of their time is spent waiting for the programs
    # they start and for the X server.
    rest = [t["name"] for t in tests if not is_gtest_case(t)] if and_the_rest else []
    others = None
    if rest:
        pattern = "^(" + "|".join(ctest_regex_literal(name) for name in rest) + ")$"
        others = subprocess.Popen(["ctest", "--test-dir", build_dir, "--output-on-failure",
                                   "-j", str(max(2, jobs // 2)), "-R", pattern],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    failed = []
    passed_tests = skipped_tests = 0
    longest_first = sorted(found.items(), key=lambda item: -item[1][2])
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run, exe, folder, env, seed, shard)
                   for shard in range(SHARDS) for exe, (folder, env, _) in longest_first]
        for future in concurrent.futures.as_completed(futures):
            executable, shard, code, output, seconds = future.result()
            name = f"{os.path.relpath(executable, build_dir)} shard {shard + 1}/{SHARDS}"
            print(f"  {'passed' if code == 0 else 'FAILED'}  {name} ({seconds:.0f} s)", flush=True)
            if code != 0:
                failed.append((name, output))
            passed_tests += sum(int(m) for m in re.findall(r"^\[  PASSED  \] (\d+) tests?\.", output, re.M))
            skipped_tests += sum(int(m) for m in re.findall(r"^\[  SKIPPED \] (\d+) tests?,", output, re.M))
    print(f"{passed_tests} tests passed in the executables' processes, {skipped_tests} skipped", flush=True)
    for name, output in failed:
        print(f"\n--- {name} (KEB32_SHUFFLE_SEED={seed}) ---")
        failures = [line for line in output.splitlines() if "FAILED" in line or "Failure" in line]
        print("\n".join(failures[:40] or output.splitlines()[-40:]))
    rest_passed = True
    if others:
        output, _ = others.communicate()
        print(f"The {len(rest)} other CTest entries:\n{output}", flush=True)
        rest_passed = others.returncode == 0
    return 0 if not failed and rest_passed else 1


if __name__ == "__main__":
    sys.exit(main())
