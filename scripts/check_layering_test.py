#!/usr/bin/env python3
"""The layering check finds one planted include of each forbidden kind in a
small tree of the suite's shape, and nothing in the same tree without them.

    python3 scripts/check_layering_test.py
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layering  # noqa: E402

HEADERS = ["platform/form.h", "chart3/render/primitives.h", "chart3/analysis/harmonics.h",
           "chart3/windows/analysiswindow.h", "chart3/window/form001.h", "chart3/render/chartstate.h",
           "chart3/settings/settingset.h", "chart3/windows/listwindow.h", "timeasp/form1.h"]

# (file, planted include, words of the fault it must give)
PLANTED = [
    ("chart3/analysis/a.cpp", "#include <QImage>", "Qt in chart3/analysis"),
    ("chart3/analysis/b.cpp", '#include "platform/form.h"', "platform/ is not for chart3/analysis"),
    ("chart3/analysis/c.cpp", '#include "chart3/windows/analysiswindow.h"', "chart3/windows/ is not for chart3/analysis"),
    ("chart3/analysis/d.cpp", '#include "chart3/window/form001.h"', "chart3/window/ is not for chart3/analysis"),
    ("chart3/windows/e.cpp", '#include "chart3/window/form001.h"', "chart3/window/ is not for chart3/windows"),
    ("chart3/render/f.cpp", '#include "chart3/analysis/harmonics.h"', "chart3/analysis/ is not for chart3/render"),
    ("chart3/render/g.cpp", '#include "chart3/windows/analysiswindow.h"', "chart3/windows/ is not for chart3/render"),
    ("chart3/render/h.cpp", '#include "chart3/window/form001.h"', "chart3/window/ is not for chart3/render"),
    ("chart1/i.cpp", '#include "chart3/render/chartstate.h"', "chart3/render/chartstate.h is not for chart1"),
    ("chart1/j.cpp", '#include "chart3/settings/settingset.h"', "chart3/settings/settingset.h is not for chart1"),
    ("chart1/k.cpp", '#include "chart3/window/form001.h"', "chart3/window/ is not for chart1"),
    ("chart1/l.cpp", '#include "chart3/windows/analysiswindow.h"', "chart3/windows/ is not for chart1"),
    ("chart1/m.cpp", '#include "timeasp/form1.h"', "timeasp/ is not for chart1"),
]

# What each folder may include: no fault.
ALLOWED = [
    ("chart3/analysis/ok.cpp", '#include "chart3/render/primitives.h"'),
    ("chart3/windows/ok.cpp", '#include "chart3/analysis/harmonics.h"\n#include <QImage>\n#include "platform/form.h"'),
    ("chart3/window/ok.cpp", '#include "chart3/windows/analysiswindow.h"'),
    ("chart3/render/ok.cpp", '#include <QImage>\n#include "platform/form.h"'),
    ("chart1/ok.cpp", '#include "chart3/render/primitives.h"\n#include "chart3/windows/listwindow.h"\n#include <QImage>'),
]


def tree(root: pathlib.Path, files) -> None:
    for h in HEADERS:
        (root / h).parent.mkdir(parents=True, exist_ok=True)
        (root / h).write_text("#pragma once\n")
    for name, text in files:
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text + "\n")


def main() -> int:
    failed = 0
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        tree(root, ALLOWED)
        clean = check_layering.check(root)
        if clean:
            print("faults in the clean tree:", *clean, sep="\n  ")
            failed += 1
        for name, text, words in PLANTED:
            (root / name).write_text(text + "\n")
            faults = check_layering.check(root)
            if not any(f.startswith(name + ":1:") and words in f for f in faults):
                print(f"not found: {name}: {text} ({words}); got {faults}")
                failed += 1
            (root / name).unlink()
    print(f"layering check test: {len(PLANTED)} planted includes, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
