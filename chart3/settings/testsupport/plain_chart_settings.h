// The colours and orbs of a chart that tests set by hand.
#pragma once

#include <algorithm>
#include <iterator>

#include "chart3/settings/settingset.h"

namespace chart3::test {

// A white page with dark grey lines; for every ring pair orbs of 8 and 1.5
// degrees for the major aspects (wide and tight), 2 and 0.5 for the minor
// and 1.2 and 0.5 for the parallels; an aspect line blue within its wide
// orb and green within its tight one.
inline void setPlainColoursAndOrbs(SettingSet& w) {
    w.ChartColors.BackColor = 0xFFFFFF;
    w.ChartColors.LineColor = 0x202020;
    for (auto& row : w.AspectOrb) {
        const double orbs[kOrbKindCount] = {8, 8, 1.5, 1.5, 2, 2, 0.5, 0.5, 1.2, 0.5};
        std::copy(std::begin(orbs), std::end(orbs), row);
    }
    for (int a = 0; a <= kAspectCount; ++a) {
        w.AspectLineColor[a][0] = 0x0000C0;
        w.AspectLineColor[a][1] = 0x00A000;
    }
}

}  // namespace chart3::test
