// House cusps of a ring into the cusp table of the computed chart.
#pragma once

#include <array>
#include <cstdint>

#include "shared/astro/timescales.h"

namespace chart3 {

// House systems (a tab's TIHOUSE), in the order of the settings window.
enum HouseSystem : std::uint8_t {
    housePlacidus = 0,
    houseCampanus = 1,
    houseRegiomontanus = 2,
    houseEgypt = 3,
    houseKoch = 4,
    houseEqual = 5,
    houseSolarSign = 6,
    houseSolar = 7,
    houseGeodeticPlacidus = 8,
    houseGeodeticKoch = 9,
    houseAsnSign = 10,
};

// Latitude (degrees, after folding) from which the computed systems give
// way to the Equal houses, also in the tab.
inline constexpr double kHouseLatitudeLimit = 76.0;

// The cusps of one ring of the first chart into rows 0 to 24 of column
// `ring` of CuspTable.
// Given:    system      the tab's TIHOUSE
//           ring        ring kind 0 natal, 1 progressed, 2 transit
//           tab         the tab being computed (its TIHOUSE becomes 5 at
//                       latitudes of 76 degrees and more)
//           moment      the ring's moment (EphmerisTime)
//           longitude   the ring's place, degrees east
//           latitude    degrees north
// Notes:
// 1. Equal, SolarSign, Solar and AsnSign take the Ascendant and the Sun
//    from RingPointsRead (points 10 and 0), which must hold the ring.
// 2. Placidus and Koch (the geodetic forms too) have no cusps where the
//    ascensional difference of a cusp reaches 90 degrees (from about 66.5
//    degrees of latitude); such a call gives the Equal houses and leaves the
//    tab's system as it is, since it depends on the moment.
// 3. In position mode 4 the computed systems are turned to the fixed
//    equinox; every row ends in [0, 360) rounded to 0.000001 degree.
void HouseCusps(std::uint8_t system, std::int32_t ring, std::int32_t tab, astro::EphmerisTime moment, double longitude,
                double latitude);

// The same for the second natal chart into rows 25 to 49.
void HouseCusps2(std::uint8_t system, std::int32_t ring, std::int32_t tab, astro::EphmerisTime moment, double longitude,
                 double latitude);

// The raw rows of one system, before the fixed-equinox shift and rounding,
// from the sidereal angle and obliquity (radians); rows a system does not
// write keep what `rows` held. Returns the system computed: `system`, or
// houseEqual where Placidus or Koch have no cusps. `ascendant` and `sun` are
// the longitudes the Equal and sign-based systems start from; `tolerance`
// ends the Placidus iteration (radians).
std::uint8_t houseRows(std::uint8_t system, double theta, double epsilon, double latitude, double ascendant, double sun,
                       double tolerance, std::array<double, 25>& rows);

// What houseCuspsOf computed.
struct HouseCuspOutcome {
    std::uint8_t system = 0;  // the system computed (houseEqual where the latitude or the sky allows no other)
    bool switched = false;    // the latitude of 76 degrees or more replaced the system for good
};

// The cusps of one chart, from the place and moment to the stored rows.
// Given:    system        0 to 10 (any other value: no row computed)
//           moment        EphmerisTime of the chart
//           longitude     place, degrees east
//           latitude      degrees north; folded into -90 .. 90 first
//           ascendant     longitudes the Equal and sign-based systems start
//           sun           from (the reader's points 10 and 0)
//           positionMode  BUNTEN; 4 turns the computed systems from the
//                         chart's equinox to that of `epoch`
//           epoch         the fixed-equinox epoch (EphmerisTime)
//           tolerance     end of the Placidus iteration (radians)
// Given and returned:
//           rows          rows a system does not write keep their value;
//                         every row ends in [0, 360) rounded to 0.000001
//                         degree
// Returns:  the system computed, and whether the latitude switched a
//           computed system to the Equal houses (the caller keeps that
//           choice); Placidus and Koch without cusps fall back to Equal for
//           this call only.
// Notes:
// 1. The sidereal angle is that of universal time (delta T taken off);
//    the geodetic systems take the place's longitude instead.
HouseCuspOutcome houseCuspsOf(std::uint8_t system, astro::EphmerisTime moment, double longitude, double latitude,
                              double ascendant, double sun, std::uint8_t positionMode, astro::EphmerisTime epoch,
                              double tolerance, std::array<double, 25>& rows);

}  // namespace chart3
