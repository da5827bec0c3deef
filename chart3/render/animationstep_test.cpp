/*
 * Checks the step arithmetic, the place steps and the stop selectors against tables of cases. The
 * place cases build a bare ChartVal and step its own TData. The stop cases use the chart fixture,
 * set the stop globals once and write two points of the global ChartPoints before each call.
 */
#include "animationstep.h"

#include <gtest/gtest.h>

#include "aspectfind.h"
#include "chart3/render/testsupport/chart_fixture.h"

namespace chart3 {
namespace {

TEST(AnimationStep, StepSecondsOfThePresetsAndBackwards) {
    struct Case {
        double days, time;
        bool backwards;
        std::int64_t seconds;
    };
    // The 365-day case reads 54846 as 5 h 48 min 46 s. The last case shows backwards negating the
    // days and the clock fields together.
    const Case cases[] = {
        {1, 0, false, 86400},
        {0, 235604, false, 23 * 3600 + 56 * 60 + 4},                 // sidereal day
        {365, 54846, false, 365 * 86400 + 5 * 3600 + 48 * 60 + 46},  // year
        {0, 1000, true, -600},
        {0, -10000, false, 3600},  // the time's size is taken
        {2, 10203, true, -(2 * 86400 + 3600 + 2 * 60 + 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationStepSeconds(c.days, c.time, c.backwards), c.seconds) << c.days << " " << c.time;
}

TEST(AnimationStep, LatitudeStepsStopBeforeTheLimitOfTheHouseSystemAndLongitudesWrap) {
    struct Case {
        const char* what;
        std::uint8_t house;
        double transitLat, transitLon, natalLat;
        std::int32_t mode;
        std::int64_t step;
        bool backwards;
        bool limit;
        double lat, lon;  // the moving (transit) record after the step
    };
    // Koch with a natal 64: the transit steps from 35 to 38 freely, but 64 + 3 = 67 passes 66, so
    // the step is undone. Backwards from -60, the tested latitude is -65 - 5 = -70. Regiomontanus
    // 89 by 1 tests 91, beyond 90, while 88 by 1 tests exactly 90 and passes.
    const Case cases[] = {
        {"Placidus 55 by 5", 0, 55, 100, 10, kAnimateLatitude, 5, false, false, 60, 100},
        {"Placidus 60 by 5: 70 would lie beyond", 0, 60, 100, 10, kAnimateLatitude, 5, false, true, 60, 100},
        {"Regiomontanus 60 by 5", 2, 60, 100, 10, kAnimateLatitude, 5, false, false, 65, 100},
        {"Regiomontanus 88 by 1", 2, 88, 100, 10, kAnimateLatitude, 1, false, false, 89, 100},
        {"Regiomontanus 89 by 1", 2, 89, 100, 10, kAnimateLatitude, 1, false, true, 89, 100},
        {"Koch with a natal 64 by 3", 4, 35, 100, 64, kAnimateLatitude, 3, false, true, 35, 100},
        {"Koch backwards to the south", 4, -60, 100, 10, kAnimateLatitude, 5, true, true, -60, 100},
        {"longitude 359 on", 0, 35, 359, 10, kAnimateLongitude, 1, false, false, 35, 0},
        {"longitude 0 back", 0, 35, 0, 10, kAnimateLongitude, 1, true, false, 35, 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartVal tab;
        tab.TIHOUSE = c.house;
        tab.TData.Dlat = c.transitLat;
        tab.TData.Dlon = c.transitLon;
        tab.NData1[0].Dlat = c.natalLat;
        // Stepping the tab's own TData makes the moving record and the tested transit latitude the
        // same record.
        EXPECT_EQ(AnimationPlaceStepApply(tab, tab.TData, c.mode, c.step, c.backwards), c.limit);
        EXPECT_EQ(tab.TData.Dlat, c.lat);
        EXPECT_EQ(tab.TData.Dlon, c.lon);
    }
}

// Two fixture points of the transit ring tested through the stop test: a
// conjunction in longitude, and declinations of equal or opposite sign.
struct StopTest : test::ChartFixture {
    // Sets points 0 and 1 of ring 2 in pane 1, the pane the test asks AnimationStopReached about.
    // Other fields stay as the fixture leaves them.
    void points(double lp1, double dc1, double lp2, double dc2) {
        ChartPoints[0][2][1].LP = lp1;
        ChartPoints[0][2][1].DC = dc1;
        ChartPoints[1][2][1].LP = lp2;
        ChartPoints[1][2][1].DC = dc2;
    }
};

TEST_F(StopTest, SelectorsStopOnTheirAspectsOnly) {
    AnimationStopPoint1 = 0;
    AnimationStopPoint2 = 1;
    AnimationStopRing1 = 2;
    AnimationStopRing2 = 2;
    // Orb 2 in every column, so any case matches within 2 degrees, applying or separating, and the
    // parallels match within 2 as well.
    AnimationStopOrbs.fill(2.0);
    struct Case {
        const char* what;
        double lp1, dc1, lp2, dc2;
        std::int32_t selector;
        bool stops;
    };
    // 10.5 and 70 lie 59.5 apart, and adding 300 gives 359.5: index 19, half a degree off. 10 and
    // 82 give 72 + 288 = 360: index 18, outside the major set. 10 and 101 give 91 + 270 = 361:
    // index 17, a hard aspect.
    const Case cases[] = {
        {"conjunction, 0", 10, 5, 11, 20, 0, true},
        {"conjunction, 全部", 10, 5, 11, 20, kStopDeclinationAny, false},
        {"contra-parallel, 25", 10, 12, 200, -12.5, kStopContraParallel, true},
        {"contra-parallel, 24", 10, 12, 200, -12.5, kStopParallel, false},
        {"contra-parallel, 全部", 10, 12, 200, -12.5, kStopDeclinationAny, true},
        {"parallel, 全部", 10, 12, 100, 13, kStopDeclinationAny, true},
        {"trine, conjunction and trine", 10, 5, 131, 20, kStopConjunctionTrine, true},
        {"trine, 120 (the first point ahead)", 131, 5, 10, 20, 8, true},
        {"trine, 240", 10, 5, 131, 20, 16, true},
        {"square, conjunction and opposition", 10, 5, 101, 20, kStopConjunctionOpposition, false},
        {"square, hard", 10, 5, 101, 20, kStopHard, true},
        {"sextile 300, major", 10.5, 5, 70, 20, kStopMajor, true},
        {"quintile, major", 10, 5, 82, 20, kStopMajor, false},
        {"nothing, 0", 10, 5, 50, 20, 0, false},
    };
    for (const Case& c : cases) {
        points(c.lp1, c.dc1, c.lp2, c.dc2);
        AnimationStopAspect = c.selector;
        EXPECT_EQ(AnimationStopReached(1), c.stops) << c.what;
    }
}

}  // namespace
}  // namespace chart3
