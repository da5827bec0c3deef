#!/usr/bin/env python3
"""The installed single-wheel program under a real X server, as a new user
meets it: 時期表読込 from the 表示 menu by keys, a timing table chosen by its
path in the file dialog, the picker with the table's lines saved as a
picture, a line chosen and the chart, now at its moment with the event
title, saved and compared with the chart before; then
天体配列 from the 機能 menu, saved as a picture and closed with Escape.
Pictures are xwd dumps of each window, converted to PNG.

    python3 import_xtest.py BUILD_DIR OUTPUT_DIR

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "chart3" / "window"))
from harmonicmenu_xtest import (CONVERT, SKIP, save_and_close, start_xvfb, stop, tools_present,  # noqa: E402
                                wait_for, xdotool)

# A timing table as the timing-table program writes it in its minute and
# seconds modes: the title with the zone, the subject line, event lines.
TABLE = [
    "[Aspect Time] by VolarinKEB9    JST  2024/01/01",
    "     山田太郎 1980年01月02日12時04分 ",
    "2024年05月10日12時35分  \ue001t \ue01f\ue000n ",
    "2024年05月12日08時05分20秒  \ue001t \ue021\ue004n ",
]


# The caption of the file dialog (Qt's own, in Japanese) when it is given none.
FILE_DIALOG = "開く"


def horo_windows(env) -> list:
    found = xdotool(env, "search", "--onlyvisible", "--classname", "KEB32horo")
    return [w for w in found.split()] if found else []


def window_named(env, caption: str):
    def find():
        return [w for w in horo_windows(env) if xdotool(env, "getwindowname", w) == caption]
    return find


def save(env, window, picture: pathlib.Path, dump: pathlib.Path):
    subprocess.run(["xwd", "-id", window, "-out", str(dump)], env=env, check=True, timeout=20)
    subprocess.run([CONVERT, str(dump), str(picture)], check=True, timeout=60)


def open_menu_item(env, main_window, menu_index: int, place: int, caption: str):
    """Opens a menu of the menu bar by keys and its item at `place` (counting
    the enabled items only); the window captioned `caption`, or None."""
    for _ in range(3):
        xdotool(env, "windowfocus", "--sync", main_window)
        xdotool(env, "key", "--delay", "100", "Escape", "Escape", "alt", *(["Right"] * menu_index), "Down",
                timeout=30)
        time.sleep(0.7)
        xdotool(env, "key", "--delay", "100", *(["Down"] * place), "Return", timeout=30)
        found = wait_for(window_named(env, caption), 10)
        if found:
            return found[0]
        xdotool(env, "key", "Escape")
    return None


def main() -> int:
    build, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not tools_present():
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        prefix = scratch / "program"
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        table = prefix / "out" / "timeasp.asp"
        table.parent.mkdir(exist_ok=True)
        table.write_bytes("".join(line + "\r\n" for line in TABLE).encode("cp932"))

        xvfb, display = start_xvfb()
        program = None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return SKIP
            runtime = scratch / "run"
            runtime.mkdir(mode=0o700)
            env = dict(os.environ, HOME=str(scratch / "home"), XDG_RUNTIME_DIR=str(runtime), LC_ALL="C.UTF-8",
                       DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")
            program = subprocess.Popen([str(prefix / "KEB32horo")], cwd=prefix, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shown = wait_for(lambda: horo_windows(env), 60)
            if not shown:
                print("FAIL: the main window did not show")
                return 1
            main_window = shown[0]
            time.sleep(1.5)
            save(env, main_window, output / "xserver-horo-start.png", scratch / "start.xwd")

            # 表示 > 時期表読込: the file dialog, the path typed, the picker.
            # 時期表読込 is the second item of 表示, one Down below the first.
            dialog = None
            for downs in (1, 1, 1):
                xdotool(env, "windowfocus", "--sync", main_window)
                xdotool(env, "key", "--delay", "100", "Escape", "alt", "Down", timeout=30)
                time.sleep(0.7)
                xdotool(env, "key", "--delay", "100", *(["Down"] * downs), "Return", timeout=30)
                found = wait_for(lambda: [w for w in horo_windows(env) if w != main_window
                                          and xdotool(env, "getwindowname", w)], 10)
                if found and xdotool(env, "getwindowname", found[0]) == FILE_DIALOG:
                    dialog = found
                    break
                if found:
                    xdotool(env, "key", "--window", found[0], "Escape")
                    wait_for(lambda: found[0] not in horo_windows(env), 10)
            if not dialog:
                print("FAIL: 時期表読込 opened no file dialog")
                return 1
            time.sleep(1.0)
            xdotool(env, "windowfocus", "--sync", dialog[0])
            xdotool(env, "type", "--delay", "20", str(table), timeout=30)
            xdotool(env, "key", "Return")
            picker = wait_for(window_named(env, "時期表読込"), 15)
            if not picker:
                print("FAIL: no picker opened for the chosen file")
                return 1
            time.sleep(0.7)
            save(env, picker[0], output / "xserver-horo-Form203.png", scratch / "Form203.xwd")
            # The seconds line: a click on the list, End, then 決定 (Tab to it).
            xdotool(env, "windowfocus", "--sync", picker[0])
            xdotool(env, "mousemove", "--window", picker[0], "--sync", "60", "8")
            xdotool(env, "click", "1")
            xdotool(env, "key", "--delay", "100", "End", "Tab", "space", timeout=30)
            if not wait_for(lambda: not window_named(env, "時期表読込")(), 10):
                failures.append("決定 did not close the picker")
                xdotool(env, "windowclose", picker[0])
            time.sleep(1.0)
            save(env, main_window, output / "xserver-horo-imported.png", scratch / "imported.xwd")
            if (scratch / "imported.xwd").read_bytes() == (scratch / "start.xwd").read_bytes():
                failures.append("the chart did not change with the import")

            # 機能 > 天体配列 (its first item).
            arrangement = open_menu_item(env, main_window, 1, 0, "天体配列")
            if not arrangement:
                failures.append("天体配列 did not open")
            else:
                time.sleep(0.7)
                failures += save_and_close(env, arrangement, output / "xserver-horo-Form501.png",
                                           scratch / "Form501.xwd")
                # save_and_close watches the main chart program's windows; this program's are checked here.
                if not wait_for(lambda: arrangement not in horo_windows(env), 10):
                    failures.append("Escape did not close 天体配列")
        finally:
            stop(program, xvfb)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
