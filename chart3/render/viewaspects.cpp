// The aspect finder with the main window's comparison mode: kept apart from
// the finder itself so that the finder links without the chart state.
#include "aspectfind.h"
#include "chartstate.h"

namespace chart3 {

astro::Aspects AspectFind(const astro::PlanetPointData& p1, const astro::PlanetPointData& p2, std::int32_t system,
                          const double* orbs, const std::uint8_t* switches, double /*meanMotion1*/,
                          double /*meanMotion2*/) {
    return AspectFindIn(p1, p2, system, orbs, switches, AspectCompareMode);
}

}  // namespace chart3
