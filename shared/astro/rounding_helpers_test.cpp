// The four conversions of a Double to a whole number.
#include "rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace astro {
namespace {

TEST(Rounding, TruncIntFloorAndRoundOfTheSameValues) {
    struct Row {
        double x;
        std::int64_t trunc;
        double whole;
        std::int32_t floor;
        std::int64_t round;
    };
    const Row rows[] = {
        {2.7, 2, 2, 2, 3},          {-2.7, -2, -2, -3, -3}, {2.5, 2, 2, 2, 2}, {3.5, 3, 3, 3, 4},
        {-2.5, -2, -2, -3, -2},     {-3.5, -3, -3, -4, -4}, {0.5, 0, 0, 0, 0}, {-0.5, 0, 0, -1, 0},
        {1.5, 1, 1, 1, 2},          {-0.2, 0, 0, -1, 0},    {4, 4, 4, 4, 4},   {-4, -4, -4, -4, -4},
        {2.5000000001, 2, 2, 2, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Trunc(r.x), r.trunc) << r.x;
        EXPECT_EQ(Int(r.x), r.whole) << r.x;
        EXPECT_EQ(Floor(r.x), r.floor) << r.x;
        EXPECT_EQ(Round(r.x), r.round) << r.x;
    }
}

TEST(Rounding, ValuesBeyondTheIntegerRangeSaturate) {
    EXPECT_EQ(Floor(3e9), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Floor(-3e9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Floor(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Floor(2147483647.5), 2147483647);
    EXPECT_EQ(Floor(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Trunc(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Round(-1e30), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace astro
