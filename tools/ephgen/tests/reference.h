// Expected values for the generator's tests, straight from the reference
// library and ERFA (no code of the generator).
#pragma once

#include <erfa.h>
#include <swephexp.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace ephgen_test {

constexpr double kMjdZeroJd = 2400000.5;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;

struct LonDec {
    double longitude;    // degrees 0..360
    double declination;  // degrees
};

inline void libraryCall(int body, double mjd, int flags, double out[6]) {
    char message[AS_MAXCH] = "";
    if (swe_calc(kMjdZeroJd + mjd, body, flags, out, message) < 0 || message[0] != '\0') {
        throw std::runtime_error("library: body " + std::to_string(body) + ": " + message);
    }
}

// Geocentric geometric ICRS position from the library (au).
inline void libraryIcrs(int body, double mjd, double v[3], bool heliocentric = false) {
    double out[6];
    libraryCall(body, mjd,
                SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000 | SEFLG_ICRS |
                    SEFLG_EQUATORIAL | SEFLG_XYZ | (heliocentric ? SEFLG_HELCTR : 0),
                out);
    v[0] = out[0];
    v[1] = out[1];
    v[2] = out[2];
}

// An ICRS vector as ecliptic longitude of the mean equinox of date (ERFA's
// IAU 2006 ecliptic matrix) and declination on the mean equator of date
// (ERFA's IAU 2006 bias-precession matrix).
inline LonDec toMeanOfDate(const double icrs[3], double mjd) {
    double v[3] = {icrs[0], icrs[1], icrs[2]};
    double ecm[3][3];
    eraEcm06(kMjdZeroJd, mjd, ecm);
    double ecl[3];
    eraRxp(ecm, v, ecl);
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(kMjdZeroJd, mjd, rb, rp, rbp);
    double equ[3];
    eraRxp(rbp, v, equ);
    double lon = std::atan2(ecl[1], ecl[0]) * kDeg;
    if (lon < 0) {
        lon += 360.0;
    }
    return {lon, std::asin(equ[2] / std::sqrt(equ[0] * equ[0] + equ[1] * equ[1] + equ[2] * equ[2])) * kDeg};
}

inline LonDec libraryMeanOfDate(int body, double mjd) {
    double v[3];
    libraryIcrs(body, mjd, v);
    return toMeanOfDate(v, mjd);
}

// Ecliptic longitude and latitude of date of one of the library's lunar
// points (degrees).
inline void libraryLunarPoint(int body, double mjd, double& lon, double& lat) {
    double out[6];
    libraryCall(body, mjd, SEFLG_SWIEPH | SEFLG_NONUT, out);
    lon = out[0];
    lat = out[1];
}

// Declination of an ecliptic point of date with the IAU 2006 mean obliquity.
inline double eclipticToDeclination(double lon, double lat, double mjd) {
    const double eps = eraObl06(kMjdZeroJd, mjd);
    const double l = lon / kDeg;
    const double b = lat / kDeg;
    return std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l)) * kDeg;
}

// Opens the library on the calling thread for the life of a test.
struct LibrarySession {
    LibrarySession() { swe_set_ephe_path(nullptr); }
    ~LibrarySession() { swe_close(); }
};

}  // namespace ephgen_test
