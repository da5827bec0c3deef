#!/usr/bin/env python3
"""The installed main chart program under a real X server: each window of
the harmonic menu opens from the menu bar by keys (Alt and the arrow keys,
Enter on the item), is saved as a picture (xwd of the window itself; a grab
of the root shows Qt's popups black), shows its caption and closes with
Escape.

    python3 harmonicmenu_xtest.py BUILD_DIR OUTPUT_DIR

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
import types

SKIP = 77
CONVERT = "/usr/bin/convert"  # /usr/local/bin may hold a stand-in without ImageMagick
MENU_BAR_INDEX = 5  # ファイル 表示 座相 出生円 経過円 調波

# (menu item, its place in the harmonic menu, the window, its caption entry
# of the main program's caption file; None: the window's own caption)
ROWS = [
    ("N401", 0, "Form401", 240, None),
    ("N404", 3, "Form404", 250, None),
    ("N403", 2, "Form403", 245, None),
    ("N406", 5, "Form406", None, "ハーモニック"),
    ("N407", 6, "Form407", 261, None),
]


def captions(path: pathlib.Path) -> dict:
    """Caption number -> text of a merged caption file (Shift-JIS, the number
    in the first three characters, the text from byte 41)."""
    out = {}
    for raw in path.read_bytes().split(b"\n"):
        raw = raw.rstrip(b"\r")
        if len(raw) >= 3 and raw[:3].strip().isdigit():
            out[int(raw[:3])] = raw[40:].decode("cp932")
    return out


def xdotool(env, *args, timeout=10) -> str:
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=timeout).stdout.strip()


def program_windows(env) -> list:
    found = xdotool(env, "search", "--onlyvisible", "--classname", "KEB32horoZK")
    return [w for w in found.split()] if found else []


def wait_for(condition, seconds: float):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return None


def named_windows(env, main_window) -> list:
    """The program's shown windows other than the main window that carry a
    caption (a popup menu carries none)."""
    return [w for w in program_windows(env) if w != main_window and xdotool(env, "getwindowname", w)]


def open_item(env, main_window, place):
    """Opens the harmonic menu's item at `place` by keys; the window it opens,
    or None. A busy machine may lose the race between a popup and the keys
    meant for it, so the menu is opened afresh up to three times."""
    for _ in range(3):
        xdotool(env, "windowfocus", "--sync", main_window)
        xdotool(env, "key", "--delay", "100", "Escape", "Escape", "alt", *(["Right"] * MENU_BAR_INDEX), "Down",
                timeout=30)
        # The popup is shown before the keys for its items go out.
        if not wait_for(lambda: [w for w in program_windows(env) if w != main_window], 5):
            continue
        time.sleep(0.5)
        xdotool(env, "key", "--delay", "100", *(["Down"] * place), "Return", timeout=30)
        window = wait_for(lambda: named_windows(env, main_window), 15)
        if window:
            return window[0]
    return None


def save_picture(env, window, picture: pathlib.Path, dump: pathlib.Path):
    """Saves a shown window as a picture (xwd of the window itself, a grab of
    the root shows Qt's popups black) beside the dump, in the trial's own
    scratch folder, and puts a copy in the place of `picture` whole at once:
    trials run side by side in one tree never read each other's pictures nor
    a picture half written. The trial's own picture, to read back; None when
    none was written."""
    subprocess.run(["xwd", "-id", window, "-out", str(dump)], env=env, check=True, timeout=20)
    own = dump.with_suffix(".png")
    subprocess.run([CONVERT, str(dump), str(own)], check=True, timeout=60)
    if not (own.exists() and own.stat().st_size > 0):
        return None
    part = picture.with_name(f".{picture.name}.{os.getpid()}.part")
    shutil.copyfile(own, part)
    os.replace(part, picture)
    return own


def save_and_close(env, window, picture: pathlib.Path, dump: pathlib.Path) -> list:
    """Saves a shown window as a picture and closes it with Escape; what went
    wrong, as texts."""
    failures = []
    if not save_picture(env, window, picture, dump):
        failures.append("no picture")
    xdotool(env, "windowfocus", "--sync", window)
    xdotool(env, "key", "--window", window, "Escape")
    if not wait_for(lambda: window not in program_windows(env), 10):
        failures.append("Escape did not close the window")
        xdotool(env, "windowclose", window)
    return failures


def end(*processes):
    """Ends each process given that still runs (None skipped): terminated,
    killed when it has not ended 10 s later."""
    for process in processes:
        if process and process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(10)


def start_window_manager(env):
    """openbox framing the windows of the session's X server, given a moment
    to take the screen."""
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    return wm


def stop(program, xvfb, wm=None):
    """Ends the program and the window manager (those started) and the X
    server."""
    end(program, wm, xvfb)


def numbers(text: str) -> list:
    return [int(n) for n in re.findall(r"-?\d+", text)]


def work_area(env):
    """The available area of the screen (the window manager's _NET_WORKAREA,
    else the root window) as (left, top, right, bottom), right and bottom
    exclusive."""
    out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=env, capture_output=True, text=True,
                         timeout=10).stdout
    if "=" in out:
        x, y, w, h = numbers(out.split("=", 1)[1])[:4]
        return x, y, x + w, y + h
    root = subprocess.run(["xwininfo", "-root"], env=env, capture_output=True, text=True, timeout=10).stdout
    return 0, 0, *(int(re.search(k + r":\s*(\d+)", root).group(1)) for k in ("Width", "Height"))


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


def settled(env, window, seconds: float = 5):
    """The client rectangle once it has kept still for half a second (the
    last one seen after `seconds`)."""
    last = None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        now = client_rect(env, window)
        if now == last:
            return now
        last = now
        time.sleep(0.5)
    return last


def outer_rect(env, window):
    """The window's frame on the screen as (left, top, right, bottom), the
    client rectangle within it, after both have kept still; None when the
    window manager gives the window no frame within 10 s."""
    if not wait_for(lambda: frame_extents(env, window), 10):
        return None
    settled(env, window)
    left, right, top, bottom = frame_extents(env, window)
    client = client_rect(env, window)
    return (client[0] - left, client[1] - top, client[2] + right, client[3] + bottom), client


def inside(rect, area) -> bool:
    return area[0] <= rect[0] and area[1] <= rect[1] and rect[2] <= area[2] and rect[3] <= area[3]


def tools_present() -> bool:
    """Whether Xvfb, xdotool, xwd and ImageMagick are here; says which are not."""
    missing = [t for t in ("Xvfb", "xdotool", "xwd") if not shutil.which(t)]
    if not os.access(CONVERT, os.X_OK):
        missing.append("convert (imagemagick)")
    if missing:
        print("skipped: no " + ", ".join(missing) + " (bash scripts/deps.sh installs them)")
    return not missing


def start_xvfb(screen: str = "1280x1024"):
    """An X server of its own with a screen of `screen` pixels: the process
    and its display number ("" when it did not start). The server never
    resets: by default it resets each time its last client leaves, as each
    of the trial's probes does before a program has connected, and a program
    that connects during the reset is refused (could not connect to display),
    a few times in a hundred on a busy machine."""
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp",
                             "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return xvfb, xvfb.stdout.readline().strip()


def print_log(log: pathlib.Path):
    """The end of what the program wrote, if anything."""
    text = log.read_text(errors="replace") if log.exists() else ""
    print("The program wrote:", text[-4000:] if text else "nothing")


def run_installed_program(steps, prepare=None, settle: float = 1.0, screen: str = "1280x1024",
                          window_manager: bool = False) -> int:
    """The build (BUILD_DIR of the command line) installed into a fresh
    folder, prepare(prefix) run on it when given, and the main chart program
    started there on an X server of its own (a screen of `screen` pixels,
    with openbox framing the windows when `window_manager`) and left
    `settle` seconds to draw; then steps(run), run holding env (the
    program's session), base (the same without the X server), prefix,
    scratch, output (OUTPUT_DIR), main_window, own (the program's captions)
    and the list failures. The exit code: 77 without the tools or the X
    server, 1 when the main window did not show or after a failure."""
    build, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not tools_present():
        return SKIP
    if window_manager and not shutil.which("openbox"):
        print("skipped: no openbox (bash scripts/deps.sh installs it)")
        return SKIP

    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        prefix = scratch / "program"
        # The short test ephemeris stands in for the full one, which the
        # install would otherwise generate for every trial (a minute and more
        # on two cores in the sanitizer tree).
        (prefix / "eph").mkdir(parents=True)
        shutil.copy(build / "testdata" / "TavoKEBephemeris-test.dat", prefix / "eph" / "TavoKEBephemeris.dat")
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        if prepare:
            prepare(prefix)
        own = captions(prefix / "sysKEB32" / "langu" / "KEB32horoZK.jpn")

        xvfb, display = start_xvfb(screen)
        program = wm = None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return SKIP
            runtime = scratch / "run"
            runtime.mkdir(mode=0o700)
            base = dict(os.environ, HOME=str(scratch / "home"), XDG_RUNTIME_DIR=str(runtime), LC_ALL="C.UTF-8")
            env = dict(base, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")
            if window_manager:
                wm = start_window_manager(env)
            # What the program writes goes to a file of the test's output,
            # shown when the test fails.
            output.mkdir(parents=True, exist_ok=True)
            log = output / (pathlib.Path(sys.argv[0]).stem + "-program.log")
            with open(log, "wb") as sink:
                program = subprocess.Popen([str(prefix / "KEB32horoZK")], cwd=prefix, env=env,
                                           stdout=sink, stderr=subprocess.STDOUT)
            shown = wait_for(lambda: program_windows(env), 60)
            if not shown:
                print("FAIL: the main window did not show")
                print_log(log)
                return 1
            time.sleep(settle)
            steps(types.SimpleNamespace(env=env, base=base, prefix=prefix, scratch=scratch, output=output,
                                        main_window=shown[0], own=own, failures=failures))
        finally:
            stop(program, xvfb, wm)
    for f in failures:
        print("FAIL:", f)
    if failures:
        print_log(log)
    return 1 if failures else 0


def menu_steps(run):
    """Each row's window opened from the menu bar, its caption checked, saved
    as a picture and closed with Escape."""
    for item, place, form, entry, fixed in ROWS:
        expected = run.own.get(entry, "") if entry else fixed
        window = open_item(run.env, run.main_window, place)
        if not window:
            run.failures.append(f"{item}: no window opened")
            continue
        time.sleep(0.7)  # drawn
        caption = xdotool(run.env, "getwindowname", window)
        if caption != expected:
            run.failures.append(f"{item}: caption {caption!r}, expected {expected!r}")
        picture = run.output / f"xserver-{form}.png"
        run.failures += [f"{item}: {f}" for f in save_and_close(run.env, window, picture, run.scratch / f"{form}.xwd")]
        print(f"{item}: {form} {caption!r} -> {picture}")


def main() -> int:
    return run_installed_program(menu_steps)


if __name__ == "__main__":
    sys.exit(main())
