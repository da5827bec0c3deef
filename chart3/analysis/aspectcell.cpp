/*
 * Builds a bare point that carries only the other longitude and runs the aspect finder on it. The
 * aspect index, shifted up by one and clamped, then picks a glyph and a colour column chosen by
 * tightness.
 */
#include "aspectcell.h"

#include <algorithm>

#include "chart3/render/aspectfind.h"
#include "chart3/settings/aspecttables.h"

namespace chart3 {

AspectCellText AspectCellOf(const astro::PlanetPointData& point, double longitude, const std::array<double, 10>& orbs,
                            const std::array<std::uint8_t, 26>& switches, std::int32_t compareMode,
                            const std::array<std::array<std::int32_t, 2>, 27>& colours) {
    astro::PlanetPointData other{};
    other.LP = longitude;
    const astro::Aspects a = AspectFindIn(point, other, 0, orbs.data(), switches.data(), compareMode);
    // Shifting by one and clamping sends any negative finder result to entry 0.
    const auto index = static_cast<std::size_t>(std::clamp(a.Asp + 1, 0, kAspectCount));
    return {AspectLabels[0][index], colours[index][a.Ast == 1 ? 1 : 0]};
}

}  // namespace chart3
