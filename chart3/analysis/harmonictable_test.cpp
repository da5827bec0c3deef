// The harmonic table and the divided-harmonic counts on small fixtures worked
// by hand, and their pictures on a recording target.
#include "harmonictable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart3/render/drawtarget.h"

namespace chart3 {
namespace {

// Point 0 at 200°, point 1 at 10.5°, point 2 at 359.99°, point 3 at 90°;
// the others at 45° + k.
PointLongitudes fixture() {
    PointLongitudes l{};
    for (int k = 0; k < kHarmonicPoints; ++k) l[static_cast<std::size_t>(k)] = 45.0 + k;
    l[0] = 200.0;
    l[1] = 10.5;
    l[2] = 359.99;
    l[3] = 90.0;
    return l;
}

// Column c of the display is row c + 1.
double shown(const std::vector<HarmonicRow>& rows, int column, int point) {
    const HarmonicRow& r = rows[static_cast<std::size_t>(column + 1)];
    for (int s = 0; s < kHarmonicPoints; ++s)
        if (r.point[s] == point) return r.position[s];
    return -1;
}

TEST(HarmonicTable, ColumnsOfTheThreeKindsAgreeWithValuesWorkedByHand) {
    const struct {
        const char* what;
        std::int32_t kind;
        int column, point;
        double expected;
    } rows[] = {
        // Addey: h x λ, truncated to hundredths.
        {"A h1 is the longitude", kHarmonicAddey, 0, 0, 200.0},
        {"A h2 of 200", kHarmonicAddey, 1, 0, 40.0},
        {"A h3 of 10.5", kHarmonicAddey, 2, 1, 31.5},
        {"A h2 of 359.99", kHarmonicAddey, 1, 2, 359.98},
        // K: 200° at h = 2 lies in segment 13 of 15°, sign 1, cycle 1: 30 + 15 + 5.
        {"K h2 of 200", kHarmonicK, 1, 0, 50.0},
        // 10.5° at h = 3: segment 1 of 10°, sign 1, cycle 0: 30 + 0 + 0.5.
        {"K h3 of 10.5", kHarmonicK, 2, 1, 30.5},
        // 90° at h = 4: segment 12 of 7.5°, sign 0, cycle 1: 0 + 7.5 + 0.
        {"K h4 of 90", kHarmonicK, 3, 3, 7.5},
        {"K h1 is the longitude", kHarmonicK, 0, 1, 10.5},
        // Divided: column 0 the longitudes, column j + 1 times 1 + λj / 360.
        {"D column 0", kHarmonicDivided, 0, 1, 10.5},
        // Point 3 at 90°: multiplier 1.25; 200 x 1.25 = 250.
        {"D of point 3 on 200", kHarmonicDivided, 4, 0, 250.0},
        // Point 0 at 200°: multiplier 14 / 9; 10.5 x 14 / 9 = 16.333.
        {"D of point 0 on 10.5", kHarmonicDivided, 1, 1, 16.33},
        // Point 1: 1 + 10.5 / 360 = 1.0291666; 90 x that = 92.625.
        {"D of point 1 on 90", kHarmonicDivided, 2, 3, 92.62},
    };
    for (const auto& r : rows) {
        const auto table = HarmonicTableCompute(fixture(), r.kind, r.kind == kHarmonicDivided ? 24 : 13, 0.0);
        EXPECT_NEAR(shown(table, r.column, r.point), r.expected, 1e-9) << r.what;
    }
}

TEST(HarmonicTable, TheRowsHaveOneColumnPerNumberAndSortByThePositionModuloTheAngle) {
    EXPECT_EQ(HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 0).size(), 15u);
    EXPECT_EQ(HarmonicTableCompute(fixture(), kHarmonicDivided, 24, 0).size(), 26u);
    const auto table = HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 90.0);
    for (const HarmonicRow& row : table) {
        for (int s = 1; s < kHarmonicPoints; ++s) EXPECT_LE(row.reduced[s - 1], row.reduced[s]);
    }
    // Row 0 by the longitude modulo 90: 90° (0), 359.99 (89.99) last.
    EXPECT_EQ(table[0].point[0], 3);
    EXPECT_NEAR(table[0].reduced[0], 0.0, 1e-9);
    EXPECT_EQ(table[0].point[23], 2);
    // Unsorted: point order, reduced equal to the positions.
    const auto plain = HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 0.0);
    for (int s = 0; s < kHarmonicPoints; ++s) {
        EXPECT_EQ(plain[1].point[s], s);
        EXPECT_EQ(plain[1].reduced[s], plain[1].position[s]);
    }
}

