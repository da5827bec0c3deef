#!/usr/bin/env python3
"""The nine programs' main windows framed late: the programs are started on
an X server with no window manager yet, as on a busy machine where
the window manager frames a new window only seconds after the program showed
it; the window manager (openbox) then starts and frames every window where it
stands. Once framed, every main window's whole frame, its title bar and close
button included, lies inside the available area of the screen, however long
the framing took.

    python3 framedlate_xtest.py BUILD_DIR OUTPUT_DIR TEST_EPHEMERIS

Exits 77 (skipped) with a note when Xvfb, openbox, xprop, xwininfo, xdotool,
xwd or ImageMagick's convert is missing.
"""
import pathlib
import subprocess
import sys
import tempfile
import time

import mainwindow_xtest as m

s, x = m.s, m.x

SCREEN = "1024x768"
# How long the windows stand unframed: longer than a program may be expected
# to wait for its frame on any machine.
UNFRAMED_SECONDS = 3


def main() -> int:
    given = m.arguments()
    if not given:
        return x.SKIP
    build, output, ephemeris = given
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        folder = s.install(build, ephemeris, scratch)
        xvfb, display = x.start_xvfb(SCREEN)
        processes, wm = [], None
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return x.SKIP
            session = scratch / "session"
            session.mkdir()
            env = s.session(display, session)
            for program in m.PROGRAMS:
                with open(output / f"framedlate-{program}.log", "wb") as log:
                    processes.append(subprocess.Popen([str(folder / program)], cwd=folder, env=env, stdout=log,
                                                      stderr=subprocess.STDOUT))
            windows = {p: x.wait_for(lambda p=p: s.windows_of(env, p), 60) for p in m.PROGRAMS}
            failures += [f"{p}: no window showed" for p, shown in windows.items() if not shown]
            time.sleep(UNFRAMED_SECONDS)
            wm = x.start_window_manager(env)
            for program, shown in windows.items():
                if shown:
                    print(f"{program}, framed {UNFRAMED_SECONDS} s after it showed:")
                    failures += [f"{program}: {f}" for f in m.frame_faults(env, shown[0])]
        finally:
            x.end(*processes)
            x.stop(None, xvfb, wm)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
