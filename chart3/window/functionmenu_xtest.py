#!/usr/bin/env python3
"""The installed main chart program under a real X server: each window of
the function menu (機能) opens from the menu bar by keys, is saved as a
picture, shows its caption and closes with Escape. The run is the harmonic
menu test's with the function menu's rows; the keys step over disabled
items, so a place counts the enabled items above.

    python3 functionmenu_xtest.py BUILD_DIR OUTPUT_DIR

Exits 77 (skipped) with a note when Xvfb, xdotool, xwd or ImageMagick's
convert is missing.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import harmonicmenu_xtest as run  # noqa: E402

# The program starts on the natal ring of the triple wheel.
ROWS = [
    ("N501", 0, "Form501", None, "天体配列  出生"),
    ("N502", 1, "Form502", 266, None),
    ("N503", 2, "Form503", None, "経過感受点移動図"),
    ("N504", 3, "Form504", None, "アラビックパート　出生"),
    ("N505", 4, "Form505", None, "ミッドポイント　出生  HN=8"),
    ("N506", 5, "Form506", None, "アストロ・カートグラフィー　出生"),
    ("N507", 6, "Form507", None, "恒星　－　出生"),
    ("N508", 7, "Form508", None, "古典メソッド  出生  度数支配星"),
    ("N509", 8, "Form509", 360, None),
    ("N510", 9, "Form510", 361, None),
]

if __name__ == "__main__":
    run.MENU_BAR_INDEX = 6  # ファイル 表示 座相 出生円 経過円 調波 機能
    run.ROWS = ROWS
    sys.exit(run.main())
