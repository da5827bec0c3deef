// Loads the shared library and calls the coordinate, chart-angle and
// light-time exports by name.
#include <gtest/gtest.h>

#include <cstdint>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

using dlopen_test::symbol;

// 2000 January 1.5 TT.
constexpr std::int64_t j2000 = 51544 * 86400LL + 43200;

// The constants are exported as data, not as functions, and rad is 180 / pi.
TEST(CoordsExports, ConstantsAreDataSymbols) {
    const auto* pi = symbol<const double*>("pi");
    const auto* rad = symbol<const double*>("rad");
    ASSERT_NE(pi, nullptr);
    ASSERT_NE(rad, nullptr);
    EXPECT_EQ(*pi, 3.141592653589793);
    EXPECT_EQ(*rad, 57.29577951308232);
}

// Ecliptic (90, 0) lies where the declination equals the obliquity. So dc must match EA's value in
// radians turned into degrees by rad.
TEST(CoordsExports, EclipticToEquatorialAndBack) {
    using ConvertFn = void (*)(double, double, std::int64_t, double*, double*);
    const auto toEquatorial = symbol<ConvertFn>("LPBPTORADC");
    const auto toEcliptic = symbol<ConvertFn>("RADCTOLPBP");
    const auto ea = symbol<double (*)(std::int64_t)>("EA");
    ASSERT_NE(toEquatorial, nullptr);
    ASSERT_NE(toEcliptic, nullptr);
    ASSERT_NE(ea, nullptr);
    double ra = 0, dc = 0;
    toEquatorial(90.0, 0.0, j2000, &ra, &dc);
    EXPECT_NEAR(ra, 90.0, 1e-9);
    EXPECT_NEAR(dc, 23.43928035592, 1e-9);  // the obliquity at J2000
    EXPECT_NEAR(ea(j2000) * 57.29577951308232, 23.43928035592, 1e-9);
    double lp = 0, bp = 0;
    // Converting to ecliptic and back must give (200, -15) again within 1e-9.
    toEcliptic(200.0, -15.0, j2000, &lp, &bp);
    toEquatorial(lp, bp, j2000, &ra, &dc);
    EXPECT_NEAR(ra, 200.0, 1e-9);
    EXPECT_NEAR(dc, -15.0, 1e-9);
}

// Three results come back through pointers. dir starts at -1, so reading 0 shows the routine wrote
// it.
TEST(CoordsExports, InterpolationReturnsThroughPointers) {
    using Fn =
        void (*)(double, double, double, double, double, double, double, std::int32_t, double*, std::int32_t*, double*);
    const auto pp3lpex = symbol<Fn>("PP3LPEX");
    ASSERT_NE(pp3lpex, nullptr);
    double lp = 0, motion = 0;
    std::int32_t dir = -1;
    pp3lpex(359.0, 1.0, 3.0, 5.0, 3.0, 2.0, 51544.5, 1, &lp, &dir, &motion);
    EXPECT_NEAR(lp, 2.0, 1e-12);
    EXPECT_EQ(dir, 0);
    EXPECT_NEAR(motion, 1.0, 1e-12);
}

TEST(CoordsExports, PrecessionAndRefraction) {
    const auto saisa = symbol<void (*)(std::int64_t, std::int64_t, double*)>("SaisaKeisan");
    const auto taikisa = symbol<double (*)(double)>("Taikisa");
    const auto pp4 = symbol<double (*)(double)>("PP4");
    ASSERT_NE(saisa, nullptr);
    ASSERT_NE(taikisa, nullptr);
    ASSERT_NE(pp4, nullptr);
    double lp = 350.0;
    // With the start time equal to the end time the longitude does not move. 350 comes back as
    // -10, so this result is not put into 0..360.
    saisa(j2000, j2000, &lp);
    EXPECT_EQ(lp, -10.0);
    // Refraction at altitude 0 is 34.4 arc-minutes, returned in degrees.
    EXPECT_NEAR(taikisa(0.0), 34.4 / 60.0, 1e-12);
    EXPECT_NEAR(pp4(46895.0) * 3600.0, -3.788, 0.05);  // Meeus, example 22.a
}

// Called through pointers of the header's own types: a call through a
// pointer of another function type is undefined, whatever the layout.
TEST(AnglesExports, FullAndSinglePointRoutinesAgree) {
    using AsceFn = decltype(&ASCE);
    using Asce2Fn = decltype(&ASCE2);
    // The header's own declarations give the pointer types, so each call matches the export's real
    // signature.
    const auto asce = symbol<AsceFn>("ASCE");
    const auto asce2 = symbol<Asce2Fn>("ASCE2");
    ASSERT_NE(asce, nullptr);
    ASSERT_NE(asce2, nullptr);
    // Only the Sun and Moon longitudes are set. Entry 30's TH is a marker to show that ASCE leaves
    // entries it does not compute alone.
    PlanetPointData points[48] = {};
    points[0].LP = 280.0;  // Sun
    points[1].LP = 280.0;  // Moon on the Sun
    points[30].TH = 7.0;
    asce(j2000, 139.7, 35.7, j2000, 1, points);
    // ASCE2 computes one point at a time, and points 10 to 13 must agree with what ASCE filled
    // into the whole array.
    for (std::int32_t i = 10; i <= 13; ++i) {
        const PlanetPointData one = asce2(j2000, 139.7, 35.7, j2000, 1, i);
        EXPECT_NEAR(one.LP, points[i].LP, 1e-9) << "point " << i;
        EXPECT_NEAR(one.DC, points[i].DC, 1e-9) << "point " << i;
    }
    // With the Moon on the Sun the Part of Fortune is the Ascendant.
    EXPECT_NEAR(points[14].LP, points[10].LP, 1e-9);
    // Point 13 comes back with a declination of exactly 0.
    EXPECT_EQ(points[13].DC, 0.0);
    EXPECT_EQ(points[30].TH, 7.0);
}

TEST(LightTimeExports, FixedDistances) {
    const auto distanceP = symbol<double (*)(std::int64_t, std::int32_t)>("DistanceP");
    ASSERT_NE(distanceP, nullptr);
    // The result is light time in days: 384400 km at the speed of light is about 1.282 s, which is
    // 0.0000148405 days. Body 23 is 50 times the 499 s light time of one astronomical unit, and
    // body 12 gives 0.
    EXPECT_NEAR(distanceP(j2000, 1), 0.0000148405, 1e-10);  // the Moon, 384400 km
    EXPECT_NEAR(distanceP(j2000, 23), 50.0 * 0.0057755183, 1e-8);
    EXPECT_EQ(distanceP(j2000, 12), 0.0);
}

}  // namespace
