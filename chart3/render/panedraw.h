// The pane renderer: turns a tab into the picture of a chart pane (or, while
// Printing, of the printed page): background, sizes, the chart computation,
// the chart-name marks, the wheel of the tab's view, the aspect lines and the
// animation's stop test.
#pragma once

#include <cstdint>

namespace chart3 {

// Size of the target of the pane drawn last: the pane image's, or the
// printed page's while Printing.
inline std::int32_t PaneWidth = 0;
inline std::int32_t PaneHeight = 0;

// Draws tab `tab` (0 to 100) into pane 1 to 4.
void PaneDraw(std::int32_t tab, std::int32_t pane);

}  // namespace chart3
