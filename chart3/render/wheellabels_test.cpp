// The wheel's label writers and house drawers on the recording target.
#include "wheellabels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing_fixture.h"

namespace chart3 {
namespace {

using test::DrawingTest;

// The same bytes as the source's degree mark, so the expected strings compare byte for byte.
const char* const kDeg = "\xEF\xBE\x9F";

// Every row formats 123.456. Style 2, and system 3 under style 0, expect empty strings because
// CuspDegreeTexts clears both outputs and leaves them empty.
TEST_F(DrawingTest, CuspDegreeTextsByNumberFormAndCoordinateSystem) {
    const struct {
        int style, system, dial;
        std::string top, bottom;
    } rows[] = {
        {0, 0, 1, "123", "45"},
        {0, 0, 0, "03", "45"},
        {0, 2, 0, "123", "45"},
        {0, 4, 0, "03.", "45"},
        {1, 0, 1, std::string("123") + kDeg, "27"},
        {1, 0, 0, "03", "27"},
        {1, 2, 0, "08", "13.8"},
        {1, 4, 0, "03", "27"},
        {2, 0, 0, "", ""},
        {0, 3, 0, "", ""},
    };
    for (const auto& r : rows) {
        WorkingSettingSet.NumberStyle = r.style;
        CoordSystem = r.system;
        // HMNT 2 selects the dial case, which keeps whole degrees instead of the DC30 reduction.
        ChartTab[0].HMNT = r.dial ? 2 : 0;
        std::string top, bottom;
        CuspDegreeTexts(123.456, top, bottom);
        EXPECT_EQ(top, r.top) << r.style << " " << r.system << " " << r.dial;
        EXPECT_EQ(bottom, r.bottom) << r.style << " " << r.system << " " << r.dial;
    }
}

TEST_F(DrawingTest, CuspDegreeLabelSizeAndLineSpacingByView) {
    // View 0 takes size 0.7 with a 0.6-unit gap; view 7 takes 0.62 with 0.52.
    CuspDegreeWrite(100, 50, 123.456, 1, 0);
    CuspDegreeWrite(100, 50, 123.456, 1, 7);
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "03");
    EXPECT_EQ(t[1].text, "45");
    EXPECT_EQ(t[0].fontHeight, 7);
    // 50 plus 0.6 of a DrawUnit of 10.
    EXPECT_EQ(t[1].y1, 56);
    EXPECT_EQ(t[1].colour, test::kValue);
    EXPECT_EQ(t[2].fontHeight, 6);
    EXPECT_EQ(t[3].y1, 55);  // 50 + 5.2
}

TEST_F(DrawingTest, GlyphDegreeLabelsAreCentredOnX) {
    GlyphDegreeWrite(100, 50, 123.456, 1);  // "3": a quarter unit left
    // System 2 skips the DC30 reduction, so the full 123 is drawn.
    CoordSystem = 2;
    GlyphDegreeSmallWrite(100, 50, 123.456, 1);  // "123": three quarters
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "3");
    // One character moves trunc(10 / 4) = 2 pixels left of 100.
    EXPECT_EQ(t[0].x1, 98);
    EXPECT_EQ(t[0].fontHeight, 6);
    EXPECT_EQ(t[1].text, "123");
    // Three characters move trunc(30 / 4) = 7 pixels.
    EXPECT_EQ(t[1].x1, 93);
    EXPECT_EQ(t[1].fontHeight, 5);
}

TEST_F(DrawingTest, HeaderDateAndPlaceTexts) {
    DateTimeTextWrite("N1", 1, 20240229, 93005, 1, 0, 0);
    // A negative date takes the minus section of the format, still padded to eight digits.
    DateTimeTextWrite("T ", 1, -5850101, 0, 1, 0, 0);
    LatitudeTextWrite("", 1, 1, -35.5, 0, 0);
    LongitudeTextWrite("", 1, 1, 220.25, 0, 0);
    WorkingSettingSet.NumberStyle = 1;
    WorkingSettingSet.PrecisionFlag = 1;
    LatitudeTextWrite("", 1, 1, 35.6895, 0, 20);
    LongitudeTextWrite("", 1, 1, 139.6917, 0, 40);
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].text, "N1 20240229 093005");
    EXPECT_EQ(t[0].colour, test::kLine);
    EXPECT_EQ(t[1].text, "T -05850101 000000");
    EXPECT_EQ(t[2].text, "S  35.50");
    EXPECT_EQ(t[2].colour, test::kValue);
    // 220.25 folds by DC180 to -139.75, so it reads west.
    EXPECT_EQ(t[3].text, "W 139.75");
    // 35.6895 is 35 degrees and 41.37 minutes, and the 0.37 minutes give 22 seconds.
    EXPECT_EQ(t[4].text, std::string("N  35") + kDeg + "41'22\"");
    EXPECT_EQ(t[4].fontHeight, 9);  // 0.9 of the size
    EXPECT_EQ(t[4].y1, 21);         // 0.1 size step lower
    EXPECT_EQ(t[5].text, std::string("E 139") + kDeg + "41'30\"");
}

