// One cell of the chart tables that set the ring's points against other
// longitudes (Arabic parts, fixed stars): the aspect glyph a point makes to
// the longitude, or an ideographic space, and its colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/astro/ephemeris.h"

namespace chart3 {

struct AspectCellText {
    std::string text;
    std::int32_t colour = 0;
};

// The ecliptic aspect of `point` to a point at `longitude` (all else 0) by
// the finder with one orb row, one switch row and the degree comparison;
// every aspect index shows its glyph, in colours[index + 1][0] when wide and
// [1] when tight.
AspectCellText AspectCellOf(const astro::PlanetPointData& point, double longitude, const std::array<double, 10>& orbs,
                            const std::array<std::uint8_t, 26>& switches, std::int32_t compareMode,
                            const std::array<std::array<std::int32_t, 2>, 27>& colours);

}  // namespace chart3
