// Point rows and house columns on the recording target: the position pieces
// over precision x number form x selector, the marks, the companion
// coordinate, the cross mark, hidden points, the user-point mark, the house
// columns; and the wheel's degree labels.
#include "pointrows.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "pointcoordinate.h"

namespace chart3 {
namespace {

using test::DrawingTest;

// The sign glyph of index 4, the sign 123.456 degrees falls in.
const std::string kLeo = glyphText(0x2F + 4);
// The same bytes as the degree mark of the row code, so expected degree texts match exactly.
const char* const kDeg = "\xEF\xBE\x9F";

class PointRows : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Every test starts with point 0 of ring 0 at 123.456 with companion 23.5, in pane 1.
        place(0, 0, 123.456, 23.5);
    }
    // Every coordinate of a point of a ring in pane 1.
    static astro::PlanetPointData& place(int point, int ring, double main, double companion, int direction = 0) {
        astro::PlanetPointData& p = ChartPoints[static_cast<std::size_t>(point)][static_cast<std::size_t>(ring)][1];
        p.LP = p.RA = p.HX = main;
        p.DC = p.BP = p.HZ = companion;
        p.DR = direction;
        return p;
    }
    struct Piece {
        std::string text;
        int x;
    };
    // The texts after the glyph and before the marks, with their x.
    std::vector<Piece> pieces(std::size_t count) const {
        std::vector<Piece> out;
        const auto t = screen.Of(DrawCall::Text);
        // Index 0 is the glyph, so the pieces begin at 1.
        for (std::size_t i = 1; i <= count && i < t.size(); ++i) out.push_back({t[i].text, t[i].x1});
        return out;
    }
};

// Every precision, number form and selector, with the dial only for the ecliptic; marksAt is where
// the widths add up, e.g. form 1 ecliptic: 12 + 1.1 + 1.2 + 1.2 units is 47, plus 2, 49.
TEST_F(PointRows, PositionPiecesByPrecisionFormAndSelector) {
    // 123.456 degrees; DrawUnit 10 and size 1: u = 10, pieces from x 12.
    const struct Row {
        int precision, style, selector, dial;
        std::vector<std::pair<std::string, int>> expected;
        int marksAt;
    } rows[] = {
        {0, 0, 0, 1, {{"123.45", 12}}, 43},
        {0, 0, 0, 0, {{kLeo, 12}, {"03.45", 24}}, 52},
        {0, 0, 2, 0, {{"123.45", 12}}, 46},
        {0, 0, 4, 0, {{"⑤", 12}, {"03.45", 24}}, 52},
        {0, 1, 0, 1, {{std::string("123") + kDeg, 12}, {"27", 32}}, 46},
        {0, 1, 0, 0, {{"03", 12}, {kLeo, 23}, {"27", 35}}, 49},
        {0, 1, 2, 0, {{"08h", 12}, {"13.8m", 28}}, 57},
        {0, 1, 4, 0, {{"03", 12}, {"⑤", 22}, {"27", 34}}, 48},
        {1, 0, 0, 1, {{"123.4560", 12}}, 48},
        {1, 0, 0, 0, {{kLeo, 12}, {"03.4560", 28}}, 65},
        {1, 0, 2, 0, {{"123.4560", 12}}, 59},
        {1, 0, 4, 0, {{"⑤", 12}, {"03.4560", 28}}, 65},
        {1, 1, 0, 1, {{std::string("123") + kDeg, 12}, {"27'", 32}, {"21\"", 47}}, 64},
        {1, 1, 0, 0, {{"03", 12}, {kLeo, 23}, {"27'", 33}, {"21\"", 48}}, 65},
        {1, 1, 2, 0, {{"08h", 12}, {"13m", 28}, {"49.0s", 44}}, 71},
        {1, 1, 4, 0, {{"03", 12}, {"⑤", 22}, {"27'", 34}, {"21\"", 49}}, 66},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("precision " + std::to_string(r.precision) + " form " + std::to_string(r.style) + " selector " +
                     std::to_string(r.selector) + " dial " + std::to_string(r.dial));
        screen.calls.clear();
        WorkingSettingSet.PrecisionFlag = r.precision;
        WorkingSettingSet.NumberStyle = r.style;
        ChartTab[0].HMNT = r.dial ? 2 : 0;
        // shortRow 1 leaves out the companion and cross, so each row has exactly the glyph, the
        // pieces and one direction mark.
        PlanetRowWriteOpt(0, r.selector, 0, 1, 1, 1.0, 0, 0);
        const auto t = screen.Of(DrawCall::Text);
        ASSERT_EQ(t.size(), r.expected.size() + 2);  // glyph, pieces, direction mark
        EXPECT_EQ(t[0].text, glyphText(0));
        EXPECT_EQ(t[0].colour, test::pointColour(0, 0));
        for (std::size_t i = 0; i < r.expected.size(); ++i) {
            EXPECT_EQ(t[i + 1].text, r.expected[i].first) << i;
            EXPECT_EQ(t[i + 1].x1, r.expected[i].second) << i;
            const bool sign = r.expected[i].first == kLeo || r.expected[i].first == "⑤";
            // Sign and sector glyphs take the sign colour; every other piece takes the value
            // colour.
            EXPECT_EQ(t[i + 1].colour, sign ? test::kSign : test::kValue) << i;
        }
        EXPECT_EQ(t.back().text, " ");
        EXPECT_EQ(t.back().x1, r.marksAt);
        EXPECT_EQ(t.back().y1, 1);  // 0.15 x DrawUnit
        EXPECT_EQ(t.back().fontHeight, 8);
    }
}

