#include "source.h"

#include <swephexp.h>

#include <string>

namespace ephgen {

namespace {

constexpr double kMjdZeroJd = 2400000.5;  // Julian date of modified Julian day 0

// Geometric, ICRS axes (no frame bias, no precession), rectangular.
constexpr int kIcrsFlags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000 | SEFLG_ICRS |
                           SEFLG_EQUATORIAL | SEFLG_XYZ;

void calculate(int body, double mjdTT, int flags, double out[6]) {
    char message[AS_MAXCH] = "";
    const int result = swe_calc(kMjdZeroJd + mjdTT, body, flags, out, message);
    if (result < 0 || (result & SEFLG_SWIEPH) == 0 || message[0] != '\0') {
        throw SourceError("no position of body " + std::to_string(body) + " at modified Julian day " +
                          std::to_string(mjdTT) + " from the library's data files" +
                          (message[0] != '\0' ? std::string(": ") + message : std::string()) +
                          " (Debian package swe-basic-data; SE_EPHE_PATH names another folder)");
    }
}

}  // namespace

SourceSession::SourceSession() {
    // The library's default path (or the SE_EPHE_PATH environment variable).
    swe_set_ephe_path(nullptr);
}

SourceSession::~SourceSession() { swe_close(); }

void geocentricIcrs(int body, double mjdTT, double xyz[3]) {
    double out[6];
    calculate(body, mjdTT, kIcrsFlags, out);
    xyz[0] = out[0];
    xyz[1] = out[1];
    xyz[2] = out[2];
}

void heliocentricIcrs(int body, double mjdTT, double xyz[3]) {
    double out[6];
    calculate(body, mjdTT, kIcrsFlags | SEFLG_HELCTR, out);
    xyz[0] = out[0];
    xyz[1] = out[1];
    xyz[2] = out[2];
}

void lunarPointOfDate(int body, double mjdTT, double& longitude, double& latitude) {
    double out[6];
    calculate(body, mjdTT, SEFLG_SWIEPH | SEFLG_NONUT, out);
    longitude = out[0];
    latitude = out[1];
}

}  // namespace ephgen
