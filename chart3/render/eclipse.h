// The eclipse test of a new-moon or full-moon chart: whether the Moon's disc
// meets the Earth's shadow cone (solar eclipse at a conjunction) or the
// shadow cone's section at the Moon's distance (lunar eclipse at an
// opposition). Plain computation.
#pragma once

#include "shared/astro/ephemeris.h"

namespace chart3 {

enum class EclipseKind { none, solar, lunar };

// Given:    sun, moon     the two chart points (LP, BP in degrees)
//           moonMoment    the moment of the Moon's distance (EphmerisTime)
//           sunMoment     the moment of the Sun's distance (EphmerisTime
//                         seconds as a Double)
// Returns:  solar when the longitudes are less than 1.614 degrees apart and
//           the Moon's apparent radius plus the shadow cone's angle exceeds
//           the angle between the two directions; lunar likewise for
//           longitudes more than 178.4 degrees apart, against the anti-Sun;
//           none otherwise.
// Notes:
// 1. The Sun's distance is a short series in the Julian centuries from
//    J2000 (eight periodic terms), the Moon's from TrueMoonPositionRR.
EclipseKind eclipseKindOf(const astro::PlanetPointData& sun, const astro::PlanetPointData& moon,
                          astro::EphmerisTime moonMoment, double sunMoment);

}  // namespace chart3
