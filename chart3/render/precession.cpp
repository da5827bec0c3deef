/*
 * Turns two moments in seconds into day numbers and returns the general precession between them,
 * in degrees.
 */
#include "precession.h"

namespace chart3 {

double PrecessionBetween(double fromMoment, double toMoment) {
    const double d1 = fromMoment / 86400.0;
    const double d2 = toMoment / 86400.0;
    const double rate = (d1 + d2 - 103089.0) * 6.707734e-8 + 50.3878;  // arc seconds a year
    return rate * (d2 - d1) / 365.25 / 3600.0;
}

}  // namespace chart3
