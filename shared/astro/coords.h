// Coordinate conversions and corrections: ecliptic, equatorial and
// house-circle frames, the mean obliquity, nutation in longitude, precession
// to a fixed equinox, the lunar parallax of the place, the four-point
// interpolation of ephemeris samples and a refraction table.
//
// Angles are degrees at every interface except where a comment says radians.
// Every routine is pure: arguments in, results through its reference
// parameters, no state.
#pragma once

#include <cstdint>

#include "constants.h"
#include "timescales.h"

namespace astro {

// Direction of motion returned by the interpolation.
inline constexpr std::int32_t directionDirect = 0;
inline constexpr std::int32_t directionRetrograde = 1;
inline constexpr std::int32_t directionStationary = 2;

// The mean obliquity of one moment with its sine and cosine, computed once
// and shared by every conversion of that moment.
struct Obliquity {
    double radians;  // mean obliquity of the ecliptic (radians)
    double degrees;  // the same in degrees
    double sine;     // sin of the obliquity
    double cosine;   // cos of the obliquity
};

// Mean obliquity of the ecliptic.
// Given:    moment   terrestrial time (EphmerisTime seconds)
// Returned: the obliquity (radians)
// Notes: 23.43928 - 0.013 T + 0.0000005551 T^3 - 0.000000000141 T^4 degrees,
// T Julian centuries from terrestrial-time day 51545.5.
double EA(EphmerisTime moment);

// EA of the moment with its sine and cosine.
Obliquity obliquityAt(EphmerisTime moment);

// Equatorial to ecliptic.
// Given:    ra, dc   right ascension and declination (degrees)
//           moment   the obliquity's moment (or the obliquity itself)
// Returned: lp       ecliptic longitude (degrees, 0 to 360)
//           bp       ecliptic latitude (degrees)
// Notes: where |cos dc cos ra| <= 1e-7 the point lies on the solstitial
// colure; the latitude is then taken as dc -/+ the obliquity and folded back
// over the pole.
void RADCTOLPBP(double ra, double dc, EphmerisTime moment, double& lp, double& bp);
void RADCTOLPBP(double ra, double dc, const Obliquity& eps, double& lp, double& bp);

// Ecliptic to equatorial.
// Given:    lp, bp   ecliptic longitude and latitude (degrees)
//           moment   the obliquity's moment (or the obliquity itself)
// Returned: ra       right ascension (degrees, 0 to 360)
//           dc       declination (degrees)
// Notes: the colure case is guarded as in RADCTOLPBP.
void LPBPTORADC(double lp, double bp, EphmerisTime moment, double& ra, double& dc);
void LPBPTORADC(double lp, double bp, const Obliquity& eps, double& ra, double& dc);

// From the ephemeris pair (longitude, declination) to the missing two.
// Given:    lp, dc   ecliptic longitude and declination (degrees)
//           moment   the obliquity's moment (or the obliquity itself)
// Returned: ra       right ascension (degrees, 0 to 360)
//           bp       the ecliptic latitude that gives the point of longitude
//                    lp the declination dc (degrees, -180 to 180)
void LpDcToRaBp(double lp, double dc, EphmerisTime moment, double& ra, double& bp);
void LpDcToRaBp(double lp, double dc, const Obliquity& eps, double& ra, double& bp);

// As LpDcToRaBp, plus the position on the house circle.
// Given:    lp, dc          ecliptic longitude and declination (degrees)
//           moment          the obliquity's moment (or the obliquity itself)
//           siderealAngle   local sidereal angle of the chart (radians)
//           latitude        latitude of the place (degrees, north positive)
// Returned: ra, bp          as LpDcToRaBp
//           hx              position along the prime vertical (degrees: 0
//                           east point, 90 nadir, 180 west point, 270 zenith)
//           hz              angle from the prime vertical towards the north
//                           point (degrees, -90 to 90)
// Notes: a point exactly on the horizon plane of the zenith (zenith
// component 0) is taken 1e-9 below it.
void LpDcToRaBpHHxHHz(double lp, double dc, EphmerisTime moment, double siderealAngle, double latitude, double& ra,
                      double& bp, double& hx, double& hz);
void LpDcToRaBpHHxHHz(double lp, double dc, const Obliquity& eps, double siderealAngle, double latitude, double& ra,
                      double& bp, double& hx, double& hz);

// From a house-circle position back to both frames.
// Given:    hx, hz          house-circle position (degrees)
//           moment          the obliquity's moment (or the obliquity itself)
//           siderealAngle   local sidereal angle of the chart (radians)
//           latitude        latitude of the place (degrees)
// Returned: ra              right ascension (degrees, sidereal angle less the
//                           hour angle: not reduced to 0..360)
//           dc              declination (degrees)
//           lp, bp          ecliptic longitude and latitude (degrees)
void HHxHHzToRaDcLpBp(double hx, double hz, EphmerisTime moment, double siderealAngle, double latitude, double& ra,
                      double& dc, double& lp, double& bp);
void HHxHHzToRaDcLpBp(double hx, double hz, const Obliquity& eps, double siderealAngle, double latitude, double& ra,
                      double& dc, double& lp, double& bp);

// Precession in longitude from the equinox of the moment to that of the
// epoch.
// Given:    moment, epoch   terrestrial time (EphmerisTime seconds)
// Given and returned: lp    longitude (degrees); returned in -180 to 180
// Notes: a rate of 50.3878 arc seconds a year at the mean of the two days
// 51544.5, changing by 0.00000006707734 arc seconds a year per day of the
// sum of the two day numbers.
void SaisaKeisan(EphmerisTime moment, EphmerisTime epoch, double& lp);

// The Moon's geocentric longitude and declination made topocentric.
// Given:    moment                   terrestrial time (EphmerisTime seconds)
//           placeLongitude           east positive (degrees)
//           placeLatitude            north positive (degrees)
// Given and returned: lp, dc         the Moon's longitude (0 to 360) and
//                                    declination (degrees)
// Notes: the local sidereal angle is taken from the terrestrial-time day
// number; the Moon's distance is TrueMoonPositionRR of the moment.
void SisaKeisan(EphmerisTime moment, double placeLongitude, double placeLatitude, double& lp, double& dc);
// The same for a caller that holds the obliquity of the moment and the
// Moon's distance (km, TrueMoonPositionRR) already.
void SisaKeisan(EphmerisTime moment, const Obliquity& eps, double moonDistance, double placeLongitude,
                double placeLatitude, double& lp, double& dc);

// Four-point interpolation of a longitude with nutation, daily motion and
// direction.
// Given:    y0..y3   samples (degrees) at equal steps h, y0 the earliest
//           x        time of the wanted moment after the sample y0 (days)
//           h        the step (days)
//           t        terrestrial-time day number of the moment (nutation)
//           mode     position mode: 0 and 2 add the nutation in longitude
// Returned: lp           longitude (degrees, 0 to 360)
//           direction    directionDirect, directionRetrograde or
//                        directionStationary (motion over one step below
//                        0.0001 degree)
//           dailyMotion  degrees a day
// Notes: differences are reduced to -180..180, so samples that cross 0
// degrees interpolate without a jump. Newton's forward-difference formula of
// third order.
void PP3LPEX(double y0, double y1, double y2, double y3, double x, double h, double t, std::int32_t mode, double& lp,
             std::int32_t& direction, double& dailyMotion);

// PP3LPEX without the daily motion.
void PP3LP(double y0, double y1, double y2, double y3, double x, double h, double t, std::int32_t mode, double& lp,
           std::int32_t& direction);

// Four-point interpolation of a declination (degrees, -180 to 180).
void PP3DC(double y0, double y1, double y2, double y3, double x, double h, double& value);

// Nutation in longitude.
// Given:    dayNumber   terrestrial-time modified Julian day
// Returned: the nutation in longitude (degrees)
// Notes: a 35-term series with the form and the largest coefficients of the
// IAU 1980 nutation in longitude, on the mean longitudes of the Sun and Moon,
// their perigees and the Moon's node.
double PP4(double dayNumber);

// PP4 for a reader stepping through moments: the series expanded to the
// third power about the nearest quarter day, the expansion kept per thread
// for the next call. Within 1e-10 degree of PP4; the value depends on the
// day number alone, never on the calls before.
double nutationInLongitude(double dayNumber);

// Atmospheric refraction by one-degree and five-degree bands.
// Given:    altitude   degrees
// Returned: refraction (degrees); 0 from 89 degrees up, and beyond +-90
//           degrees where no altitude exists
double Taikisa(double altitude);

}  // namespace astro
