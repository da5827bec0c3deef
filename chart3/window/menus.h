// The main chart window's menus: the main menu, the chart popup
// (PopupMenu1) and the tab strip's popup (PopupMenu2), item by item, with the
// own caption entry each item takes at start-up.
#pragma once

#include <string>
#include <vector>

namespace chart3 {

struct MenuEntry {
    const char* name;     // object name of the item ("N202"); "-" a separator
    const char* parent;   // "" the menu bar, "PopupMenu1", "PopupMenu2" or an item name
    const char* caption;  // design caption
    int ownCaption;       // own caption entry set at start-up; -1 keeps the design caption
};

// Every item in menu order (parents before their children).
const std::vector<MenuEntry>& mainWindowMenus();

}  // namespace chart3
