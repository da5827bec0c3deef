// Light time of a chart point: the time in days that light takes from the
// body to the Earth, from low-precision geocentric distances.
#pragma once

#include <cstdint>

#include "timescales.h"

namespace astro {

// Days of light travel per astronomical unit
// (149597870 km / 299792.458 km/s / 86400 s).
inline constexpr double lightDaysPerAU = 149597870.0 / 299792.458 / 3600.0 / 24.0;

// The quantities of one moment that every point's light time uses.
struct LightTimeInstant {
    double T;  // Julian centuries of universal time from 2000 January 1.5
    double L;  // the Sun's geocentric ecliptic longitude (radians)
    double R;  // the Sun's geocentric distance (AU)
    double X;  // R cos L, the Sun's geocentric ecliptic x (AU)
    double Y;  // R sin L
};

// Given:    moment   terrestrial time (EphmerisTime seconds)
// Returned: the per-moment quantities of the light time
LightTimeInstant lightTimeInstant(EphmerisTime moment);

// Geocentric distance of a chart point in astronomical units, 0 for points
// without one (the chart angles, node and apogee, numbers outside 0..23).
double pointDistanceAU(const LightTimeInstant& at, std::int32_t point);

// Light time of a chart point.
// Given:    moment   terrestrial time (EphmerisTime seconds)
//           point    chart point number
// Returned: the light time (days); 0 for points without a distance
// Notes:
//  1. Sun: a short solar series in longitude and distance.
//  2. Moon: its mean distance, 384400 km.
//  3. Mercury to Neptune: heliocentric longitude, latitude and radius of the
//     mean ecliptic and equinox of date from VSOP87 (version D), truncated,
//     its series expanded to the third power about the nearest whole day of
//     universal time (kept per thread for the next call; within 1e-7 AU of
//     the series summed at the moment, whatever was asked before); Pluto
//     from mean Keplerian elements precessed to the equinox of date.
//  4. Points 17 to 23: fixed mean distances.
double DistanceP(EphmerisTime moment, std::int32_t point);

}  // namespace astro
