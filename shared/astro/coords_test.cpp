// Coordinate conversions and corrections: worked cases, invariants and
// published values.
#include "coords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "turns.h"

namespace {

using astro::EphmerisTime;

// Tolerances, named by unit.
constexpr double microDegree = 1e-6;
constexpr double arcsecond = 1.0 / 3600.0;

// Terrestrial-time moment of modified Julian day d.
EphmerisTime momentOfDay(double d) { return static_cast<EphmerisTime>(std::llround(d * 86400.0)); }

// 2000 January 1.5 TT.
const EphmerisTime j2000 = momentOfDay(51544.5);
// The mean obliquity of that moment from the obliquity polynomial
// 23.43928 - 0.013 T (T = -1/36525 centuries), degrees.
constexpr double obliquityJ2000 = 23.43928035592;

// Signed difference of two angles, -180..180.
double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

TEST(CoordinateConversions, ObliquityAtJ2000) {
    EXPECT_NEAR(astro::EA(j2000) * astro::rad, obliquityJ2000, microDegree);
}

TEST(CoordinateConversions, PointOnEquinoctialColureTakesGuardedBranch) {
    // Longitude 90, latitude 0: right ascension 90, declination the obliquity.
    double ra = 0, dc = 0;
    astro::LPBPTORADC(90.0, 0.0, j2000, ra, dc);
    EXPECT_NEAR(ra, 90.0, microDegree);
    EXPECT_NEAR(dc, obliquityJ2000, microDegree);
}

TEST(CoordinateConversions, NorthEclipticPoleIsAtRightAscension270) {
    for (double lp : {0.0, 90.0, 200.0, 359.0}) {
        double ra = 0, dc = 0;
        astro::LPBPTORADC(lp, 90.0, j2000, ra, dc);
        EXPECT_NEAR(ra, 270.0, microDegree) << "longitude " << lp;
        EXPECT_NEAR(dc, 90.0 - obliquityJ2000, microDegree) << "longitude " << lp;
    }
}

TEST(CoordinateConversions, CelestialPolesInEclipticFrame) {
    struct Row {
        const char* name;
        double ra, dc, lp, bp;
    };
    const Row rows[] = {
        {"north pole seen from RA 0", 0.0, 90.0, 90.0, 90.0 - obliquityJ2000},
        {"north pole seen from RA 90", 90.0, 90.0, 90.0, 90.0 - obliquityJ2000},
        {"south pole", 0.0, -90.0, 270.0, -90.0 + obliquityJ2000},
        {"equator at RA 270", 270.0, 0.0, 270.0, obliquityJ2000},
        {"RA 90 below the south ecliptic pole", 90.0, -80.0, 270.0, -(90.0 - (obliquityJ2000 - 10.0))},
    };
    for (const Row& r : rows) {
        double lp = 0, bp = 0;
        astro::RADCTOLPBP(r.ra, r.dc, j2000, lp, bp);
        EXPECT_NEAR(angleDiff(lp, r.lp), 0.0, microDegree) << r.name << ": got " << lp;
        EXPECT_NEAR(bp, r.bp, microDegree) << r.name;
    }
}

TEST(CoordinateConversions, EclipticToEquatorialAndBackReturnsThePoint) {
    const EphmerisTime moments[] = {momentOfDay(15020.0), j2000, momentOfDay(88069.0)};
    const double lps[] = {0.0, 0.5, 45.0, 89.9, 90.0, 135.0, 180.0, 269.99, 270.0, 300.0, 359.9999};
    const double bps[] = {-89.5, -60.0, -5.0, 0.0, 5.0, 60.0, 89.5};
    for (EphmerisTime m : moments) {
        for (double lp : lps) {
            for (double bp : bps) {
                double ra = 0, dc = 0, lp2 = 0, bp2 = 0;
                astro::LPBPTORADC(lp, bp, m, ra, dc);
                EXPECT_GE(ra, 0.0);
                EXPECT_LT(ra, 360.0);
                astro::RADCTOLPBP(ra, dc, m, lp2, bp2);
                EXPECT_NEAR(angleDiff(lp2, lp), 0.0, 1e-5) << lp << "," << bp;
                EXPECT_NEAR(bp2, bp, 1e-5) << lp << "," << bp;
                EXPECT_GE(lp2, 0.0);
                EXPECT_LE(lp2, 360.0);
            }
        }
    }
}

TEST(CoordinateConversions, LatitudeFromLongitudeAndDeclinationOnTheEcliptic) {
    // A point on the ecliptic has sin dc = sin e sin lp; its latitude is 0 and
    // its right ascension tan ra = cos e tan lp.
    const double e = obliquityJ2000 / astro::rad;
    for (double lp : {0.0, 10.0, 90.0, 100.0, 180.0, 250.0, 270.0, 359.0}) {
        const double l = lp / astro::rad;
        const double dc = std::asin(std::sin(e) * std::sin(l)) * astro::rad;
        const double raWant = std::atan2(std::cos(e) * std::sin(l), std::cos(l)) * astro::rad;
        double ra = 0, bp = 0;
        astro::LpDcToRaBp(lp, dc, j2000, ra, bp);
        EXPECT_NEAR(bp, 0.0, 1e-7) << "longitude " << lp;
        EXPECT_NEAR(angleDiff(ra, raWant), 0.0, 1e-7) << "longitude " << lp;
    }
}

TEST(CoordinateConversions, LatitudeFromDeclinationAgreesWithFullConversion) {
    // The declination fixes the latitude up to a second root; the one taken is
    // that of points within 90 - obliquity degrees of the ecliptic, which holds
    // every body of a chart.
    for (double lp = 3.0; lp < 360.0; lp += 37.0) {
        for (double bp : {-66.0, -20.0, 0.0, 8.0, 45.0, 66.0}) {
            double ra = 0, dc = 0, ra2 = 0, bp2 = 0;
            astro::LPBPTORADC(lp, bp, j2000, ra, dc);
            astro::LpDcToRaBp(lp, dc, j2000, ra2, bp2);
            EXPECT_NEAR(bp2, bp, 1e-6) << lp << "," << bp;
            EXPECT_NEAR(angleDiff(ra2, ra), 0.0, 1e-6) << lp << "," << bp;
        }
    }
}

// The point with hour angle H (degrees, west positive) and declination dc
// at the place, as ecliptic longitude and declination.
void pointAtHourAngle(double theta, double H, double dc, double& lp) {
    double bp = 0;
    astro::RADCTOLPBP(theta * astro::rad - H, dc, j2000, lp, bp);
}

TEST(CoordinateConversions, HouseCircleOfCardinalPoints) {
    const double theta = 1.234;  // radians
    const double phi = 35.0;
    struct Row {
        const char* name;
        double H, dc;  // hour angle (west positive), declination (degrees)
        bool hxFixed;  // false at the poles of the circle, where hx is free
        double hx, hz;
    };
    const Row rows[] = {
        {"zenith", 0.0, phi, true, 270.0, 0.0},
        {"nadir", 180.0, -phi, true, 90.0, 0.0},
        {"east point", -90.0, 0.0, true, 0.0, 0.0},
        {"west point", 90.0, 0.0, true, 180.0, 0.0},
        {"north point", 180.0, 90.0 - phi, false, 0.0, 90.0},
        {"celestial north pole", 0.0, 90.0, true, 270.0, 90.0 - phi},
    };
    for (const Row& r : rows) {
        double lp = 0;
        pointAtHourAngle(theta, r.H, r.dc, lp);
        double ra = 0, bp = 0, hx = 0, hz = 0;
        astro::LpDcToRaBpHHxHHz(lp, r.dc, j2000, theta, phi, ra, bp, hx, hz);
        EXPECT_NEAR(hz, r.hz, 1e-5) << r.name;
        if (r.hxFixed) {
            EXPECT_NEAR(angleDiff(hx, r.hx), 0.0, 1e-5) << r.name << " got " << hx;
        }
    }
}

TEST(CoordinateConversions, HouseCircleRoundTrip) {
    for (double phi : {-60.0, -20.0, 0.0, 35.0, 66.0}) {
        for (double theta : {0.3, 2.0, 4.5}) {
            for (double lp = 5.0; lp < 360.0; lp += 50.0) {
                for (double dc : {-40.0, -10.0, 0.0, 23.0, 60.0}) {
                    double ra = 0, bp = 0, hx = 0, hz = 0;
                    astro::LpDcToRaBpHHxHHz(lp, dc, j2000, theta, phi, ra, bp, hx, hz);
                    double ra2 = 0, dc2 = 0, lp2 = 0, bp2 = 0;
                    astro::HHxHHzToRaDcLpBp(hx, hz, j2000, theta, phi, ra2, dc2, lp2, bp2);
                    EXPECT_NEAR(angleDiff(ra2, ra), 0.0, 1e-6) << phi << " " << lp << " " << dc;
                    EXPECT_NEAR(dc2, dc, 1e-6) << phi << " " << lp << " " << dc;
                    EXPECT_NEAR(angleDiff(lp2, lp), 0.0, 1e-6) << phi << " " << lp << " " << dc;
                    EXPECT_NEAR(bp2, bp, 1e-6) << phi << " " << lp << " " << dc;
                }
            }
        }
    }
}

TEST(CoordinateConversions, HouseCircleInverseOnTheSolsticeColure) {
    // The summer solstice point (right ascension 90) seen where the sidereal
    // angle plus the hour angle passes 360: its right ascension comes back as
    // 450 and must still give longitude 90.
    for (double theta : {0.5, 3.0, 6.0}) {
        for (double phi : {-40.0, 35.0}) {
            double ra = 0, bp = 0, hx = 0, hz = 0;
            astro::LpDcToRaBpHHxHHz(90.0, obliquityJ2000, j2000, theta, phi, ra, bp, hx, hz);
            double ra2 = 0, dc2 = 0, lp2 = 0, bp2 = 0;
            astro::HHxHHzToRaDcLpBp(hx, hz, j2000, theta, phi, ra2, dc2, lp2, bp2);
            EXPECT_NEAR(angleDiff(ra2, 90.0), 0.0, 1e-6) << theta << " " << phi;
            EXPECT_NEAR(angleDiff(lp2, 90.0), 0.0, 1e-5) << theta << " " << phi << " ra " << ra2;
            EXPECT_NEAR(bp2, 0.0, 1e-5) << theta << " " << phi << " ra " << ra2;
        }
    }
}

TEST(CoordinateConversions, HouseCircleStaysDefinedAtThePoles) {
    for (double phi : {-90.0, 90.0}) {
        for (double lp = 0.0; lp < 360.0; lp += 45.0) {
            for (double dc : {-90.0, -23.0, 0.0, 23.0, 90.0}) {
                double ra = 0, bp = 0, hx = 0, hz = 0;
                astro::LpDcToRaBpHHxHHz(lp, dc, j2000, 1.0, phi, ra, bp, hx, hz);
                ASSERT_TRUE(std::isfinite(hx) && std::isfinite(hz) && std::isfinite(ra) && std::isfinite(bp))
                    << phi << " " << lp << " " << dc;
                double ra2 = 0, dc2 = 0, lp2 = 0, bp2 = 0;
                astro::HHxHHzToRaDcLpBp(hx, hz, j2000, 1.0, phi, ra2, dc2, lp2, bp2);
                ASSERT_TRUE(std::isfinite(ra2) && std::isfinite(dc2) && std::isfinite(lp2) && std::isfinite(bp2))
                    << phi << " " << lp << " " << dc;
                // The zenith is the pole: the angle from the prime vertical is the
                // altitude's complement side, |hz| + |dc| stays within 90.
                EXPECT_LE(std::fabs(hz), 90.0);
            }
        }
        // The house-circle inverse of a zenith point at the pole.
        double ra = 0, dc = 0, lp = 0, bp = 0;
        astro::HHxHHzToRaDcLpBp(270.0, 0.0, j2000, 1.0, phi, ra, dc, lp, bp);
        EXPECT_NEAR(dc, phi, 1e-6);
    }
}

TEST(Precession, EpochEqualToMomentOnlyReducesTheLongitude) {
    const struct { double in, out; } rows[] = {{350.0, -10.0}, {180.0, -180.0}, {10.0, 10.0}, {-190.0, 170.0}};
    for (const auto& r : rows) {
        double lp = r.in;
        astro::SaisaKeisan(j2000, j2000, lp);
        EXPECT_DOUBLE_EQ(lp, r.out) << r.in;
    }
}

TEST(Precession, OneCenturyFromJ2000) {
    // Rate 50.3878 + 36525 * 0.00000006707734 = 50.39025 arc seconds a year
    // over 100 years: 1.39972917 degrees.
    const EphmerisTime later = j2000 + static_cast<EphmerisTime>(36525) * 86400;
    const struct { double in, out; } rows[] = {{0.0, 1.3997291667}, {179.0, -179.6002708333}, {-30.0, -28.6002708333}};
    for (const auto& r : rows) {
        double lp = r.in;
        astro::SaisaKeisan(j2000, later, lp);
        EXPECT_NEAR(lp, r.out, 1e-8) << r.in;
        // And back.
        astro::SaisaKeisan(later, j2000, lp);
        EXPECT_NEAR(angleDiff(lp, r.in), 0.0, 1e-6) << r.in;
    }
}

TEST(LunarParallax, NoShiftWhereTheMoonStandsAtTheZenith) {
    // The place whose zenith points at the Moon: latitude the Moon's
    // declination, local sidereal angle (from the terrestrial-time day
    // number) its right ascension.
    const EphmerisTime m = momentOfDay(60310.3);
    for (double lpMoon : {15.0, 120.0, 250.0}) {
        for (double dcMoon : {-25.0, 3.0, 27.0}) {
            double ra = 0, bp = 0;
            astro::LpDcToRaBp(lpMoon, dcMoon, m, ra, bp);
            const double S0 = (60310.3 - 40000.0) * 1.002737909 + 0.671262;
            const double placeLon = (ra / 360.0 - (S0 - std::floor(S0))) * 360.0;
            double lp = lpMoon, dc = dcMoon;
            astro::SisaKeisan(m, placeLon, dcMoon, lp, dc);
            // The observer's direction is the latitude itself, so only rounding
            // remains.
            EXPECT_NEAR(angleDiff(lp, lpMoon), 0.0, 1e-9) << lpMoon << " " << dcMoon;
            EXPECT_NEAR(dc, dcMoon, 1e-9) << lpMoon << " " << dcMoon;
        }
    }
}

TEST(LunarParallax, ShiftStaysBelowTheHorizontalParallax) {
    // The Moon's horizontal parallax is at most 1.02 degrees; at the poles and
    // the equator the result stays defined.
    const EphmerisTime m = momentOfDay(51544.5);
    for (double lat : {-90.0, -45.0, 0.0, 45.0, 90.0}) {
        for (double lon = 0.0; lon < 360.0; lon += 30.0) {
            for (double dcMoon : {-28.0, 0.0, 28.0}) {
                const double lpMoon = 200.0;
                double lp = lpMoon, dc = dcMoon;
                astro::SisaKeisan(m, lon, lat, lp, dc);
                ASSERT_TRUE(std::isfinite(lp) && std::isfinite(dc)) << lat << " " << lon;
                // Angle between the geocentric and the topocentric direction.
                double ra0 = 0, bp0 = 0, ra1 = 0, bp1 = 0;
                astro::LpDcToRaBp(lpMoon, dcMoon, m, ra0, bp0);
                astro::LpDcToRaBp(lp, dc, m, ra1, bp1);
                const double d0 = dcMoon / astro::rad, d1 = dc / astro::rad;
                const double cosShift =
                    std::sin(d0) * std::sin(d1) + std::cos(d0) * std::cos(d1) * std::cos((ra1 - ra0) / astro::rad);
                const double shift = std::acos(std::min(1.0, cosShift)) * astro::rad;
                EXPECT_LT(shift, 1.03) << lat << " " << lon << " " << dcMoon;
                EXPECT_GE(lp, 0.0);
                EXPECT_LE(lp, 360.0);
            }
        }
    }
}

TEST(Interpolation, CrossesZeroDegreesWithoutAJump) {
    const double h = 2.0;
    double lp = 0, motion = 0;
    std::int32_t dir = -1;
    astro::PP3LPEX(359.0, 1.0, 3.0, 5.0, 1.5 * h, h, 51544.5, 1, lp, dir, motion);
    EXPECT_NEAR(lp, 2.0, 1e-12);
    EXPECT_NEAR(motion, 2.0 / h, 1e-12);
    EXPECT_EQ(dir, astro::directionDirect);
}

TEST(Interpolation, ReproducesACubicAndItsSlope) {
    // f(n) = 100 + 2n + 0.5n^2 - 0.1n^3, sampled at n = 0..3, step 5 days.
    auto f = [](double n) { return 100.0 + 2.0 * n + 0.5 * n * n - 0.1 * n * n * n; };
    auto df = [](double n) { return 2.0 + n - 0.3 * n * n; };
    const double h = 5.0;
    for (double n : {0.0, 0.7, 1.3, 2.0, 2.9}) {
        double lp = 0, motion = 0, dc = 0;
        std::int32_t dir = -1;
        astro::PP3LPEX(f(0), f(1), f(2), f(3), n * h, h, 51544.5, 3, lp, dir, motion);
        EXPECT_NEAR(lp, f(n), 1e-10) << n;
        EXPECT_NEAR(motion, df(n) / h, 1e-10) << n;
        astro::PP3DC(f(0) - 100.0, f(1) - 100.0, f(2) - 100.0, f(3) - 100.0, n * h, h, dc);
        EXPECT_NEAR(dc, f(n) - 100.0, 1e-10) << n;
    }
}

TEST(Interpolation, NutationIsAddedInTrueModesOnly) {
    const double t = 46895.0;
    const double nutation = astro::PP4(t);
    ASSERT_GT(std::fabs(nutation), 1.0 * arcsecond);
    double plain = 0, motion = 0;
    std::int32_t dir = 0;
    astro::PP3LPEX(10.0, 11.0, 12.0, 13.0, 3.0, 2.0, t, 1, plain, dir, motion);
    const struct {
        std::int32_t mode;
        bool nutation;
    } rows[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& r : rows) {
        double lp = 0;
        astro::PP3LPEX(10.0, 11.0, 12.0, 13.0, 3.0, 2.0, t, r.mode, lp, dir, motion);
        EXPECT_NEAR(lp - plain, r.nutation ? nutation : 0.0, 1e-12) << "mode " << r.mode;
        double lp2 = 0;
        std::int32_t dir2 = -1;
        astro::PP3LP(10.0, 11.0, 12.0, 13.0, 3.0, 2.0, t, r.mode, lp2, dir2);
        EXPECT_EQ(lp2, lp);
        EXPECT_EQ(dir2, dir);
    }
}

TEST(Interpolation, DirectionByTheMotionOverOneStep) {
    struct Row {
        const char* name;
        double perDay, h;
        std::int32_t dir;
    };
    const Row rows[] = {
        {"four equal samples", 0.0, 2.0, astro::directionStationary},
        {"0.00004 a day over 2 days", 0.00004, 2.0, astro::directionStationary},
        {"0.00004 a day over 5 days", 0.00004, 5.0, astro::directionDirect},
        {"-0.00004 a day over 5 days", -0.00004, 5.0, astro::directionRetrograde},
        {"Moon step", 13.0, 1.0 / 6.0, astro::directionDirect},
        {"retrograde planet", -0.5, 2.0, astro::directionRetrograde},
    };
    for (const Row& r : rows) {
        const double s = r.perDay * r.h;
        double lp = 0, motion = 0;
        std::int32_t dir = -1;
        astro::PP3LPEX(200.0, 200.0 + s, 200.0 + 2 * s, 200.0 + 3 * s, 1.5 * r.h, r.h, 51544.5, 1, lp, dir, motion);
        EXPECT_EQ(dir, r.dir) << r.name;
        EXPECT_NEAR(motion, r.perDay, 1e-12) << r.name;
    }
}

TEST(Interpolation, DeclinationIsReducedToPlusMinus180) {
    double v = 0;
    astro::PP3DC(178.0, 179.0, -180.0, -179.0, 3.0, 1.0, v);
    EXPECT_NEAR(v, -179.0, 1e-12);
}

TEST(Nutation, PublishedValueOf1987April10) {
    // Meeus, Astronomical Algorithms, 2nd ed., example 22.a: 1987 April 10,
    // 0h TD, nutation in longitude -3.788 arc seconds (IAU 1980 theory).
    EXPECT_NEAR(astro::PP4(46895.0) * 3600.0, -3.788, 0.05);
}

// The reader's nutation is the series expanded about the nearest quarter
// day: it follows PP4 closely over the whole range, on both sides of every
// quarter day where one expansion hands over to the next.
TEST(Nutation, ReaderFormFollowsTheSeries) {
    double worst = 0;
    for (double day = 15020.0; day < 88070.0; day += 97.3) {
        for (double offset : {0.0, 0.1249999, 0.1250001, 0.2, 0.3749999, 0.3750001}) {
            const double d = day + offset;
            worst = std::max(worst, std::fabs(astro::nutationInLongitude(d) - astro::PP4(d)));
        }
    }
    EXPECT_LT(worst, 1e-10);
}

// The expansion is kept per thread between calls; a day number gives the
// same nutation whatever was asked before it, as on a thread that has asked
// nothing: forward by the hour over quarter days, back, and jumps.
TEST(Nutation, ReaderFormDoesNotDependOnTheCallsBefore) {
    std::vector<double> days;
    for (int h = 0; h < 30; ++h) days.push_back(51544.0 + h / 24.0);
    for (int h = 30; h-- > 0;) days.push_back(51544.0 + h / 24.0 + 1e-6);
    for (double d : {88000.3, 51544.5, 15100.9, 15100.9, 51544.125}) days.push_back(d);
    for (double d : days) {
        const double again = astro::nutationInLongitude(d);
        double fresh = 0;
        std::thread([&] { fresh = astro::nutationInLongitude(d); }).join();
        EXPECT_EQ(again, fresh) << "day " << d;
    }
}

// The series' arguments are turned by a table of steps and short
// polynomials: the cosine and sine of the angle reduced to the circle, for
// angles on, beside and halfway between the steps, negative ones and
// arguments of millions of degrees (the Moon's longitude over centuries).
TEST(Nutation, TurnsOfTheArgumentsAreTheirCosinesAndSines) {
    std::vector<double> angles = {0.0, 360.0, -360.0, 1e-300, -1e-300, 179.99999999999997, 1.40625, 0.703125};
    for (int k = -600; k <= 600; ++k)
        for (double off : {0.0, 1e-13, -1e-13, 0.703125, -0.703125, 0.7031249999999, 0.7031250000001})
            angles.push_back(k * 1.40625 + off);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-2e6, 2e6), small(-720, 720);
    for (int i = 0; i < 20000; ++i) {
        angles.push_back(any(random));
        angles.push_back(small(random));
    }
    for (double x : angles) {
        const double reduced = std::fmod(x, 360.0) / astro::rad;  // fmod is exact
        const astro::Turn t = astro::turnOfDegrees(x);
        EXPECT_NEAR(t.c, std::cos(reduced), 1e-15) << x;
        EXPECT_NEAR(t.s, std::sin(reduced), 1e-15) << x;
    }
}

