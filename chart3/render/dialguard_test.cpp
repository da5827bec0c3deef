// The dial's harmonic number: below 1 it is taken as 1.
#include "dialguard.h"

#include <gtest/gtest.h>

#include <limits>

namespace chart3 {
namespace {

TEST(DialGuard, AHarmonicNumberBelowOneIsTakenAsOne) {
    const struct {
        double hmn, harmonic, position;  // position of 100 degrees
    } rows[] = {
        {0.0, 1.0, 100.0},  {0.5, 1.0, 100.0},
        {-3.0, 1.0, 100.0}, {std::numeric_limits<double>::quiet_NaN(), 1.0, 100.0},
        {1.0, 1.0, 100.0},  {4.0, 4.0, 10.0},
        {8.0, 8.0, 10.0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DialHarmonic(r.hmn), r.harmonic) << r.hmn;
        EXPECT_DOUBLE_EQ(DialPosition(r.hmn, 100.0), r.position) << r.hmn;
    }
}

}  // namespace
}  // namespace chart3
