// The season and lunation searches against the Swiss Ephemeris (tests only):
// in position mode 1 (geometric positions of the mean equinox of date) the
// moment found is where the reference Sun crosses the longitude
// (swe_solcross, terrestrial time) or the reference elongation the angle;
// in mode 2 the 2024 almanac minutes.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <functional>
#include <string>

#include "chart1/calc.h"
#include "chart1/search.h"
#include "chart1/state.h"
#include "chart3/render/ringtime.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {
namespace {

constexpr int kMeanOfDate = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
constexpr double kJapan = 0.375;  // days

double julianDay(double moment) { return moment / 86400.0 + 2400000.5; }

double reference(double moment, int body) {
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc(julianDay(moment), body, kMeanOfDate, x, err) < 0) ADD_FAILURE() << err;
    return x[0];
}
double referenceSun(double moment) { return reference(moment, SE_SUN); }
double referenceElongation(double moment) { return reference(moment, SE_MOON) - reference(moment, SE_SUN); }

// The moment within a day of `near` where angle - target turns positive.
double bisect(const std::function<double(double)>& angle, double target, double near) {
    double lo = near - 86400, hi = near + 86400;
    while (hi - lo > 0.001) {
        const double mid = (lo + hi) / 2;
        (astro::DC180(angle(mid) - target) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double readerAngle(astro::EphmerisTime moment, bool phase) {
    astro::PlanetPointData sun, moon;
    OnePointRead(0, sun, HoroData.Dlon, HoroData.Dlat, moment);
    if (!phase) return sun.LP;
    OnePointRead(1, moon, HoroData.Dlon, HoroData.Dlat, moment);
    return moon.LP - sun.LP;
}

class SearchReference : public ::testing::Test {
protected:
    void SetUp() override {
        swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
        BaseSettei = {};
        BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        BaseSettei.BUNTEN = 1;
        Settei = {};
        HoroData = {};
        HoroData.Dlon = 139.7;
        HoroData.Dlat = 35.7;
    }
    void TearDown() override {
        BaseSettei = {};
        Settei = {};
        HoroData = {};
    }
    // Within the reader's own error at the moment (against the reference,
    // in seconds of the angle's motion) plus `slack` seconds.
    static void expectNear(double found, double crossing, double readerError, double rate, const std::string& what,
                           double slack = 1.0) {
        EXPECT_NEAR(found - crossing, 0.0, readerError / rate + slack) << what;
    }
};

const double kStarts[][2] = {
    {19000715, 120000}, {19230901, 115800}, {19450815, 0},      {19690720, 52000}, {19991231, 235959},
    {20240111, 205700}, {20351010, 60000},  {20610228, 180000}, {20870707, 70707}, {20991101, 0},
};

TEST_F(SearchReference, SeasonsLandOnTheReferenceSunsCrossing) {
    for (const auto& start : kStarts)
        for (double target : {0.0, 90.0, 180.0, 270.0, 360.0}) {
            const std::string what = std::to_string(start[0]) + " season " + std::to_string(target);
            const auto found = SolarIngressSearch(target, chart3::RingMoment(start[0], start[1], kJapan));
            ASSERT_TRUE(found) << what;
            const double t = static_cast<double>(*found);
            char err[AS_MAXCH];
            const double crossingDay = swe_solcross(std::fmod(target, 360.0), julianDay(t) - 2, kMeanOfDate, err);
            ASSERT_GT(crossingDay, 0) << err;
            const double crossing = (crossingDay - 2400000.5) * 86400.0;
            const double error = std::fabs(astro::DC180(readerAngle(*found, false) - referenceSun(t)));
            const double rate = astro::DC180(referenceSun(t + 60) - referenceSun(t - 60)) / 120;
            // Whole seconds, and the closing second the season search adds
            // after a negative last correction: it may end a second and a
            // half past the crossing.
            expectNear(t, crossing, error, rate, what, 1.5);
        }
}

TEST_F(SearchReference, PhasesLandOnTheReferenceElongationsCrossing) {
    for (const auto& start : kStarts)
        for (double target : {0.0, 90.0, 180.0, 270.0, 360.0}) {
            const std::string what = std::to_string(start[0]) + " phase " + std::to_string(target);
            const auto found = LunarPhaseSearch(target, chart3::RingMoment(start[0], start[1], kJapan));
            ASSERT_TRUE(found) << what;
            const double t = static_cast<double>(*found);
            const double crossing = bisect(referenceElongation, target, t);
            const double error = std::fabs(astro::DC180(readerAngle(*found, true) - referenceElongation(t)));
            const double rate = astro::DC180(referenceElongation(t + 60) - referenceElongation(t - 60)) / 120;
            expectNear(t, crossing, error, rate, what);
        }
}

TEST_F(SearchReference, InTheApparentFrameThe2024EquinoxAndNewMoonFallOnTheAlmanacMinute) {
    BaseSettei.BUNTEN = 2;
    const auto equinox = SolarIngressSearch(0, chart3::RingMoment(20240301, 0, kJapan));
    ASSERT_TRUE(equinox);
    EXPECT_NEAR(static_cast<double>(*equinox - astro::DYDTtoEphmerisTime(20240320, 30600, 0, 0)), 0.0, 60.0);
    const auto newMoon = LunarPhaseSearch(0, chart3::RingMoment(20240108, 0, kJapan));
    ASSERT_TRUE(newMoon);
    EXPECT_NEAR(static_cast<double>(*newMoon - astro::DYDTtoEphmerisTime(20240111, 115700, 0, 0)), 0.0, 60.0);
}

}  // namespace
}  // namespace KEB32horon001
