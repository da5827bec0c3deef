// The columns of the list view and of the tables beside the wheels: one ring
// of a tab as a title, its place, a row per chart point, the Sun-Moon angle
// with the lunar day, the house cusps and, with DreamspellFlag, the ring's
// calendar line.
//
// Columns: 0 first natal ring, 1 second natal ring, 2 progressed ring of the
// first chart, 3 of the second, 4 transit ring. Columns 1 and 3 of a tab
// without a second chart (HasSecondChart) show their title alone. Row k lies at y + k q with
// q = size x DrawUnit; every text but the title is drawn at size 0.6.
#pragma once

#include <cstdint>

namespace chart3 {

// Title, place lines, 24 point rows with the companion coordinate, Sun-Moon
// lines, house column, calendar line.
void ListColumnWrite(std::int32_t column, std::int32_t tab, std::int32_t pane, double x, double y, double size);
// The same with full point rows when mode is 1 and short ones otherwise.
void ListColumnModeWrite(std::int32_t column, std::int32_t tab, std::int32_t pane, double x, double y, double size,
                         std::int32_t mode);
// Title, place lines, 24 short point rows, Sun-Moon lines, calendar line.
void ListColumnShortWrite(std::int32_t column, std::int32_t tab, std::int32_t pane, double x, double y, double size);
// Title, place lines and house column.
void ListColumnHeadWrite(std::int32_t column, std::int32_t tab, std::int32_t pane, double x, double y, double size);

}  // namespace chart3
