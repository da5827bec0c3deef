// The moment of a tab's transit ring or return chart (a tab's TITRAN).
#pragma once

#include <cstdint>

namespace chart3 {

// TITRAN: 0 transit, 1 solar return, 2 progressed solar return, 3 lunar
// return, 4 progressed lunar return; 5 to 9 the converse forms of 0 to 4.
inline constexpr std::uint8_t kConverseOffset = 5;
// Step bounds of the return searches: fixed targets take at most this many
// steps and one more, progressed targets at most this many.
inline constexpr int kFixedTargetSteps = 15;
inline constexpr int kProgressedTargetSteps = 8;

// The transit or return moment of a single chart or a time-midpoint
// composite: TransitMoment and the tab's TData date and time (civil time of
// the basic settings' zone). NatalMoment must hold the chart's natal moment.
// The searches read the ephemeris at the place of NData1[0] into
// RingPointsRead.
void TransitMomentCompute(std::int32_t tab);

// The same for a mean-position composite. RingPointsRead must hold the
// composite natal ring on entry.
void CompositeTransitMomentCompute(std::int32_t tab);

}  // namespace chart3
