#!/usr/bin/env python3
"""Every installed program started with a bad file in place of each file it
reads at start: a FIFO, a folder, an empty file, a truncated file and a file
of one 10 MB line. The program must start (its window waiting for the user,
or a message box on the way) or end by itself within a few seconds; it must
never hang in a read or die of a signal.

    bad_files_at_start.py CMAKE BUILD_DIR PROGRAM
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The files each program reads on its way to its first window (relative to
# the program folder; "sys/" is the system data folder).
FILES = {
    "KEB32tavo": ["TavoKEB32.dat", "TavoKEB32MENU.dat", "sys/langu/KEB32common.jpn", "sys/langu/KEB32tavo.jpn"],
    "KEB32horoZK": ["TavoKEB32.dat", "NatDTemp.tmp", "eph/TavoKEBephemeris.dat", "tavoeudc.tte",
                    "sys/KEB32horoZK00.ikt", "sys/KEB32horoZKc.ikt", "sys/KEB32horoZKshortcut.ikt",
                    "sys/KEB32startupZK.hD", "sys/langu/KEB32common.jpn", "sys/langu/KEB32horoZK.jpn",
                    "sys/KEB32horoZK.cells"],
    "KEB32horo": ["TavoKEB32.dat", "NatHTemp.tmp", "eph/TavoKEBephemeris.dat", "tavoeudc.tte", "sys/KEB32horon.ikt",
                  "sys/langu/KEB32common.jpn"],
    "KEB32timeasp": ["TavoKEB32.dat", "NatDTemp.tmp", "NatPTemp.tmp", "tavoeudc.tte", "sys/KEB32TimeAspect.ikt",
                     "sys/langu/KEB32common.jpn", "sys/langu/KEB32timeasp.jpn"],
    "KEB32aisyou": ["TavoKEB32.dat", "NatDTemp.tmp", "NatDTemp1.tmp", "NatDTemp2.tmp", "eph/TavoKEBephemeris.dat",
                    "tavoeudc.tte", "sys/aisyou00.ikt", "sys/aisyouc.ikt", "sys/langu/KEB32common.jpn",
                    "sys/langu/KEB32aisyou.jpn"],
    "KEB32sangen": ["TavoKEB32.dat", "NatDTemp.tmp", "eph/TavoKEBephemeris.dat", "sys/KEB32Sangen.ikt"],
    "KEB32sichu": ["TavoKEB32.dat", "NatDTemp.tmp", "eph/TavoKEBephemeris.dat", "sys/Sichuc0.ikt",
                   "sys/Sichucc.ikt", "sys/四柱.dat"],
    "KEB32syuku": ["TavoKEB32.dat", "NatDTemp.tmp", "eph/TavoKEBephemeris.dat", "tavoeudc.tte",
                   "sys/KEB32Syuku.ikt", "sys/KTSQ%b.dat"],
    "KEB32sibi": ["TavoKEB32.dat", "NatDTemp.tmp", "sys/KTSsmq%b.dat", "sys/sibiiro.ikt", "sys/sichuJD.dat"],
}

# A file the install does not hold, as a program would find it.
SAMPLES = {
    "NatDTemp.tmp": b"19800102,120405,139.7500,35.6800,\x8e\x52\x93\x63,\x93\x8c\x8b\x9e,,0\r\n",
    "NatDTemp1.tmp": b"19800102,120405,139.7500,35.6800,a,b,,0\r\n",
    "NatDTemp2.tmp": b"19850607,090000,135.5000,34.7000,c,d,,1\r\n",
    "NatPTemp.tmp": b"0,0,139.7500,35.6800,,\x93\x8c\x8b\x9e,,0\r\n",
    "TavoKEB32MENU.dat": b"KEB32horoZK\r\n",
    "sys/KEB32Sangen.ikt": b"135.000000\r\n     0\r\n\r\n 0\r\n 0\r\n\r\n",
    "sys/KEB32TimeAspect.ikt": b" 1" * 24 + b"\r\n",
    "sys/KEB32Syuku.ikt": b"    16777215\r\n           0\r\n 27\r\n 0\r\n",
    "sys/sibiiro.ikt": b"         0  16777215\r\n",
    "sys/Sichuc0.ikt": b"       255  16711935     32768  16711680  16777215         0\r\n",
    "sys/Sichucc.ikt": "設定１\r\n設定２\r\n".encode("cp932"),
    "sys/KEB32startupZK.hD": b"0\r\n0\r\n0\r\n",
    "NatHTemp.tmp": " 1.3976710000000000E+0002\r\n 3.5681200000000000E+0001\r\n東京\r\n\r\n".encode("cp932"),
    "sys/KEB32horon.ikt": b"THO:= 4\r\nOTT:= 6 6 3 3 3 3 1 1 1 1\r\nCWX:= 640\r\nCWY:= 420\r\n",
}

SETTLE_SECONDS = 10  # a start, bad file or not, takes well under this


def install(cmake, build, home):
    os.makedirs(os.path.join(home, "eph"))
    shutil.copy(os.path.join(build, "testdata", "TavoKEBephemeris-test.dat"),
                os.path.join(home, "eph", "TavoKEBephemeris.dat"))
    subprocess.run([cmake, "--install", build, "--prefix", home], check=True, stdout=subprocess.DEVNULL)


def copy_folder(pristine, target):
    """A working copy: large files linked (no program writes them in place),
    the rest copied."""
    def copy(src, dst):
        if os.path.getsize(src) > 1 << 20:
            os.link(src, dst)
        else:
            shutil.copy2(src, dst)
    shutil.copytree(pristine, target, symlinks=True, copy_function=copy)


def original(home, name, sysdir):
    path = os.path.join(home, name.replace("sys/", sysdir + "/", 1))
    if os.path.isfile(path):
        with open(path, "rb") as f:
            return f.read()
    return SAMPLES.get(name, b"1\r\n2\r\n3\r\n")


def put_bad(home, name, kind, sysdir):
    path = os.path.join(home, name.replace("sys/", sysdir + "/", 1))
    data = original(home, name, sysdir)
    if os.path.lexists(path):
        os.remove(path)
    if kind == "fifo":
        os.mkfifo(path)
    elif kind == "folder":
        os.mkdir(path)
    else:
        content = {"empty": b"", "truncated": data[: len(data) // 2], "long line": b"9" * (10 << 20) + b"\r\n"}[kind]
        with open(path, "wb") as f:
            f.write(content)


def waiting_for_user(pid):
    """True when the main thread sleeps in the event loop's poll."""
    try:
        with open(f"/proc/{pid}/wchan") as f:
            wchan = f.read()
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state == "S" and ("poll" in wchan or "select" in wchan)


