#!/usr/bin/env python3
"""The single-wheel program as a new user meets it: installed into a fresh
folder and started from its button in the program menu on an X server of its
own; 時期表読込 from the 表示 menu by keys, a timing table chosen by its path
in the file dialog, the picker with the table's lines saved as a picture, the
seconds line chosen with 決定 and the chart, now at that moment with the
event as its title, saved and compared with the chart before; a right
click on the Moon and 座相 open the hint window, a click on it shows its
degree's Sabian text and a double click the list of all 360; then 天体配列
from the 機能 menu, saved and closed with Escape. Pictures are xwd dumps of
each window.

    python3 import_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS HOROPROBE

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import settings_xtest as s  # noqa: E402

x = s.x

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


def named(env, caption: str):
    return lambda: [w for w in s.windows_of(env, "KEB32horo") if x.xdotool(env, "getwindowname", w) == caption]


def steps(run):
    env, failures = run.env, run.failures
    table = run.folder / "out" / "timeasp.asp"
    table.parent.mkdir(exist_ok=True)
    table.write_bytes("".join(line + "\r\n" for line in TABLE).encode("cp932"))
    chart = s.start_drawn(env, run.menu_window, run.button, failures)
    if chart is None:
        return

    def picture(window, name) -> bytes:
        path = run.output / f"xserver-horo-{name}.png"
        dump = run.scratch / f"{name}.xwd"
        if not x.save_picture(env, window, path, dump):
            failures.append(f"{name}: no picture")
        return dump.read_bytes()

    def picture_and_escape(window, name, what):
        """Saves a shown window as a picture and closes it with Escape."""
        time.sleep(0.7)
        picture(window, name)
        x.xdotool(env, "windowfocus", "--sync", window)
        x.xdotool(env, "key", "--window", window, "Escape")
        if not x.wait_for(lambda: window not in s.windows_of(env, "KEB32horo"), 10):
            failures.append(f"Escape did not close {what}")

    before = picture(chart, "start")
    # 表示 > 時期表読込, the second item of 表示: the file dialog, the path typed.
    dialog = None
    for _ in range(3):
        x.xdotool(env, "windowfocus", "--sync", chart)
        x.xdotool(env, "key", "--delay", "100", "Escape", "alt", "Down", timeout=30)
        time.sleep(0.7)
        x.xdotool(env, "key", "--delay", "100", "Down", "Return", timeout=30)
        dialog = x.wait_for(named(env, FILE_DIALOG), 10)
        if dialog:
            break
    if not dialog:
        failures.append("時期表読込 opened no file dialog")
        return
    time.sleep(1.0)
    x.xdotool(env, "windowfocus", "--sync", dialog[0])
    x.xdotool(env, "type", "--delay", "20", str(table), timeout=30)
    x.xdotool(env, "key", "Return")
    picker = x.wait_for(named(env, "時期表読込"), 15)
    if not picker:
        failures.append("no picker opened for the chosen file")
        return
    time.sleep(0.7)
    picture(picker[0], "Form203")
    # The seconds line: a click on the list, End, then 決定 (Tab to it).
    x.xdotool(env, "windowfocus", "--sync", picker[0])
    x.xdotool(env, "mousemove", "--window", picker[0], "--sync", "60", "8")
    x.xdotool(env, "click", "1")
    x.xdotool(env, "key", "--delay", "100", "End", "Tab", "space", timeout=30)
    if not x.wait_for(lambda: not named(env, "時期表読込")(), 10):
        failures.append("決定 did not close the picker")
        x.xdotool(env, "windowclose", picker[0])
    time.sleep(1.0)
    if picture(chart, "imported") == before:
        failures.append("the chart did not change with the import")

    # A right click on the Moon (its place from horoprobe drawing the same
    # chart at the same size offscreen), then 座相, the popup's first item.
    size = x.xdotool(env, "getwindowgeometry", "--shell", chart)
    width, height = size.split("WIDTH=")[1].split()[0], size.split("HEIGHT=")[1].split()[0]
    probe = run.folder / "horoprobe"
    shutil.copy2(sys.argv[4], probe)
    placed = subprocess.run([str(probe), width, height, str(table), "3", "1"], cwd=run.folder,
                            env=dict(env, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True, timeout=60)
    hint = None
    if placed.returncode != 0:
        failures.append(f"horoprobe: {placed.stdout}{placed.stderr}")
    else:
        mx, my = placed.stdout.split()
        for _ in range(3):
            x.xdotool(env, "windowfocus", "--sync", chart)
            x.xdotool(env, "mousemove", "--window", chart, "--sync", mx, my)
            time.sleep(0.3)
            x.xdotool(env, "mousemove_relative", "--sync", "1", "0")
            time.sleep(0.3)
            x.xdotool(env, "click", "3")
            time.sleep(0.8)
            x.xdotool(env, "key", "--delay", "100", "Down", "Return", timeout=30)
            hint = x.wait_for(named(env, "ヒント"), 10)
            if hint:
                break
            x.xdotool(env, "key", "Escape")
    if not hint:
        failures.append("a right click on the Moon did not open 座相")
    else:
        picture_and_escape(hint[0], "Form999", "the hint window")

    if placed.returncode == 0:
        # A left click on the Moon shows its degree's Sabian text at the
        # pointer; a double click opens the list of all 360 degrees.
        shown = set(s.windows_of(env, "KEB32horo"))
        x.xdotool(env, "windowfocus", "--sync", chart)
        x.xdotool(env, "mousemove", "--window", chart, "--sync", mx, my)
        x.xdotool(env, "click", "1")
        x.xdotool(env, "mousemove_relative", "--sync", "1", "0")
        tip = x.wait_for(lambda: [w for w in s.windows_of(env, "KEB32horo") if w not in shown], 10)
        if not tip:
            failures.append("a click on the Moon showed no degree text")
        else:
            time.sleep(0.5)
            picture(tip[0], "sabian-hint")
        x.xdotool(env, "mousemove", "--window", chart, "--sync", mx, my)
        x.xdotool(env, "click", "--repeat", "2", "--delay", "80", "1")
        listed = x.wait_for(named(env, "サビアン"), 10)
        if not listed:
            failures.append("a double click on the Moon did not open the degree list")
        else:
            picture_and_escape(listed[0], "Form998", "the degree list")

    # 機能 > 天体配列, its first item.
    arrangement = None
    for _ in range(3):
        x.xdotool(env, "windowfocus", "--sync", chart)
        x.xdotool(env, "key", "--delay", "100", "Escape", "Escape", "alt", "Right", "Down", timeout=30)
        time.sleep(0.7)
        x.xdotool(env, "key", "Return")
        arrangement = x.wait_for(named(env, "天体配列"), 10)
        if arrangement:
            break
    if not arrangement:
        failures.append("天体配列 did not open")
    else:
        picture_and_escape(arrangement[0], "Form501", "天体配列")
    if not s.close_program(env, chart):
        failures.append("閉じる of the menu bar did not end the program")


if __name__ == "__main__":
    sys.exit(s.run_as_new_user(steps))
