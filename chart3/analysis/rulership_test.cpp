#include "rulership.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart3 {
namespace {

TEST(Rulership, CountTextPadsBySizeAndDropsTheSign) {
    const struct {
        std::int32_t n;
        const char* text;
    } rows[] = {{0, "  0"}, {5, " 5"}, {7, " 7"}, {10, " 10"}, {11, "11"}, {12, "12"}, {24, "24"}, {-5, "  5"}, {-20, "   20"}};
    for (const auto& r : rows) EXPECT_EQ(CountText(r.n), r.text) << r.n;
}

TEST(Rulership, RulersOfTheSignsAndOfLongitudesOutsideTheCircle) {
    const struct {
        double longitude;
        std::int32_t ruler;
    } rows[] = {{0.0, 4},   {29.999, 4}, {30.0, 3},  {135.0, 0}, {215.0, 9},
                {359.0, 8}, {360.0, 4},  {-1.0, 8},  {95.0, 1},  {170.0, 2}};
    for (const auto& r : rows) EXPECT_EQ(RulerOf(r.longitude), r.ruler) << r.longitude;
}

TEST(Rulership, CountsOfTenPointsAddUpInEachGrouping) {
    // Aries, Taurus x2, Gemini, Cancer, Leo, Virgo, Scorpio, Capricorn, Pisces.
    const std::vector<double> l = {5, 35, 50, 70, 100, 130, 170, 220, 280, 350};
    const SignCounts c = CountBySign(l);
    EXPECT_EQ(c.element, (std::array<std::int32_t, 4>{2, 4, 1, 3}));
    EXPECT_EQ(c.quality, (std::array<std::int32_t, 3>{3, 4, 3}));
    EXPECT_EQ(c.polarity, (std::array<std::int32_t, 2>{3, 7}));
}

}  // namespace
}  // namespace chart3
