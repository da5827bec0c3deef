#!/usr/bin/env python3
"""How the nine programs' windows present themselves to a window manager
(openbox) under a real X server: the suite installed into a fresh folder and
each program started there by itself, on a screen of 1024 x 768 and again on
one of 1366 x 768.

- Every program's main window is a normal top-level window: its
  _NET_WM_WINDOW_TYPE is NORMAL (or not set), it is not modal
  (_NET_WM_STATE_MODAL) and names no owner (WM_TRANSIENT_FOR), so a task bar
  and a window switcher list it as the program.
- Once the window manager has framed it, every main window's whole frame,
  its title bar and close button included, lies inside the available area
  of the screen.
- A window opened from a main window (the single-wheel program's settings
  window, Ctrl+S) stays modal and transient to that main window.

A picture of each main window on the first screen is kept in OUTPUT_DIR.

    python3 mainwindow_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS

Exits 77 (skipped) with a note when Xvfb, openbox, xprop, xwininfo, xdotool,
xwd or ImageMagick's convert is missing.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "chart1"))
import settings_xtest as s  # noqa: E402

x = s.x

PROGRAMS = ("KEB32tavo", "KEB32horoZK", "KEB32horo", "KEB32timeasp", "KEB32aisyou", "KEB32sangen", "KEB32sichu",
            "KEB32syuku", "KEB32sibi")
SETTINGS_CAPTION = "１重円の設定"
# The screens: the first gets every check and the pictures, the others the
# frame's place only.
SCREENS = ("1024x768", "1366x768")


def properties(env, window) -> str:
    return subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "WM_TRANSIENT_FOR"],
                          env=env, capture_output=True, text=True, timeout=20).stdout


def window_type(props: str) -> str:
    """The first type named by _NET_WM_WINDOW_TYPE, "" when not set."""
    for line in props.splitlines():
        if line.startswith("_NET_WM_WINDOW_TYPE(ATOM) = "):
            return line.split("=", 1)[1].split(",")[0].strip()
    return ""


def modal(props: str) -> bool:
    return any(line.startswith("_NET_WM_STATE(ATOM)") and "_NET_WM_STATE_MODAL" in line for line in props.splitlines())


def owner(props: str):
    """The window WM_TRANSIENT_FOR names (as a number), or None."""
    for line in props.splitlines():
        if line.startswith("WM_TRANSIENT_FOR(WINDOW)"):
            return int(line.split("#", 1)[1].strip(), 16)
    return None


def main_window_faults(props: str) -> list:
    faults = []
    kind = window_type(props)
    if kind not in ("", "_NET_WM_WINDOW_TYPE_NORMAL"):
        faults.append(f"its type is {kind}")
    if modal(props):
        faults.append("it is modal")
    if owner(props) is not None:
        faults.append(f"it is transient for {owner(props):#x}")
    return faults


def start(env, folder, program, log):
    """The program started in the folder; the process and its first shown
    window (None when none showed)."""
    process = subprocess.Popen([str(folder / program)], cwd=folder, env=env, stdout=log, stderr=subprocess.STDOUT)
    shown = x.wait_for(lambda: s.windows_of(env, program), 60)
    if shown:
        time.sleep(1.5)  # mapped and framed
        shown = s.windows_of(env, program)
    return process, shown[0] if shown else None


def dialog_steps(env, main_window, failures):
    """The single-wheel program's settings window, opened with Ctrl+S, is
    modal and transient to the main window."""
    x.xdotool(env, "windowactivate", "--sync", main_window)
    x.xdotool(env, "key", "ctrl+s")
    shown = x.wait_for(lambda: [w for w in s.windows_of(env, "KEB32horo")
                                if w != main_window and x.xdotool(env, "getwindowname", w) == SETTINGS_CAPTION], 30)
    if not shown:
        failures.append("KEB32horo: Ctrl+S showed no settings window")
        return
    props = properties(env, shown[0])
    print(f"KEB32horo settings window:\n{props}")
    if not modal(props):
        failures.append("KEB32horo: the settings window is not modal")
    if owner(props) != int(main_window):
        failures.append(f"KEB32horo: the settings window is transient for {owner(props)}, not the main window")
    x.xdotool(env, "key", "--window", shown[0], "Escape")


def frame_faults(env, window) -> list:
    """Whether the window's whole frame lies inside the available area, once
    framed and still; what is wrong, as texts."""
    placed = x.outer_rect(env, window)
    if placed is None:
        return ["the window manager gave the main window no frame"]
    frame, client = placed
    area = x.work_area(env)
    print(f"  frame {frame}, client {client}, area {area}")
    return [] if x.inside(frame, area) else [f"the main window's frame {frame} reaches past the available area {area}"]


def screen_steps(env, folder, screen, output, scratch, failures, every_check: bool):
    """Each program started by itself on the screen, its main window checked
    and the program ended."""
    for program in PROGRAMS:
        with open(output / f"mainwindow-{program}-{screen}.log", "wb") as log:
            process, window = start(env, folder, program, log)
        try:
            if window is None:
                failures.append(f"{program} at {screen}: no window showed")
                continue
            print(f"{program} at {screen} ({x.xdotool(env, 'getwindowname', window)}):")
            failures += [f"{program} at {screen}: {f}" for f in frame_faults(env, window)]
            if not every_check:
                continue
            x.save_picture(env, window, output / f"xserver-mainwindow-{program}.png", scratch / f"{program}.xwd")
            props = properties(env, window)
            print(props)
            failures += [f"{program}: the main window is no normal window: {f}" for f in main_window_faults(props)]
            if program == "KEB32horo":
                dialog_steps(env, window, failures)
        finally:
            x.end(process)


def arguments():
    """BUILD_DIR, OUTPUT_DIR (made) and TEST_EPHEMERIS of the command line;
    None, with a note, when a tool the trial needs is missing."""
    if not x.tools_present():
        return None
    missing = [t for t in ("openbox", "xprop", "xwininfo") if not shutil.which(t)]
    if missing:
        print("skipped: no " + ", ".join(missing) + " (bash scripts/deps.sh installs them)")
        return None
    build, output, ephemeris = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    output.mkdir(parents=True, exist_ok=True)
    return build, output, ephemeris


def main() -> int:
    given = arguments()
    if not given:
        return x.SKIP
    build, output, ephemeris = given
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        folder = s.install(build, ephemeris, scratch)
        for screen in SCREENS:
            xvfb, display = x.start_xvfb(screen)
            wm = None
            try:
                if not display:
                    print("skipped: Xvfb did not start")
                    return x.SKIP
                session = scratch / screen
                session.mkdir()
                env = s.session(display, session)
                wm = x.start_window_manager(env)
                screen_steps(env, folder, screen, output, scratch, failures, screen == SCREENS[0])
            finally:
                x.stop(None, xvfb, wm)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
