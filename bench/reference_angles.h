// The chart angles the way our reader takes them, from the reference
// library: the mean sidereal time of the moment's universal time (delta T
// per call, as the reader), the mean obliquity, and the houses routine with
// equal houses, whose cusps cost nothing beyond the angles. The reader
// computes no house cusps and no nutation for the angles; Placidus cusps
// would cost the reference an iteration per cusp and swe_houses a nutation
// series per call, work our side does not do.
#pragma once

#include <swephexp.h>

namespace keb32bench {

// ascmc as swe_houses gives it: [0] ascendant, [1] midheaven, [2] ARMC,
// [3] vertex, [4] equatorial ascendant (the east point).
inline void referenceAngles(double jdTT, double latitude, double longitude, double ascmc[10]) {
    const double ut = jdTT - swe_deltat(jdTT);
    const double t = (jdTT - 2451545.0) / 36525.0;
    // Mean obliquity (IAU 1980), degrees.
    const double eps = 23.43929111 - (46.8150 + (0.00059 - 0.001813 * t) * t) * t / 3600.0;
    double armc = swe_sidtime0(ut, eps, 0.0) * 15.0 + longitude;
    armc -= 360.0 * static_cast<int>(armc / 360.0);
    if (armc < 0) armc += 360.0;
    double cusps[13];
    swe_houses_armc(armc, latitude, eps, 'E', cusps, ascmc);
}

}  // namespace keb32bench
