// Glyph spreading: the worked cases, and random bands of up to 48 entries,
// crowds within one degree included.
#include "glyphspread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace chart3 {
namespace {

// Spreads the longitudes with ids 0 .. n - 1 and gives the positions by id.
std::vector<double> spread(const std::vector<double>& longitudes, double d) {
    const int n = static_cast<int>(longitudes.size()) - 1;
    for (int k = 0; k <= n; ++k) {
        SpreadLongitude[k] = longitudes[static_cast<std::size_t>(k)];
        SpreadOrder[k] = k;
    }
    GlyphSpread(n, d);
    return std::vector<double>(SpreadLongitude.begin(), SpreadLongitude.begin() + n + 1);
}

TEST(GlyphSpread, ACrowdIsRespacedAboutItsMean) {
    const std::vector<double> p = spread({10, 11, 12}, 5);
    EXPECT_DOUBLE_EQ(p[0], 6);
    EXPECT_DOUBLE_EQ(p[1], 11);
    EXPECT_DOUBLE_EQ(p[2], 16);
}

TEST(GlyphSpread, NoCrowdFormsAcrossZeroAndTheClampsKeepTheTopBelow360) {
    const std::vector<double> p = spread({1, 359}, 10);
    EXPECT_DOUBLE_EQ(p[0], 1);
    EXPECT_DOUBLE_EQ(p[1], 350);
}

TEST(GlyphSpread, OneEntryKeepsItsLongitude) {
    const std::vector<double> p = spread({123.25}, 8);
    EXPECT_DOUBLE_EQ(p[0], 123.25);
}

TEST(GlyphSpread, EqualLongitudesLeaveTheLowerPositionToTheLaterId) {
    spread({5, 5, 3}, 1);
    EXPECT_EQ(SpreadOrder[0], 2);
    EXPECT_EQ(SpreadOrder[1], 1);
    EXPECT_EQ(SpreadOrder[2], 0);
    EXPECT_LT(SpreadLongitude[1], SpreadLongitude[0]);
}

TEST(GlyphSpread, ResultsAreReadByIdWhateverTheOrderGiven) {
    SpreadLongitude[0] = 200;
    SpreadOrder[0] = 7;
    SpreadLongitude[1] = 100;
    SpreadOrder[1] = 3;
    GlyphSpread(1, 10);
    EXPECT_DOUBLE_EQ(SpreadLongitude[7], 200);
    EXPECT_DOUBLE_EQ(SpreadLongitude[3], 100);
}

TEST(GlyphSpread, TakesAll48EntriesOfABandShowingBothCharts) {
    std::vector<double> l(48);
    for (std::size_t k = 0; k < l.size(); ++k) l[k] = 100.0 + 0.01 * static_cast<double>(k);
    const std::vector<double> p = spread(l, 7.5);  // 48 x 7.5 = 360: the whole circle
    std::vector<double> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_GE(sorted.front(), 0.0);
    EXPECT_LT(sorted.back(), 360.0);
    // Every entry after the lowest is clamped onto its own slot 7.5 degrees apart.
    for (std::size_t k = 2; k < sorted.size(); ++k) EXPECT_DOUBLE_EQ(sorted[k] - sorted[k - 1], 7.5);
    EXPECT_THROW(GlyphSpread(48, 1.0), std::out_of_range);
}

TEST(GlyphSpread, RandomBandsEndInsideTheCircle) {
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 20000; ++trial) {
        const int count = 1 + static_cast<int>(random() % 48);
        const double d = std::uniform_real_distribution<double>(0.5, 360.0 / count)(random);
        std::vector<double> l(static_cast<std::size_t>(count));
        // A few crowds, some within one degree, and scattered points.
        const double centre = std::uniform_real_distribution<double>(0.0, 360.0)(random);
        const double spreadWidth = trial % 3 == 0 ? 1.0 : trial % 3 == 1 ? 30.0 : 360.0;
        for (double& x : l) {
            x = centre + std::uniform_real_distribution<double>(-spreadWidth / 2, spreadWidth / 2)(random);
            x = x - 360.0 * std::floor(x / 360.0);
            if (x >= 360.0) x = 0.0;
        }
        const std::vector<double> p = spread(l, d);
        std::vector<double> sorted = p;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_GE(sorted.front(), 0.0) << trial;
        ASSERT_LT(sorted.back(), 360.0) << trial;
    }
}

TEST(GlyphSpread, CrowdsAwayFromZeroEndOneSpacingApart) {
    // Crowds about 180 degrees that the clamps never reach: every pass
    // keeps a respaced crowd together, so the spreading ends with all
    // neighbours a spacing apart, however many entries crowd together.
    std::mt19937 random(7);
    for (int trial = 0; trial < 5000; ++trial) {
        const int count = 2 + static_cast<int>(random() % 47);
        const double d = std::uniform_real_distribution<double>(0.2, 120.0 / count)(random);
        const double width = trial % 2 == 0 ? 1.0 : 30.0;
        std::vector<double> l(static_cast<std::size_t>(count));
        for (double& x : l) x = 180.0 + std::uniform_real_distribution<double>(-width / 2, width / 2)(random);
        std::vector<double> sorted = spread(l, d);
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t k = 1; k < sorted.size(); ++k) {
            ASSERT_GE(sorted[k] - sorted[k - 1], d - 0.001) << trial << " entry " << k;
        }
    }
}

}  // namespace
}  // namespace chart3
