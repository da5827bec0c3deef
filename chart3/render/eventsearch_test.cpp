#include "eventsearch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chartdriver.h"
#include "ringtime.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"
#include "wrappers.h"

namespace chart3 {
namespace {

constexpr SearchPlace kTokyo{139.7, 35.7};
constexpr double kDay = 86400;
constexpr double kSynodicDays = 29.530589;  // mean synodic month
constexpr double kTropicalDays = 365.2422;

struct EventSearch : test::ChartFixture {
    EventSearch() {
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19870615, 120000, 139.7, 35.7, "N", "", "", 0, true};
        t.TData = {20240101, 0, 139.7, 35.7, "T", "", "", 0, true};
        t.HMN = 1.0;
        t.dhp = 24;
        TabCount = 1;
        CurrentTab = 0;
    }
    double elongation(astro::EphmerisTime m) {
        astro::PlanetPoints p;
        AllPointsRead(m, kTokyo.longitude, kTokyo.latitude, p);
        return p[1].LP - p[0].LP;
    }
    double sun(astro::EphmerisTime m) {
        astro::PlanetPointData p;
        OnePointRead(0, p, m, kTokyo.longitude, kTokyo.latitude);
        return p.LP;
    }
    double moon(astro::EphmerisTime m) {
        astro::PlanetPointData p;
        OnePointRead(1, p, m, kTokyo.longitude, kTokyo.latitude);
        return p.LP;
    }
    // The civil moment of the zone into the transit ring, as the window's
    // ring write does.
    TransitWriter transitWriter() {
        return [this](astro::EphmerisTime m) { civilInto(m, ChartTab[0].TData); };
    }
    void civilInto(astro::EphmerisTime m, dialogs::NatalDataRecord& r) { RingWrite(m, settings().ddu, r); }
    static double days(astro::EphmerisTime a, astro::EphmerisTime b) { return static_cast<double>(a - b) / kDay; }
};

// From just after a new moon, 新月 goes one lunation back and 次新月 one
// forward; the phase search leaves the transit ring at its result.
TEST_F(EventSearch, NewMoonFromJustAfterOneGoesALunationBackAndNextNewMoonForward) {
    const astro::EphmerisTime newMoon = MoonPhaseSearch(momentOf(20240105, 0), 90, kTokyo, {});
    const astro::EphmerisTime januaryNew = MoonPhaseSearch(newMoon + 6 * 86400, 0, kTokyo, {});
    ASSERT_NEAR(days(januaryNew, momentOf(20240111, 205700)), 0.0, 0.01);
    const astro::EphmerisTime after = januaryNew + 21;  // about 0.003 degree on
    ASSERT_GT(astro::DC180(elongation(after)), 0.002);
    struct Case {
        double target;
        double lunations;
    };
    for (const Case c : {Case{0, -1}, Case{360, 1}, Case{180, 0.5}}) {
        SCOPED_TRACE(c.target);
        const astro::EphmerisTime found = MoonPhaseSearch(after, c.target, kTokyo, transitWriter());
        EXPECT_NEAR(days(found, januaryNew), c.lunations * kSynodicDays, 0.6);
        EXPECT_NEAR(astro::DC180(elongation(found) - c.target), 0.0, 0.0003);
        EXPECT_EQ(momentOf(ChartTab[0].TData.Dymd, ChartTab[0].TData.Dhms), found);
    }
}

TEST_F(EventSearch, SpringEquinoxFromAnEquinoxGivesThePreviousYearsAndNextFromJustAfterTheNextYears) {
    const astro::EphmerisTime equinox = SpringEquinoxSearch(momentOf(20240301, 0), kTokyo, true);
    ASSERT_NEAR(days(equinox, momentOf(20240320, 120600)), 0.0, 0.01);
    for (bool transitForm : {false, true}) {
        SCOPED_TRACE(transitForm);
        EXPECT_NEAR(days(SpringEquinoxSearch(equinox, kTokyo, transitForm), equinox), -kTropicalDays, 0.1);
        EXPECT_NEAR(days(NextSpringEquinoxSearch(equinox + 300, kTokyo, transitForm), equinox), kTropicalDays, 0.1);
        // From any other moment the nearest one, earlier or later.
        EXPECT_EQ(SpringEquinoxSearch(momentOf(20240801, 0), kTokyo, transitForm), equinox);
        EXPECT_NEAR(days(SpringEquinoxSearch(momentOf(20241101, 0), kTokyo, transitForm), equinox), kTropicalDays, 0.1);
    }
}

TEST_F(EventSearch, SeasonsAndPersonalCyclesReachTheirAngle) {
    const double natalSun = 84.321;
    const astro::EphmerisTime start = momentOf(20240101, 0);
    for (double target : {90.0, 180.0, 270.0}) {
        SCOPED_TRACE(target);
        EXPECT_NEAR(astro::DC180(sun(SeasonSearch(start, target, kTokyo)) - target), 0.0, 0.00003);
        const astro::EphmerisTime season = PersonalSeasonSearch(start, target, natalSun, kTokyo);
        EXPECT_NEAR(astro::DC180(sun(season) - natalSun - target), 0.0, 0.00003);
        EXPECT_LT(std::fabs(days(season, start)), kTropicalDays / 2 + 2);
        const astro::EphmerisTime lunation = PersonalLunationSearch(start, target, natalSun, kTokyo);
        EXPECT_NEAR(astro::DC180(moon(lunation) - natalSun - target), 0.0, 0.0003);
        EXPECT_LT(std::fabs(days(lunation, start)), 15.0);
    }
}

// On the natal Sun's angle, 0 goes a year (a month) back and 360 one on.
TEST_F(EventSearch, PersonalCyclesFromTheirOwnMomentStepBackOrOn) {
    const astro::EphmerisTime start = momentOf(20240101, 0);
    const double natalSun = sun(start);
    EXPECT_NEAR(days(PersonalSeasonSearch(start, 0, natalSun, kTokyo), start), -kTropicalDays, 0.1);
    EXPECT_NEAR(days(PersonalSeasonSearch(start, 360, natalSun, kTokyo), start), kTropicalDays, 0.1);
    const double natalMoon = moon(start);
    EXPECT_NEAR(days(PersonalLunationSearch(start, 0, natalMoon, kTokyo), start), -27.32, 0.2);
    EXPECT_NEAR(days(PersonalLunationSearch(start, 360, natalMoon, kTokyo), start), 27.32, 0.2);
}

TEST_F(EventSearch, ProgressedLunationsLandOnTenMinuteMarksWithSecondZero) {
    for (double target : {0.0, 90.0, 180.0, 360.0}) {
        SCOPED_TRACE(target);
        const astro::EphmerisTime found =
            ProgressedLunationSearch(0, momentOf(20240101, 0), target, settings().ddu, transitWriter());
        double y, mo, d, h, mi, s, date, time;
        astro::EphmerisTimeToYYMMDDHHMSSCDYDT(found, settings().ddu, 0, y, mo, d, h, mi, s, date, time);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(std::fmod(mi, 10.0), 0);
        civilInto(found, ChartTab[0].TData);
        ChartCompute(0, 1);
        // Cut to the ten-minute mark: up to 600 s of about 2588596 s a
        // degree of progressed elongation.
        EXPECT_NEAR(astro::DC180(ChartPoints[1][1][1].LP - ChartPoints[0][1][1].LP - target), 0.0, 0.00025);
    }
}

// A natal ring set by 新月 whose elongation stands just below 360 degrees:
// the progressed elongation reaches it from the other side of the circle.
TEST_F(EventSearch, ProgressedPhaseResetEndsForANatalNewMoonAndForAnUnreadableEphemeris) {
    const astro::EphmerisTime newMoon = MoonPhaseSearch(momentOf(19870601, 0), 0, kTokyo, {});
    civilInto(newMoon - 2, ChartTab[0].NData1[0]);
    ChartTab[0].TData.Dymd = 20240101;
    ChartCompute(0, 1);
    ASSERT_GT(astro::DC360(ChartPoints[1][0][1].LP - ChartPoints[0][0][1].LP), 359.999);
    const astro::EphmerisTime start = momentOf(20240101, 0);
    for (bool forwards : {false, true}) {
        SCOPED_TRACE(forwards);
        ChartTab[0].TData.Dymd = 20240101;
        ChartTab[0].TData.Dhms = 0;
        ChartCompute(0, 1);
        const astro::EphmerisTime found = ProgressedPhaseResetSearch(0, start, forwards, transitWriter());
        EXPECT_EQ(momentOf(ChartTab[0].TData.Dymd, ChartTab[0].TData.Dhms), found);
        const double natal = astro::DC360(ChartPoints[1][0][1].LP - ChartPoints[0][0][1].LP);
        const double progressed = astro::DC360(ChartPoints[1][1][1].LP - ChartPoints[0][1][1].LP);
        EXPECT_NEAR(astro::DC180(progressed - natal), 0.0, 0.0001);
        EXPECT_LT(std::fabs(days(found, start)), 2 * kTropicalDays * 29.6);
    }
    // Nothing can be read: the passes end at their bound.
    settings().EPHEMERIS = "/nonexistent/ephemeris.dat";
    const astro::EphmerisTime reads = ephemerisTableReads();
    ProgressedPhaseResetSearch(0, start, true, transitWriter());
    EXPECT_LE(ephemerisTableReads() - reads, 4 * kProgressedPasses);
}

// Backwards gives the last return of the natal phase before the start,
// forwards the first after it, whichever side of the natal phase the
// progressed one stands on.
TEST_F(EventSearch, ProgressedPhaseResetsGoToThePreviousAndTheNextReturn) {
    constexpr double lunationYears = 29.5;
    for (double date : {20000101.0, 20100101.0, 20200101.0, 20300101.0, 20400101.0}) {
        SCOPED_TRACE(date);
        for (bool forwards : {false, true}) {
            ChartTab[0].TData.Dymd = date;
            ChartTab[0].TData.Dhms = 0;
            ChartCompute(0, 1);
            const astro::EphmerisTime start = momentOf(date, 0);
            const astro::EphmerisTime found = ProgressedPhaseResetSearch(0, start, forwards, transitWriter());
            const double years = days(found, start) / kTropicalDays;
            if (forwards) {
                EXPECT_GT(years, 0.0);
            } else {
                EXPECT_LT(years, 0.0);
            }
            EXPECT_LT(std::fabs(years), lunationYears * 1.1);
            const double natal = astro::DC360(ChartPoints[1][0][1].LP - ChartPoints[0][0][1].LP);
            EXPECT_NEAR(astro::DC180(ChartPoints[1][1][1].LP - ChartPoints[0][1][1].LP - natal), 0.0, 0.0001);
        }
    }
}

TEST_F(EventSearch, ReturnEstimatesMoveOnePeriodFromAReturnAndElseToTheReturnBeyond) {
    constexpr astro::EphmerisTime e = 1000000000;
    constexpr double year = 31556926, month = 2419200;
    struct Case {
        const char* what;
        ReturnEstimateInput in;
        double expected;  // seconds from e
    };
    const Case cases[] = {
        {"太陽回帰＋ on a return", {ReturnBody::Sun, true, 100.00005, 100.0, 0.0001}, year},
        {"太陽回帰－ on a return", {ReturnBody::Sun, false, 100.0, 100.00005, 0.0001}, -year},
        // 90 degrees past the natal Sun: the return lies 270 degrees ahead.
        {"太陽回帰＋ a quarter past", {ReturnBody::Sun, true, 190.0, 100.0, 0.0001}, 0.75 * year},
        {"太陽回帰－ a quarter past", {ReturnBody::Sun, false, 190.0, 100.0, 0.0001}, -1.25 * year},
        {"月回帰＋ on a return", {ReturnBody::Moon, true, 10.0002, 10.0, 0.00004}, month},
        {"月回帰＋ half way", {ReturnBody::Moon, true, 190.0, 10.0, 0.0}, 0.5 * month},
    };
    // The Sun's shift of 0.0001 degree is 9 s of the year.
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(ReturnEstimate(e, c.in) - e), c.expected, 10.0) << c.what;
}

}  // namespace
}  // namespace chart3
