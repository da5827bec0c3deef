// General precession in longitude between two moments, the one formula the
// chart programs use to refer cusps and positions to a fixed equinox.
#pragma once

namespace chart3 {

// Precession in longitude (degrees) from one moment to another.
// Given:    fromMoment, toMoment   EphmerisTime seconds, as Doubles
// Returns:  ((d1 + d2 - 103089) 6.707734e-8 + 50.3878) (d2 - d1) / 365.25
//           / 3600 with d1, d2 the day numbers of the two moments: the rate
//           in arc seconds a year at their mean epoch times the years
//           between them; positive when `toMoment` is later.
double PrecessionBetween(double fromMoment, double toMoment);

}  // namespace chart3
