// Loads the shared library and reads chart points through its C exports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

using dlopen_test::symbol;

using ReadFn = int32_t (*)(int64_t, double, double, const char*, uint8_t, uint8_t, uint8_t, int64_t, PlanetPointData*);
using Read2Fn = PlanetPointData (*)(int64_t, double, double, const char*, uint8_t, uint8_t, uint8_t, int64_t, int32_t,
                                    int32_t*);

constexpr int64_t j2000 = 4453444800;  // 2000-01-01 12h TT: MJD 51544.5 x 86400

#ifdef KEB32_TEST_EPHEMERIS
const char* const testFile = KEB32_TEST_EPHEMERIS;
#endif

TEST(EphemerisExports, ReadsThePointsOfAMoment) {
#ifndef KEB32_TEST_EPHEMERIS
    GTEST_SKIP() << "no generated test ephemeris in this build";
#else
    const auto read = symbol<ReadFn>("PlanetPointDataRead");
    auto* plants = symbol<PlanetPointData*>("Plants");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(plants, nullptr);

    plants[30].TH = 2.5;  // the template reaches every entry of the result
    PlanetPointData points[KEB32_PLANET_POINTS] = {};
    ASSERT_EQ(read(j2000, 139.7, 35.7, testFile, 1, 1, 0, 0, points), 0);
    plants[30].TH = 0;
    EXPECT_EQ(points[30].TH, 2.5);
    // Astronomical Almanac 2000: the Sun's apparent longitude 280.3689 at
    // 12h TT on January 1; without aberration (-20.84") and nutation
    // (-13.93"), 280.3786 geometric of the mean equinox.
    EXPECT_NEAR(points[0].LP, 280.3786, 0.002);
    EXPECT_NEAR(points[0].DC, -23.0333, 0.002);
    EXPECT_EQ(points[0].DR, 0);
    EXPECT_NEAR(points[0].DX, 1.019, 0.002);  // near perihelion
    // The analytic Moon at J2000.0: longitude 223.319; the true node 123.961.
    EXPECT_NEAR(points[1].LP, 223.319, 0.002);
    EXPECT_NEAR(points[15].LP, 123.961, 0.001);

    EXPECT_EQ(read(j2000, 139.7, 35.7, "/nonexistent/eph.dat", 1, 1, 0, 0, points), 1);
    EXPECT_EQ(read(0, 139.7, 35.7, testFile, 1, 1, 0, 0, points), 3);
#endif
}

TEST(EphemerisExports, ReadsOnePoint) {
#ifndef KEB32_TEST_EPHEMERIS
    GTEST_SKIP() << "no generated test ephemeris in this build";
#else
    const auto read2 = symbol<Read2Fn>("PlanetPointDataRead2");
    ASSERT_NE(read2, nullptr);
    int32_t code = -7;
    const PlanetPointData sun = read2(j2000, 139.7, 35.7, testFile, 1, 1, 0, 0, 0, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(sun.LP, 280.3786, 0.002);
    read2(j2000, 139.7, 35.7, "/nonexistent/eph.dat", 1, 1, 0, 0, 0, &code);
    EXPECT_EQ(code, KEB32_EPHEMERIS_IO_ERROR);
    read2(4102444800LL * 10, 139.7, 35.7, testFile, 1, 1, 0, 0, 3, &code);
    EXPECT_EQ(code, 4);
#endif
}

}  // namespace
