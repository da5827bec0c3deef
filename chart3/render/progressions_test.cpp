/*
 * Tests ProgressedRingCompute and ProgressedRing2Compute against readings made on their own: the
 * fixture sets two natal records at one place and reads the first chart's natal points once. Each
 * check reseeds RingPointsRead with those points, sets TIPROG and TransitMoment, and compares the
 * result with the ephemeris at the day-for-a-year, angle or month moment. Some checks instead
 * compare it with the natal point moved by the solar arc or by one degree a year, in longitude,
 * right ascension or the house-circle frame. Expected cusps are read through cuspsAt, which
 * restores CuspTable so the table under test stays as the routine left it.
 */
#include "progressions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chartmath.h"
#include "houses.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wrappers.h"

namespace chart3 {
namespace {

// One place serves both natal records and every reading, so a difference between expected and
// progressed values can come only from the moment or the method.
constexpr double kLon = 139.7, kLat = 35.7;
// One year of life: 365.2422 days, to the whole second that keeps the
// angle moment at 240 seconds.
constexpr astro::EphmerisTime kYear = 31556927;

struct ProgressionTest : test::ChartFixture {
    ProgressionTest() {
        ChartVal& t = ChartTab[0];
        t.NData1[0].Dymd = 19870615;
        t.NData1[0].Dhms = 120000;
        t.NData1[0].Dlon = kLon;
        t.NData1[0].Dlat = kLat;
        t.NData2[0] = t.NData1[0];
        t.NData2[0].Dymd = 19900101;
        t.TIHOUSE = housePlacidus;
        NatalMoment = momentOf(19870615, 120000);
        Natal2Moment = momentOf(19900101, 120000);
        // The sidereal angle of the first birth, which hx uses for the house-circle coordinates of
        // both the progressed and the natal points.
        SiderealTime = astro::chartSiderealAngle(NatalMoment, kLon);
        // Read once here; each progress call copies it back into RingPointsRead, because the
        // routine replaces those points in place.
        natal = readAt(NatalMoment);
    }

    astro::PlanetPoints readAt(astro::EphmerisTime m) {
        astro::PlanetPoints p{};
        AllPointsRead(m, kLon, kLat, p);
        return p;
    }
    // The cusps of column 1 that the house routine gives at a moment.
    std::array<double, 24> cuspsAt(astro::EphmerisTime m, bool second = false) {
        // The house routines write straight into CuspTable, so the table is saved and put back to
        // keep the cusps the progression wrote.
        const auto saved = CuspTable;
        if (second)
            HouseCusps2(housePlacidus, 1, 0, m, kLon, kLat);
        else
            HouseCusps(housePlacidus, 1, 0, m, kLon, kLat);
        std::array<double, 24> rows{};
        // The second chart's cusps sit from row 25 on, so both calls return rows counted from the
        // chart's own first cusp.
        for (int r = 0; r < 24; ++r) rows[r] = CuspTable[r + (second ? 25 : 0)][1];
        CuspTable = saved;
        return rows;
    }
    // Runs one method with the natal points in the work table.
    astro::PlanetPoints progress(std::uint8_t method, astro::EphmerisTime transit) {
        ChartTab[0].TIPROG = method;
        TransitMoment = transit;
        // The progression starts from whatever RingPointsRead holds, so a result left by an
        // earlier method must not be carried into the next.
        RingPointsRead = natal;
        ProgressedRingCompute(0);
        return RingPointsRead;
    }

