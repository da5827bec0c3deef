#!/usr/bin/env python3
"""The single-wheel program as a new user meets it, under a real X server:
the suite installed into a fresh folder, the program started from its
button in the program menu; 設定 (Ctrl+S) opens the settings window, 黒 on
its colour page and 閉じる store the dark colours, 閉じる ends the program,
and started again from the menu it draws its chart on black. A picture of
each step is kept in OUTPUT_DIR.

    python3 settings_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import types

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "chart3" / "window"))
import harmonicmenu_xtest as x  # noqa: E402

SETTINGS_CAPTION = "１重円の設定"
# Client coordinates in the settings window: the colour page's tab, 黒 and
# 閉じる.
COLOUR_PAGE_TAB = (189, 18)
BLACK_BUTTON = (519, 338)
CLOSE_BUTTON = (619, 43)
# The program menu's buttons: 16 a column, from (36, 32), 236 pixels apart
# across and 28 down, each 200 x 26.
MENU_BUTTON_FIRST = (36, 32)
MENU_COLUMN, MENU_ROW, MENU_ROWS = 236, 28, 16
# A point of the chart's picture away from every drawing (the lower left
# corner of the window's client area).
BACKGROUND_POINT_FROM_BOTTOM_LEFT = (4, 4)


def windows_of(env, program) -> list:
    found = x.xdotool(env, "search", "--onlyvisible", "--classname", f"^{program}$")
    return found.split() if found else []


def click(env, window, at):
    x.xdotool(env, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    x.xdotool(env, "click", "1")


def menu_button_of(folder: pathlib.Path, program: str):
    """The centre of the menu button that starts `program`, or None."""
    lines = (folder / "TavoKEB32MENU.dat").read_bytes().decode("cp932").split("\r\n")
    for k in range(0, min(len(lines), 64), 2):
        if lines[k].replace("\\", "/").split("/")[-1].lower() == program.lower():
            b = k // 2
            return (MENU_BUTTON_FIRST[0] + (b // MENU_ROWS) * MENU_COLUMN + 100,
                    MENU_BUTTON_FIRST[1] + (b % MENU_ROWS) * MENU_ROW + 13)
    return None


def pixel(picture: pathlib.Path, at) -> str:
    """The colour of one pixel of a picture, as ImageMagick names it."""
    return subprocess.run([x.CONVERT, str(picture), "-format", f"%[pixel:p{{{at[0]},{at[1]}}}]", "info:"],
                          capture_output=True, text=True, check=True, timeout=60).stdout.strip()


def background_pixel(picture: pathlib.Path) -> str:
    size = subprocess.run([x.CONVERT, str(picture), "-format", "%w %h", "info:"], capture_output=True, text=True,
                          check=True, timeout=60).stdout.split()
    dx, dy = BACKGROUND_POINT_FROM_BOTTOM_LEFT
    return pixel(picture, (dx, int(size[1]) - 1 - dy))


def black(colour: str) -> bool:
    return colour in ("black", "srgb(0,0,0)", "rgb(0,0,0)", "gray(0)")


def start_from_menu(env, menu_window, button):
    """Clicks the program's menu button; its main window, or None."""
    click(env, menu_window, button)
    return x.wait_for(lambda: windows_of(env, "KEB32horo"), 60)


def start_drawn(env, menu_window, button, failures, what="start"):
    """Starts the program from its menu button and waits until its chart is
    drawn; its main window, or None with the failure noted."""
    started = start_from_menu(env, menu_window, button)
    if not started:
        failures.append(f"KEB32horo did not {what} from the menu")
        return None
    time.sleep(2.0)  # drawn
    return started[0]


def close_program(env, window) -> bool:
    """閉じる, the last item of the menu bar, by keys; whether the window went."""
    x.xdotool(env, "windowfocus", "--sync", window)
    x.xdotool(env, "key", "--delay", "150", "Escape", "alt", "Left", "Return", timeout=30)
    return bool(x.wait_for(lambda: window not in windows_of(env, "KEB32horo"), 15))


def install(build: pathlib.Path, ephemeris: pathlib.Path, scratch: pathlib.Path) -> pathlib.Path:
    """The suite installed into a fresh folder with the program menu's
    buttons; the folder."""
    folder = scratch / "KEB32"
    (folder / "eph").mkdir(parents=True)
    # The short test ephemeris stands in for the full one, which the install
    # would otherwise generate.
    shutil.copy(ephemeris, folder / "eph" / "TavoKEBephemeris.dat")
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(folder)], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["bash", str(SOURCE / "menu" / "menu_buttons.sh"), str(folder)], check=True)
    return folder


