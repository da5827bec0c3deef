// The motion diagram's samples read from the test ephemeris, against the
// reference library (Swiss Ephemeris, tests only): the ephemeris samples at
// start + k x interval, the day-for-a-year progressed Sun, and what the
// sampling gives back and marks when the file cannot serve a moment.
#include "motion.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include "chart3/render/chartstate.h"
#include "chart3/render/progressions.h"
#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/render/wrappers.h"
#include "shared/astro/helpers.h"

namespace chart3 {
namespace {

// The reader's planets lie within this of the reference's (its
// interpolation of the file's samples), degrees.
constexpr double kTolerance = 0.001;

struct MotionReference : test::ChartFixture {
    MotionReference() {
        swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
        CurrentTab = 0;
        TabCount = 1;
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19870615, 93000, 139.7, 35.7, "", "", "", 0, true};
        t.TData = {20240320, 153000, 139.7, 35.7, "", "東京", "", 0, true};
        MotionProgressed = 0;
        MotionInterval = 8640;
    }
    ~MotionReference() override {
        MotionSamples = {};
        MotionSampleUnread = {};
        MotionProgressed = 0;
        MotionInterval = 8640;
    }
    // Geometric longitude of the mean equinox of date (position mode 1),
    // through the reference's universal time for the moment.
    static double reference(int body, astro::EphmerisTime moment) {
        char err[AS_MAXCH];
        const double tt = static_cast<double>(moment) / 86400.0 + 2400000.5;
        const double ut = tt - swe_deltat_ex(tt, SEFLG_SWIEPH, err);
        double x[6];
        const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
        if (swe_calc_ut(ut, body, flags, x, err) < 0) ADD_FAILURE() << err;
        return x[0];
    }
};

const int kBodies[10] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,  SE_MARS,
                         SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

TEST_F(MotionReference, EphemerisSamplesAreTheReferencePositionsAtEachStep) {
    const struct {
        double date, time;
        std::int64_t interval;
    } rows[] = {{20240320, 153000, 8640}, {19010101, 0, 259200}, {19870615, 93000, 600}, {20500101, 120000, 3155693}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.date << " every " << r.interval << " s");
        MotionStart = momentOf(r.date, r.time);
        MotionInterval = r.interval;
        ASSERT_EQ(MotionDataPrepare(0), 0);
        EXPECT_EQ(MotionSampleCount, 100);
        for (int k : {0, 1, 37, 99, 100}) {
            const astro::EphmerisTime m = MotionStart + k * r.interval;
            for (int p = 0; p < 10; ++p) {
                const double got = MotionSamples[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)].LP;
                EXPECT_NEAR(astro::DC180(got - reference(kBodies[p], m)), 0.0, kTolerance)
                    << "sample " << k << " point " << p;
            }
        }
    }
}

TEST_F(MotionReference, ProgressedSamplesAreTheSunOfADayForEachYear) {
    ChartTab[0].TIPROG = progressDayForAYear;
    NatalMoment = momentOf(19870615, 93000);
    MotionProgressed = 1;
    MotionStart = momentOf(20000101, 0);
    MotionInterval = 3155693;  // "5y"
    const astro::EphmerisTime transit = momentOf(20240320, 153000);
    TransitMoment = transit;
    ASSERT_EQ(MotionDataPrepare(0), 0);
    EXPECT_EQ(TransitMoment, transit);
    for (int k : {0, 50, 100}) {
        const astro::EphmerisTime m = MotionStart + k * MotionInterval;
        const double days = static_cast<double>(m - NatalMoment) / kYearDays;
        const astro::EphmerisTime progressed = NatalMoment + astro::EphmerisTime(std::llround(days));
        EXPECT_NEAR(astro::DC180(MotionSamples[static_cast<std::size_t>(k)][0].LP - reference(SE_SUN, progressed)), 0.0,
                    kTolerance)
            << "sample " << k;
    }
}

// The converse modes mirror TransitMoment in every progression; the
// sampling still gives the borrowed moment back. A solar-arc sample is the
// same whether it comes after other samples or alone.
TEST_F(MotionReference, ProgressedSamplingGivesTheTransitMomentBackAndKeepsNoSampleInTheNext) {
    ChartTab[0].TIPROG = progressSolarArcRightAscension;
    ChartTab[0].TITRAN = 5;
    NatalMoment = momentOf(19870615, 93000);
    const astro::EphmerisTime transit = momentOf(20240320, 153000);
    TransitMoment = transit;
    MotionProgressed = 1;
    MotionStart = momentOf(19900101, 0);
    MotionInterval = 3153600;
    ASSERT_EQ(MotionDataPrepare(0), 0);
    EXPECT_EQ(TransitMoment, transit);

    AllPointsRead(NatalMoment, 139.7, 35.7, RingPointsRead);
    TransitMoment = MotionStart + 60 * MotionInterval;
    ProgressedRingCompute(0);
    for (int p : {0, 1, 4, 9})
        EXPECT_DOUBLE_EQ(MotionSamples[60][static_cast<std::size_t>(p)].LP, RingPointsRead[static_cast<std::size_t>(p)].LP)
            << "point " << p;
}

TEST_F(MotionReference, MomentsTheFileCannotServeAreMarkedUnread) {
    // The test file ends in January 2101: a span from 2100-12-01 in 1d steps
    // runs out of it after some fifty samples.
    MotionStart = momentOf(21001201, 0);
    MotionInterval = 86400;
    const std::int32_t unread = MotionDataPrepare(0);
    EXPECT_GT(unread, 0);
    EXPECT_LT(unread, 101);
    EXPECT_FALSE(MotionSampleUnread[0]);
    EXPECT_TRUE(MotionSampleUnread[100]);
    for (int k = 1; k <= 100; ++k)
        if (MotionSampleUnread[static_cast<std::size_t>(k - 1)]) {
            EXPECT_TRUE(MotionSampleUnread[static_cast<std::size_t>(k)]);
        }

    MotionStart = momentOf(21500101, 0);
    EXPECT_EQ(MotionDataPrepare(0), 101);
    MotionProgressed = 1;
    NatalMoment = momentOf(21500101, 0);
    EXPECT_EQ(MotionDataPrepare(0), 101) << "a natal moment outside the file leaves every progression unread";
}

}  // namespace
}  // namespace chart3