TEST_F(PointRows, CompanionCoordinateOnlyWithinNinetyDegrees) {
    // A full row in a plain chart: with shortRow 0 the natal ring shows the companion.
    PlanetRowWrite(0, 0, 0, 1, 1.0, 0, 0);
    EXPECT_EQ(textCall("+23.50").x1, 58);  // marks at 52, then 0.6 u
    // A companion of 100 is beyond 90, so the row stops at the direction mark.
    place(0, 0, 123.456, 100);
    screen.calls.clear();
    PlanetRowWrite(0, 0, 0, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().size(), 4u);  // glyph, sign, number, direction mark
    place(0, 0, 123.456, -5.25);
    screen.calls.clear();
    // In degree form the negative companion keeps its minus sign and gives minutes: 5.25 is 5°15'.
    WorkingSettingSet.NumberStyle = 1;
    PlanetRowWrite(0, 0, 0, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().back(), std::string("-05") + kDeg + "15'");
}

TEST_F(PointRows, DirectionAndTopocentricMarks) {
    // Direction 1 is retrograde, and ring 1 so the mark is drawn whatever the harmonic.
    place(1, 1, 10, 0, 1);
    WorkingSettingSet.ParallaxMode = 1;
    PlanetRowWriteOpt(1, 0, 1, 1, 1, 2.0, 100, 0);
    const DrawCall r = textCall("R");
    const DrawCall star = textCall("*");
    EXPECT_EQ(r.colour, test::pointColour(1, 1));
    EXPECT_EQ(r.fontHeight, 16);  // 0.8 x size 2
    EXPECT_EQ(r.y1, 103);         // 0.15 x 2 x DrawUnit
    EXPECT_EQ(star.y1, 106);      // 0.15 x 2^2 x DrawUnit
    EXPECT_EQ(star.x1, r.x1);
    // Stationary, and no mark for the natal ring of a divided harmonic.
    place(2, 0, 10, 0, 2);
    screen.calls.clear();
    PlanetRowWriteOpt(2, 0, 0, 1, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().back(), "S");
    // A divided chart's natal ring drops the direction mark, leaving glyph, sign and number.
    ChartTab[0].dhp = 7;
    screen.calls.clear();
    PlanetRowWriteOpt(2, 0, 0, 1, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().back(), "10.00");
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(PointRows, CrossMarkOnlyForTheNatalRingOfAHarmonicChart) {
    const struct {
        double longitude;
        const char* mark;
    } rows[] = {{95.5, "Ｃ"}, {40, "Ｎ"}, {25, "Ｆ"}, {50, "Ｍ"}, {355, "Ｃ"}};
    // Harmonic 5 makes the chart not plain, so the natal ring gets the cross mark in the line
    // colour and no companion.
    ChartTab[0].HMN = 5;
    for (const auto& r : rows) {
        screen.calls.clear();
        place(0, 0, r.longitude, 10);
        PlanetRowWrite(0, 0, 0, 1, 1.0, 0, 0);
        const auto t = screen.Of(DrawCall::Text);
        EXPECT_EQ(t.back().text, r.mark) << r.longitude;
        EXPECT_EQ(t.back().colour, test::kLine);
        EXPECT_EQ(t.back().y1, 2);  // 0.2 u
        EXPECT_EQ(t[t.size() - 2].text, " ") << "no companion coordinate in a harmonic natal ring";
    }
    // The progressed ring of the same chart: companion coordinate, no cross.
    place(0, 1, 95.5, 10);
    screen.calls.clear();
    PlanetRowWrite(0, 0, 1, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().back(), "+10.00");
    // The dial: neither.
    ChartTab[0].HMNT = 2;
    screen.calls.clear();
    PlanetRowWrite(0, 0, 0, 1, 1.0, 0, 0);
    EXPECT_EQ(texts().back(), " ");
}

TEST_F(PointRows, AHiddenPointKeepsItsRowInGrey) {
    WorkingSettingSet.PointHidden[0][0] = 1;
    ChartTab[0].HMN = 5;
    // The direction mark, at 0.8 × size, is 8 pixels high; the rest are 10.
    PlanetRowWrite(0, 0, 0, 1, 0.0, 0, 0);  // size 0 is size 1
    for (const DrawCall& c : screen.Of(DrawCall::Text)) {
        EXPECT_EQ(c.colour, test::kGreyed) << c.text;
        EXPECT_EQ(c.fontHeight, c.text == " " ? 8 : 10) << c.text;
    }
}

TEST_F(PointRows, ThePoint23MarkLastsOneRow) {
    // Slot = ring × 2, plus 1 for point 47.
    WorkingSettingSet.UserPointKind[2] = 2;  // progressed ring of the first chart: the Descendant
    WorkingSettingSet.UserPointKind[1] = 4;  // natal ring of the second chart: the anti-vertex
    PlanetRowWriteOpt(23, 0, 1, 1, 1, 1.0, 0, 0);
    PlanetRowWriteOpt(23, 0, 0, 1, 1, 1.0, 0, 0);
    PlanetRowWriteOpt(47, 0, 0, 1, 1, 1.0, 0, 0);
    const auto t = screen.Of(DrawCall::Text);
    std::vector<std::string> glyphs;
    for (const DrawCall& c : t) {
        if (c.x1 == 0) glyphs.push_back(c.text);
    }
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0], "Ds");
    // Slot 0 has no kind set here, so the default glyph 0x17 is drawn.
    EXPECT_EQ(glyphs[1], glyphText(0x17));
    EXPECT_EQ(glyphs[2], "Av");
    // After the three rows both entries are back to the default glyph.
    EXPECT_EQ(PointGlyphText[23], glyphText(0x17));
    EXPECT_EQ(PointGlyphText[47], glyphText(0x17));
}

