#include "ringstore.h"

#include <gtest/gtest.h>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/settings/settingset.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "wrappers.h"

namespace chart3 {
namespace {

struct RingStoreTest : test::ChartFixture {
    RingStoreTest() {
        NatalMoment = momentOf(19870615, 120000);
        TransitMoment = momentOf(20240101, 0);
        ProgressedMoment = NatalMoment + 86400 * 37;
        ChartTab[0].NData1[0].Dlat = 35.7;
        SiderealTime = astro::chartSiderealAngle(NatalMoment, 139.7);
        for (int p = 0; p < 24; ++p) {
            source[p].LP = 15.0 * p + 0.25;
            source[p].DC = p - 12.0;
            source[p].DX = 0.01 * p;
            source[p].DR = p % 2;
        }
    }
    astro::PlanetPoints source{};
};

TEST_F(RingStoreTest, RoundsHalfUpToAMillionthOfADegree) {
    source[3].LP = 123.4567894;
    source[4].LP = 123.4567896;
    source[5].LP = 359.9999996;
    source[6].DC = -12.3456785;
    source[7].DX = 0.0000004;
    RingPointsStore(0, 2, source, ChartPoints, 0);
    EXPECT_DOUBLE_EQ(ChartPoints[3][0][2].LP, 123.456789);
    EXPECT_DOUBLE_EQ(ChartPoints[4][0][2].LP, 123.45679);
    EXPECT_EQ(ChartPoints[5][0][2].LP, 0.0);
    EXPECT_DOUBLE_EQ(ChartPoints[6][0][2].DC, -12.345678);
    EXPECT_EQ(ChartPoints[7][0][2].DX, 0.0);
    EXPECT_EQ(ChartPoints[7][0][2].DR, 1);
    EXPECT_EQ(ChartPoints[3][0][1].LP, 0.0);  // other panes untouched
}

TEST_F(RingStoreTest, EquatorialAndHorizonCoordinatesComeFromTheStoredPointAndTheNatalSiderealTime) {
    for (int ring = 0; ring < 3; ++ring) {
        RingPointsStore(ring, 1, source, ChartPoints, 0);
        const astro::EphmerisTime moment[] = {NatalMoment, ProgressedMoment, TransitMoment};
        for (int p : {0, 9, 22}) {
            const astro::PlanetPointData& d = ChartPoints[p][ring][1];
            double ra, bp, hx, hz;
            astro::LpDcToRaBpHHxHHz(d.LP, d.DC, moment[ring], SiderealTime, 35.7, ra, bp, hx, hz);
            EXPECT_NEAR(d.RA, ra, 5e-7) << ring << " " << p;
            EXPECT_NEAR(d.BP, bp, 5e-7);
            EXPECT_NEAR(d.HX, hx, 5e-7);
            EXPECT_NEAR(d.HZ, hz, 5e-7);
        }
    }
}

TEST_F(RingStoreTest, FixedEquinoxConvertsEveryRingWithTheEpochsObliquity) {
    settings().BUNTEN = 4;
    EquinoxEpoch = momentOf(18000101, 0);  // far enough for a visible difference
    RingPointsStore(2, 1, source, ChartPoints, 0);
    double ra, bp;
    astro::LpDcToRaBp(ChartPoints[8][2][1].LP, ChartPoints[8][2][1].DC, EquinoxEpoch, ra, bp);
    EXPECT_NEAR(ChartPoints[8][2][1].BP, bp, 5e-7);
    astro::LpDcToRaBp(ChartPoints[8][2][1].LP, ChartPoints[8][2][1].DC, TransitMoment, ra, bp);
    EXPECT_GT(std::fabs(ChartPoints[8][2][1].BP - bp), 1e-4);
}

TEST_F(RingStoreTest, UserPointsReplacePoint23OfTheirRing) {
    source[10].LP = 100.0;  // Ascendant
    source[15].LP = 350.0;  // lunar node
    source[12].LP = 200.0;  // Vertex
    source[23].DX = 0.5;
    source[23].DR = 1;
    struct Case {
        std::uint8_t kind;
        int ring;
        bool second;
        int index;  // N1, N2, P1, P2, T
        double lp, bp;
        std::int32_t dr;
    };
    const Case cases[] = {
        {1, 0, false, 0, 33.0, 4.0, 2}, {2, 0, true, 1, 280.0, 0.0, 1},  {3, 1, false, 2, 170.0, 0.0, 1},
        {4, 1, true, 3, 20.0, 0.0, 1},  {2, 2, false, 4, 280.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        WorkingSettingSet = SettingSet{};
        WorkingSettingSet.UserPointKind[c.index] = c.kind;
        WorkingSettingSet.UserPointLongitude[c.index] = 33.0;
        WorkingSettingSet.UserPointLatitude[c.index] = 4.0;
        if (c.second)
            RingPointsStore2(c.ring, 3, source, ChartPoints, 0);
        else
            RingPointsStore(c.ring, 3, source, ChartPoints, 0);
        const astro::PlanetPointData& d = ChartPoints[c.second ? 47 : 23][c.ring][3];
        EXPECT_DOUBLE_EQ(d.LP, c.lp) << "kind " << int(c.kind);
        EXPECT_DOUBLE_EQ(d.BP, c.bp) << "kind " << int(c.kind);
        EXPECT_EQ(d.DR, c.dr) << "kind " << int(c.kind);
        EXPECT_EQ(d.DX, 0.5) << "kind " << int(c.kind);
        double ra, dc;
        astro::LPBPTORADC(c.lp, c.bp,
                          astro::obliquityAt(c.ring == 0   ? (c.second ? Natal2Moment : NatalMoment)
                                             : c.ring == 1 ? (c.second ? Progressed2Moment : ProgressedMoment)
                                                           : TransitMoment),
                          ra, dc);
        EXPECT_NEAR(d.DC, dc, 5e-7);
        EXPECT_NEAR(d.RA, ra, 5e-7);
    }
    WorkingSettingSet = SettingSet{};
    RingPointsStore(0, 4, source, ChartPoints, 0);
    EXPECT_DOUBLE_EQ(ChartPoints[23][0][4].LP, source[23].LP);  // kind 0: the body stays
}

TEST_F(RingStoreTest, NoStoredLongitudeIsNegativeInFixedEquinoxMode) {
    settings().BUNTEN = 4;
    EquinoxEpoch = momentOf(20000101, 120000);
    for (int month = 1; month <= 12; ++month) {
        const astro::EphmerisTime m = momentOf(19950001 + month * 100, 0);
        NatalMoment = m;
        AllPointsRead(m, 139.7, 35.7, RingPointsRead);
        RingPointsStore(0, 1, RingPointsRead, ChartPoints, 0);
        for (int p = 0; p < 24; ++p) {
            EXPECT_GE(ChartPoints[p][0][1].LP, 0.0) << month << " " << p;
            EXPECT_LT(ChartPoints[p][0][1].LP, 360.0);
            EXPECT_GE(ChartPoints[p][0][1].RA, 0.0);
            EXPECT_GE(ChartPoints[p][0][1].HX, 0.0);
        }
    }
}

}  // namespace
}  // namespace chart3
