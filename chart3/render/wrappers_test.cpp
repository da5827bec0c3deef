#include "wrappers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/settings/settingset.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "ringstore.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {
namespace {

using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

struct WrapperTest : test::ChartFixture {
    WrapperTest() {
        main.own[kCaptionPointReadFailed] = "天文暦から位置を読めません";
        main.common[kCaptionSolarEclipse] = "日食";
        main.common[kCaptionLunarEclipse] = "月食";
    }
    std::filesystem::path scratch = std::filesystem::path(testing::TempDir()) / "keb32_wrappers";
};

// A failed read leaves nothing of another ring in the table: all zeros, not
// the auxiliary table; it is counted and stops the animation.
TEST_F(WrapperTest, AFailedTableReadClearsTheTableCountsAndStopsTheTimer) {
    std::filesystem::create_directories(scratch);
    const std::string shortFile = (scratch / "short.dat").string();
    std::ofstream(shortFile) << "not an ephemeris";
    struct Case {
        const char* what;
        std::string file;
        astro::EphmerisTime moment;
    };
    const Case cases[] = {
        {"moment before the file", KEB32_TEST_EPHEMERIS, momentOf(18900101, 0)},
        {"moment after the file", KEB32_TEST_EPHEMERIS, momentOf(21500101, 0)},
        {"missing file", (scratch / "none.dat").string(), momentOf(20000101, 0)},
        {"unreadable file", shortFile, momentOf(20000101, 0)},
    };
    for (const Case& c : cases) {
        settings().EPHEMERIS = c.file;
        window.timerEnabled = true;
        for (int p = 0; p < 48; ++p) RingPointsAux[p].LP = p + 0.5;
        RingPointsRead[3].LP = -7.0;
        const std::int64_t failures = EphemerisReadFailures;
        EXPECT_NO_THROW(AllPointsRead(c.moment, 139.7, 35.7, RingPointsRead)) << c.what;
        EXPECT_FALSE(window.timerEnabled) << c.what;
        EXPECT_EQ(EphemerisReadFailures, failures + 1) << c.what;
        for (int p = 0; p < 48; ++p) EXPECT_EQ(RingPointsRead[p].LP, 0.0) << c.what;
    }
    std::filesystem::remove_all(scratch);
}

TEST_F(WrapperTest, AFailedReadAtProgramStartLeavesAnEmptyTable) {
    RingPointsRead[5].LP = 42.0;
    AllPointsRead(momentOf(18000101, 0), 0, 0, RingPointsRead);
    EXPECT_EQ(RingPointsRead[5].LP, 0.0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"StopAnimationTimer"});
}

TEST_F(WrapperTest, FixedEquinoxLongitudesEnterTheTableInTheCircle) {
    settings().BUNTEN = 4;
    EquinoxEpoch = momentOf(20000101, 120000);
    int turned = 0;
    for (int month = 1; month <= 12; ++month) {
        const astro::EphmerisTime m = momentOf(20100001 + month * 100, 0);
        astro::PlanetPoints raw{};
        ASSERT_EQ(astro::PlanetPointDataRead(m, 139.7, 35.7, KEB32_TEST_EPHEMERIS, 4, 0, 0, EquinoxEpoch, raw), 0);
        AllPointsRead(m, 139.7, 35.7, RingPointsRead);
        for (int p = 0; p < 24; ++p) {
            turned += raw[p].LP < 0;
            EXPECT_GE(RingPointsRead[p].LP, 0.0) << p;
            EXPECT_LT(RingPointsRead[p].LP, 360.0) << p;
            EXPECT_DOUBLE_EQ(RingPointsRead[p].LP, astro::DC360(raw[p].LP)) << p;
            EXPECT_GE(astro::signC(RingPointsRead[p].LP), 0);
            EXPECT_LE(astro::signC(RingPointsRead[p].LP), 11);
        }
        astro::PlanetPointData one;
        OnePointRead(4, one, m, 139.7, 35.7, 0);
        EXPECT_DOUBLE_EQ(one.LP, RingPointsRead[4].LP);
    }
    EXPECT_GT(turned, 0);  // the reader did give negative longitudes
    EXPECT_TRUE(window.timerEnabled);
}

TEST_F(WrapperTest, AFailedPointReadShowsTheMessageAndZeroesThePoint) {
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, "天文暦から位置を読めません").answer(platform::mrOk);
    dialogs.expect(DialogKind::Plain, "天文暦から位置を読めません").answer(platform::mrOk);
    astro::PlanetPointData p;
    p.LP = 5;
    p.DC = 6;
    p.DR = 1;
    OnePointRead(0, p, momentOf(18900101, 0), 139.7, 35.7, 7);
    EXPECT_EQ(p.LP, 0.0);
    EXPECT_EQ(p.DC, 0.0);
    EXPECT_EQ(p.DR, 0);
    settings().EPHEMERIS = "/nonexistent/eph.dat";
    p.LP = 5;
    EXPECT_NO_THROW(OnePointRead(0, p, momentOf(20000101, 0), 139.7, 35.7));
    EXPECT_EQ(p.LP, 0.0);
}

