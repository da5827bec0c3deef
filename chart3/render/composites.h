// Mean-position composites: the members' points averaged on the circle.
#pragma once

#include <cstdint>

#include "shared/astro/ephemeris.h"

namespace chart3 {

// Members of a tab's NData1 composite (records 0 to Gousei), at least one
// and at most the 1001 records a ring holds.
std::int32_t compositeMemberCount(std::int32_t tab);

// The mean of `members` rows of CompositeLongitudes and
// CompositeDeclinations into LP and DC of points 0 to 23 of `points`: the
// circular means of the longitudes and of the ecliptic latitudes, turned
// back into a declination with the obliquity of EquinoxEpoch.
void compositeMean(std::int32_t members, astro::PlanetPoints& points);

// The composite progressed ring of a mean-position composite: every member
// progressed to TransitMoment by the tab's TIPROG, then averaged into LP and
// DC of points 0 to 23 of RingPointsRead. Leaves NatalMoment and
// ProgressedMoment at the last member's, ObliquitySin and ObliquityCos at
// those of DayNumber.
void CompositeProgressedCompute(std::int32_t tab);

}  // namespace chart3
