// Midpoints and dial positions worked by hand, the sort's order of equal
// positions and the layout of the two lists on a recording target.
#include "halfsum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "chart3/render/drawtarget.h"

namespace chart3 {
namespace {

TEST(HalfSum, MidpointsAndDialPositions) {
    const struct {
        double a, b, harmonic, expected;
        const char* why;
    } rows[] = {
        {350, 20, 8, 5, "the nearer midpoint of Sun 350 and Moon 20 is 5, not 185"},
        {20, 350, 8, 5, "in either order"},
        {100, 120, 8, 20, "110 on a 45-degree dial"},
        {100, 300, 1, 20, "HN 1: the whole circle; 200 degrees apart, the nearer midpoint is 20"},
        {10, 250, 1, 310, "250 - 10 is above 180: the midpoint 130 turned to 310"},
        {90, 90, 4, 0, "90 on a 90-degree dial"},
        {0, 359, 2.5, 359.5 - 144 * 2, "a dial of 144 degrees"},
    };
    for (const auto& r : rows) EXPECT_NEAR(HalfSumDial(HalfSumMidpoint(r.a, r.b), r.harmonic), r.expected, 1e-9) << r.why;
    EXPECT_TRUE(std::isfinite(HalfSumDial(359.0, 1e308))) << "a huge harmonic leaves a number";
    EXPECT_TRUE(std::isfinite(HalfSumDial(359.0, INFINITY)));
}

TEST(HalfSum, EqualPositionsComeOutOfTheSelectionSortReordered) {
    std::vector<HalfSumEntry> e = {{"A", "", 5}, {"B", "", 5}, {"C", "", 3}};
    HalfSumSort(e);
    EXPECT_EQ(e[0].first + e[1].first + e[2].first, "CBA");
}

HalfSumTexts texts() {
    HalfSumTexts t;
    for (int k = 0; k < kHalfSumPoints; ++k) t.glyphs[static_cast<std::size_t>(k)] = "g" + std::to_string(k);
    for (int k = 0; k < 12; ++k) t.pointNames[static_cast<std::size_t>(k)] = "p" + std::to_string(k);
    for (int k = 0; k < kHalfSumAxisCount; ++k) t.axisNames[static_cast<std::size_t>(k)] = "a" + std::to_string(k);
    t.axisSuffix = "軸";
    return t;
}

TEST(HalfSum, TheFixedAxesListFiftyOneEntriesInThreeColumnsOfEighteen) {
    std::array<double, kHalfSumPoints> l{};
    for (int k = 0; k < kHalfSumPoints; ++k) l[static_cast<std::size_t>(k)] = 13.0 * k + 1.0;
    l[0] = 350.0;  // Sun
    l[3] = 20.0;   // Venus
    std::vector<HalfSumEntry> e = HalfSumEntries(l, 0, 8.0, texts());
    ASSERT_EQ(e.size(), 51u);
    EXPECT_EQ(e[0].first, "a0軸");
    EXPECT_EQ(e[0].second, "g0／g3");
    EXPECT_NEAR(e[0].position, 5.0, 1e-9);
    EXPECT_EQ(e[40].first, "p0");
    EXPECT_EQ(e[40].second, "／g0／");
    EXPECT_NEAR(e[40].position, 350.0 - 315.0, 1e-9);
    HalfSumSort(e);
    RecordingTarget t;
    const double u = HalfSumUnit(623, 393);
    HalfSumWrite(t, 623, 393, u, e, 0, 0xFFFFFF, 0x101010, 0x202020);
    const auto drawn = t.Of(DrawCall::Text);
    ASSERT_EQ(drawn.size(), 51u * 3);
    // Entry 18 opens the second column at row 1; entry 50 ends the third at row 15.
    EXPECT_EQ(drawn[18 * 3].x1, static_cast<int>(14 * u));
    EXPECT_EQ(drawn[18 * 3].y1, static_cast<int>(1.2 * u));
    EXPECT_EQ(drawn[50 * 3].x1, static_cast<int>(27 * u));
    EXPECT_EQ(drawn[50 * 3].y1, static_cast<int>(1.2 * 15 * u));
    EXPECT_EQ(drawn[2].colour, 0x202020);
    EXPECT_EQ(drawn[2].fontHeight, static_cast<int>(1.2 * u));
    for (std::size_t k = 1; k < e.size(); ++k) EXPECT_LE(e[k - 1].position, e[k].position);
}

TEST(HalfSum, EveryPairLists277EntriesInNineColumnsOf31) {
    std::array<double, kHalfSumPoints> l{};
    for (int k = 0; k < kHalfSumPoints; ++k) l[static_cast<std::size_t>(k)] = 14.9 * k;
    std::vector<HalfSumEntry> e = HalfSumEntries(l, 1, 8.0, texts());
    ASSERT_EQ(e.size(), 277u);
    EXPECT_EQ(e[0].first, "g0g1");
    EXPECT_EQ(e[252].first, "g21g22");
    EXPECT_EQ(e[253].first, "g0／");
    EXPECT_EQ(e[276].first, "g23／");
    HalfSumSort(e);
    RecordingTarget t;
    const double u = HalfSumUnit(623, 393);
    HalfSumWrite(t, 623, 393, u, e, 1, 0xFFFFFF, 0x101010, 0x202020);
    std::map<int, int> rowsPerColumn;
    const auto calls = t.Of(DrawCall::Text);
    for (std::size_t k = 0; k < calls.size(); k += 2) ++rowsPerColumn[calls[k].x1];
    ASSERT_EQ(rowsPerColumn.size(), 9u);
    EXPECT_EQ(rowsPerColumn.rbegin()->second, 29);
    EXPECT_EQ(rowsPerColumn.begin()->second, 31);
    EXPECT_EQ(calls[1].text.size(), 6u) << "\"000.00\"";
    // The pitch is the picture's: 31 rows fill its height.
    EXPECT_EQ(calls.back().fontHeight, static_cast<int>(HalfSumAllPitch(623, 393)));
    EXPECT_GE(HalfSumAllPitch(623, 393), 12.0);
}

TEST(HalfSum, APositionShortOfTheDialsEndNeverReadsAsItsLength) {
    const struct {
        double position;
        const char* text;
    } rows[] = {{44.96, "044.96"}, {44.999, "044.99"}, {0.0, "000.00"},
                {35.0 - 1e-13, "035.00"},  // a whole place with a binary remainder
                {359.999, "359.99"}};
    for (const auto& r : rows) EXPECT_EQ(HalfSumPositionText(r.position), r.text) << r.position;
    // Drawn so in both lists.
    for (std::int32_t allAxes : {0, 1}) {
        RecordingTarget t;
        HalfSumWrite(t, 623, 393, HalfSumUnit(623, 393), {{"a", "b", 44.96}}, allAxes, 0xFFFFFF, 0, 0);
        EXPECT_EQ(t.Of(DrawCall::Text).back().text, "044.96") << allAxes;
    }
}

}  // namespace
}  // namespace chart3
