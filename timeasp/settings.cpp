#include "settings.h"

namespace timeasp {

TimeAspectSettings::TimeAspectSettings() {
    // Rows N and P watch the Sun to Pluto; pairings N-P and N-T the first
    // five aspects.
    for (auto& row : PointSelect) row.fill(notSelected);
    for (int p = 0; p <= 9; ++p) {
        PointSelect[rowN][p] = selected;
        PointSelect[rowP][p] = selected;
    }
    for (auto& row : AspectSelect) row.fill(notSelected);
    for (int a = 0; a < 5; ++a) {
        AspectSelect[0][a] = selected;
        AspectSelect[1][a] = selected;
    }
}

}  // namespace timeasp
