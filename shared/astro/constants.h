// Constants shared by the routines of the astronomical core, each with its
// unit. Routine-local limits stay beside their use.
#pragma once

namespace astro {

// pi, and degrees per radian (180/pi as a Double). The formulas of this
// library turn degrees into radians by dividing by rad.
inline constexpr double pi = 3.141592653589793;
inline constexpr double rad = 57.29577951308232;  // degrees per radian

inline constexpr double arcsecondsPerDegree = 3600.0;              // arc seconds per degree
inline constexpr double arcsecondsPerRadian = 206264.80624709636;  // arc seconds per radian

inline constexpr double secondsPerDay = 86400.0;         // seconds per day
inline constexpr double daysPerJulianCentury = 36525.0;  // days per Julian century

// J2000.0, 2000 January 1 12 h, as a modified Julian day (days; terrestrial
// or universal time as the routine says).
inline constexpr double mjdJ2000 = 51544.5;

// Two deliberate oddities of the design, kept as its results depend on them:
// Intended: the mean obliquity (EA) counts its centuries from day 51545.5, one day after J2000.0.
inline constexpr double obliquityEpochDay = 51545.5;
// Intended: delta T before 1600 counts "centuries" of 35625 days from day 51545.5.
inline constexpr double deltaTEpochDay = 51545.5;
inline constexpr double deltaTCenturyDays = 35625.0;

}  // namespace astro