TEST_F(DrawingTest, HouseLinesAndTheirNumbersInPaneOne) {
    // Cusps at 0, 30, ... 330, with row 12 set back to 0 so house 12 wraps through 0.
    for (int i = 0; i <= 12; ++i) CuspTable[static_cast<std::size_t>(i)][0] = 30.0 * i;
    CuspTable[12][0] = 0.0;
    // s is 10, so the number offsets are 0.28 * 10 and 0.6 * 10.
    HouseLinesWrite(200, 200, 100, 150, 80, 0, 10, 0.0, 1);
    const auto lines = screen.Of(DrawCall::Line);
    // One ray per house, none for the closing row 12.
    ASSERT_EQ(lines.size(), 12u);
    // Cusp 1 at 0 degrees lies on the left: x = cx - r.
    EXPECT_EQ(lines[0].x1, 100);
    EXPECT_EQ(lines[0].y1, 200);
    EXPECT_EQ(lines[0].x2, 50);
    EXPECT_EQ(lines[0].colour, test::kLine);
    // Cusp 4 at 90 degrees lies at the bottom.
    EXPECT_EQ(lines[3].x1, 200);
    EXPECT_EQ(lines[3].y2, 350);
    const auto numbers = screen.Of(DrawCall::Text);
    ASSERT_EQ(numbers.size(), 12u);
    // House 1 at 15 degrees, house 12 (cusp 330 > cusp 0) at 345 degrees.
    const double mid1 = 15.0 * std::numbers::pi / 180.0;
    EXPECT_EQ(numbers[0].text, "1");
    EXPECT_EQ(numbers[0].x1, static_cast<int>(200 - std::cos(mid1) * 80 - 2.8));
    EXPECT_EQ(numbers[0].y1, static_cast<int>(200 + std::sin(mid1) * 80 - 6));
    EXPECT_EQ(numbers[0].fontHeight, 12);
    const double mid12 = 345.0 * std::numbers::pi / 180.0;
    EXPECT_EQ(numbers[11].x1, static_cast<int>(200 - std::cos(mid12) * 80 - 5.6));
    // Pane 1 records each number's drawn position under its house index.
    EXPECT_EQ(HouseLabelXY[0], (LabelXY{numbers[0].x1, numbers[0].y1}));
    EXPECT_EQ(HouseLabelXY[11], (LabelXY{numbers[11].x1, numbers[11].y1}));
    // The progressed ring has numbers only in view 7, and pane 2 stores none.
    screen.calls.clear();
    // Cleared so the pane 2 call below can show that it stores nothing.
    HouseLabelXY = {};
    // Ring 1 without Vgamen 7 still draws its lines but no numbers.
    HouseLinesWrite(200, 200, 100, 150, 80, 1, 10, 0.0, 1);
    EXPECT_TRUE(screen.Of(DrawCall::Text).empty());
    ChartTab[0].Vgamen = 7;
    HouseLinesWrite(200, 200, 100, 150, 80, 1, 10, 0.0, 2);
    EXPECT_EQ(HouseLabelXY[0], LabelXY{});
}

TEST_F(DrawingTest, HalfHouseRowsAlternateSolidAndDottedLines) {
    // Half-house rows every 15 degrees. With lastRow 23, rows 0 to 23 are drawn.
    for (int i = 0; i <= 24; ++i) CuspTable[static_cast<std::size_t>(i)][0] = 15.0 * i;
    HouseLinesHalfWrite(200, 200, 100, 150, 80, 0, 23, 10, 0.0, 1, 0);
    const auto lines = screen.Of(DrawCall::Line);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].penStyle, kPenDot);
    // Row 0 is even, so it is dotted to radius (100 + 150) / 2 = 125, and x is 200 - 125.
    EXPECT_EQ(lines[0].x2, 75);  // to (A + B) / 2
    EXPECT_EQ(lines[1].penStyle, kPenSolid);
    const auto numbers = screen.Of(DrawCall::Text);
    // One number for each even row, so houses 1 to 12.
    ASSERT_EQ(numbers.size(), 12u);
    EXPECT_EQ(numbers[11].text, "12");
    // With a single transit wheel current, the cusp degrees come first.
    screen.calls.clear();
    ChartTab[0].Vgamen = 4;
    HouseLinesHalfWrite(200, 200, 100, 150, 80, 2, 23, 10, 0.0, 1, 4);
    // Vgamen 4 adds two degree texts to each of the 24 rows and gives numbers even to ring 2.
    EXPECT_EQ(screen.Of(DrawCall::Text).size(), 24u * 2 + 12u);
}

}  // namespace
}  // namespace chart3
