// The menu-shortcut window: the commands with their shortcuts on the left,
// every allowed shortcut with the command holding it on the right. Releasing
// a key on a command's row assigns it.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/stringgrid.h"

class QKeyEvent;

namespace chart3 {

class TForm702 : public platform::Form {
public:
    TForm702();

    // Captions and hints from the caption tables, and the command names.
    void form702SetCaption();
    // Fills both grids from the tables.
    void ShortcutGridView();

    void Button1Click();  // apply to the menu, write the file, close
    void Button2Click();  // close
    void Button3Click();  // load the defaults file
    void StringGrid1KeyUp(QKeyEvent& event);
    void StringGrid1DrawCell(platform::Canvas& canvas, int col, int row, const QRect& rect, platform::CellState state);
    void StringGrid2DrawCell(platform::Canvas& canvas, int col, int row, const QRect& rect, platform::CellState state);

    platform::StringGrid* StringGrid1;
    platform::StringGrid* StringGrid2;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;
};

// The window while it is open.
inline TForm702* Form702 = nullptr;

// The shortcut command: reads the shortcut file, puts its keys on the menus
// and shows the shortcut window.
void RunShortcutWindow();

}  // namespace chart3
