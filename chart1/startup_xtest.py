#!/usr/bin/env python3
"""The single-wheel program's start and close as a new user meets them,
under a real X server with a window manager (openbox), which gives every
window its frame only once the window is on the screen: the suite installed
into a fresh folder, the program started from its button in the program
menu.

- Five starts and closes keep the stored window size (CWX, CWY of
  sysKEB32/KEB32horon.ikt), one of them after Page Up, whose size the next
  starts keep.
- A settings file or place file that is garbage, cut at a line end, cut
  inside a number, a folder or a named pipe: each start shows its message
  first, then a window of the usable size, and at close the user's file is
  kept as ".bak".

What is checked is waited for up to a minute (a window to show or go, the
program to end), for a machine that is busy: how fast the program starts is
measured by the start benchmark (bench/startup), not here.

A picture of each start is kept in OUTPUT_DIR.

    python3 startup_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS

Exits 77 (skipped) with a note when Xvfb, openbox, xdotool, xwd or
ImageMagick's convert is missing.
"""
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import settings_xtest as s  # noqa: E402

x = s.x

# Seconds to wait for a window to show or go, or for the program to end.
CEILING = 60
FACTORY_SIZE = (800, 500)
PAGE_UP = 1.25992105
GOOD_PLACE = b" 1.3976710000000000E+0002\r\n 3.5681200000000000E+0001\r\nTokyo\r\n\r\n"


def stored_size(folder: pathlib.Path):
    """CWX and CWY of the settings file (those of its second block)."""
    path = folder / "sysKEB32" / "KEB32horon.ikt"
    return stored_size_of(path.read_bytes()) if path.is_file() else None


def stored_size_of(settings: bytes):
    lines = settings.decode("cp932", errors="replace").split("\r\n")
    found = {}
    for line in lines:
        if line[:5] in ("CWX:=", "CWY:="):
            found[line[:3]] = int(line[5:])
    return found.get("CWX"), found.get("CWY")


def size_steps(env, folder, menu_window, button, picture, failures):
    """Five starts from the menu, each closed again; the third one enlarged
    with Page Up first."""
    expected = FACTORY_SIZE
    for k in range(1, 6):
        chart = s.start_drawn(env, menu_window, button, failures, f"start ({k})")
        if chart is None:
            return
        picture(chart, f"size-start-{k}")
        if k == 3:
            x.xdotool(env, "windowfocus", "--sync", chart)
            x.xdotool(env, "key", "Prior")
            time.sleep(1.5)
            picture(chart, "size-page-up")
            expected = (int(expected[0] * PAGE_UP), int(expected[1] * PAGE_UP))
        if not s.close_program(env, chart):
            failures.append(f"start {k}: 閉じる did not end the program")
            return
        time.sleep(0.5)
        size = stored_size(folder)
        print(f"start {k}: stored size {size}")
        if size != expected:
            failures.append(f"start {k}: the stored size is {size}, not {expected}")


def settings_bytes(folder: pathlib.Path) -> bytes:
    return (folder / "sysKEB32" / "KEB32horon.ikt").read_bytes()


def cut(whole: bytes, lines: int, more: int) -> bytes:
    at = 0
    for _ in range(lines):
        at = whole.index(b"\r\n", at) + 2
    return whole[:at + more]


def bad_files(good_settings: bytes) -> list:
    """(name, file, what to put there): bytes, "folder" or "pipe"."""
    noise = bytes(random.Random(59).randrange(256) for _ in range(2000))
    out = []
    for file, good, at_line_end, inside_number in (
            ("sysKEB32/KEB32horon.ikt", good_settings, cut(good_settings, 21, 0), cut(good_settings, 22, 7)),
            ("NatHTemp.tmp", GOOD_PLACE, cut(GOOD_PLACE, 1, 0), cut(GOOD_PLACE, 1, 5))):
        stem = pathlib.Path(file).stem
        out += [(f"{stem}-garbage", file, noise), (f"{stem}-cut-at-a-line-end", file, at_line_end),
                (f"{stem}-cut-inside-a-number", file, inside_number), (f"{stem}-folder", file, "folder"),
                (f"{stem}-pipe", file, "pipe")]
    return out


