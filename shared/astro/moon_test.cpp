#include "moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "generated/moon_series.h"
#include "helpers.h"

namespace {

using astro::EphmerisTime;

constexpr EphmerisTime kSecondsPerDay = 86400;

// The moment `days` days of terrestrial time after J2000.0 (MJD 51544.5).
constexpr EphmerisTime fromJ2000(double days) { return static_cast<EphmerisTime>((51544.5 + days) * kSecondsPerDay); }

double apogeeLatitude(EphmerisTime m) {
    double latitude = 0.0;
    astro::TrueMoonEnchiten(m, latitude);
    return latitude;
}

double apogeeLongitude(EphmerisTime m) {
    double latitude = 0.0;
    return astro::TrueMoonEnchiten(m, latitude);
}

// Check values of the analytic Moon at J2000.0 and at 2020-01-01 0h TT, to
// the places given with them.
struct CheckValue {
    const char* name;
    double (*routine)(EphmerisTime);
    EphmerisTime moment;
    double expected;
    double tolerance;
};

const CheckValue kCheckValues[] = {
    {"J2000 longitude", astro::TrueMoonPositionLP, fromJ2000(0), 223.319, 0.0005},
    {"J2000 latitude", astro::TrueMoonPositionBP, fromJ2000(0), 5.171, 0.0005},
    {"J2000 distance (km)", astro::TrueMoonPositionRR, fromJ2000(0), 402449.0, 1.0},
    {"J2000 perigee", astro::TrueMoonPositionPE, fromJ2000(0), 72.9258, 0.00005},
    {"J2000 node", astro::TrueMoonPositionND, fromJ2000(0), 123.9610, 0.00005},
    {"J2000 apogee", apogeeLongitude, fromJ2000(0), 252.9258, 0.00005},
    {"J2000 apogee latitude", apogeeLatitude, fromJ2000(0), 4.0095, 0.00005},
    {"2020 perigee", astro::TrueMoonPositionPE, 58849 * kSecondsPerDay, 180.0562, 0.00005},
    {"2020 node", astro::TrueMoonPositionND, 58849 * kSecondsPerDay, 98.3915, 0.00005},
    {"2020 apogee", apogeeLongitude, 58849 * kSecondsPerDay, 0.0562, 0.00005},
    {"2020 apogee latitude", apogeeLatitude, 58849 * kSecondsPerDay, -5.1022, 0.00005},
};

// The series are summed from the turns through multiples of the four mean
// arguments, up to the tenth; every term of the generated tables must stay
// within that.
TEST(AnalyticMoon, SeriesMultipliersStayWithinTheTenth) {
    auto check = [](const auto& terms, const char* name) {
        for (const auto& t : terms)
            for (int k : {t.d, t.m, t.mp, t.f}) {
                EXPECT_LE(k, 10) << name;
                EXPECT_GE(k, -10) << name;
            }
    };
    check(astro::moonseries::kMPV1, "longitude");
    check(astro::moonseries::kMPU1, "latitude");
    check(astro::moonseries::kMPR1, "distance");
}

TEST(AnalyticMoon, GivesTheCheckValues) {
    for (const CheckValue& c : kCheckValues) {
        EXPECT_NEAR(c.routine(c.moment), c.expected, c.tolerance) << c.name;
    }
}

// Positions of the full lunar theory: ELP 2000-82B with all 37872 terms of
// its 36 files summed, constants fitted to DE200/LE200, the longitude referred
// to the mean equinox of date with the general precession of Lieske et al.
// (A&A 58, 1 (1977)); summed with `elpseries reference`. The 1992 row is also
// Meeus, Astronomical Algorithms (2nd ed.), example 47.a: 133.162655,
// -3.229126, 368409.7 km from a shorter series.
// Tolerances: the truncation of the series, arc seconds converted to degrees.
struct TheoryPosition {
    const char* name;
    double days;       // TT days from J2000.0
    double longitude;  // degrees
    double latitude;   // degrees
    double distance;   // km
    double lonTol, latTol, distTol;
};

constexpr double kArcsec = 1.0 / 3600.0;

const TheoryPosition kTheory[] = {
    {"year 0", -730500.0, 186.3121871, -5.1525726, 397845.9494, 10 * kArcsec, 2 * kArcsec, 1.0},
    {"1900-01-01 12h", -36525.0, 265.2928714, 0.4615413, 370492.2295, 2 * kArcsec, kArcsec, 0.3},
    {"1992-04-12 0h", -2820.5, 133.1623347, -3.2292025, 368405.5613, 2 * kArcsec, kArcsec, 0.3},
    {"J2000.0", 0.0, 223.3189601, 5.1708675, 402448.6659, 2 * kArcsec, kArcsec, 0.3},
    {"2020-01-01 12h", 7305.0, 352.0800733, -5.0739875, 404375.2364, 2 * kArcsec, kArcsec, 0.3},
    {"2100-01-01 12h", 36525.0, 164.4122754, 0.4792607, 371188.4939, 2 * kArcsec, kArcsec, 0.3},
    {"year 4000", 730500.0, 258.3963515, -4.6749496, 405647.8741, 10 * kArcsec, 2 * kArcsec, 1.0},
};

TEST(AnalyticMoon, FollowsTheFullLunarTheory) {
    for (const TheoryPosition& p : kTheory) {
        const EphmerisTime m = fromJ2000(p.days);
        // Signed difference across the 0/360 seam.
        EXPECT_NEAR(astro::DC180(astro::TrueMoonPositionLP(m) - p.longitude), 0.0, p.lonTol) << p.name;
        EXPECT_NEAR(astro::TrueMoonPositionBP(m), p.latitude, p.latTol) << p.name;
        EXPECT_NEAR(astro::TrueMoonPositionRR(m), p.distance, p.distTol) << p.name;
    }
}

TEST(AnalyticMoon, MovesSteadilyEastwardHourByHour) {
    // Over two months, hour by hour: the Moon moves 0.45 to 0.69 degrees an
    // hour (11 to 16.5 degrees a day) and its longitude and latitude never
    // jump; a wrongly scaled term shows up as a jump or a stall.
    constexpr EphmerisTime kHour = 3600;
    const EphmerisTime start = 58849 * kSecondsPerDay;
    double lon = astro::TrueMoonPositionLP(start);
    double lat = astro::TrueMoonPositionBP(start);
    for (EphmerisTime m = start + kHour; m < start + 60 * kSecondsPerDay; m += kHour) {
        const double nextLon = astro::TrueMoonPositionLP(m);
        const double nextLat = astro::TrueMoonPositionBP(m);
        ASSERT_GE(nextLon, 0.0);
        ASSERT_LT(nextLon, 360.0);
        const double step = astro::DC180(nextLon - lon);
        ASSERT_GT(step, 0.45) << "at " << m;
        ASSERT_LT(step, 0.69) << "at " << m;
        ASSERT_LT(std::fabs(nextLat - lat), 0.08) << "at " << m;
        ASSERT_LT(std::fabs(nextLat), 5.35) << "at " << m;
        lon = nextLon;
        lat = nextLat;
    }
}

TEST(AnalyticMoon, ApogeeIsOppositeThePerigeeOnTheInclinedOrbit) {
    // Every 3.3 days over two centuries.
    constexpr double kInclination = 5.15668983;
    int positive = 0, negative = 0;
    for (double d = -36525.0; d < 36525.0; d += 3.3) {
        const EphmerisTime m = fromJ2000(d);
        double latitude = 99.0;
        const double apogee = astro::TrueMoonEnchiten(m, latitude);
        const double perigee = astro::TrueMoonPositionPE(m);
        const double node = astro::TrueMoonPositionND(m);
        ASSERT_GE(apogee, 0.0);
        ASSERT_LT(apogee, 360.0);
        ASSERT_NEAR(astro::DC180(apogee - perigee - 180.0), 0.0, 1e-9) << "day " << d;
        ASSERT_LE(std::fabs(latitude), kInclination) << "day " << d;
        // North of the ecliptic while less than half a turn past the node.
        const double pastNode = astro::DC360(apogee - node);
        if (pastNode > 1e-6 && pastNode < 180.0 - 1e-6) {
            ASSERT_GT(latitude, 0.0) << "day " << d;
            ++positive;
        } else if (pastNode > 180.0 + 1e-6 && pastNode < 360.0 - 1e-6) {
            ASSERT_LT(latitude, 0.0) << "day " << d;
            ++negative;
        }
    }
    EXPECT_GT(positive, 1000);
    EXPECT_GT(negative, 1000);
}

TEST(AnalyticMoon, NodeAndPerigeeStayInOneTurnFarFromJ2000) {
    // Ten thousand years either side: the reduction through a span of 36000
    // degrees keeps the sign and lands in [0, 360).
    for (double centuries : {-100.0, -37.3, -0.01, 0.01, 41.7, 100.0}) {
        const EphmerisTime m = fromJ2000(centuries * 36525.0);
        for (double v : {astro::TrueMoonPositionPE(m), astro::TrueMoonPositionND(m)}) {
            EXPECT_GE(v, 0.0) << centuries;
            EXPECT_LT(v, 360.0) << centuries;
        }
    }
}

TEST(AnalyticMoon, NodeMovesLittleWithinASecond) {
    // The ephemeris reader takes the direction of motion from the node and
    // the apogee one second either side of the moment: neither may jump.
    for (double d : {-20000.0, -3.7, 0.0, 7305.0, 12345.6}) {
        const EphmerisTime m = fromJ2000(d);
        EXPECT_LT(std::fabs(astro::DC180(astro::TrueMoonPositionND(m + 1) - astro::TrueMoonPositionND(m - 1))), 1e-4)
            << d;
        EXPECT_LT(std::fabs(astro::DC180(apogeeLongitude(m + 1) - apogeeLongitude(m - 1))), 1e-3) << d;
    }
}

// The rates given with the node and apogee are the slopes of their own
// longitudes (a central difference over a minute either side), and the
// longitudes and latitude are those of the routines without rates.
TEST(AnalyticMoon, NodeAndApogeeRatesAreTheSlopesOfTheirLongitudes) {
    constexpr double centuriesPerMinute = 60.0 / (86400.0 * 36525.0);
    int nodeForward = 0, apogeeBackward = 0;
    for (double d = -36525.0; d <= 36525.0; d += 487.3) {
        const EphmerisTime m = fromJ2000(d);
        const astro::LongitudeAndRate node = astro::trueMoonNodeWithRate(m);
        double latitude = 0.0;
        const astro::LongitudeAndRate apogee = astro::trueMoonApogeeWithRate(m, node.longitude, latitude);
        EXPECT_EQ(node.longitude, astro::TrueMoonPositionND(m)) << d;
        EXPECT_EQ(apogee.longitude, apogeeLongitude(m)) << d;
        EXPECT_EQ(latitude, apogeeLatitude(m)) << d;
        const double nodeSlope =
            astro::DC180(astro::TrueMoonPositionND(m + 60) - astro::TrueMoonPositionND(m - 60)) / (2 * centuriesPerMinute);
        const double apogeeSlope =
            astro::DC180(apogeeLongitude(m + 60) - apogeeLongitude(m - 60)) / (2 * centuriesPerMinute);
        // Rates of some thousand to some hundred thousand degrees a century;
        // the difference's rounding is a few thousandths.
        EXPECT_NEAR(node.rate, nodeSlope, 0.05) << d;
        EXPECT_NEAR(apogee.rate, apogeeSlope, 0.05) << d;
        nodeForward += node.rate > 0;
        apogeeBackward += apogee.rate < 0;
    }
    // Both turn back now and then: the table meets either direction.
    EXPECT_GT(nodeForward, 0);
    EXPECT_GT(apogeeBackward, 0);
}

TEST(AnalyticMoon, ArcSecondsBecomeDegreesInOneTurn) {
    struct Case {
        double arcseconds, degrees;
    };
    const Case cases[] = {
        {0.0, 0.0},        {1296000.0, 0.0},  {3600.0, 1.0},      {-3600.0, 359.0},   {1299600.0, 1.0},
        {-1296000.0, 0.0}, {-1292400.0, 1.0}, {12960036.0, 0.01}, {-648000.0, 180.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(astro::FNZSdou(c.arcseconds), c.degrees, 1e-9) << c.arcseconds;
    }
}

}  // namespace