TEST(PrecessionBetween, IsAntisymmetricAndAbout50SecondsAYear) {
    const double y2000 = 51544.5 * 86400.0;
    const double year = 365.25 * 86400.0;
    EXPECT_EQ(PrecessionBetween(y2000, y2000), 0.0);
    EXPECT_DOUBLE_EQ(PrecessionBetween(y2000, y2000 + year), -PrecessionBetween(y2000 + year, y2000));
    EXPECT_NEAR(PrecessionBetween(y2000, y2000 + year), 0.014, 0.0005);
}

TEST(ViewMaps, GiveTheRingOfEachViewCode) {
    const int index[] = {0, 0, 0, 1, 2, 0, 1, 2, 0, 3};
    const int inner[] = {0, 0, 0, 1, 2, 0, 0, 1, 0, 0};
    for (int v = 0; v <= 9; ++v) {
        EXPECT_EQ(ViewRingIndex(v), index[v]) << v;
        EXPECT_EQ(ViewInnerRing(v), inner[v]) << v;
    }
}

TEST(SafeStrToFloat, GivesZeroForAnythingButANumber) {
    EXPECT_EQ(SafeStrToFloat(""), 0.0);
    EXPECT_EQ(SafeStrToFloat("1.5"), 1.5);
    EXPECT_EQ(SafeStrToFloat(" -2.25 "), -2.25);
    EXPECT_EQ(SafeStrToFloat("abc"), 0.0);
}

TEST_F(WrapperTest, HorizonAltitudeOfTheEquatorOnTheMeridianIsTheColatitude) {
    EquinoxEpoch = momentOf(20000101, 120000);
    const astro::EphmerisTime m = momentOf(20240321, 210000);
    const double u = static_cast<double>(m - astro::EphmerisTimeToEphmerisTimeDeltaTime(m)) / 86400.0;
    const double s = (u - 40000.0) * 1.002737909 + 0.671262 + 139.7 / 360.0;
    const double raDegrees = (s - std::floor(s)) * 360.0;
    double lp = 0, bp = 0;
    astro::RADCTOLPBP(raDegrees, 0.0, EquinoxEpoch, lp, bp);
    double ra = 0;
    astro::LpDcToRaBp(lp, 0.0, EquinoxEpoch, ra, bp);
    ASSERT_NEAR(astro::DC180(ra - raDegrees), 0.0, 1e-9);
    EXPECT_NEAR(HorizonAltitude(m, lp, 0.0, 139.7, 35.0), 55.0, 1e-9);
    EXPECT_NEAR(HorizonAltitude(m, lp, 0.0, 139.7 + 180.0, 35.0), -55.0, 1e-9);
}

TEST_F(WrapperTest, EclipseMarksNameTheNewAndFullMoonsNearTheNode) {
    struct Case {
        const char* what;
        double date, time;  // JST
        const char* want;
    };
    const Case cases[] = {
        {"solar eclipse 2009-07-22", 20090722, 113500, "日食"},
        {"new moon 2009-06-23 without eclipse", 20090623, 43500, "新月"},
        {"lunar eclipse 2011-12-10", 20111210, 233200, "月食"},
        {"full moon 2011-11-11 without eclipse", 20111111, 51600, "新月"},
    };
    for (const Case& c : cases) {
        TransitMoment = momentOf(c.date, c.time);
        AllPointsRead(TransitMoment, 139.7, 35.7, RingPointsRead);
        RingPointsStore(2, 1, RingPointsRead, ChartPoints, 0);
        std::string result;
        EclipseTest("新月", ChartPoints, 2, result);
        EXPECT_EQ(result, c.want) << c.what;
    }
}

TEST_F(WrapperTest, EclipseTestLooksNoFurtherThanTheLongitudeDistance) {
    // A Moon on the ecliptic 2 or 178 degrees from the Sun: no mark. Near
    // enough to the conjunction or the opposition the shadow test marks it.
    TransitMoment = momentOf(20090722, 113500);
    for (auto [distance, want] : {std::pair{2.0, "名"}, std::pair{178.0, "名"}, std::pair{1.2, "日食"},
                                  std::pair{179.5, "月食"}, std::pair{1.6, "名"}}) {
        ChartPoints[0][0][1].LP = 100.0;
        ChartPoints[0][0][1].BP = 0.0;
        ChartPoints[1][0][1].LP = 100.0 + distance;
        ChartPoints[1][0][1].BP = 0.0;
        std::string result;
        EclipseTest("名", ChartPoints, 0, result);
        EXPECT_EQ(result, want) << distance;
    }
}

}  // namespace
}  // namespace chart3
