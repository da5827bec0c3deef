// A place on the Earth as a file may hold it: finite degrees, the latitude
// from -90 to 90 and the longitude from -180 to 180 (east and north
// positive). A record whose place is anything else is damaged.
#pragma once

#include <cmath>

namespace astro {

inline constexpr double kGreatestLatitude = 90.0, kGreatestLongitude = 180.0;

inline bool UsableLatitude(double latitude) { return std::fabs(latitude) <= kGreatestLatitude; }  // NaN fails
inline bool UsableLongitude(double longitude) { return std::fabs(longitude) <= kGreatestLongitude; }
inline bool UsablePlace(double longitude, double latitude) {
    return UsableLongitude(longitude) && UsableLatitude(latitude);
}

}  // namespace astro
