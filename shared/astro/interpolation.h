// The four-point interpolation of ephemeris samples (Newton's forward
// differences of third order), inline for the reader, which interpolates
// every point of a chart this way. Internal to the library; PP3LPEX, PP3LP
// and PP3DC are its exported forms.
#pragma once

#include <cmath>
#include <cstdint>

#include "coords.h"
#include "helpers.h"

namespace astro::interpolation {

// Newton's forward differences of four samples; longitudes cross 0 degrees
// without a jump because the first differences are reduced to -180..180.
struct Cubic {
    double d1;  // first difference y1 - y0
    double e1;  // second difference
    double g;   // third difference
};

inline Cubic differences(double y0, double y1, double y2, double y3) {
    const double d1 = DC180(y1 - y0);
    const double d2 = DC180(y2 - y1);
    const double d3 = DC180(y3 - y2);
    const double e1 = d2 - d1;
    const double e2 = d3 - d2;
    return Cubic{d1, e1, e2 - e1};
}

// The value at n steps after y0.
inline double cubicValue(double y0, const Cubic& c, double n) {
    return y0 + n * c.d1 + n * (n - 1.0) / 2.0 * c.e1 + n * (n - 1.0) * (n - 2.0) / 6.0 * c.g;
}

// Derivative of the cubic with respect to n: the motion over one step.
inline double cubicSlope(const Cubic& c, double n) {
    return c.d1 - c.e1 / 2.0 + c.g / 3.0 + n * (c.e1 - c.g) + n * n * c.g / 2.0;
}

// Motion over one step below which a body counts as stationary (degrees).
inline constexpr double stationaryLimit = 0.0001;

// A longitude at n = x / h steps after y0, before any nutation: the value
// (not yet reduced), its daily motion and direction.
inline double longitudeAt(double y0, double y1, double y2, double y3, double n, double h, std::int32_t& direction,
                          double& dailyMotion) {
    const Cubic c = differences(y0, y1, y2, y3);
    const double v = cubicValue(y0, c, n);
    const double r = cubicSlope(c, n);
    dailyMotion = r / h;
    if (std::fabs(r) < stationaryLimit) {
        direction = directionStationary;
    } else if (r < 0.0) {
        direction = directionRetrograde;
    } else {
        direction = directionDirect;
    }
    return v;
}

// A declination at n steps after y0, reduced to -180..180.
inline double declinationAt(double y0, double y1, double y2, double y3, double n) {
    return DC180(cubicValue(y0, differences(y0, y1, y2, y3), n));
}

}  // namespace astro::interpolation
