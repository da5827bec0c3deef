// The progressed Sun and the solar return against the reference library's
// Sun (Swiss Ephemeris, tests only): geometric positions of the mean
// equinox of date, the frame of position mode 1.
#include "returns.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include "chart3/render/testsupport/chart_fixture.h"
#include "progressions.h"
#include "shared/astro/helpers.h"
#include "wrappers.h"

namespace chart3 {
namespace {

// The reader's Sun lies within this of the reference (its interpolation of
// samples of the file, below 0.01 arc second for the Sun).
constexpr double kReaderSunError = 0.05 / 3600.0;  // degrees

double referenceSun(astro::EphmerisTime moment) {
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc(static_cast<double>(moment) / 86400.0 + 2400000.5, SE_SUN, flags, x, err) < 0) ADD_FAILURE() << err;
    return x[0];
}

struct ReferenceTest : test::ChartFixture {
    ReferenceTest() {
        swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
        ChartVal& t = ChartTab[0];
        t.NData1[0].Dymd = 19870615;
        t.NData1[0].Dhms = 120000;
        t.NData1[0].Dlon = 139.7;
        t.NData1[0].Dlat = 35.7;
        NatalMoment = momentOf(19870615, 120000);
        SiderealTime = 1.0;
    }
};

TEST_F(ReferenceTest, DayForAYearSunIsTheReferenceSunOfTheProgressedDay) {
    ChartTab[0].TIPROG = progressDayForAYear;
    for (int years : {1, 13, 40}) {
        TransitMoment = NatalMoment + astro::EphmerisTime(years * 31556926.08);
        AllPointsRead(NatalMoment, 139.7, 35.7, RingPointsRead);
        ProgressedRingCompute(0);
        EXPECT_NEAR(astro::DC180(RingPointsRead[0].LP - referenceSun(ProgressedMoment)), 0.0, kReaderSunError)
            << years << " years";
    }
}

TEST_F(ReferenceTest, TheSolarReturnPutsTheReferenceSunWhereItStoodAtBirth) {
    ChartTab[0].TITRAN = 1;
    for (double date : {19500101.0, 20001010.0, 20800505.0}) {
        ChartTab[0].TData.Dymd = date;
        ChartTab[0].TData.Dhms = 0;
        TransitMomentCompute(0);
        EXPECT_NEAR(astro::DC180(referenceSun(TransitMoment) - referenceSun(NatalMoment)), 0.0, 2 * kReaderSunError)
            << date;
    }
}

}  // namespace
}  // namespace chart3
