#!/usr/bin/env python3
"""The single-wheel program's commands as a new user meets them, under a
real X server: the suite installed into a fresh folder, the program started
from its button in the program menu; a time key (v, a year on), a jump
(Ctrl+F5, the spring equinox), 現在時 (Ctrl+D) and the live clock (d) each
change the chart drawn, and Page Down makes the window smaller. A picture
of each step is kept in OUTPUT_DIR.

    python3 commands_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import settings_xtest as s  # noqa: E402

x = s.x


def pixels(picture: pathlib.Path) -> bytes:
    return subprocess.run([x.CONVERT, str(picture), "rgb:-"], capture_output=True, check=True, timeout=60).stdout


def steps(run):
    env, failures = run.env, run.failures
    chart = s.start_drawn(env, run.menu_window, run.button, failures)
    if chart is None:
        return

    def picture(name) -> pathlib.Path:
        path = run.output / f"xserver-chart1-{name}.png"
        own = x.save_picture(env, chart, path, run.scratch / f"{name}.xwd")
        if not own:
            failures.append(f"{name}: no picture")
        print(f"{name} -> {path}")
        return own or path

    def after(keys, name, wait=1.5) -> bytes:
        x.xdotool(env, "windowfocus", "--sync", chart)
        x.xdotool(env, "key", "--delay", "150", *keys, timeout=30)
        time.sleep(wait)
        return pixels(picture(name))

    def width() -> int:
        return int(x.xdotool(env, "getwindowgeometry", "--shell", chart).split("WIDTH=")[1].split()[0])

    shown = pixels(picture("start"))
    for keys, name in ((["v"], "a-year-on"), (["ctrl+F5"], "spring-equinox"), (["ctrl+d"], "present")):
        now = after(keys, name)
        if now == shown:
            failures.append(f"{name}: the chart did not change")
        shown = now
    # The live clock: the header's time moves on by itself.
    ticking = after(["d"], "clock", 2.5)
    time.sleep(1.5)
    if pixels(picture("clock-later")) == ticking:
        failures.append("the live clock did not move the chart")
    after(["d"], "clock-stopped", 0.5)

    wide = width()
    after(["Next"], "smaller", 1.0)
    if width() >= wide:
        failures.append(f"Page Down left the window {width()} wide (was {wide})")

    if not s.close_program(env, chart):
        failures.append("閉じる of the menu bar did not end the program")


if __name__ == "__main__":
    sys.exit(s.run_as_new_user(steps))
