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
import pathlib
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harmonicmenu_xtest import (named_windows, program_windows, run_installed_program,  # noqa: E402
                                save_and_close, wait_for, xdotool)

# The subject handed over to the program: a birth record in universal time.
RECORD = '19800102 030405  139.750  035.680 "東京","山田太郎","",0'
SUN = 0


def glyph_place(run, body: int):
    """Where the glyph of `body` lies in the main window (window
    coordinates, as texts), taken by glyphprobe from the same chart drawn
    offscreen at the window's size; None after a failure."""
    size = re.search(r"Geometry:\s*(\d+)x(\d+)", xdotool(run.env, "getwindowgeometry", run.main_window))
    width, height = size.group(1), size.group(2)
    placed = subprocess.run([str(run.prefix / "glyphprobe"), width, height, str(body)], cwd=run.prefix,
                            env=dict(run.base, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True,
                            timeout=60)
    if placed.returncode != 0:
        run.failures.append(f"glyphprobe: {placed.stdout}{placed.stderr}")
        return None
    x, y = placed.stdout.split()
    print(f"glyph {body} at {x},{y} of a {width}x{height} window")
    return x, y


def hint_steps(run):
    """The hint window opened from the chart popup of the Sun's glyph, its
    caption checked, saved as a picture and closed with Escape."""
    env, main_window = run.env, run.main_window
    placed = glyph_place(run, SUN)
    if not placed:
        return
    x, y = placed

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
        run.failures.append("no hint window opened from the chart popup")
        return
    time.sleep(0.7)  # drawn
    caption = xdotool(env, "getwindowname", window)
    if caption != run.own.get(477, ""):
        run.failures.append(f"caption {caption!r}, expected {run.own.get(477, '')!r}")
    picture = run.output / "xserver-Form999.png"
    run.failures += save_and_close(env, window, picture, run.scratch / "Form999.xwd")
    print(f"Form999 {caption!r} -> {picture}")


def main() -> int:
    probe = pathlib.Path(sys.argv[3])

    def prepare(prefix):
        shutil.copy2(probe, prefix / "glyphprobe")
        (prefix / "NatDTemp.tmp").write_bytes((RECORD + "\r\n").encode("cp932"))

    return run_installed_program(hint_steps, prepare, settle=1.5)


if __name__ == "__main__":
    sys.exit(main())
