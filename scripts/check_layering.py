#!/usr/bin/env python3
"""Checks who includes whom across the suite's layers.

    python3 scripts/check_layering.py [SOURCE_DIR]

- runtime/ and shared/astro/ (the ground and the core) include no Qt header
  and nothing of platform/ (the window layer) or above;
- shared/dialogs/ includes no program folder (menu/, chart3/, chart1/,
  timeasp/, aisyou/, eastern/);
- inside the main chart program: chart3/analysis/ includes no Qt header and
  nothing of platform/, chart3/windows/ or chart3/window/; chart3/windows/
  nothing of chart3/window/; chart3/render/ nothing of those three;
- chart1/ (the single-wheel program) includes nothing of the main window,
  its tab store, its setting sets or another program; of chart3/windows/
  only the shared list window;
- in the folders of FULL_PATHS a header of another folder is included by
  its path from the repository root ("platform/testsupport/test_clock.h"),
  a bare name only for a header beside the including file.

A quoted include without a folder must name a header of the including
folder or of a folder that folder may include. Exits 1 and names each
offending line when a rule is broken.
"""
import pathlib
import re
import sys

PROGRAMS = ("menu", "chart3", "chart1", "timeasp", "aisyou", "eastern", "tools")
QT = re.compile(r"^(Q[A-Za-z]|qt)")

# folder: (folders it may include, whether Qt is allowed)
RULES = {
    "runtime": (["runtime"], False),
    # The export wrappers of both include the shared library's C header.
    "shared/astro": (["shared/astro", "runtime", "shared/tavocomm"], False),
    "shared/dialogs": (["shared/dialogs", "shared/astro", "runtime", "platform", "platform/testsupport",
                        "shared/tavocomm"], True),
}
# folder: (folders it must not include, whether Qt is allowed)
FORBIDDEN = {
    "chart3/analysis": (["platform", "chart3/windows", "chart3/window"], False),
    "chart3/windows": (["chart3/window"], True),
    "chart3/render": (["chart3/analysis", "chart3/windows", "chart3/window"], True),
    # The single-wheel program: the chart model and the shared list window,
    # never the main window, its tab store or its setting sets.
    "chart1": (["chart3/window", "chart3/windows", "chart3/render/chartstate.h", "chart3/render/chartwindow.h",
                "chart3/settings/settingset.h", "chart3/settings/mainwindow_iface.h", "timeasp", "aisyou", "eastern",
                "menu"], True),
}
# Paths a folder may include although FORBIDDEN names a folder above them.
EXCEPTIONS = {
    "chart1": ("chart3/windows/listwindow",),
}
FULL_PATHS = ("runtime", "shared", "platform", "menu", "aisyou", "tools", "eastern", "timeasp", "bench", "data", "tests", "chart3",
              "chart1")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes(root: pathlib.Path, folder: str, skip_generated: bool = False):
    """Each include line of the sources under a folder: (path, where, kind, name),
    `where` naming the file, the line number and the line."""
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".c") or (skip_generated and "generated" in path.parts):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if m:
                yield path, f"{path.relative_to(root)}:{number}: {line.strip()}", m.group(1), m.group(2)


def check(root: pathlib.Path) -> list[str]:
    faults = []
    for folder, (allowed, qt_allowed) in RULES.items():
        for path, where, kind, name in includes(root, folder):
            first = name.split("/")[0]
            if QT.match(first) and not qt_allowed:
                faults.append(f"{where}  (Qt below the window layer)")
                continue
            if kind == "<":
                continue
            if "/" in name:
                top = name.split("/")[0]
                if top in PROGRAMS:
                    faults.append(f"{where}  (a program folder)")
                elif not any(name.startswith(a + "/") for a in allowed) and (root / name).exists():
                    faults.append(f"{where}  ({top}/ is above {folder}/)")
            elif not any((root / a / name).exists() for a in allowed) and not (path.parent / name).exists():
                faults.append(f"{where}  (not a header of {folder}/ or below)")
    for folder, (forbidden, qt_allowed) in FORBIDDEN.items():
        for path, where, kind, name in includes(root, folder):
            if QT.match(name.split("/")[0]) and not qt_allowed:
                faults.append(f"{where}  (Qt in {folder}/)")
            elif kind == '"' and not name.startswith(EXCEPTIONS.get(folder, ("\0",))):
                for f in forbidden:
                    if name == f or name.startswith(f + "/"):
                        label = f if f.endswith(".h") else f + "/"
                        faults.append(f"{where}  ({label} is not for {folder}/)")
    for folder in FULL_PATHS:
        for path, where, kind, name in includes(root, folder, skip_generated=True):
            if kind == '"' and "/" not in name and not (path.parent / name).exists():
                faults.append(f"{where}  (another folder's header by its bare name)")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for f in faults:
        print(f)
    print(f"layering: {len(RULES) + len(FORBIDDEN)} folders checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
