#!/usr/bin/env python3
"""The installed main chart program under a real X server with a window
manager (openbox), which frames a window only some moments after it is
shown: a double click on the Sun's natal glyph of pane 1 (its place taken
from the same chart drawn by glyphprobe at the same window size) opens the
degree-text list (サビアン), whose lines are wider than the screen. Once
framed, the whole frame lies inside the available area of the screen, and so
it does after three Page Ups (each a larger font); its 閉じる button lies
inside too and closes the window when clicked.

    python3 listwindow_xtest.py BUILD_DIR OUTPUT_DIR GLYPHPROBE

Exits 77 (skipped) with a note when Xvfb, openbox, xdotool, xprop, xwininfo,
xwd or ImageMagick's convert is missing.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harmonicmenu_xtest import (SKIP, named_windows, program_windows, run_installed_program,  # noqa: E402
                                wait_for, xdotool)
from hint_xtest import RECORD, SUN, glyph_place  # noqa: E402

SCREEN = (1024, 768)
CAPTION_ENTRY = 474  # of the main program's caption file: サビアン
# The 閉じる button: its place from the client's top right corner, and size.
CLOSE_FROM_RIGHT, CLOSE_TOP, CLOSE_SIZE = 84, 5, (72, 25)


def numbers(text: str) -> list:
    return [int(n) for n in re.findall(r"-?\d+", text)]


def work_area(env):
    """The available area of the screen (the window manager's _NET_WORKAREA)
    as (left, top, right, bottom), right and bottom exclusive."""
    out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=env, capture_output=True, text=True,
                         timeout=10).stdout
    x, y, w, h = numbers(out.split("=", 1)[1])[:4] if "=" in out else (0, 0, *SCREEN)
    return x, y, x + w, y + h


def frame_extents(env, window):
    """The frame's left, right, top and bottom widths; None while the window
    manager has not framed the window."""
    out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=env, capture_output=True,
                         text=True, timeout=10).stdout
    found = numbers(out.split("=", 1)[1]) if "=" in out else []
    return tuple(found[:4]) if len(found) >= 4 else None


def client_rect(env, window):
    """The window's client area on the screen as (left, top, right, bottom)."""
    out = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True, timeout=10).stdout
    field = {k: int(re.search(k + r":\s*(-?\d+)", out).group(1))
             for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    x, y = field["Absolute upper-left X"], field["Absolute upper-left Y"]
    return x, y, x + field["Width"], y + field["Height"]


def inside(rect, area) -> bool:
    return area[0] <= rect[0] and area[1] <= rect[1] and rect[2] <= area[2] and rect[3] <= area[3]


def check_inside(run, window, when: str):
    """The window's frame and its 閉じる button inside the available area."""
    area = work_area(run.env)
    left, right, top, bottom = frame_extents(run.env, window)
    client = client_rect(run.env, window)
    frame = (client[0] - left, client[1] - top, client[2] + right, client[3] + bottom)
    button = (client[2] - CLOSE_FROM_RIGHT, client[1] + CLOSE_TOP,
              client[2] - CLOSE_FROM_RIGHT + CLOSE_SIZE[0], client[1] + CLOSE_TOP + CLOSE_SIZE[1])
    print(f"{when}: frame {frame}, client {client}, area {area}")
    if not inside(frame, area):
        run.failures.append(f"{when}: the frame {frame} reaches past the available area {area}")
    if not inside(button, area):
        run.failures.append(f"{when}: the 閉じる button {button} lies outside the available area {area}")
    return client, area


def settled(env, window):
    """The client rectangle once it has kept still for half a second."""
    last = None
    end = time.monotonic() + 5
    while time.monotonic() < end:
        now = client_rect(env, window)
        if now == last:
            return now
        last = now
        time.sleep(0.5)
    return last


def list_steps(run):
    env, main_window = run.env, run.main_window
    placed = glyph_place(run, SUN)
    if not placed:
        return
    x, y = placed
    caption = run.own.get(CAPTION_ENTRY, "")
    window = None
    for _ in range(3):  # a busy machine may lose a click
        xdotool(env, "windowfocus", "--sync", main_window)
        xdotool(env, "mousemove", "--window", main_window, "--sync", x, y)
        time.sleep(0.3)
        xdotool(env, "click", "--repeat", "2", "1")
        found = wait_for(lambda: [w for w in named_windows(env, main_window)
                                  if xdotool(env, "getwindowname", w) == caption], 15)
        if found:
            window = found[0]
            break
    if not window:
        run.failures.append(f"no {caption} window opened by a double click on the Sun's glyph")
        return
    if not wait_for(lambda: frame_extents(env, window), 10):
        run.failures.append("the window manager gave the list window no frame")
        return
    settled(env, window)
    client, area = check_inside(run, window, "opened")
    if client[2] - client[0] < (area[2] - area[0]) * 3 // 4:
        run.failures.append(f"the list opened {client[2] - client[0]} wide, not near the screen's width:"
                            " its lines no longer test the screen's edge")

    for step in range(1, 4):
        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "key", "Prior")
        time.sleep(0.3)
        settled(env, window)
        check_inside(run, window, f"after Page Up {step}")

    client = settled(env, window)
    xdotool(env, "mousemove", "--window", window, "--sync", str(client[2] - client[0] - CLOSE_FROM_RIGHT + 36),
            str(CLOSE_TOP + 12))
    time.sleep(0.3)
    xdotool(env, "click", "1")
    if not wait_for(lambda: window not in program_windows(env), 10):
        run.failures.append("a click on the 閉じる button did not close the list window")
        xdotool(env, "windowclose", window)


def main() -> int:
    probe = pathlib.Path(sys.argv[3])
    missing = [t for t in ("xprop", "xwininfo") if not shutil.which(t)]
    if missing:
        print("skipped: no " + ", ".join(missing) + " (bash scripts/deps.sh installs them)")
        return SKIP

    def prepare(prefix):
        shutil.copy2(probe, prefix / "glyphprobe")
        (prefix / "NatDTemp.tmp").write_bytes((RECORD + "\r\n").encode("cp932"))

    return run_installed_program(list_steps, prepare, settle=1.5, screen=f"{SCREEN[0]}x{SCREEN[1]}",
                                 window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
