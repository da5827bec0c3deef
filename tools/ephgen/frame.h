// Frames and units of the stored samples.
#pragma once

#include "shared/astro/ephemeris_format.h"

#include <cstdint>
#include <string>

namespace ephgen {

// A position as the file stores it: ecliptic longitude referred to the mean
// equinox of date and declination on the mean equator of date (degrees).
struct MeanOfDate {
    double longitude;
    double declination;
};

/*
 * meanOfDateFromIcrs: direction of a geocentric vector given in the ICRS,
 * as ecliptic longitude and declination of the mean frame of date.
 *
 * Given:
 *   icrs      double[3]  geocentric position, ICRS axes (any unit)
 *   mjdTT     double     terrestrial time as a modified Julian day
 * Returned (function value):
 *             MeanOfDate longitude 0..360 and declination (degrees)
 * Notes:
 *   1) Frame bias and precession are the IAU 2006 model (ERFA eraPmat06);
 *      the ecliptic of date is the mean equator of date turned by the
 *      IAU 2006 mean obliquity (eraObl06). No nutation.
 * References:
 *   Capitaine, N., Wallace, P.T. & Chapront, J., 2003, A&A 412, 567.
 *   Hilton, J. et al., 2006, Celest.Mech.Dyn.Astron. 94, 351.
 * Called: eraPmat06, eraObl06, eraRxp
 */
MeanOfDate meanOfDateFromIcrs(const double icrs[3], double mjdTT);

/*
 * declinationOfEcliptic: declination of an ecliptic point of date.
 *
 * Given:
 *   longitude, latitude  double  ecliptic coordinates of the mean equinox
 *                                of date (degrees)
 *   mjdTT                double  terrestrial time as a modified Julian day
 * Returned (function value):
 *                        double  declination on the mean equator of date
 *                                (degrees), with the IAU 2006 mean obliquity
 */
double declinationOfEcliptic(double longitude, double latitude, double mjdTT);

// An angle in degrees as storage units; a longitude is first taken to its
// equivalent in -180 up to 180 degrees.
std::int32_t longitudeUnits(double degrees);
std::int32_t declinationUnits(double degrees);

// Modified Julian day of a Gregorian date.
std::int32_t dayOfDate(int year, int month, int day);
// Gregorian date of a modified Julian day as YYYY-MM-DD.
std::string isoDate(std::int32_t mjd);

}  // namespace ephgen
