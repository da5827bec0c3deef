/*
 * Implements the small formulas that the chart computation shares: the local sidereal angle of a
 * day or moment, the linear obliquity (also stored into ObliquitySin and ObliquityCos), the
 * midheaven, day numbers and birth records turned into moments, the chart angles, and circular
 * means. positionMode and zoneOffset read the main window's basic settings on every call, so
 * momentOfRecord and chartAngles follow a settings change at their next use.
 */
#include "chartmath.h"

#include <cmath>

#include "chart3/settings/mainwindow_iface.h"
#include "chartstate.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {
constexpr double kRad = astro::pi / 180.0;  // radians per degree
constexpr std::uint8_t kFixedEquinoxMode = 4;
}  // namespace

double siderealAngleOfDay(double dayNumber, double longitude) {
    // s counts revolutions, and the floor keeps only its fraction, so the result stays in 0 to 2
    // pi. For example, d = 40000 at longitude 0 gives s = 0.671262, about 4.218 radians.
    const double s = (dayNumber - 40000.0) * 1.002737909 + 0.671262 + longitude / 360.0;
    return 2.0 * astro::pi * (s - std::floor(s));
}

double siderealAngleOfMoment(astro::EphmerisTime moment, double longitude) {
    // Taking delta T off the terrestrial moment gives universal-time seconds, and dividing by
    // 86400 gives the day number.
    const double d = static_cast<double>(moment - astro::EphmerisTimeToEphmerisTimeDeltaTime(moment)) / 86400.0;
    return siderealAngleOfDay(d, longitude);
}

// This gives 23.43928 at D = 51545.5 and 23.42627 one Julian century (36525 days) later.
double chartObliquity(double dayNumber) { return 23.43928 - 0.01301 * (dayNumber - 51545.5) / 36525.0; }

void setChartObliquity(double dayNumber) {
    const double e = chartObliquity(dayNumber) * kRad;
    ObliquitySin = std::sin(e);
    ObliquityCos = std::cos(e);
}

double chartMidheaven(double theta, double obliquityDegrees) {
    // atan2 returns -180 to 180 degrees, which DC360 wraps into 0 to 360. For example, theta =
    // pi/2 gives 90.
    return astro::DC360(std::atan2(std::sin(theta), std::cos(theta) * std::cos(obliquityDegrees * kRad)) / kRad);
}

astro::EphmerisTime momentOfDay(double dayNumber) {
    return astro::Round(dayNumber * 86400.0) + astro::JulianDaysToAtomicdaysDeltaTime(dayNumber);
}

astro::EphmerisTime momentOfRecord(double date, double time) {
    return astro::DYDTtoEphmerisTime(date, time, zoneOffset(), 0);
}

void chartAngles(astro::EphmerisTime moment, double longitude, double latitude, astro::PlanetPoints& points) {
    const std::uint8_t mode = positionMode();
    astro::ASCE(moment, longitude, latitude, EquinoxEpoch, mode, points);
    // Only fixed-equinox mode 4 wraps the longitudes of points 10 to 14.
    if (mode == kFixedEquinoxMode)
        for (int p = 10; p <= 14; ++p) points[p].LP = astro::DC360(points[p].LP);
}

double circularMean(const double* degrees, int n) {
    double s = 0.0, c = 0.0;
    for (int i = 0; i < n; ++i) {
        s += std::sin(degrees[i] * kRad);
        c += std::cos(degrees[i] * kRad);
    }
    // For {350, 10} the sines cancel and the cosines add, giving 0 rather than 180.
    return std::atan2(s, c) / kRad;
}

std::uint8_t positionMode() { return Form001().BaseSettei().BUNTEN; }
double zoneOffset() { return Form001().BaseSettei().ddu; }

}  // namespace chart3
