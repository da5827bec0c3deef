#include "pointer.h"

#include "chart1/state.h"
#include "chart3/analysis/hinttexts.h"

namespace KEB32horon001 {

namespace {

constexpr double kGlyphCell = 1.3;  // units
constexpr double kLabelCell = 1.2;  // units
constexpr XY kNotDrawn{};           // (-20, -20)

bool inside(XY corner, double cell, int x, int y) {
    if (corner.x == kNotDrawn.x && corner.y == kNotDrawn.y) return false;
    return corner.x < x && x < corner.x + cell && corner.y < y && y < corner.y + cell;
}

bool twoSlotsAHouse(std::uint8_t system) { return system == 1 || system == 3; }

}  // namespace

std::int32_t hoverItemAt(int x, int y) {
    const double u = DrawUnit;
    std::int32_t found = kNoItem;
    for (int i = 0; i < kHoroPoints; ++i)
        if (Settei.PLT[static_cast<std::size_t>(i)] != 1 &&
            inside(GlyphPos[static_cast<std::size_t>(i)], kGlyphCell * u, x, y))
            found = i;
    for (int i = 0; i < kHoroPoints; ++i)
        if (inside(CuspLabelPos[static_cast<std::size_t>(i)], kLabelCell * u, x, y))
            found = kHouseItems + 1 + (twoSlotsAHouse(HouseSystemUsed) ? i / 2 : i);
    return found;
}

PopupItems popupItemsFor(std::int32_t item) {
    PopupItems shown;
    if (item > kHouseItems) {
        shown.houseMeaning = true;
    } else {
        shown.aspects = true;
        shown.meanings = shown.houseState = chart3::PointHasMeaningTexts(item);
    }
    return shown;
}

}  // namespace KEB32horon001