def start(home, program):
    """None when the program started or ended by itself in time, else what
    went wrong."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    p = subprocess.Popen(["./" + program], cwd=home, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + SETTLE_SECONDS
    settled = 0
    try:
        while time.monotonic() < deadline:
            code = p.poll()
            if code is not None:
                return f"died of signal {-code}" if code < 0 else None
            settled = settled + 1 if waiting_for_user(p.pid) else 0
            if settled >= 3:
                return None
            time.sleep(0.1)
        try:
            with open(f"/proc/{p.pid}/wchan") as f:
                where = f.read()
        except OSError:
            where = "?"
        return f"still busy after {SETTLE_SECONDS} s (waiting in {where})"
    finally:
        if p.poll() is None:
            os.killpg(p.pid, signal.SIGKILL)
        p.wait()


def main():
    cmake, build, program = sys.argv[1], sys.argv[2], sys.argv[3]
    sysdir = os.environ.get("KEB32_SYSDIR", "sysKEB32")
    failures = []
    with tempfile.TemporaryDirectory(prefix="keb32-badfiles-") as tmp:
        pristine = os.path.join(tmp, "pristine")
        install(cmake, build, pristine)
        cases = 0
        for name in FILES[program]:
            for kind in ("fifo", "folder", "empty", "truncated", "long line"):
                home = os.path.join(tmp, "home")
                copy_folder(pristine, home)
                put_bad(home, name, kind, sysdir)
                started = time.monotonic()
                fault = start(home, program)
                cases += 1
                took = time.monotonic() - started
                print(f"{program}: {kind:9} in place of {name}: {fault or 'started'} ({took:.1f} s)", flush=True)
                if fault:
                    failures.append(f"{kind} in place of {name}: {fault}")
                shutil.rmtree(home)
    if failures:
        print(f"\n{len(failures)} of {cases} starts failed:\n  " + "\n  ".join(failures))
        return 1
    print(f"\nall {cases} starts of {program} came through")
    return 0


if __name__ == "__main__":
    sys.exit(main())