def put(path: pathlib.Path, what):
    for p in (path, pathlib.Path(str(path) + ".bak")):
        if p.is_dir() and not p.is_symlink():
            shutil.rmtree(p)
        elif p.exists() or p.is_symlink():
            p.unlink()
    if what == "folder":
        (path / "mine").mkdir(parents=True)
    elif what == "pipe":
        os.mkfifo(path)
    else:
        path.write_bytes(what)


def kept(path: pathlib.Path, what) -> bool:
    bak = pathlib.Path(str(path) + ".bak")
    if what == "folder":
        return (bak / "mine").is_dir()
    if what == "pipe":
        return bak.exists() and not bak.is_file() and not bak.is_dir()
    return bak.is_file() and bak.read_bytes() == what


def close_by_window_manager(env, window) -> bool:
    """Closed as the title bar's close box does; whether the window went."""
    x.xdotool(env, "windowactivate", "--sync", window)
    x.xdotool(env, "key", "alt+F4")
    return bool(x.wait_for(lambda: window not in s.windows_of(env, "KEB32horo"), CEILING))


def bad_file_steps(env, folder, picture, failures):
    good_settings = settings_bytes(folder)
    for name, file, what in bad_files(good_settings):
        path = folder / file
        put(path, what)
        if file == "NatHTemp.tmp":
            (folder / "sysKEB32" / "KEB32horon.ikt").write_bytes(good_settings)
        log = open(folder.parent / f"{name}.log", "wb")
        program = subprocess.Popen([str(folder / "KEB32horo")], cwd=folder, env=env, stdout=log,
                                   stderr=subprocess.STDOUT)
        try:
            first = x.wait_for(lambda: s.windows_of(env, "KEB32horo"), CEILING)
            if not first:
                failures.append(f"{name}: nothing showed")
                continue
            message = first[0]
            time.sleep(0.5)
            picture(message, f"bad-{name}-message")
            print(f"{name}: the first window: {x.xdotool(env, 'getwindowname', message)}")
            x.xdotool(env, "windowactivate", "--sync", message)
            x.xdotool(env, "key", "Return")
            chart = x.wait_for(lambda: [w for w in s.windows_of(env, "KEB32horo") if w != message], CEILING)
            if message in s.windows_of(env, "KEB32horo"):
                failures.append(f"{name}: the first window was no message: Return did not close it")
            if not chart:
                failures.append(f"{name}: no main window after the message")
                continue
            time.sleep(1.5)
            picture(chart[0], f"bad-{name}-window")
            if not close_by_window_manager(env, chart[0]):
                failures.append(f"{name}: the window manager's close did not end the program")
                continue
            program.wait(CEILING)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait(10)
            log.close()
        size = stored_size(folder)
        usable = stored_size_of(good_settings) if file == "NatHTemp.tmp" else FACTORY_SIZE
        if size != usable:
            failures.append(f"{name}: the window stored {size}, not {usable}")
        if not kept(path, what):
            failures.append(f"{name}: the user's file was not kept as .bak")
        if not path.is_file():
            failures.append(f"{name}: no new file was written")


def main() -> int:
    if not x.tools_present():
        return x.SKIP
    if not shutil.which("openbox"):
        print("skipped: no openbox (bash scripts/deps.sh installs it)")
        return x.SKIP
    build, output, ephemeris = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    output.mkdir(parents=True, exist_ok=True)
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        folder = s.install(build, ephemeris, scratch)
        button = s.menu_button_of(folder, "keb32horo")
        if not button:
            print("FAIL: the program menu has no button for KEB32horo")
            return 1
        xvfb, display = x.start_xvfb()
        wm = menu = None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return x.SKIP
            env = s.session(display, scratch)
            wm = x.start_window_manager(env)
            menu, menu_window = s.start_menu(env, folder)
            if not menu_window:
                print("FAIL: the program menu did not show")
                return 1

            def picture(window, name):
                path = output / f"xserver-chart1-{name}.png"
                if not x.save_picture(env, window, path, scratch / f"{name}.xwd"):
                    failures.append(f"{name}: no picture")
                print(f"{name} -> {path}")

            size_steps(env, folder, menu_window, button, picture, failures)
            bad_file_steps(env, folder, picture, failures)
        finally:
            x.end(menu, wm, xvfb)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
