// Chart angles: Ascendant, Midheaven, Vertex, East Point and Part of Fortune
// of a place and moment, from mean sidereal time and the mean obliquity.
#pragma once

#include <cstdint>

#include "coords.h"
#include "ephemeris.h"
#include "timescales.h"

namespace astro {

// Local mean sidereal angle of the chart angles.
// Given:    moment      terrestrial time (EphmerisTime seconds)
//           longitude   of the place, east positive (degrees)
// Returned: the angle (radians, 0 to 2 pi)
// Notes: from the universal-time day number u (delta T of the moment taken
// off): (u - 40000) * 1.002737909 + 0.671262 + longitude / 360 revolutions.
double chartSiderealAngle(EphmerisTime moment, double longitude);

// Declination of the ecliptic point of longitude L and latitude 0 (degrees).
double eclipticPointDeclination(double L, const Obliquity& eps);

// The five chart angles into points 10 to 14.
// Given:    moment      terrestrial time (EphmerisTime seconds)
//           longitude   of the place, east positive (degrees)
//           latitude    of the place, north positive (degrees)
//           epoch       the fixed equinox (used in position mode 4 only)
//           mode        position mode
// Given and returned: points   LP of points 0 (Sun) and 1 (Moon) are read;
//                     LP, DC and DR of points 10 to 14 are written, nothing
//                     else
// Notes:
//  1. Longitudes 0 to 360, in mode 4 precessed to the epoch and -180 to 180.
//  2. The Part of Fortune is Ascendant + Moon - Sun, formed before the
//     precession of mode 4 from the Sun and Moon the array holds.
//  3. The Vertex is the western crossing of the ecliptic and the prime
//     vertical at every latitude.
//  4. Declinations use the obliquity of the moment, also in mode 4; the East
//     Point's declination is 0. Every direction is 0.
void ASCE(EphmerisTime moment, double longitude, double latitude, EphmerisTime epoch, std::uint8_t mode,
          PlanetPoints& points);

// One of the chart angles 10 to 13 as a record with LP, DC and DR set as
// ASCE sets them. Any other point number gives an all-zero record.
PlanetPointData ASCE2(EphmerisTime moment, double longitude, double latitude, EphmerisTime epoch, std::uint8_t mode,
                      std::int32_t point);

}  // namespace astro
