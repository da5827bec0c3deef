/*
 * Runs TransitMomentCompute and CompositeTransitMomentCompute from a natal record at one place.
 * Each search sets TITRAN and the transit record, runs, checks that TData holds the moment found,
 * and checks that the found moment puts point 0 or 1 within 2e-5 or 6e-5 degrees of its target.
 * These match the solar and lunar tolerances of the search.
 */
#include "returns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chartmath.h"
#include "composites.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wrappers.h"

namespace chart3 {
namespace {

constexpr double kLon = 139.7, kLat = 35.7;

struct ReturnTest : test::ChartFixture {
    ReturnTest() {
        ChartVal& t = ChartTab[0];
        t.NData1[0].Dymd = 19870615;
        t.NData1[0].Dhms = 120000;
        t.NData1[0].Dlon = kLon;
        t.NData1[0].Dlat = kLat;
        NatalMoment = momentOf(19870615, 120000);
        // Natal Sun and Moon read directly, as the targets that the searches must meet.
        natalSun = longitude(0, NatalMoment);
        natalMoon = longitude(1, NatalMoment);
    }
    double longitude(int point, astro::EphmerisTime m) {
        astro::PlanetPoints p{};
        AllPointsRead(m, kLon, kLat, p);
        return p[point].LP;
    }
    void setTransit(astro::EphmerisTime m) {
        // Writes a moment into TData as the record's date and time, which is what the search reads
        // first.
        double y, mo, d, h, mi, s;
        astro::EphmerisTimeToYYMMDDHHMSSCDYDT(m, settings().ddu, 0, y, mo, d, h, mi, s, ChartTab[0].TData.Dymd,
                                              ChartTab[0].TData.Dhms);
    }
    // Runs the search from moment `from` and returns the moment found.
    astro::EphmerisTime search(std::uint8_t mode, astro::EphmerisTime from) {
        ChartTab[0].TITRAN = mode;
        setTransit(from);
        TransitMomentCompute(0);
        // The round trip from TData back to a moment must give TransitMoment exactly.
        EXPECT_EQ(momentOf(ChartTab[0].TData.Dymd, ChartTab[0].TData.Dhms), TransitMoment)
            << "the transit record holds the moment found";
        return TransitMoment;
    }
    double natalSun = 0, natalMoon = 0;
};

// Mode 0 returns before any search, so an odd time such as 12:34:56 must survive unchanged.
TEST_F(ReturnTest, TransitModeLeavesTheTransitRecordAlone) {
    ChartTab[0].TData.Dymd = 20200101;
    ChartTab[0].TData.Dhms = 123456;
    TransitMomentCompute(0);
    EXPECT_EQ(ChartTab[0].TData.Dhms, 123456);
    EXPECT_EQ(TransitMoment, momentOf(20200101, 123456));
}

// Asked one day after the return, the search steps back less than half a period and must land
// within 2 seconds of the first result.
TEST_F(ReturnTest, ASolarReturnAskedADayAfterItEndsOnTheNatalSun) {
    // The 2020 return, then the search asked one day after it.
    const astro::EphmerisTime first = search(1, momentOf(20200610, 0));
    ASSERT_NEAR(astro::DC180(longitude(0, first) - natalSun), 0.0, 2e-5);
    const astro::EphmerisTime found = search(1, first + 86400);
    EXPECT_NEAR(astro::DC180(longitude(0, found) - natalSun), 0.0, 2e-5);
    EXPECT_LE(std::llabs(found - first), 2);
}

// The Moon moves about 13 degrees a day, so a week is about a quarter of its period either way;
// both starts must reach the same return within 10 seconds.
TEST_F(ReturnTest, ALunarReturnIsFoundFromAWeekBeforeOrAfter) {
    const astro::EphmerisTime ret = search(3, momentOf(20200301, 0));
    ASSERT_NEAR(astro::DC180(longitude(1, ret) - natalMoon), 0.0, 6e-5);
    for (int days : {-7, 7}) {
        const astro::EphmerisTime found = search(3, ret + days * 86400);
        EXPECT_LE(std::llabs(found - ret), 10) << days;
        EXPECT_NEAR(astro::DC180(longitude(1, found) - natalMoon), 0.0, 6e-5) << days;
    }
}

// Converse modes 6 and 8: the ring is read at the mirrored moment, and the return found there must
// lie within half a period of the mirror of the asked moment.
TEST_F(ReturnTest, ConverseReturnsFindTheReturnNearestTheMirroredMoment) {
    struct Case {
        std::uint8_t mode;
        int point;
        double halfPeriod;  // seconds
    };
    for (const Case& c : {Case{6, 0, 182.7 * 86400}, Case{8, 1, 13.7 * 86400}}) {
        const astro::EphmerisTime asked = momentOf(20100420, 0);
        const astro::EphmerisTime mirrored = 2 * NatalMoment - asked;
        const astro::EphmerisTime kept = search(c.mode, asked);
        const astro::EphmerisTime read = 2 * NatalMoment - kept;  // the ring is read here
        const double target = c.point == 0 ? natalSun : natalMoon;
        EXPECT_NEAR(astro::DC180(longitude(c.point, read) - target), 0.0, c.point == 0 ? 2e-5 : 6e-5) << int(c.mode);
        EXPECT_LT(std::llabs(read - mirrored), c.halfPeriod) << int(c.mode);
    }
}

// With solar arc, the Sun's target is the natal Sun plus the Sun's arc to the progressed day,
// which is the Sun of that day; the found moment's Sun must therefore equal it.
TEST_F(ReturnTest, AProgressedSolarReturnMeetsTheDayForAYearSun) {
    ChartTab[0].TIPROG = 2;
    const astro::EphmerisTime found = search(2, momentOf(20200620, 0));
    const astro::EphmerisTime progressed =
        NatalMoment + astro::Round(static_cast<double>(found - NatalMoment) / 365.2422);
    EXPECT_NEAR(astro::DC180(longitude(0, found) - longitude(0, progressed)), 0.0, 2e-5);
}

struct CompositeReturnTest : ReturnTest {
    CompositeReturnTest() {
        ChartVal& t = ChartTab[0];
        // A second record, three years later, gives the composite a second birth.
        t.Gousei = 1;
        t.NData1[1] = t.NData1[0];
        t.NData1[1].Dymd = 19900303;
    }
};

// Targets of 200 against a table fixed at 10 can never be met, so the step bounds alone must end
// each search within 200 table reads.
TEST_F(CompositeReturnTest, ACompositeSearchWhoseTargetCannotBeMetStops) {
    // Before the ephemeris every reading gives the same substitute table, so
    // the Sun never comes near the target; the search still ends.
    for (int p = 0; p < 48; ++p) RingPointsAux[p].LP = 10.0;
    for (std::uint8_t mode : {1, 2, 6, 7}) {
        ChartTab[0].TITRAN = mode;
        ChartTab[0].TData.Dymd = 18500101;
        ChartTab[0].TData.Dhms = 0;
        RingPointsRead[0].LP = 200.0;
        RingPointsRead[1].LP = 200.0;
        const std::int64_t before = ephemerisTableReads();
        CompositeTransitMomentCompute(0);
        EXPECT_LE(ephemerisTableReads() - before, 200) << int(mode);
    }
}

// The composite target comes from RingPointsRead on entry: with it set to 123.25, the found
// moment's Sun must stand there.
TEST_F(CompositeReturnTest, ACompositeSolarReturnReachesTheCompositeSun) {
    ChartTab[0].TITRAN = 1;
    setTransit(momentOf(20200601, 0));
    RingPointsRead[0].LP = 123.25;
    CompositeTransitMomentCompute(0);
    EXPECT_NEAR(astro::DC180(longitude(0, TransitMoment) - 123.25), 0.0, 2e-5);
    EXPECT_EQ(momentOf(ChartTab[0].TData.Dymd, ChartTab[0].TData.Dhms), TransitMoment);
}

}  // namespace
}  // namespace chart3