TEST(Refraction, TableValues) {
    struct Row {
        double altitude;
        double arcminutes;
    };
    const Row rows[] = {
        {0.0, 34.4},
        {0.5, 34.4 - 12.883 * 0.5 + 2.766 * 0.25},
        {1.0, 24.283},
        {-0.5, 24.283 + 0.5 * 6.066},  // Floor(-0.5) = -1: band 1
        {8.5, 6.517 - 0.5 * 0.667},
        {9.5, (6.517 - 0.667 + 5.283) / 2.0},
        {11.0, 5.283 - 0.425},
        {45.0, 0.967},
        {47.5, 0.967 - 2.5 * 0.03},
        {88.0, 0.083 - 3.0 * 0.0166},
        {89.0, 0.0},
        {90.0, 0.0},
        {90.999, 0.0},
        {120.0, 0.0},
        {-120.0, 0.0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(astro::Taikisa(r.altitude), r.arcminutes / 60.0, 1e-12) << r.altitude;
    }
}

TEST(Refraction, ContinuousAtBandEdges) {
    for (double edge : {1.0, 9.0, 10.0, 12.0, 20.0, 25.0, 85.0}) {
        const double below = astro::Taikisa(edge - 1e-9);
        const double at = astro::Taikisa(edge);
        EXPECT_NEAR(below, at, 0.0011 / 60.0) << edge;
    }
}

}  // namespace
