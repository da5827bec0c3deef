// Stores a ring of the work table into the computed chart: rounded, with its
// equatorial and horizon coordinates, and its user point in place of point
// 23 (47).
#pragma once

#include <cstdint>

#include "chartstate.h"

namespace chart3 {

// Points 0 to 23 of `source` into points 0 to 23 of ring kind `ringKind`
// (0 natal, 1 progressed, 2 transit) of pane `pane` (1 to 4) of `dest`.
// Given:    tab   the tab being computed: its first natal record's latitude
//                 is the place of every ring's horizon coordinates
// Notes:
// 1. LP, DC and DX are rounded half up to 0.000001 degree; LP, RA and HX lie
//    in [0, 360) (a value that rounds up to 360 is 0). RA, BP, HX and HZ
//    are recomputed from the stored LP and DC with the obliquity of the
//    ring's moment (of EquinoxEpoch in position mode 4) and SiderealTime.
// 2. TH, VX and VY are not written.
void RingPointsStore(std::int32_t ringKind, std::int32_t pane, const astro::PlanetPoints& source, ChartPointTable& dest,
                     std::int32_t tab);

// The same for the second natal chart: points 24 to 47 of `dest`.
void RingPointsStore2(std::int32_t ringKind, std::int32_t pane, const astro::PlanetPoints& source,
                      ChartPointTable& dest, std::int32_t tab);

}  // namespace chart3