class HouseColumns : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Rows 0 to 24 are the first chart's cusps and rows from 25 the second's, all in ring 1;
        // the second chart's cusp i is 30i + 10.5, one per sign.
        for (int i = 0; i < 25; ++i) {
            CuspTable[static_cast<std::size_t>(i)][1] = 15.0 * i + 3.25;
            CuspTable[static_cast<std::size_t>(i + 25)][1] = 30.0 * i + 10.5;
        }
    }
};

TEST_F(HouseColumns, NumbersAndCuspsOfTwelveRows) {
    ChartTab[0].TIHOUSE = 0;
    HouseColumnWrite2(1, 1, 1.0, 100, 50);
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 36u);  // number, sign, degrees on each row
    for (int i = 0; i < 12; ++i) {
        const DrawCall& number = t[static_cast<std::size_t>(3 * i)];
        EXPECT_EQ(number.text, std::to_string(i + 1));
        // Numbers 1 to 9 move half a unit, 5 pixels, right; 10 to 12 start at x 50.
        EXPECT_EQ(number.x1, i <= 8 ? 55 : 50);
        EXPECT_EQ(number.y1, static_cast<int>(100 + i * 10.5));
        EXPECT_EQ(number.colour, test::kLine);
        EXPECT_EQ(t[static_cast<std::size_t>(3 * i + 1)].text, glyphText(0x2F + i));
        // The sign sits at 1.3 u, 63 pixels, and the number at 2.3 u, 73.
        EXPECT_EQ(t[static_cast<std::size_t>(3 * i + 1)].x1, 63);
        EXPECT_EQ(t[static_cast<std::size_t>(3 * i + 2)].text, "10.50");
        EXPECT_EQ(t[static_cast<std::size_t>(3 * i + 2)].x1, 73);
    }
}

// Six numbers plus a sign and a number on each of twelve rows make 30 texts; the first chart's
// cusps here are 15i + 3.25.
TEST_F(HouseColumns, CampanusNumbersEveryOtherRowOfItsHalfHouses) {
    ChartTab[0].TIHOUSE = 1;
    WorkingSettingSet.PrecisionFlag = 1;
    HouseColumnWrite(1, 1, 1.0, 0, 0);
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 6u + 24u);
    EXPECT_EQ(t[0].text, "1");
    EXPECT_EQ(t[0].x1, 0);
    EXPECT_EQ(t[1].x1, 7);  // sign at 0.7 u
    EXPECT_EQ(t[2].text, "03.2500");
    EXPECT_EQ(t[2].x1, 18);
    EXPECT_EQ(t[3].text, glyphText(0x2F));  // row 1: 18.25, no number
    EXPECT_EQ(t[4].text, "18.2500");
    EXPECT_EQ(t[5].text, "2");
}

TEST_F(HouseColumns, DegreesFormShowsDegreesSignAndMinutes) {
    WorkingSettingSet.NumberStyle = 1;
    HouseColumnWrite2(1, 1, 1.0, 0, 0);
    const auto t = screen.Of(DrawCall::Text);
    // Each row draws number, degrees, sign and minutes, so 48 texts; the cusp's 0.5 degree shows
    // as 30 minutes.
    ASSERT_EQ(t.size(), 48u);
    EXPECT_EQ(t[1].text, "10");
    EXPECT_EQ(t[1].x1, 13);
    EXPECT_EQ(t[2].x1, 23);
    EXPECT_EQ(t[3].text, "30");
    EXPECT_EQ(t[3].x1, 33);
}

}  // namespace
}  // namespace chart3
