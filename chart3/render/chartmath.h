// Small formulas the chart computation shares: the chart's own sidereal
// angle, obliquity and midheaven, day numbers to moments, circular means,
// and the program's reading of the chart angles.
#pragma once

#include <cstdint>

#include "shared/astro/ephemeris.h"

namespace chart3 {

// Local sidereal angle (radians, 0 to 2 pi) of a universal-time modified
// Julian day at an east longitude (degrees):
// s = (d - 40000) 1.002737909 + 0.671262 + longitude / 360 revolutions.
double siderealAngleOfDay(double dayNumber, double longitude);
// The same for a moment (terrestrial time; its delta T taken off).
double siderealAngleOfMoment(astro::EphmerisTime moment, double longitude);

// The chart's linear obliquity of a day number (degrees):
// 23.43928 - 0.01301 (D - 51545.5) / 36525.
double chartObliquity(double dayNumber);
// ObliquitySin and ObliquityCos from chartObliquity(dayNumber).
void setChartObliquity(double dayNumber);

// Midheaven (degrees, 0 to 360) of a sidereal angle (radians) and an
// obliquity (degrees).
double chartMidheaven(double theta, double obliquityDegrees);

// The moment of a universal-time day number: d x 86400 to the nearest
// whole second, plus delta T of d.
astro::EphmerisTime momentOfDay(double dayNumber);

// The civil moment of a birth record in the basic settings' zone.
astro::EphmerisTime momentOfRecord(double date, double time);

// The chart angles 10 to 14 of a moment into `points` as the program reads
// them: ASCE with EquinoxEpoch and BUNTEN, longitudes kept in 0 to 360.
void chartAngles(astro::EphmerisTime moment, double longitude, double latitude, astro::PlanetPoints& points);

// Circular mean (degrees) of n angles: atan2(sum sin, sum cos); 0 for none.
double circularMean(const double* degrees, int n);

// The position mode of the basic settings (BUNTEN).
std::uint8_t positionMode();
// The zone of the basic settings (days, east positive).
double zoneOffset();

}  // namespace chart3
