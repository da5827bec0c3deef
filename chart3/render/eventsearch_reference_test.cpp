// Moon phases and seasons against the reference library (Swiss Ephemeris,
// tests only): the moment at which its geometric positions of the mean
// equinox of date (the frame of position mode 1) reach the searched angle,
// found by bisection here; and, in the true apparent frame, almanac times.
#include "eventsearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <swephexp.h>

#include "chart3/render/testsupport/chart_fixture.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"
#include "wrappers.h"

namespace chart3 {
namespace {

constexpr SearchPlace kTokyo{139.7, 35.7};

double referenceLongitude(double moment, int body) {
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc(moment / 86400.0 + 2400000.5, body, flags, x, err) < 0) ADD_FAILURE() << err;
    return x[0];
}

double referenceElongation(double moment) {
    return referenceLongitude(moment, SE_MOON) - referenceLongitude(moment, SE_SUN);
}
double referenceSun(double moment) { return referenceLongitude(moment, SE_SUN); }

// The moment within a day of `near` at which angle(t) - target turns from
// negative to positive (the angle grows with time), to a millisecond.
double bisect(const std::function<double(double)>& angle, double target, double near) {
    double lo = near - 86400, hi = near + 86400;
    EXPECT_LT(astro::DC180(angle(lo) - target), 0.0) << "no crossing within a day of " << near;
    EXPECT_GT(astro::DC180(angle(hi) - target), 0.0) << "no crossing within a day of " << near;
    while (hi - lo > 0.001) {
        const double mid = (lo + hi) / 2;
        (astro::DC180(angle(mid) - target) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

struct EventReference : test::ChartFixture {
    EventReference() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }

    // The found moment against the reference crossing: within the reader's
    // own error at that moment (measured against the reference, in seconds
    // of motion) plus `slack` seconds.
    void expectOnReference(astro::EphmerisTime found, double readerAngle, const std::function<double(double)>& angle,
                           double target, const std::string& what, double slack = 1.0) {
        const double moment = static_cast<double>(found);
        const double rate = astro::DC180(angle(moment + 60) - angle(moment - 60)) / 120;  // degrees per second
        const double readerError = std::fabs(astro::DC180(readerAngle - angle(moment)));
        EXPECT_LT(readerError, 1.0 / 3600) << what << ": the reader's interpolation error (degrees)";
        const double crossing = bisect(angle, target, moment);
        EXPECT_NEAR(moment - crossing, 0.0, readerError / rate + slack)
            << what << ": want " << crossing << " got " << moment << " (reader error " << readerError * 3600 << "\")";
    }
};

// Start moments of the table (civil time of the zone, JST).
const double kStarts[][2] = {
    {19000715, 120000}, {19230901, 115800}, {19450815, 0},      {19690720, 52000}, {19991231, 235959},
    {20240111, 205700}, {20351010, 60000},  {20610228, 180000}, {20870707, 70707}, {20991101, 0},
};

TEST_F(EventReference, MoonPhasesLandWhereTheReferenceElongationReachesTheTarget) {
    for (const auto& start : kStarts)
        for (double target : {0.0, 90.0, 180.0, 270.0, 360.0}) {
            const astro::EphmerisTime found = MoonPhaseSearch(momentOf(start[0], start[1]), target, kTokyo, {});
            astro::PlanetPoints points;
            AllPointsRead(found, kTokyo.longitude, kTokyo.latitude, points);
            expectOnReference(found, points[1].LP - points[0].LP, referenceElongation, target,
                              std::to_string(start[0]) + " phase " + std::to_string(target));
        }
}

TEST_F(EventReference, SeasonsLandWhereTheReferenceSunReachesTheTarget) {
    for (const auto& start : kStarts)
        for (double target : {0.0, 90.0, 180.0, 270.0}) {
            const astro::EphmerisTime found = SeasonSearch(momentOf(start[0], start[1]), target, kTokyo);
            astro::PlanetPointData sun;
            OnePointRead(0, sun, found, kTokyo.longitude, kTokyo.latitude);
            // Whole seconds, and the season search's closing step of one
            // second when its last correction was negative: when its
            // corrections swing between the two seconds around the crossing
            // it may end a second and a half past it.
            expectOnReference(found, sun.LP, referenceSun, target,
                              std::to_string(start[0]) + " season " + std::to_string(target), 1.5);
        }
}

// Almanac times (universal time, rounded to the minute) of the new moon of
// January 2024 and the March equinox of 2024, in the true apparent frame.
TEST_F(EventReference, InTheApparentFrameTheNewMoonAndEquinoxOf2024FallOnTheAlmanacMinute) {
    settings().BUNTEN = 2;
    const astro::EphmerisTime newMoon = MoonPhaseSearch(momentOf(20240108, 0), 0, kTokyo, {});
    EXPECT_NEAR(static_cast<double>(newMoon - astro::DYDTtoEphmerisTime(20240111, 115700, 0, 0)), 0.0, 60.0);
    const astro::EphmerisTime equinox = SpringEquinoxSearch(momentOf(20240301, 0), kTokyo, true);
    EXPECT_NEAR(static_cast<double>(equinox - astro::DYDTtoEphmerisTime(20240320, 30600, 0, 0)), 0.0, 60.0);
}

}  // namespace
}  // namespace chart3
