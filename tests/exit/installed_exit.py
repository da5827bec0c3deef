#!/usr/bin/env python3
"""Installs the suite into a scratch program folder and starts every program
ten times with a handed-over record; a preloaded closer closes each through
its window once it has shown it. Every run must end with status 0.

    installed_exit.py BUILD_DIR CLOSER_LIBRARY SCRATCH_FOLDER TEST_EPHEMERIS
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

PROGRAMS = ["KEB32tavo", "KEB32horoZK", "KEB32timeasp", "KEB32aisyou",
            "KEB32sangen", "KEB32sichu", "KEB32syuku", "KEB32sibi"]
RUNS = 10
# One person, as the birth-data selection hands it over (CP932, CR LF).
RECORD = '19800102 030405  139.750  035.680 "東京","山田太郎","",0\r\n'


def install(build, folder, ephemeris):
    shutil.rmtree(folder, ignore_errors=True)
    installed = os.path.join(folder, "installed")
    os.makedirs(os.path.join(installed, "eph"))
    # The short test ephemeris stands in for the full one, which the install
    # would otherwise generate.
    shutil.copy(ephemeris, os.path.join(installed, "eph", "TavoKEBephemeris.dat"))
    subprocess.run(["cmake", "--install", build, "--prefix", installed], check=True,
                   stdout=subprocess.DEVNULL)
    return installed


def runs_of(program, folder, closer):
    home = os.path.join(folder, program)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=closer)
    failures = []
    for run in range(1, RUNS + 1):
        with open(os.path.join(home, "NatDTemp.tmp"), "wb") as f:
            f.write(RECORD.encode("cp932"))
        try:
            result = subprocess.run([os.path.join(home, program)], cwd=home, env=env, capture_output=True,
                                    text=True, errors="replace", timeout=60)
        except subprocess.TimeoutExpired:
            failures.append(f"{program} run {run}: still running after 60 s")
            continue
        if result.returncode != 0:
            tail = "\n".join((result.stdout + result.stderr).splitlines()[-10:])
            failures.append(f"{program} run {run}: exit status {result.returncode}\n{tail}")
    return program, failures


def main():
    build, closer, folder, ephemeris = sys.argv[1:5]
    installed = install(build, folder, ephemeris)
    # A program folder for each program, so that programs running side by
    # side share no file; all copied before any starts (a program file still
    # open for writing in a process would make starting it fail).
    for program in PROGRAMS:
        shutil.copytree(installed, os.path.join(folder, program), symlinks=True)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for program, failures in pool.map(lambda p: runs_of(p, folder, closer), PROGRAMS):
            print(f"{program}: {RUNS - len(failures)} of {RUNS} runs exited with status 0")
            failed += failures
    for f in failed:
        print(f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
