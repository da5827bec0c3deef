// Coordinate conversions and corrections against ERFA (the IAU SOFA
// routines) where the formulas are the standard ones.
#include "coords.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdint>

namespace {

using astro::EphmerisTime;

constexpr double arcsecond = 1.0 / 3600.0;

EphmerisTime momentOfDay(double d) { return static_cast<EphmerisTime>(std::llround(d * 86400.0)); }

double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// Terrestrial-time modified Julian days from 1800 to 2200.
const double sampleDays[] = {-21915.0, 0.0, 15020.0, 33282.25, 44239.5, 51544.5, 58849.75, 69807.0, 88069.0, 124186.0};

TEST(CoordinateReference, MeanObliquityAgreesWithIau1980) {
    for (double d : sampleDays) {
        const double want = eraObl80(ERFA_DJM0, d) * ERFA_DR2D;
        const double got = astro::EA(momentOfDay(d)) * astro::rad;
        // The polynomial's constant is rounded to 23.43928 degrees (0.04 arc
        // second below 23 26 21.448) and its linear term to 0.013 degree a
        // century.
        EXPECT_NEAR(got, want, 0.1 * arcsecond) << "MJD " << d;
    }
}

TEST(CoordinateReference, NutationInLongitudeAgreesWithIau1980) {
    double worst = 0.0;
    for (double d = -21915.0; d < 124187.0; d += 17.3) {
        double dpsi = 0, deps = 0;
        eraNut80(ERFA_DJM0, d, &dpsi, &deps);
        const double diff = astro::PP4(d) - dpsi * ERFA_DR2D;
        if (std::fabs(diff) > std::fabs(worst)) worst = diff;
    }
    // The series has the form and largest terms of the IAU 1980 theory; its
    // small terms differ (0.077 arc second at most over 1800-2200).
    EXPECT_LT(std::fabs(worst), 0.1 * arcsecond) << "worst " << worst / arcsecond << " arcsec";
}

TEST(CoordinateReference, EclipticEquatorialRotationAgreesWithErfa) {
    for (double d : {15020.0, 51544.5, 88069.0}) {
        const EphmerisTime m = momentOfDay(d);
        const double e = astro::EA(m);
        for (double lp = 1.0; lp < 360.0; lp += 23.0) {
            for (double bp : {-80.0, -30.0, 0.0, 12.0, 60.0, 89.0}) {
                // Rotate the ecliptic vector about the x axis by -obliquity.
                double p[3], r[3][3];
                eraS2c(lp * ERFA_DD2R, bp * ERFA_DD2R, p);
                eraIr(r);
                eraRx(-e, r);
                double q[3];
                eraRxp(r, p, q);
                double ra = 0, dc = 0;
                eraC2s(q, &ra, &dc);
                double gotRa = 0, gotDc = 0;
                astro::LPBPTORADC(lp, bp, m, gotRa, gotDc);
                EXPECT_NEAR(angleDiff(gotRa, eraAnp(ra) * ERFA_DR2D), 0.0, 1e-8) << lp << "," << bp;
                EXPECT_NEAR(gotDc, dc * ERFA_DR2D, 1e-8) << lp << "," << bp;
            }
        }
    }
}

TEST(CoordinateReference, HouseCircleAgreesWithHorizonCoordinates) {
    // From ERFA's azimuth and altitude: the components towards the zenith,
    // the west point and the north point give the house-circle position.
    const EphmerisTime m = momentOfDay(51544.5);
    for (double phi : {-50.0, -10.0, 0.0, 35.0, 64.0}) {
        for (double theta : {0.5, 3.0, 5.5}) {
            for (double lp = 7.0; lp < 360.0; lp += 41.0) {
                for (double dc : {-30.0, 0.0, 18.0, 55.0}) {
                    double ra = 0, bp = 0, hx = 0, hz = 0;
                    astro::LpDcToRaBpHHxHHz(lp, dc, m, theta, phi, ra, bp, hx, hz);
                    double az = 0, el = 0;
                    eraHd2ae(theta - ra * ERFA_DD2R, dc * ERFA_DD2R, phi * ERFA_DD2R, &az, &el);
                    const double up = std::sin(el);
                    const double north = std::cos(el) * std::cos(az);
                    const double west = -std::cos(el) * std::sin(az);
                    const double wantHx = 270.0 - std::atan2(west, up) * ERFA_DR2D;
                    const double wantHz = std::asin(north) * ERFA_DR2D;
                    EXPECT_NEAR(angleDiff(hx, wantHx), 0.0, 1e-7) << phi << " " << lp << " " << dc;
                    EXPECT_NEAR(hz, wantHz, 1e-7) << phi << " " << lp << " " << dc;
                }
            }
        }
    }
}

class LunarParallaxReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char path[] = KEB32_SWE_EPHE_PATH;
        swe_set_ephe_path(path);
    }
    static void TearDownTestSuite() { swe_close(); }
};

// The Moon's longitude (ecliptic) and declination (equatorial) of date,
// without nutation and aberration, geocentric or for the place set.
void swissMoon(double mjdTT, int extraFlags, double& lp, double& dc) {
    const int flags = SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_TRUEPOS | SEFLG_NOABERR | extraFlags;
    double xx[6] = {};
    char err[AS_MAXCH] = {};
    ASSERT_GE(swe_calc(mjdTT + ERFA_DJM0, SE_MOON, flags, xx, err), 0) << err;
    lp = xx[0];
    ASSERT_GE(swe_calc(mjdTT + ERFA_DJM0, SE_MOON, flags | SEFLG_EQUATORIAL, xx, err), 0) << err;
    dc = xx[1];
}

TEST_F(LunarParallaxReference, TopocentricMoonAgreesWithTheSwissEphemeris) {
    // The shift reaches a degree; what remains is the sidereal angle taken
    // from terrestrial rather than universal time (some 16 arc minutes of
    // rotation, 15 arc seconds of parallax) and the two theories' distances.
    for (double d : {15020.3, 44239.71, 51544.5, 58849.12, 69807.9}) {
        for (double lat : {-60.0, -33.9, 0.0, 35.7, 51.5, 78.0}) {
            for (double lon = -165.0; lon < 180.0; lon += 45.0) {
                double lp = 0, dc = 0, wantLp = 0, wantDc = 0;
                swissMoon(d, 0, lp, dc);
                swe_set_topo(lon, lat, 0.0);
                swissMoon(d, SEFLG_TOPOCTR, wantLp, wantDc);
                astro::SisaKeisan(momentOfDay(d), lon, lat, lp, dc);
                EXPECT_NEAR(angleDiff(lp, wantLp), 0.0, 30.0 * arcsecond)
                    << "MJD " << d << " latitude " << lat << " longitude " << lon;
                EXPECT_NEAR(dc, wantDc, 30.0 * arcsecond) << "MJD " << d << " latitude " << lat << " longitude " << lon;
            }
        }
    }
}

}  // namespace
