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
import shutil
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harmonicmenu_xtest import (SKIP, frame_extents, inside, named_windows, outer_rect,  # noqa: E402
                                program_windows, run_installed_program, settled, wait_for, work_area, xdotool)
from hint_xtest import RECORD, SUN, glyph_place  # noqa: E402

SCREEN = (1024, 768)
CAPTION_ENTRY = 474  # of the main program's caption file: サビアン
# The 閉じる button: its place from the client's top right corner, and size.
CLOSE_FROM_RIGHT, CLOSE_TOP, CLOSE_SIZE = 84, 5, (72, 25)


def check_inside(run, window, when: str):
    """The window's frame and its 閉じる button inside the available area."""
    area = work_area(run.env)
    frame, client = outer_rect(run.env, window)
    button = (client[2] - CLOSE_FROM_RIGHT, client[1] + CLOSE_TOP,
              client[2] - CLOSE_FROM_RIGHT + CLOSE_SIZE[0], client[1] + CLOSE_TOP + CLOSE_SIZE[1])
    print(f"{when}: frame {frame}, client {client}, area {area}")
    if not inside(frame, area):
        run.failures.append(f"{when}: the frame {frame} reaches past the available area {area}")
    if not inside(button, area):
        run.failures.append(f"{when}: the 閉じる button {button} lies outside the available area {area}")
    return client, area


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
