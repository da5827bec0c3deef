// Chart angles against ERFA's sidereal time and the Swiss Ephemeris' house
// angles (without nutation, as these angles use mean sidereal time and the
// mean obliquity).
#include "angles.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdint>

namespace {

using astro::EphmerisTime;
using astro::PlanetPoints;

constexpr double arcsecond = 1.0 / 3600.0;

EphmerisTime momentOfDay(double d) { return static_cast<EphmerisTime>(std::llround(d * 86400.0)); }

double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// Universal-time modified Julian day of a moment.
double universalDay(EphmerisTime m) {
    return static_cast<double>(m - astro::EphmerisTimeToEphmerisTimeDeltaTime(m)) / 86400.0;
}

const double sampleDays[] = {15020.3, 33282.61, 44239.5, 51544.5, 58849.12, 69807.9, 88069.4};

TEST(ChartAngleReference, SiderealAngleAgreesWithIau1982Gmst) {
    for (double d : sampleDays) {
        const EphmerisTime m = momentOfDay(d);
        for (double lon : {-120.0, 0.0, 139.7}) {
            const double want = eraAnp(eraGmst82(ERFA_DJM0, universalDay(m)) + lon * ERFA_DD2R);
            const double got = astro::chartSiderealAngle(m, lon);
            // The linear expression drifts from the IAU 1982 one by about 0.3
            // second of time a decade: 1.6 s (24 arc seconds) by 2100.
            EXPECT_NEAR(angleDiff(got * ERFA_DR2D, want * ERFA_DR2D), 0.0, 30.0 * arcsecond)
                << "MJD " << d << " longitude " << lon;
        }
    }
}

class ChartAngleSwissReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char path[] = KEB32_SWE_EPHE_PATH;
        swe_set_ephe_path(path);
    }
    static void TearDownTestSuite() { swe_close(); }
};

TEST_F(ChartAngleSwissReference, AscendantMidheavenVertexAndEastPoint) {
    for (double d : sampleDays) {
        const EphmerisTime m = momentOfDay(d);
        for (double lat : {-66.0, -45.0, -35.0, -24.0, -10.0, 0.0, 10.0, 24.0, 35.7, 51.5, 66.0}) {
            for (double lon = -165.0; lon < 180.0; lon += 30.0) {
                double cusps[13] = {}, ascmc[10] = {};
                swe_houses_ex(universalDay(m) + 2400000.5, SEFLG_NONUT, lat, lon, 'P', cusps, ascmc);
                PlanetPoints p{};
                astro::ASCE(m, lon, lat, m, 1, p);
                // The drift of the sidereal time (above) and the rounding of the
                // obliquity stay within a minute of arc on the ecliptic.
                const double tol = 60.0 * arcsecond;
                EXPECT_NEAR(angleDiff(p[astro::pointAscendant].LP, ascmc[SE_ASC]), 0.0, tol)
                    << "Ascendant, MJD " << d << " latitude " << lat << " longitude " << lon;
                EXPECT_NEAR(angleDiff(p[astro::pointMidheaven].LP, ascmc[SE_MC]), 0.0, tol)
                    << "Midheaven, MJD " << d << " latitude " << lat << " longitude " << lon;
                EXPECT_NEAR(angleDiff(p[astro::pointVertex].LP, ascmc[SE_VERTEX]), 0.0, tol)
                    << "Vertex, MJD " << d << " latitude " << lat << " longitude " << lon;
                EXPECT_NEAR(angleDiff(p[astro::pointEastPoint].LP, ascmc[SE_EQUASC]), 0.0, tol)
                    << "East Point, MJD " << d << " latitude " << lat << " longitude " << lon;
            }
        }
    }
}

}  // namespace
