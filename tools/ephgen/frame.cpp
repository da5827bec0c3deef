/*
 * Converts geocentric ICRS vectors and ecliptic points to longitude and declination in the mean
 * frame of date. Turns degrees into rounded integer storage units. Maps Gregorian dates to and
 * from modified Julian days.
 */
#include "frame.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>

namespace ephgen {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kMjdZeroJd = 2400000.5;  // Julian date of modified Julian day 0

}  // namespace

MeanOfDate meanOfDateFromIcrs(const double icrs[3], double mjdTT) {
    double rbp[3][3];
    // ERFA takes the TT epoch as two parts: the fixed modified Julian zero plus mjdTT.
    eraPmat06(kMjdZeroJd, mjdTT, rbp);
    double in[3] = {icrs[0], icrs[1], icrs[2]};
    double equ[3];
    eraRxp(rbp, in, equ);

    const double eps = eraObl06(kMjdZeroJd, mjdTT);
    const double c = std::cos(eps);
    const double s = std::sin(eps);
    // Equator of date to ecliptic of date: a turn by +eps about the x axis.
    const double eclY = c * equ[1] + s * equ[2];

    // The turn about x leaves x unchanged, so only the ecliptic y component is needed. atan2 gives
    // -180..180 degrees, which the next step shifts into 0..360.
    double longitude = std::atan2(eclY, equ[0]) * kDegreesPerRadian;
    if (longitude < 0.0) {
        longitude += 360.0;
    }
    // Declination comes from the equatorial vector before the ecliptic turn. The ratio makes the
    // vector's unit cancel.
    const double declination = std::atan2(equ[2], std::hypot(equ[0], equ[1])) * kDegreesPerRadian;
    return {longitude, declination};
}

double declinationOfEcliptic(double longitude, double latitude, double mjdTT) {
    const double eps = eraObl06(kMjdZeroJd, mjdTT);
    const double l = longitude / kDegreesPerRadian;
    const double b = latitude / kDegreesPerRadian;
    const double sinDec = std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l);
    return std::asin(sinDec) * kDegreesPerRadian;
}

std::int32_t longitudeUnits(double degrees) {
    // fmod keeps the sign of its input, so both ends are corrected. For example, 350 becomes -10,
    // -190 becomes 170 and exactly 180 becomes -180.
    double reduced = std::fmod(degrees, 360.0);
    if (reduced >= 180.0) {
        reduced -= 360.0;
    } else if (reduced < -180.0) {
        reduced += 360.0;
    }
    return static_cast<std::int32_t>(std::llround(reduced * astro::ephemerisUnitsPerDegree));
}

std::int32_t declinationUnits(double degrees) {
    return static_cast<std::int32_t>(std::llround(degrees * astro::ephemerisUnitsPerDegree));
}

// Days from civil and back: H. Hinnant, "chrono-Compatible Low-Level Date
// Algorithms" (proleptic Gregorian calendar, any year).
std::int32_t dayOfDate(int year, int month, int day) {
    // Trace for 1970-01-01: y is 1969, era 4, yoe 369, doy 306, doe 135080 and daysFrom1970 0, so
    // the result is 40587.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int32_t daysFrom1970 = era * 146097 + doe - 719468;
    return daysFrom1970 + 40587;  // 1970-01-01 is modified Julian day 40587
}

std::string isoDate(std::int32_t mjd) {
    const std::int32_t d = astro::ephemerisBlockDate(mjd);
    char text[32];
    // The block date is read as year*10000 + month*100 + day.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d / 10000, d / 100 % 100, d % 100);
    return text;
}

}  // namespace ephgen