TEST(HarmonicTable, SlotTextsInTheThreeCoordinateForms) {
    // 200.00: Libra (sign 6) 20.00; 359.99: Pisces 29.99, never 30.00.
    EXPECT_EQ(harmonicSlotText(0, 200.0, 0), "\uE000\uE035" "20.00");
    EXPECT_EQ(harmonicSlotText(2, 359.99, 0), "\uE002\uE03A" "29.99");
    EXPECT_EQ(harmonicSlotText(1, 10.5, 2), "\uE001" "010.50");
    EXPECT_EQ(harmonicSlotText(3, 95.25, 4), "\uE003④05.25");
}

TEST(HarmonicTable, MarksFollowTheSelectedPointTheOrbAndTheExclusions) {
    PointLongitudes l{};
    for (int k = 0; k < kHarmonicPoints; ++k) l[static_cast<std::size_t>(k)] = 11.0 * k + 3.3;
    l[0] = 60.0;   // a whole sign's first degree
    l[1] = 241.0;  // 181° from point 0: within an orb of 1 about a multiple of 90
    const auto rows = HarmonicTableCompute(l, kHarmonicAddey, 13, 0.0);
    HarmonicTableView v;
    v.last = 13;
    v.orb = 1.0;
    v.selectedRow = 1;  // point 0
    // Column 0 (the longitudes): red on point 0; blue and black on point 1
    // against point 0; aqua on both, each near the other.
    EXPECT_EQ(harmonicMarks(rows, v, 0, 0), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(harmonicMarks(rows, v, 0, 1), (std::array<bool, 4>{false, true, true, true}));
    v.excluded[0] = true;
    EXPECT_EQ(harmonicMarks(rows, v, 0, 1)[2], false) << "an excluded point takes no aqua comparison";
    v.excluded[0] = false;
    v.orb = 0.4;
    EXPECT_EQ(harmonicMarks(rows, v, 0, 1), (std::array<bool, 4>{false, false, false, false}));
}

TEST(HarmonicTable, ThePictureHeadsEachColumnAndHidesExcludedPointsOnlyWhenAsked) {
    const auto rows = HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 0.0);
    HarmonicTableView v;
    v.last = 13;
    v.heading = "山田";
    v.excluded[2] = true;
    RecordingTarget t;
    HarmonicTableWrite(t, rows, v);
    int headings = 0, greyed = 0;
    for (const DrawCall& c : t.Of(DrawCall::Text)) {
        if (c.text.rfind("HNA=", 0) == 0) {
            ++headings;
            EXPECT_EQ(c.x1, 100 * (headings - 1) + 3 + 5);
        }
        if (c.colour == 0x808080) ++greyed;
    }
    EXPECT_EQ(headings, 14);
    EXPECT_EQ(greyed, 14) << "point 2 greyed in every column";
    EXPECT_EQ(t.Of(DrawCall::Fill).front(), (DrawCall{DrawCall::Fill, 0, 0, 1401, 404, "", 0xFFFFFF}));
    v.hide = true;
    RecordingTarget hidden;
    HarmonicTableWrite(hidden, rows, v);
    EXPECT_EQ(hidden.Of(DrawCall::Text).size(), t.Of(DrawCall::Text).size() - 14);
    // Divided: "　DH", then one glyph a point.
    RecordingTarget divided;
    v.kind = kHarmonicDivided;
    v.last = 24;
    v.hide = false;
    HarmonicTableWrite(divided, HarmonicTableCompute(fixture(), kHarmonicDivided, 24, 0.0), v);
    EXPECT_EQ(divided.Of(DrawCall::Text)[1].text, "　DH");
    EXPECT_EQ(divided.Of(DrawCall::Text)[1 + 1 + 24].text, "\uE000DH");
}

