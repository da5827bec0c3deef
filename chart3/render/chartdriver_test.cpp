#include "chartdriver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/settings/settingset.h"
#include "chartmath.h"
#include "houses.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "progressions.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wrappers.h"

namespace chart3 {
namespace {

constexpr double kRad = 3.141592653589793 / 180.0;

dialogs::NatalDataRecord record(double date, double time, double lon, double lat) {
    dialogs::NatalDataRecord r;
    r.Dymd = date;
    r.Dhms = time;
    r.Dlon = lon;
    r.Dlat = lat;
    return r;
}

struct DriverTest : test::ChartFixture {
    DriverTest() {
        ChartVal& t = ChartTab[0];
        t.NData1[0] = record(19870615, 120000, 139.7, 35.7);
        t.NData2[0] = record(19900101, 63000, 135.5, 34.7);
        t.TData = record(20240101, 0, 139.7, 35.7);
        t.HMN = 1.0;
        t.dhp = 24;
    }
    astro::PlanetPoints readAt(astro::EphmerisTime m, double lon, double lat) {
        astro::PlanetPoints p{};
        AllPointsRead(m, lon, lat, p);
        return p;
    }
};

TEST_F(DriverTest, TheNatalRingIsTheReadersRingRounded) {
    ChartCompute(0, 2);
    const astro::PlanetPoints direct = readAt(momentOf(19870615, 120000), 139.7, 35.7);
    for (int p = 0; p < 23; ++p) {
        EXPECT_EQ(ChartPoints[p][0][2].LP, astro::Marume(direct[p].LP, 1e6)) << p;
        EXPECT_EQ(ChartPoints[p][0][2].DC, astro::Marume(direct[p].DC, 1e6)) << p;
    }
    const astro::PlanetPoints second = readAt(momentOf(19900101, 63000), 135.5, 34.7);
    EXPECT_EQ(ChartPoints[24 + 4][0][2].LP, astro::Marume(second[4].LP, 1e6));
    EXPECT_EQ(NatalMoment, momentOf(19870615, 120000));
    EXPECT_NEAR(ObliquitySin, std::sin(chartObliquity(NatalMoment / 86400.0) * kRad), 1e-15);
}

// The node kind (NOD) and the topocentric flag (SIS) of the working settings
// are the options the reader gets: the chart's node and Moon are the reader's
// own answers for those options, and the options do move them.
TEST_F(DriverTest, TheNodeKindAndTopocentricSettingsReachTheReader) {
    const astro::EphmerisTime n = momentOf(19870615, 120000);
    const struct {
        const char* what;
        std::uint8_t nodeKind;
        std::uint8_t topocentric;
        int point;
    } cases[] = {
        {"true node", astro::nodeTrue, 0, 15},
        {"mean node", astro::nodeMean, 0, 15},
        {"geocentric Moon", astro::nodeMean, 0, 1},
        {"topocentric Moon", astro::nodeMean, 1, 1},
    };
    double chart[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        WorkingSettingSet.NodeKind = c.nodeKind;
        WorkingSettingSet.ParallaxMode = c.topocentric;
        ChartCompute(0, 1);
        astro::PlanetPoints direct{};
        ASSERT_EQ(astro::PlanetPointDataRead(n, 139.7, 35.7, KEB32_TEST_EPHEMERIS, settings().BUNTEN, c.nodeKind,
                                             c.topocentric, EquinoxEpoch, direct),
                  0)
            << c.what;
        chart[i] = ChartPoints[c.point][0][1].LP;
        EXPECT_EQ(chart[i], astro::Marume(direct[c.point].LP, 1e6)) << c.what;
    }
    // The true node swings up to about 1.7 degrees about the mean one; the
    // Moon's parallax seen from Tokyo at noon is a good part of a degree.
    EXPECT_GT(std::abs(astro::DC180(chart[0] - chart[1])), 0.01);
    EXPECT_GT(std::abs(astro::DC180(chart[2] - chart[3])), 0.05);
}

TEST(HarmonicTransform, KHarmonicMovesEachArcIntoItsSign) {
    resetChartState();
    const double in[] = {14.9, 15, 20, 181, 359};
    const double want[] = {14.9, 30, 35, 16, 359};
    for (int i = 0; i < 5; ++i) {
        ChartPoints[i][0][1].LP = in[i];
        ChartPoints[i][0][1].DC = 5.0;
    }
    harmonicTransform(0, 1, 2.0, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(ChartPoints[i][0][1].LP, want[i], 1e-9) << in[i];
        EXPECT_EQ(ChartPoints[i][0][1].DC, 100.0);
    }
    resetChartState();
}

TEST(HarmonicTransform, DividedHarmonicScalesByTheChosenNatalPoint) {
    resetChartState();
    ChartPoints[0][0][1].LP = 90.0;
    ChartPoints[5][1][1].LP = 100.0;
    dividedHarmonicTransform(1, 1, 0);  // the factor comes from the natal ring
    dividedHarmonicTransform(0, 1, 0);
    EXPECT_DOUBLE_EQ(ChartPoints[0][0][1].LP, 112.5);
    EXPECT_DOUBLE_EQ(ChartPoints[5][1][1].LP, 125.0);
    EXPECT_EQ(ChartPoints[0][0][1].DC, 100.0);
    dividedHarmonicTransform(0, 1, 60);  // no such point: nothing happens
    EXPECT_DOUBLE_EQ(ChartPoints[0][0][1].LP, 112.5);
    CoordSystem = 3;  // no coordinate of that number
    dividedHarmonicTransform(0, 1, 0);
    EXPECT_DOUBLE_EQ(ChartPoints[0][0][1].LP, 112.5);
    resetChartState();
}

TEST_F(DriverTest, HarmonicNumberOneIsNoHarmonic) {
    ChartTab[0].HMNT = 1;
    ChartCompute(0, 1);
    const double plain = ChartPoints[3][0][1].LP;
    ChartTab[0].HMN = 1.0001;
    ChartCompute(0, 1);
    EXPECT_NEAR(ChartPoints[3][0][1].LP, astro::DC360(plain * 1.0001), 1e-9);
    EXPECT_EQ(ChartPoints[3][0][1].DC, 100.0);
    ChartTab[0].HMN = 1.0;
    ChartTab[0].hnt = 1.0;
    ChartTab[0].hnp = 0.0;
    ChartCompute(0, 1);
    EXPECT_EQ(ChartPoints[3][0][1].LP, plain);
    EXPECT_NE(ChartPoints[3][2][1].DC, 100.0);
    EXPECT_NE(ChartPoints[3][1][1].DC, 100.0);
}

TEST_F(DriverTest, ConverseModesReadASingleChartsTransitRingAtTheMirroredMoment) {
    const astro::EphmerisTime n = momentOf(19870615, 120000);
    for (std::uint8_t mode = 5; mode <= 9; ++mode) {
        ChartTab[0].TITRAN = mode;
        ChartTab[0].TData = record(20100420, 0, 139.7, 35.7);
        ChartCompute(0, 1);
        const astro::EphmerisTime t = momentOf(ChartTab[0].TData.Dymd, ChartTab[0].TData.Dhms);
        EXPECT_EQ(TransitMoment, 2 * n - t) << int(mode);
        const astro::PlanetPoints ring = readAt(2 * n - t, 139.7, 35.7);
        EXPECT_EQ(ChartPoints[1][2][1].LP, astro::Marume(ring[1].LP, 1e6)) << int(mode);
    }
}

TEST_F(DriverTest, ConverseModesReadACompositesTransitRingAtTheTransitMoment) {
    ChartVal& t = ChartTab[0];
    t.Gousei = 1;
    t.NData1[1] = record(19900303, 0, 139.7, 35.7);
    for (std::int32_t type : {0, 1}) {
        t.Gouseitype = type;
        t.TITRAN = 5;
        t.TData = record(20100420, 0, 139.7, 35.7);
        ChartCompute(0, 1);
        const astro::PlanetPoints ring = readAt(momentOf(20100420, 0), 139.7, 35.7);
        EXPECT_EQ(ChartPoints[1][2][1].LP, astro::Marume(ring[1].LP, 1e6)) << type;
    }
}

TEST_F(DriverTest, DiscoveryMarksHidePlutoFromA1920Chart) {
    WorkingSettingSet = SettingSet{};
    ChartTab[0].NData1[0] = record(19200505, 0, 139.7, 35.7);
    ChartTab[0].TData = record(19200505, 0, 139.7, 35.7);
    ChartCompute(0, 1);
    EXPECT_EQ(WorkingSettingSet.PointHidden[9][0], 0);  // marks off: nothing hidden
    WorkingSettingSet.DiscoveryFlag = 1;
    ChartCompute(0, 1);
    for (int ring = 0; ring < 3; ++ring) {
        EXPECT_EQ(WorkingSettingSet.PointHidden[9][ring], 1) << ring;
        EXPECT_EQ(WorkingSettingSet.AspectPointOff[9][ring], 1) << ring;
    }
    EXPECT_EQ(WorkingSettingSet.PointHidden[8][0], 0);        // Neptune was known
    EXPECT_EQ(WorkingSettingSet.PointHidden[24 + 9][0], 0);   // second chart of 1990
    EXPECT_EQ(WorkingSettingSet.PointHidden[24 + 23][1], 1);  // before Eris was found
    EXPECT_EQ(WorkingSettingSet.PointHidden[21][0], 1);       // Chiron, 1977
}

// A new tab's second natal ring has no date. Its chart is not read, for any
// progression method: no failed read stops the animation, no point-read
// message shows, and nothing of the tab drawn before stays in its points
// and cusps.
TEST_F(DriverTest, ASecondNatalRingWithoutADateIsNotRead) {
    ChartVal& t = ChartTab[0];
    t.Vgamen = 1;                             // the triple wheel
    platform::test::ScriptedDialogs dialogs;  // fails the test on any message
    for (std::uint8_t method = progressTraditional; method <= progressCps; ++method) {
        t.TIPROG = method;
        t.NData2[0] = record(19900101, 63000, 135.5, 34.7);
        ChartCompute(0, 2);
        ASSERT_NE(ChartPoints[24][0][2].LP, 0.0);
        ASSERT_NE(CuspTable[kCuspRows2][0], 0.0);

        t.NData2[0] = dialogs::NatalDataRecord{};
        const std::int64_t reads = ephemerisTableReads();
        const std::int64_t pointReads = ephemerisPointReads();
        ChartCompute(0, 2);
        // Transit, natal and the first chart's progression only.
        const std::int64_t firstChartReads = ephemerisTableReads() - reads;
        EXPECT_LE(firstChartReads, 4) << int(method);
        EXPECT_LE(ephemerisPointReads() - pointReads, 1) << int(method);
        EXPECT_TRUE(window.timerEnabled) << int(method);
        for (int p = 24; p < kChartPointCount; ++p)
            for (int ring : {0, 1}) {
                const astro::PlanetPointData& d = ChartPoints[p][ring][2];
                EXPECT_TRUE(d.LP == 0 && d.DC == 0 && d.RA == 0 && d.BP == 0 && d.HX == 0 && d.HZ == 0 && d.DX == 0 &&
                            d.DR == 0)
                    << "method " << int(method) << " point " << p << " ring " << ring;
            }
        for (int r = kCuspRows2; r < kCuspRows; ++r)
            for (int ring : {0, 1}) EXPECT_EQ(CuspTable[r][ring], 0.0) << int(method) << " row " << r;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

// The first chart does not depend on the second ring being there: an empty
// second ring leaves the first chart's rings and cusps exactly as a filled
// one does, and a filled one is still its reader's ring.
TEST_F(DriverTest, TheFirstChartIsTheSameWithOrWithoutASecondRing) {
    ChartVal& t = ChartTab[0];
    t.TIPROG = progressSolarArcLongitude;
    t.TIHOUSE = housePlacidus;
    // The rows a twelve-house system does not write keep what they held.
    CuspTable = {};
    ChartCompute(0, 1);
    const auto filled = ChartPoints;
    const auto filledCusps = CuspTable;
    const astro::PlanetPoints second = readAt(momentOf(19900101, 63000), 135.5, 34.7);
    for (int p = 0; p < 23; ++p) EXPECT_EQ(filled[24 + p][0][1].LP, astro::Marume(second[p].LP, 1e6)) << p;

    t.NData2[0] = dialogs::NatalDataRecord{};
    CuspTable = {};
    ChartCompute(0, 1);
    for (int p = 0; p < 24; ++p)
        for (int ring = 0; ring < 3; ++ring) {
            EXPECT_EQ(ChartPoints[p][ring][1].LP, filled[p][ring][1].LP) << p << " ring " << ring;
            EXPECT_EQ(ChartPoints[p][ring][1].HX, filled[p][ring][1].HX) << p << " ring " << ring;
        }
    for (int r = 0; r < kCuspRows2; ++r)
        for (int ring = 0; ring < 3; ++ring) EXPECT_EQ(CuspTable[r][ring], filledCusps[r][ring]) << r;
    EXPECT_EQ(window.timerEnabled, true);
}

struct CompositeTest : DriverTest {
    CompositeTest() {
        ChartVal& t = ChartTab[0];
        t.Gousei = 1;
        t.NData1[1] = t.NData1[0];
        t.TIPROG = 1;
        t.TIHOUSE = housePlacidus;
    }
};

TEST_F(CompositeTest, TwoIdenticalMembersGiveTheMembersOwnChart) {
    ChartVal single = ChartTab[0];
    single.Gousei = 0;
    ChartTab[1] = single;
    ChartCompute(1, 2);
    const auto singleCusps = CuspTable;
    for (std::int32_t type : {0, 1}) {
        ChartTab[0].Gouseitype = type;
        ChartCompute(0, 1);
        for (int p = 0; p < 23; ++p) {
            if (p == 14) continue;  // the Part of Fortune of a mean follows the mean Sun and Moon
            EXPECT_NEAR(astro::DC180(ChartPoints[p][0][1].LP - ChartPoints[p][0][2].LP), 0.0, 2e-6)
                << "type " << type << " natal point " << p;
            EXPECT_NEAR(ChartPoints[p][0][1].DC - ChartPoints[p][0][2].DC, 0.0, 2e-6);
            EXPECT_NEAR(astro::DC180(ChartPoints[p][1][1].LP - ChartPoints[p][1][2].LP), 0.0, 2e-6)
                << "type " << type << " progressed point " << p;
        }
        for (int r = 0; r < 12; ++r)
            EXPECT_NEAR(astro::DC180(CuspTable[r][0] - singleCusps[r][0]), 0.0, 2e-6) << "type " << type;
    }
}

TEST_F(CompositeTest, ATimeMidpointCompositeDependsOnNothingDrawnBefore) {
    ChartVal& t = ChartTab[0];
    t.Gouseitype = 1;
    t.TIPROG = 2;  // solar arc: the progression starts from the natal points in the work table
    t.NData1[1] = record(19950101, 0, 10.0, 50.0);
    const auto membersBefore = t.NData1[1];
    const double dateBefore = t.NData1[0].Dymd;

    ChartCompute(0, 1);
    const auto once = ChartPoints;
    const auto onceCusps = CuspTable;
    // Another tab in between, far away in time and place.
    ChartTab[2].NData1[0] = record(19001231, 235900, -120.0, -40.0);
    ChartTab[2].TData = record(20990101, 0, -120.0, -40.0);
    ChartTab[2].TIPROG = 5;
    ChartCompute(2, 1);
    ChartCompute(0, 1);
    for (int p = 0; p < 24; ++p)
        for (int ring = 0; ring < 3; ++ring) {
            EXPECT_EQ(ChartPoints[p][ring][1].LP, once[p][ring][1].LP) << p << " ring " << ring;
            EXPECT_EQ(ChartPoints[p][ring][1].HX, once[p][ring][1].HX) << p << " ring " << ring;
        }
    for (int r = 0; r <= 12; ++r)
        for (int ring = 0; ring < 3; ++ring) EXPECT_EQ(CuspTable[r][ring], onceCusps[r][ring]) << r;
    // Solar arc keeps each natal point's ecliptic latitude: the natal ring's.
    for (int p : {1, 4, 9}) {
        double ra, progressedLatitude, natalLatitude;
        astro::LpDcToRaBp(ChartPoints[p][1][1].LP, ChartPoints[p][1][1].DC, EquinoxEpoch, ra, progressedLatitude);
        astro::LpDcToRaBp(ChartPoints[p][0][1].LP, ChartPoints[p][0][1].DC, EquinoxEpoch, ra, natalLatitude);
        EXPECT_NEAR(progressedLatitude, natalLatitude, 1e-5) << p;
    }
    EXPECT_EQ(t.NData1[0].Dymd, dateBefore);
    EXPECT_EQ(t.NData1[1].Dymd, membersBefore.Dymd);
    EXPECT_EQ(t.NData1[1].Dhms, membersBefore.Dhms);
    // The natal ring stands for the mean of the members' moments.
    const astro::EphmerisTime mean = astro::Round(
        (static_cast<double>(momentOf(19870615, 120000)) + static_cast<double>(momentOf(19950101, 0))) / 2.0);
    EXPECT_EQ(NatalMoment, mean);
    EXPECT_EQ(momentOf(NatalShownDate, NatalShownTime), mean);
    EXPECT_NEAR(ObliquitySin, std::sin(chartObliquity(TransitMoment / 86400.0) * kRad), 1e-15);
}

TEST_F(CompositeTest, MeanPositionHousesTakeTheCompositesOwnAscendant) {
    ChartVal& t = ChartTab[0];
    t.Gouseitype = 0;
    t.NData1[1] = record(19950101, 0, 10.0, 50.0);
    t.TIHOUSE = houseEqual;
    RingPointsRead[10].LP = 7.0;  // left over from an earlier chart
    ChartCompute(0, 1);
    EXPECT_NEAR(CuspTable[0][0], ChartPoints[10][0][1].LP, 1e-6);
    t.TIHOUSE = houseSolar;
    ChartCompute(0, 1);
    EXPECT_NEAR(CuspTable[0][0], ChartPoints[0][0][1].LP, 1e-6);
}

TEST_F(CompositeTest, AMeanPositionCompositeKeepsEveryMember) {
    ChartVal& t = ChartTab[0];
    t.Gouseitype = 0;
    t.Gousei = 249;
    for (int i = 0; i < 250; ++i) t.NData1[i] = record(19500101 + 10000 * (i % 60) + 100 * (i % 12), 0, 139.7, 35.7);
    ChartCompute(0, 1);
    // The composite Sun is the circular mean of all 250 members' Suns.
    double s = 0, c = 0;
    for (int i = 0; i < 250; ++i) {
        const double sun = readAt(momentOf(t.NData1[i].Dymd, 0), 139.7, 35.7)[0].LP * kRad;
        s += std::sin(sun);
        c += std::cos(sun);
    }
    EXPECT_NEAR(astro::DC180(ChartPoints[0][0][1].LP - std::atan2(s, c) / kRad), 0.0, 1e-6);
    for (int p = 0; p < 24; ++p) {
        EXPECT_GE(ChartPoints[p][0][1].LP, 0.0);
        EXPECT_LT(ChartPoints[p][0][1].LP, 360.0);
    }
    t.Gousei = 1000;
    for (int i = 250; i <= 1000; ++i) t.NData1[i] = t.NData1[i % 250];
    EXPECT_NO_THROW(ChartCompute(0, 1));
    EXPECT_EQ(CompositeLongitudes[0][1000], CompositeLongitudes[0][0]);
}

}  // namespace
}  // namespace chart3
