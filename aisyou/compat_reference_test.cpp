// The compatibility slots and houses against the reference library (Swiss
// Ephemeris; tests only, never a deliverable).
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <filesystem>

#include "compat.h"
#include "shared/astro/timescales.h"

namespace KEB32aisyou1 {
namespace {

// Geometric, no aberration, no light deflection, mean equinox of date: the
// frame of position mode 1.
constexpr int geometricMeanOfDate = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;

double turn(double a, double b) { return std::remainder(a - b, 360.0); }

class CompatReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }
    static void TearDownTestSuite() { swe_close(); }
};

double referenceLongitude(int body, EphmerisTime moment) {
    const double jd = static_cast<double>(moment) / 86400.0 + 2400000.5;
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc(jd, body, geometricMeanOfDate, x, err) < 0) ADD_FAILURE() << err;
    return x[0];
}

// The reader's largest error against the reference on the test file, as
// its accuracy test measures it (arcseconds, with a little room), and the
// storage rounding of a slot (0.0005 degree).
double tolerance(int point) {
    constexpr double readerArcsec[10] = {0.01, 0.01, 12.0, 0.5, 0.07, 0.01, 0.01, 0.04, 0.03, 0.03};
    return 0.0005 + readerArcsec[point] / 3600.0;
}

NatalDataRecord person(double date, double time, double lon, double lat) {
    NatalDataRecord r;
    r.Dymd = date;
    r.Dhms = time;
    r.Dlon = lon;
    r.Dlat = lat;
    return r;
}

TEST_F(CompatReference, SlotsHoldTheReferencePositionsAtTheirMoments) {
    ASSERT_TRUE(std::filesystem::exists(KEB32_TEST_EPHEMERIS));
    const int bodies[10] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                            SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
    const double zone = 9.0 / 24;
    CompatCharts charts;
    charts.sources.ephemeris = KEB32_TEST_EPHEMERIS;
    charts.sources.BUNTEN = 1;
    charts.sources.zone = zone;
    charts.A = person(19800615, 123000, 139.6917, 35.6895);
    charts.B = person(19751103, 64500, 141.3544, 43.0621);
    for (double date : {20240101.0, 19600229.0}) {
        charts.setComparisonDate(date);
        charts.stepComparisonDay(13.0 / 24 + 7.0 / 1440);
        charts.CompatChartsCompute();
        for (const ChartSlot& slot : charts.chartSlots) ASSERT_TRUE(slot.read);

        // The moments: birth in civil time of the zone; a progressed moment
        // a day after birth for each year from birth to the comparison day
        // (universal time, plus delta T); the transit at the comparison day.
        const EphmerisTime etA = astro::DYDTtoEphmerisTime(charts.A.Dymd, charts.A.Dhms, zone, 0);
        const EphmerisTime etB = astro::DYDTtoEphmerisTime(charts.B.Dymd, charts.B.Dhms, zone, 0);
        auto progressed = [&](EphmerisTime natal) {
            const double d = static_cast<double>(natal - astro::EphmerisTimeToEphmerisTimeDeltaTime(natal)) / 86400.0;
            const double t = d + (charts.comparisonDay - d) / 365.2422;
            return std::llround(t * 86400.0 + static_cast<double>(astro::JulianDaysToAtomicdaysDeltaTime(t)));
        };
        const EphmerisTime transit =
            std::llround(charts.comparisonDay * 86400.0 +
                         static_cast<double>(astro::JulianDaysToAtomicdaysDeltaTime(charts.comparisonDay)));
        const EphmerisTime moments[5] = {etA, etB, progressed(etA), progressed(etB), transit};
        for (int slot = 0; slot < 5; ++slot) {
            for (int i = 0; i < 10; ++i) {
                const double got = charts.chartSlots[static_cast<std::size_t>(slot)].LP[static_cast<std::size_t>(i)];
                const double want = referenceLongitude(bodies[i], moments[slot]);
                EXPECT_NEAR(turn(got, want), 0.0, tolerance(i))
                    << "comparison " << date << " slot " << slot << " point " << i << ": got " << got << ", want "
                    << want;
            }
        }
    }
}

// The iteration stops when a step is at most 0.00001 radian and takes the
// iterate before that step: beyond latitude 60, where each step shrinks
// slowly, that leaves up to 0.002 degree.
TEST_F(CompatReference, PlacidusCuspsMatchTheReferenceUpToLatitude66) {
    for (double latitude :
         {-66.0, -65.0, -60.0, -45.0, -30.0, -10.0, 0.0, 5.0, 20.0, 35.7, 50.0, 60.0, 64.0, 65.0, 66.0}) {
        const double tolerance = std::fabs(latitude) > 60 ? 0.002 : 0.001;
        for (double day : {40000.25, 51544.5, 58849.9, 60310.123}) {
            for (double longitude : {0.0, 139.7, -73.9}) {
                const Cusps ours = HouseCusps(0, latitude, longitude, day);
                const double armc = compatSiderealAngle(day, longitude) * 180 / M_PI;
                double cusps[13], ascmc[10];
                swe_houses_armc(armc, latitude, compatObliquity(day), 'P', cusps, ascmc);
                for (int i = 0; i < 12; ++i)
                    EXPECT_NEAR(turn(ours[static_cast<std::size_t>(i)], cusps[i + 1]), 0.0, tolerance)
                        << "cusp " << i + 1 << " at latitude " << latitude << ", day " << day << ", longitude "
                        << longitude;
                EXPECT_EQ(ours[12], ours[0]);
            }
        }
    }
}

}  // namespace
}  // namespace KEB32aisyou1
