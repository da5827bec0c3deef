// The texts of a chart pane: the notes at the foot and the left of the
// wheel (time zone, position mode, harmonics), the ring headers at the top,
// the side tables of each view, and the list view's header block and
// columns.
#pragma once

#include <cstdint>

namespace chart3 {

void PaneTextsDraw(std::int32_t tab, std::int32_t pane);

}  // namespace chart3
