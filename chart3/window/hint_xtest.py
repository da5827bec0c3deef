#!/usr/bin/env python3
"""The installed main chart program under a real X server: the pointer moved
onto the Sun's natal glyph of pane 1 (its place taken from the same chart
drawn by glyphprobe at the same window size), a right click opens the chart
popup, and its first item, 座相, opens the hint window; the window is saved
as a picture (xwd of the window itself), shows its caption and closes with
Escape.

    python3 hint_xtest.py BUILD_DIR OUTPUT_DIR GLYPHPROBE

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harmonicmenu_xtest import (SKIP, captions, named_windows, program_windows, save_and_close,  # noqa: E402
                                start_xvfb, stop, tools_present, wait_for, xdotool)

# The subject handed over to the program: a birth record in universal time.
RECORD = '19800102 030405  139.750  035.680 "東京","山田太郎","",0'
SUN = 0


def main() -> int:
    build, output, probe = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    if not tools_present():
        return SKIP

    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        prefix = scratch / "program"
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy2(probe, prefix / "glyphprobe")
        (prefix / "NatDTemp.tmp").write_bytes((RECORD + "\r\n").encode("cp932"))
        own = captions(prefix / "sysKEB32" / "langu" / "KEB32horoZK.jpn")

        xvfb, display = start_xvfb()
        program = None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return SKIP
            runtime = scratch / "run"
            runtime.mkdir(mode=0o700)
            base = dict(os.environ, HOME=str(scratch / "home"), XDG_RUNTIME_DIR=str(runtime), LC_ALL="C.UTF-8")
            env = dict(base, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")
            program = subprocess.Popen([str(prefix / "KEB32horoZK")], cwd=prefix, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shown = wait_for(lambda: program_windows(env), 60)
            if not shown:
                print("FAIL: the main window did not show")
                return 1
            main_window = shown[0]
            time.sleep(1.5)
            size = re.search(r"Geometry:\s*(\d+)x(\d+)", xdotool(env, "getwindowgeometry", main_window))
            width, height = size.group(1), size.group(2)
            placed = subprocess.run([str(prefix / "glyphprobe"), width, height, str(SUN)], cwd=prefix,
                                    env=dict(base, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True,
                                    timeout=60)
            if placed.returncode != 0:
                print(f"FAIL: glyphprobe: {placed.stdout}{placed.stderr}")
                return 1
            x, y = placed.stdout.split()
            print(f"the Sun's glyph at {x},{y} of a {width}x{height} window")

            window = None
            for _ in range(3):  # a busy machine may lose the popup's keys
                xdotool(env, "windowfocus", "--sync", main_window)
                xdotool(env, "mousemove", "--window", main_window, "--sync", x, y)
                time.sleep(0.3)
                xdotool(env, "mousemove_relative", "--sync", "1", "0")
                time.sleep(0.3)
                xdotool(env, "click", "3")
                if not wait_for(lambda: [w for w in program_windows(env) if w != main_window], 5):
                    continue
                time.sleep(0.5)
                xdotool(env, "key", "--delay", "100", "Down", "Return", timeout=30)
                found = wait_for(lambda: named_windows(env, main_window), 15)
                if found:
                    window = found[0]
                    break
                xdotool(env, "key", "Escape")
            if not window:
                print("FAIL: no hint window opened from the chart popup")
                return 1
            time.sleep(0.7)  # drawn
            failures = []
            caption = xdotool(env, "getwindowname", window)
            if caption != own.get(477, ""):
                failures.append(f"caption {caption!r}, expected {own.get(477, '')!r}")
            picture = output / "xserver-Form999.png"
            failures += save_and_close(env, window, picture, scratch / "Form999.xwd")
            print(f"Form999 {caption!r} -> {picture}")
        finally:
            stop(program, xvfb)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
