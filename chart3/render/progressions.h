// Progressed rings of a tab's first and second natal records by the ten
// progression methods (a tab's TIPROG).
#pragma once

#include <cstdint>

namespace chart3 {

enum ProgressionMethod : std::uint8_t {
    progressTraditional = 0,  // day for a year, angles of the angle moment
    progressDayForAYear = 1,  // day for a year, angles of the same moment
    progressSolarArcLongitude = 2,
    progressSolarArcRightAscension = 3,
    progressSolarArcAzimuth = 4,
    progressDegreeLongitude = 5,  // one degree a year
    progressDegreeRightAscension = 6,
    progressDegreeAzimuth = 7,
    progressMonthForAYear = 8,
    progressCps = 9,
};

// Days in a year of life; the year of life squared, and times 360, in the
// angle moments of the progressions.
inline constexpr double kYearDays = 365.2422;
inline constexpr double kMonthDays = 27.3216;

// The progressed ring of NData1[0] of a tab: RingPointsRead (holding the
// natal points on entry) receives the progressed points 0 to 23, column 1
// of CuspTable the progressed cusps, ProgressedMoment the day-for-a-year
// moment. In the converse modes (TITRAN above 4) the progression runs
// backwards and TransitMoment becomes its mirror about the birth.
void ProgressedRingCompute(std::int32_t tab);

// The same for NData2[0]: rows 25 to 49 of the cusps, Progressed2Moment;
// TransitMoment is left as it was on entry.
void ProgressedRing2Compute(std::int32_t tab);

}  // namespace chart3