def session(display: str, scratch: pathlib.Path) -> dict:
    """The environment of a new user's programs on the X server."""
    runtime = scratch / "run"
    runtime.mkdir(mode=0o700)
    return dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb", HOME=str(scratch / "home"),
                XDG_RUNTIME_DIR=str(runtime), LC_ALL="C.UTF-8")


def start_menu(env, folder: pathlib.Path):
    """The program menu started in the folder: the process and its window
    (None when it did not show). What it writes goes to menu-output.log
    beside the folder, shown when it does not show."""
    with open(folder.parent / "menu-output.log", "wb") as log:
        menu = subprocess.Popen([str(folder / "KEB32tavo")], cwd=folder, env=env, stdout=log,
                                stderr=subprocess.STDOUT)
    shown = x.wait_for(lambda: windows_of(env, "KEB32tavo"), 60)
    if shown:
        time.sleep(1.0)
    return menu, shown[0] if shown else None


def run_as_new_user(steps) -> int:
    """The suite installed into a fresh folder (BUILD_DIR and TEST_EPHEMERIS
    of the command line), the program menu started on an X server of its
    own, then steps(run), run holding env, folder, scratch, output (OUTPUT_DIR),
    menu_window, button (KEB32horo's in the menu) and the list failures.
    The exit code: 77 without the tools or the X server, 1 after a failure."""
    build, output, ephemeris = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    if not x.tools_present():
        return x.SKIP

    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        folder = install(build, ephemeris, scratch)
        button = menu_button_of(folder, "keb32horo")
        if not button:
            print("FAIL: the program menu has no button for KEB32horo")
            return 1
        xvfb, display = x.start_xvfb()
        menu = None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return x.SKIP
            env = session(display, scratch)
            menu, menu_window = start_menu(env, folder)
            if not menu_window:
                print("FAIL: the program menu did not show")
                print("The menu " + ("still runs" if menu.poll() is None else f"ended with status {menu.returncode}"))
                x.print_log(folder.parent / "menu-output.log")
                return 1
            steps(types.SimpleNamespace(env=env, folder=folder, scratch=scratch, output=output,
                                        menu_window=menu_window, button=button, failures=failures))
        finally:
            x.stop(menu, xvfb)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


def black_preset_steps(run):
    env, scratch, output, menu_window, button, failures = (run.env, run.scratch, run.output, run.menu_window,
                                                           run.button, run.failures)
    settings = run.folder / "sysKEB32" / "KEB32horon.ikt"

    def picture(window, name) -> pathlib.Path:
        path = output / f"xserver-{name}.png"
        own = x.save_picture(env, window, path, scratch / f"{name}.xwd")
        if not own:
            failures.append(f"{name}: no picture")
        print(f"{name} -> {path}")
        return own or path

    picture(menu_window, "chart1-menu")
    chart = start_drawn(env, menu_window, button, failures)
    if chart is None:
        return
    first = picture(chart, "chart1-first-start")
    if black(background_pixel(first)):
        failures.append("the first start is already dark")

    x.xdotool(env, "windowfocus", "--sync", chart)
    x.xdotool(env, "key", "ctrl+s")
    window = x.wait_for(lambda: [w for w in windows_of(env, "KEB32horo")
                                 if x.xdotool(env, "getwindowname", w) == SETTINGS_CAPTION], 15)
    if not window:
        failures.append("Ctrl+S opened no settings window")
    else:
        window = window[0]
        time.sleep(1.0)
        picture(window, "chart1-settings-first-page")
        click(env, window, COLOUR_PAGE_TAB)
        time.sleep(0.7)
        picture(window, "chart1-settings-colours")
        click(env, window, BLACK_BUTTON)
        time.sleep(0.7)
        picture(window, "chart1-settings-black")
        click(env, window, CLOSE_BUTTON)
        if not x.wait_for(lambda: window not in windows_of(env, "KEB32horo"), 15):
            failures.append("閉じる did not close the settings window")
        time.sleep(1.0)
        if not black(background_pixel(picture(chart, "chart1-after-close"))):
            failures.append("閉じる did not redraw the chart on black")
        lines = settings.read_text(encoding="cp932").splitlines() if settings.exists() else []
        if "CBA:= 0" not in lines:
            failures.append(f"{settings} holds no black background after 閉じる")

    if not close_program(env, chart):
        failures.append("閉じる of the menu bar did not end the program")
    again = start_drawn(env, menu_window, button, failures, "start again")
    if again is not None:
        colour = background_pixel(picture(again, "chart1-restart"))
        if not black(colour):
            failures.append(f"the restarted chart is drawn on {colour}, not black")
        close_program(env, again)


if __name__ == "__main__":
    sys.exit(run_as_new_user(black_preset_steps))
