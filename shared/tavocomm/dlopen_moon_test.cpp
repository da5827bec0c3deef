// Loads the shared library and calls the analytic Moon's exports by name.
#include <gtest/gtest.h>

#include <cstdint>

#include "dlopen_fixture.h"

namespace {

using dlopen_test::symbol;

using PositionFn = double (*)(std::int64_t);
using ApogeeFn = double (*)(std::int64_t, double*);
using ArcsecFn = double (*)(double);
using MainSeriesFn = double (*)(double, double, double, double);
using SeriesFn = double (*)(double);

// J2000.0 as an EphmerisTime.
constexpr std::int64_t kJ2000 = 4453444800;

TEST(MoonExports, PositionsAtJ2000) {
    struct Case {
        const char* name;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"TrueMoonPositionLP", 223.319, 0.0005},   {"TrueMoonPositionBP", 5.171, 0.0005},
        {"TrueMoonPositionRR", 402449.0, 1.0},     {"TrueMoonPositionPE", 72.9258, 0.00005},
        {"TrueMoonPositionND", 123.9610, 0.00005},
    };
    for (const Case& c : cases) {
        const auto fn = symbol<PositionFn>(c.name);
        ASSERT_NE(fn, nullptr) << c.name;
        EXPECT_NEAR(fn(kJ2000), c.expected, c.tolerance) << c.name;
    }
}

TEST(MoonExports, ApogeeWritesItsLatitudeThroughThePointer) {
    const auto enchiten = symbol<ApogeeFn>("TrueMoonEnchiten");
    ASSERT_NE(enchiten, nullptr);
    double latitude = 0.0;
    EXPECT_NEAR(enchiten(kJ2000, &latitude), 252.9258, 0.00005);
    EXPECT_NEAR(latitude, 4.0095, 0.00005);
    // Without a place for the latitude the longitude still comes back.
    EXPECT_NEAR(enchiten(kJ2000, nullptr), 252.9258, 0.00005);
}

TEST(MoonExports, ArcSecondsToDegrees) {
    const auto fnzsdou = symbol<ArcsecFn>("FNZSdou");
    ASSERT_NE(fnzsdou, nullptr);
    EXPECT_DOUBLE_EQ(fnzsdou(-3600.0), 359.0);
}

TEST(MoonExports, SeriesAreExported) {
    // The longitude routine's sum at T = 0 from its exported parts.
    const auto mpv1 = symbol<MainSeriesFn>("MPV1");
    const auto mpv2 = symbol<SeriesFn>("MPV2");
    const auto lp = symbol<PositionFn>("TrueMoonPositionLP");
    ASSERT_TRUE(mpv1 && mpv2 && lp);
    EXPECT_NEAR(218.31665 + mpv1(0, 0, 0, 0) + mpv2(0) / 1000.0, lp(kJ2000), 1e-9);
    for (const char* name : {"MPU1", "MPR1", "MPP1", "MPN1"}) {
        EXPECT_NE(symbol<MainSeriesFn>(name), nullptr) << name;
    }
    for (const char* name : {"MPV3", "MPV4", "MPU2", "MPU3", "MPU4", "MPR2", "MPR3", "MPR4", "MPP2", "MPN2", "MPN3"}) {
        EXPECT_NE(symbol<SeriesFn>(name), nullptr) << name;
    }
}

}  // namespace