    astro::PlanetPoints natal{};
};

// Right ascension of a point at a moment, converted from its longitude and declination.
double ra(const astro::PlanetPointData& p, astro::EphmerisTime m) {
    double r = 0, b = 0;
    astro::LpDcToRaBp(p.LP, p.DC, m, r, b);
    return r;
}
// The companion value of the same conversion as ra, used where a method must keep it unchanged.
double bp(const astro::PlanetPointData& p, astro::EphmerisTime m) {
    double r = 0, b = 0;
    astro::LpDcToRaBp(p.LP, p.DC, m, r, b);
    return b;
}
// Position of a point in the house-circle frame of the first birth; the second coordinate comes
// back through hz for the checks that it stays the same.
double hx(const astro::PlanetPointData& p, double& hz) {
    double r = 0, b = 0, x = 0;
    astro::LpDcToRaBpHHxHHz(p.LP, p.DC, EquinoxEpoch, SiderealTime, kLat, r, b, x, hz);
    return x;
}
// Signed difference folded to within 180 degrees, so that 0.5 against 359.5 counts as one degree
// and not as 359.
double turn(double a, double b) { return astro::DC180(a - b); }

TEST_F(ProgressionTest, OneYearOfLifeMovesEachMethodByItsOwnMeasure) {
    const astro::EphmerisTime n = NatalMoment, t = n + kYear;
    // For one year of life: p is one day after birth, a is 240 seconds after (the angle moment),
    // and m is kYear divided by 27.3216, rounded, about 13.4 days after.
    const astro::EphmerisTime p = n + 86400, a = n + 240, m = n + astro::Round(kYear / kMonthDays);
    const astro::PlanetPoints atP = readAt(p), atM = readAt(m);
    astro::PlanetPoints anglesAtA = natal;
    chartAngles(a, kLon, kLat, anglesAtA);
    const double solarArc = astro::DC360(atP[0].LP - natal[0].LP);

    for (std::uint8_t method = 0; method <= 9; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        const astro::PlanetPoints got = progress(method, t);
        // Every method, the month method included, reports the day-for-a-year moment, and in
        // direct mode the transit moment comes back untouched.
        EXPECT_EQ(ProgressedMoment, p);
        EXPECT_EQ(TransitMoment, t);
        for (int q = 0; q < 24; ++q) {
            SCOPED_TRACE("point " + std::to_string(q));
            // Points 10 to 14 are the ones that methods 0 and 9 take from the angle moment.
            const bool angle = q >= 10 && q <= 14;
            const astro::PlanetPointData& g = got[q];
            const astro::PlanetPointData& nat = natal[q];
            double hzGot = 0, hzNat = 0;
            switch (method) {
                case 0:
                    EXPECT_DOUBLE_EQ(g.LP, angle ? anglesAtA[q].LP : atP[q].LP);
                    break;
                case 1:
                    EXPECT_DOUBLE_EQ(g.LP, atP[q].LP);
                    break;
                case 2:
                    EXPECT_NEAR(turn(g.LP, nat.LP), solarArc > 180 ? solarArc - 360 : solarArc, 1e-9);
                    EXPECT_NEAR(bp(g, EquinoxEpoch), bp(nat, EquinoxEpoch), 1e-9);  // latitude kept
                    break;
                case 3:
                    EXPECT_NEAR(g.DC, nat.DC, 1e-12);  // declination kept
                    break;
                case 4:
                    hx(g, hzGot);
                    hx(nat, hzNat);
                    EXPECT_NEAR(hzGot, hzNat, 1e-9);  // altitude on the house circle kept
                    EXPECT_EQ(g.DR, 0);
                    break;
                case 5:
                    EXPECT_NEAR(turn(g.LP, nat.LP), 1.0, 1e-7);
                    EXPECT_NEAR(bp(g, n), bp(nat, n), 1e-9);
                    break;
                case 6:
                    EXPECT_NEAR(turn(ra(g, EquinoxEpoch), ra(nat, EquinoxEpoch)), 1.0, 1e-7);
                    EXPECT_EQ(g.DC, nat.DC);
                    break;
                case 7:
                    EXPECT_NEAR(turn(hx(g, hzGot), hx(nat, hzNat)), 1.0, 1e-7);
                    EXPECT_NEAR(hzGot, hzNat, 1e-9);
                    EXPECT_EQ(g.DR, nat.DR);
                    break;
                case 8:
                    EXPECT_DOUBLE_EQ(g.LP, atM[q].LP);
                    break;
                case 9:
                    // Method 9 mixes its measures: points 0 to 3 from the progressed day, the
                    // angles from the angle moment, every other point one degree on.
                    if (q <= 3)
                        EXPECT_DOUBLE_EQ(g.LP, atP[q].LP);
                    else if (angle)
                        EXPECT_DOUBLE_EQ(g.LP, anglesAtA[q].LP);
                    else
                        EXPECT_NEAR(turn(g.LP, nat.LP), 1.0, 1e-7);
                    break;
            }
        }
        // The cusps: of the moment the method names, moved with its points.
        const auto atAngle = cuspsAt(a);
        // The cusps move with their points: by the solar arc for method 2, one degree for methods
        // 5 to 7, and not at all for the others.
        const double shift = method == 2 ? solarArc : method >= 5 && method <= 7 ? 1.0 : 0.0;
        // Methods 1 and 8 take their houses from their own moment; every other method takes them
        // from the angle moment.
        const astro::EphmerisTime houseMoment = method == 1 ? p : method == 8 ? m : a;
        const auto base = method == 1 || method == 8 ? cuspsAt(houseMoment) : atAngle;
        // The cusps of methods 3 and 4 are not compared here.
        if (method != 3 && method != 4) {
            for (int r = 0; r < 12; ++r) EXPECT_NEAR(turn(CuspTable[r][1], base[r] + shift), 0.0, 2e-6) << "row " << r;
        }
    }
}

// With the transit at birth the elapsed time is zero, so every measure, whether days, arc or
// degrees, adds nothing.
TEST_F(ProgressionTest, AtBirthEveryMethodGivesTheNatalPositions) {
    for (std::uint8_t method = 0; method <= 9; ++method) {
        const astro::PlanetPoints got = progress(method, NatalMoment);
        for (int q = 0; q < 24; ++q)
            EXPECT_NEAR(turn(got[q].LP, natal[q].LP), 0.0, 1e-9) << "method " << int(method) << " point " << q;
    }
}

// Converse ten years: the progressed day runs 864000 seconds, ten days, back for every method but
// 9. The transit becomes its mirror about birth, and the degree, month and angle moments still run
// forward; the angle moment is 10 times 240 seconds.
TEST_F(ProgressionTest, ConverseYearsRunTheDaysBackButTheDegreesOn) {
    ChartTab[0].TITRAN = 5;
    const astro::EphmerisTime n = NatalMoment, t = n + 10 * kYear;
    for (std::uint8_t method = 0; method <= 9; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        const astro::PlanetPoints got = progress(method, t);
        EXPECT_EQ(ProgressedMoment, method == 9 ? n + 864000 : n - 864000);
        EXPECT_EQ(TransitMoment, 2 * n - t);  // the moment the transit ring was read at
        if (method == 5) {
            EXPECT_NEAR(turn(got[4].LP, natal[4].LP), 10.0, 1e-6);
        }
        if (method == 8) {
            EXPECT_DOUBLE_EQ(got[0].LP, readAt(n + astro::Round(10 * kYear / kMonthDays))[0].LP);
        }
        if (method == 0) {
            astro::PlanetPoints angles = natal;
            chartAngles(n + 2400, kLon, kLat, angles);
            EXPECT_DOUBLE_EQ(got[10].LP, angles[10].LP);  // the angle moment stays after birth
        }
    }
}

// A Sun that is moved enough years must come out at 0.5 and not at 360.5, which checks the wrap of
// method 5.
TEST_F(ProgressionTest, MethodFiveWrapsThroughAries) {
    // Years enough to carry the natal Sun past 360 degrees to 0.5.
    const double years = 360.5 - natal[0].LP;
    const astro::PlanetPoints got = progress(5, NatalMoment + astro::Round(years * kYearDays * 86400.0));
    EXPECT_NEAR(got[0].LP, 0.5, 1e-6);
}

// Method 10 is outside the ten methods, so the natal points and the sentinel cusp of 77 must come
// back unchanged.
TEST_F(ProgressionTest, AMethodAboveNineKeepsTheNatalPointsAndTheCusps) {
    CuspTable[3][1] = 77.0;
    const astro::PlanetPoints got = progress(10, NatalMoment + kYear);
    for (int q = 0; q < 24; ++q) EXPECT_EQ(got[q].LP, natal[q].LP);
    EXPECT_EQ(CuspTable[3][1], 77.0);
}

TEST_F(ProgressionTest, TheSecondChartProgressesFromItsOwnBirthAndRestoresTheTransitMoment) {
    const astro::EphmerisTime n2 = Natal2Moment, t = n2 + kYear;
    const astro::PlanetPoints natal2 = readAt(n2);
    for (std::uint8_t converse : {0, 5}) {
        ChartTab[0].TITRAN = converse;
        ChartTab[0].TIPROG = 5;
        TransitMoment = t;
        // The second chart's routine also starts from RingPointsRead, here holding the second
        // chart's natal points.
        RingPointsRead = natal2;
        ProgressedRing2Compute(0);
        // In both direct and converse modes TransitMoment comes back as it was on entry, unlike
        // with the first chart.
        EXPECT_EQ(TransitMoment, t);
        const double years = converse ? -1.0 : 1.0;
        EXPECT_EQ(Progressed2Moment, converse ? n2 - 86400 : n2 + 86400);
        EXPECT_NEAR(turn(RingPointsRead[2].LP, natal2[2].LP), years, 1e-7);
        // The second chart's cusps: its natal cusps moved by the same degree.
        const auto natalCusps = cuspsAt(n2, true);
        for (int r = 0; r < 12; ++r) EXPECT_NEAR(turn(CuspTable[25 + r][1], natalCusps[r] + years), 0.0, 2e-6);
    }
    // Method 1 takes its houses before its read: the Equal houses start from
    // the second natal Ascendant still in the work table.
    ChartTab[0].TITRAN = 0;
    ChartTab[0].TIPROG = 1;
    ChartTab[0].TIHOUSE = houseEqual;
    TransitMoment = t;
    RingPointsRead = natal2;
    ProgressedRing2Compute(0);
    // Equal houses start from point 10, the Ascendant; the first cusp equals the second chart's
    // natal one because method 1 takes its houses before it reads.
    EXPECT_NEAR(CuspTable[25][1], astro::Marume(natal2[10].LP, 1e6), 1e-9);
}

}  // namespace
}  // namespace chart3
