// House cusps of a tab's rings into the cusp table: the place, moment and
// options of the chart state handed to the house computation.
#include "chart3/settings/mainwindow_iface.h"
#include "chartstate.h"
#include "houses.h"

namespace chart3 {

namespace {

void houseCuspsInto(int firstRow, double tolerance, std::uint8_t system, std::int32_t ring, std::int32_t tab,
                    astro::EphmerisTime moment, double longitude, double latitude) {
    std::array<double, 25> rows{};
    for (int r = 0; r < 25; ++r) rows[r] = CuspTable[firstRow + r][ring];
    const HouseCuspOutcome outcome =
        houseCuspsOf(system, moment, longitude, latitude, RingPointsRead[10].LP, RingPointsRead[0].LP,
                     Form001().BaseSettei().BUNTEN, EquinoxEpoch, tolerance, rows);
    if (outcome.switched) ChartTab[tab].TIHOUSE = houseEqual;
    for (int r = 0; r < 25; ++r) CuspTable[firstRow + r][ring] = rows[r];
}

}  // namespace

void HouseCusps(std::uint8_t system, std::int32_t ring, std::int32_t tab, astro::EphmerisTime moment, double longitude,
                double latitude) {
    houseCuspsInto(0, 1e-6, system, ring, tab, moment, longitude, latitude);
}

void HouseCusps2(std::uint8_t system, std::int32_t ring, std::int32_t tab, astro::EphmerisTime moment, double longitude,
                 double latitude) {
    houseCuspsInto(kCuspRows2, 1e-5, system, ring, tab, moment, longitude, latitude);
}

}  // namespace chart3
