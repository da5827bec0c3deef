// One coordinate of a chart point chosen by number, so that callers can pass
// the view's coordinate system (0 ecliptic, 2 equatorial, 4 house) or its
// companion (+1) directly.
#pragma once

#include <cstdint>

#include "shared/astro/ephemeris.h"

namespace chart3 {

// Coordinate systems of the view state (CoordSystem), also the selectors of
// their main coordinate.
inline constexpr std::int32_t kCoordEcliptic = 0;
inline constexpr std::int32_t kCoordEquatorial = 2;
inline constexpr std::int32_t kCoordHouse = 4;

// Selectors: 0 LP, 1 DC, 2 RA, 3 BP, 4 HX, 5 HZ, 6 VX, 7 VY, 8 TH, 9 DX; any
// other selector gives 0.
double PointCoordinate(const astro::PlanetPointData& p, std::int32_t selector);

}  // namespace chart3
