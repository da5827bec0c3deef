// What lies under the pointer on the single-wheel chart, and which items the
// right-button menu offers for it. Reads the layout of the last drawing
// (GlyphPos, CuspLabelPos, DrawUnit) and the setting PLT and the house system drawn (HouseSystemUsed).
#pragma once

#include <cstdint>

namespace KEB32horon001 {

// The item at (x, y) of Image1: a shown point whose glyph cell (1.3 units
// from its corner) holds the pointer strictly inside, or, over it, a
// house-number label (1.2 units): 401 + slot / 2 in the systems with two
// slots a house (Campanus and Egypt), else 401 + slot. A slot left undrawn at
// (-20, -20) is never found. kNoItem when nothing is there.
std::int32_t hoverItemAt(int x, int y);

// The top items of the right-button menu for an item: 座相 for a point,
// with 感受点意味 and ハウス状況 for points with meaning texts; ハウス意味
// alone for a label.
struct PopupItems {
    bool aspects = false;       // 座相
    bool meanings = false;      // 感受点意味
    bool houseState = false;    // ハウス状況
    bool houseMeaning = false;  // ハウス意味
};
PopupItems popupItemsFor(std::int32_t item);

}  // namespace KEB32horon001
