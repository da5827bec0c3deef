// The house a point stands in, from its coordinate and the cusps of its
// ring; no chart state, so both chart programs use it.
#pragma once

#include <array>
#include <cstdint>

namespace chart3 {

// Cusp rows 0 to 23 of one ring (degrees): rows 0 to 11 the twelve cusps of
// the usual systems, the odd rows the cusps of the systems that write 24
// rows (Campanus, house system 1) or the sixteen divisions of Egypt (house
// system 3, rows 1 to 15 odd).
using CuspColumn = std::array<double, 24>;

// The house (1-based) whose two cusps lie on either side of the coordinate
// g, each within 90 degrees of it; the last such house wins; -1 when none.
// Egypt (system 3) has 8 houses, the house after its cusp row 15 ending at
// row 1.
std::int32_t HouseOfCoordinate(double g, const CuspColumn& cusps, std::int32_t houseSystem);

}  // namespace chart3