TEST(HarmonicTable, ASortAngleMovesTheTextsRightOfTheScaleAndHidingWithoutExclusionsChangesNothing) {
    HarmonicTableView v;
    v.last = 13;
    RecordingTarget plain, hidden;
    HarmonicTableWrite(plain, HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 0.0), v);
    v.hide = true;
    HarmonicTableWrite(hidden, HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 0.0), v);
    EXPECT_EQ(plain.calls, hidden.calls);

    v.hide = false;
    v.sortAngle = 90.0;
    const auto rows = HarmonicTableCompute(fixture(), kHarmonicAddey, 13, 90.0);
    RecordingTarget sorted;
    HarmonicTableWrite(sorted, rows, v);
    const auto texts = sorted.Of(DrawCall::Text);
    EXPECT_EQ(texts[1].x1, 35);   // the heading at offset 30 + 5
    EXPECT_EQ(texts[2].x1, 30);   // the first slot
    EXPECT_EQ(texts[2].y1, 30);
    // The scale: the first slot of column 0 (90°, 0 modulo 90) at y 15,
    // bending to its row.
    const auto lines = sorted.Of(DrawCall::Line);
    const DrawCall tick{DrawCall::Line, 0, 15, 4, 15, "", 0, 0, 0, kPenSolid, kPenModeCopy, 1};
    const DrawCall bend{DrawCall::Line, 4, 15, 28, 37, "", 0, 0, 0, kPenSolid, kPenModeCopy, 1};
    EXPECT_NE(std::find(lines.begin(), lines.end(), tick), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), bend), lines.end());
}

TEST(DividedHarmonics, CountsOfAFourPointFixtureEqualCountsByHand) {
    // Points 0..3 at 0°, 30°, 60°, 90°; the others hidden.
    PointLongitudes l{};
    std::array<bool, kHarmonicPoints> hidden{};
    for (int k = 4; k < kHarmonicPoints; ++k) {
        l[static_cast<std::size_t>(k)] = 0.0;
        hidden[static_cast<std::size_t>(k)] = true;
    }
    l = {0.0, 30.0, 60.0, 90.0};
    for (int k = 4; k < kHarmonicPoints; ++k) l[static_cast<std::size_t>(k)] = 0.0;
    const DividedHarmonicCounts c = DividedHarmonicCount(l, hidden);
    // j = 0, m = 1: 24 points at whole signs, all in degree 0.
    EXPECT_EQ(c.count[0][0], 24);
    // j = 1, m = 13/12: 30 -> 32.5 (2), 60 -> 65 (5), 90 -> 97.5 (7), the
    // 21 points at 0° in degree 0.
    EXPECT_EQ(c.count[1][0], 21);
    EXPECT_EQ(c.count[1][2], 1);
    EXPECT_EQ(c.count[1][5], 1);
    EXPECT_EQ(c.count[1][7], 1);
    // j = 3, m = 1.25: 30 -> 37.5 (7), 60 -> 75 (15), 90 -> 112.5 (22).
    EXPECT_EQ(c.count[3][22], 1);
    EXPECT_EQ(c.count[3][15], 1);
    EXPECT_EQ(c.count[4][0], 0) << "a hidden point counts nothing";
    EXPECT_EQ(c.total[0], 24 + 21 + 21 + 21);
    EXPECT_EQ(c.total[7], 2);
}

TEST(DividedHarmonics, TheBarChartScalesToTheLargestTotalAndDrawsNothingToScaleWhenNoneIsCounted) {
    DividedHarmonicCounts c;
    c.total[0] = 26;  // scale trunc(130 / 26) = 5
    c.total[3] = 4;
    RecordingTarget t;
    DividedHarmonicChartWrite(t, c, "平均 ");
    EXPECT_EQ(t.Of(DrawCall::Text)[0].text, "平均 1");
    const auto fills = t.Of(DrawCall::Fill);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1], (DrawCall{DrawCall::Fill, 5, 17, 130, 29, "", 0x0000FF}));
    EXPECT_EQ(fills[2], (DrawCall{DrawCall::Fill, 5, 59, 20, 71, "", 0x0000FF}));
    bool meanLine = false;
    for (const DrawCall& l : t.Of(DrawCall::Line)) meanLine = meanLine || (l.x1 == 5 && l.x2 == 5 && l.y2 == 438);
    EXPECT_TRUE(meanLine) << "the mean 1 at scale 5";

    RecordingTarget empty;
    DividedHarmonicChartWrite(empty, DividedHarmonicCounts{}, "平均 ");
    EXPECT_EQ(empty.Of(DrawCall::Fill).size(), 1u);
    EXPECT_EQ(empty.Of(DrawCall::Line).size(), 4u) << "the frame alone";
    EXPECT_EQ(empty.Of(DrawCall::Text)[0].text, "平均 0");
}

}  // namespace
}  // namespace chart3
