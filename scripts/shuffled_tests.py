#!/usr/bin/env python3
"""Runs every test executable of a build once more, all its tests in one
process in a shuffled order.

    python3 scripts/shuffled_tests.py BUILD_DIR [JOBS]

CTest runs each test in a process of its own, which hides a test that
leaves something behind (the current folder, a global table, a dialog
service) for the next one. Here the tests of one executable share a process
and meet in a random order, as they do for a developer who runs the
executable by hand. The executables come from CTest's own list, with the
working folder and environment CTest gives them; entries that are no
GoogleTest executable (a CMake script, a Python check) are left out.

The seed is printed; KEB32_SHUFFLE_SEED=N repeats an order. Exits 1 when
an executable fails and shows the end of its output.
"""
import concurrent.futures
import json
import os
import random
import subprocess
import sys


def executables(build_dir):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        if len(command) < 2 or not any(a.startswith("--gtest_filter=") for a in command[1:]):
            continue  # a CMake script or another checker, not a test executable
        if command[0] in found:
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
        found[command[0]] = (props.get("WORKING_DIRECTORY", build_dir), env)
    return found


def run(executable, folder, env, seed):
    result = subprocess.run([executable, "--gtest_shuffle", f"--gtest_random_seed={seed}",
                             "--gtest_also_run_disabled_tests"], cwd=folder, env=env, capture_output=True,
                            text=True, errors="replace")
    return executable, result.returncode, result.stdout + result.stderr


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    seed = int(os.environ.get("KEB32_SHUFFLE_SEED", random.randint(1, 99999)))
    found = executables(build_dir)
    print(f"Shuffled one-process run of {len(found)} test executables, seed {seed}")
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run, exe, folder, env, seed) for exe, (folder, env) in found.items()]
        for future in concurrent.futures.as_completed(futures):
            executable, code, output = future.result()
            name = os.path.relpath(executable, build_dir)
            print(f"  {'passed' if code == 0 else 'FAILED'}  {name}")
            if code != 0:
                failed.append((name, output))
    for name, output in failed:
        print(f"\n--- {name} (KEB32_SHUFFLE_SEED={seed}) ---")
        failures = [line for line in output.splitlines() if "FAILED" in line or "Failure" in line]
        print("\n".join(failures[:40] or output.splitlines()[-40:]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
