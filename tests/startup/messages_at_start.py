#!/usr/bin/env python3
"""Every installed program started with a basic-settings file it cannot use
(damaged, cut, empty, a folder, a named pipe, not readable) says so once, by
the file's full path and what is wrong with it, and otherwise starts as it
does on the factory basic settings: the same boxes and windows as a start
with a sound file of the factory settings, nothing more.

    messages_at_start.py CMAKE BUILD_DIR RECORDER_LIBRARY [PROGRAM ...]
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAMS = ["KEB32horoZK", "KEB32horo", "KEB32timeasp", "KEB32aisyou", "KEB32sangen",
            "KEB32sichu", "KEB32syuku", "KEB32sibi", "KEB32tavo"]
# Run by this user id when the test runs as root, who reads every file.
NO_ONE = 59059
SETTINGS = "TavoKEB32.dat"


def factory_settings(home, sysdir):
    """The settings the basic-settings dialog's full reset proposes for a
    program folder, as the dialog saves them (CP932, CR LF)."""
    lines = [f"SYS={home}/{sysdir}/", f"NAT={home}/nat/", f"EPH={home}/eph/TavoKEBephemeris.dat",
             f"OUT={home}/out/"]
    for key, colour in (("SXM", 16776960), ("STM", 0), ("SXF", 65535), ("STF", 0), ("SXN", 65280), ("STN", 0),
                        ("SXC", 0), ("STC", 16777215)):
        lines.append(f"{key}={colour:12d}")
    lines += ["EQX=2", "ZNE=+09:00", "ZNN=JST", "MEM=0", "LAG=jpn", "COP=932"]
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


# What stands in place of the file, and a word the report must hold.
KINDS = {
    "damaged": "壊れています",
    "binary": "壊れています",
    "cut": "途中で切れています",
    "empty": "は空です",
    "folder": "フォルダー",
    "fifo": "名前付きパイプ",
    "unreadable": "読み取りの許可",
}


def put(home, kind, sysdir):
    path = os.path.join(home, SETTINGS)
    if os.path.lexists(path):
        os.remove(path)
    good = factory_settings(home, sysdir)
    if kind == "sound":
        data = good
    elif kind == "damaged":
        data = b"9" * (1 << 20) + b"\r\n"
    elif kind == "binary":
        data = bytes(range(256)) * 4
    elif kind == "cut":
        data = good[: len(good) // 2]
    elif kind == "empty":
        data = b""
    elif kind == "folder":
        os.mkdir(path)
        return
    elif kind == "fifo":
        os.mkfifo(path)
        return
    elif kind == "unreadable":
        data = good
    with open(path, "wb") as f:
        f.write(data)
    if kind == "unreadable":
        os.chmod(path, 0)


def start(home, program, recorder, said):
    """What the program showed up to its main window: ("message"|"window", text) pairs,
    and whether a window of the program came."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=recorder, KEB32_SAID=said,
               HOME=os.path.dirname(said))
    # Another user's ids are taken by the child itself (no preexec_fn: the
    # starts run side by side in threads).
    ids = dict(user=NO_ONE, group=NO_ONE, extra_groups=[]) if os.geteuid() == 0 else {}
    try:
        subprocess.run([os.path.join(home, program)], cwd=home, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=90, **ids)
    except subprocess.TimeoutExpired:
        return None, False
    # Up to the main window: a program whose main window runs modally shows
    # it as a "window", the others as "main".
    shown = []
    if os.path.exists(said):
        with open(said, encoding="utf-8") as f:
            for line in f:
                what, _, text = line.rstrip("\n").partition("\t")
                if what == "main":
                    return shown, True
                shown.append((what, text))
    return shown, any(what == "window" for what, _ in shown)


def chown_all(folder):
    for top, dirs, files in os.walk(folder):
        for name in dirs + files:
            os.lchown(os.path.join(top, name), NO_ONE, NO_ONE)
    os.lchown(folder, NO_ONE, NO_ONE)


def run_case(tmp, pristine, program, kind, recorder, sysdir):
    case = os.path.join(tmp, f"{program}-{kind}")
    home = os.path.realpath(os.path.join(case, "home"))
    os.makedirs(case)
    shutil.copytree(pristine, home, symlinks=True)
    os.makedirs(os.path.join(case, "user"))
    put(home, kind, sysdir)
    if os.geteuid() == 0:
        chown_all(case)
    return start(home, program, recorder, os.path.join(case, "user", "said.txt")), home


def check(program, kind, control, result, home):
    (shown, came), _ = result, None
    if shown is None:
        return [f"{program}, {kind}: still running after 90 s"]
    faults = []
    full = os.path.join(home, SETTINGS)
    reports = [text for what, text in shown if what == "message" and SETTINGS in text]
    others = [s for s in shown if not (s[0] == "message" and SETTINGS in s[1])]
    if len(reports) != 1:
        faults.append(f"{len(reports)} messages name {SETTINGS} (one wanted): {reports}")
    for report in reports:
        if full not in report:
            faults.append(f"the message does not name {full}: {report}")
        if KINDS[kind] not in report:
            faults.append(f"the message does not say '{KINDS[kind]}': {report}")
        if "見つかりません" in report:
            faults.append(f"the message calls the file missing: {report}")
    if others != control:
        faults.append(f"shown besides, unlike a start on the factory settings: {others} (wanted {control})")
    if not came:
        faults.append("no main window")
    return [f"{program}, {kind}: {f}" for f in faults]


def main():
    started = time.monotonic()
    cmake, build, recorder = sys.argv[1:4]
    recorder = os.path.abspath(recorder)
    programs = sys.argv[4:] or PROGRAMS
    sysdir = os.environ.get("KEB32_SYSDIR", "sysKEB32")
    faults = []
    with tempfile.TemporaryDirectory(prefix="keb32-settings-at-start-") as tmp:
        os.chmod(tmp, 0o755)
        pristine = os.path.join(tmp, "pristine")
        os.makedirs(os.path.join(pristine, "eph"))
        shutil.copy(os.path.join(build, "testdata", "TavoKEBephemeris-test.dat"),
                    os.path.join(pristine, "eph", "TavoKEBephemeris.dat"))
        subprocess.run([cmake, "--install", build, "--prefix", pristine], check=True, stdout=subprocess.DEVNULL)
        cases = [(p, k) for p in programs for k in ["sound"] + list(KINDS)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = dict(zip(cases, pool.map(lambda c: run_case(tmp, pristine, c[0], c[1], recorder, sysdir),
                                               cases)))
        for program in programs:
            (control, came), _ = results[(program, "sound")]
            if control is None or not came:
                faults.append(f"{program}: no main window on the factory settings")
                continue
            for kind in KINDS:
                result, home = results[(program, kind)]
                found = check(program, kind, control, result, home)
                print(f"{program}, {kind}: {'as wanted' if not found else 'FAULT'}", flush=True)
                faults += found
    for f in faults:
        print(f)
    print(f"{len(programs)} programs in {time.monotonic() - started:.0f} s")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
