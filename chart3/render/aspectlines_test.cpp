// Aspect lines: a fixture whose only aspect is one exact square draws one
// line between the two glyphs' angles on the line radius of each wheel
// form; the dispatch by view and aspect-line state.
#include "aspectlines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "canvastarget.h"
#include "chart3/render/testsupport/recording_chartwindow.h"
#include "drawing_fixture.h"
#include "platform/colors.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "wheel.h"

namespace chart3 {
namespace {

constexpr std::int32_t kSquareColour = 0x00AA55;

class AspectLines : public test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        WheelCentreX = 150;
        WheelCentreY = 150;
        WheelRadius = 140;
        for (int p = 0; p < 48; ++p) {
            for (int r = 0; r < 3; ++r) {
                astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][1];
                d.LP = std::fmod(13.7 * p + 50 * r + 200, 360.0);
                d.DC = 60;  // far from every other declination: no parallels
                d.DX = 1;
                WorkingSettingSet.AspectPointOff[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] = 1;
            }
        }
        sun().LP = 10;
        sun().DC = 5;
        sun().DX = 1.0;
        moon().LP = 100;
        moon().DC = 40;
        moon().DX = 13.0;
        ChartPoints[10][0][1].LP = 123;  // the Ascendant
        for (int i = 0; i <= 24; ++i) CuspTable[static_cast<std::size_t>(i)][0] = std::fmod(123 + 30 * i, 360.0);
        WorkingSettingSet.AspectPointOff[0][0] = 0;
        WorkingSettingSet.AspectPointOff[1][0] = 0;
        for (int row = 0; row < 8; ++row) {
            const double orbs[10] = {6, 6, 2, 2, 2, 2, 1, 1, 1, 0.5};
            for (int i = 0; i < 10; ++i) WorkingSettingSet.AspectOrb[row][i] = orbs[i];
        }
        WorkingSettingSet.AspectLineColor[7 + 1][1] = kSquareColour;
        WorkingSettingSet.AspectLineColor[17 + 1][1] = kSquareColour;
        AspectLineMode = 1;
    }
    static astro::PlanetPointData& sun() { return ChartPoints[0][0][1]; }
    static astro::PlanetPointData& moon() { return ChartPoints[1][0][1]; }

    void draw(int view) {
        ChartTab[0].Vgamen = view;
        if (view <= 1)
            TripleWheelDraw(0, 1);
        else if (view <= 4)
            SingleWheelDraw(0, 1);
        else
            DoubleWheelDraw(0, 1);
        screen.calls.clear();
        AspectLinesDraw(0, 1);
    }
    // The one square line, which must join the glyphs' angles on `radius`.
    void expectOneSquare(double radius) {
        std::vector<DrawCall> squares;
        for (const DrawCall& c : screen.Of(DrawCall::Line)) {
            if (c.colour == kSquareColour) squares.push_back(c);
        }
        ASSERT_EQ(screen.Of(DrawCall::Line).size(), 1u);
        ASSERT_EQ(squares.size(), 1u);
        const double a = sun().TH - WheelRotation, b = moon().TH - WheelRotation;
        EXPECT_EQ(squares[0].x1, static_cast<int>(150 - radius * std::cos(a)));
        EXPECT_EQ(squares[0].y1, static_cast<int>(150 + radius * std::sin(a)));
        EXPECT_EQ(squares[0].x2, static_cast<int>(150 - radius * std::cos(b)));
        EXPECT_EQ(squares[0].y2, static_cast<int>(150 + radius * std::sin(b)));
    }
};

TEST_F(AspectLines, OneExactSquareDrawsOneLineInEachWheelForm) {
    draw(0);
    expectOneSquare(RingRadius[2]);
    draw(2);
    expectOneSquare(80);  // 8 size steps
    draw(5);
    expectOneSquare(RingRadius[2]);
}

TEST_F(AspectLines, TheSquaresMidpointHasTheSquaresColourInPixels) {
    platform::test::ensureApplication();
    test::RecordingChartWindow window(300, 300);
    ChartTab[0].Vgamen = 2;
    AspectLineMode = 1;
    SetPaneTarget(1, nullptr);
    {
        PaneDrawing drawing(1);
        ASSERT_NE(drawing.target(), nullptr);
        drawing.target()->Fill(0, 0, 300, 300, 0xFFFFFF);
        SingleWheelDraw(0, 1);
        AspectLinesDraw(0, 1);
    }
    const double a = sun().TH - WheelRotation, b = moon().TH - WheelRotation;
    const double x = 150 - 40 * (std::cos(a) + std::cos(b)), y = 150 + 40 * (std::sin(a) + std::sin(b));
    bool found = false;  // the drawn segment passes within a pixel of the midpoint
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            found = found || platform::fromQColor(window.PaneImage(1).pixelColor(
                                 static_cast<int>(x) + dx, static_cast<int>(y) + dy)) == kSquareColour;
    EXPECT_TRUE(found);
}

TEST_F(AspectLines, TheDoubleWheelsLinesFollowItsGlyphsUnderSolarSign) {
    ChartTab[0].TIHOUSE = 6;  // rotated to the Sun's sign, not to the Ascendant
    draw(5);
    EXPECT_DOUBLE_EQ(WheelRotation, 0.0);
    expectOneSquare(RingRadius[2]);
}

TEST_F(AspectLines, PointsOfASecondChartTakeAspectsOnlyWhenTheTabHasOne) {
    // Point 24 of the natal and of the progressed ring squares the Sun and
    // opposes the Moon of both rings (and the two meet, and are parallel):
    // besides the Sun-Moon aspects, they draw only when the second record
    // has a date.
    // The progressed ring's Sun and Moon stand where the natal ones do.
    ChartPoints[0][1][1] = sun();
    ChartPoints[1][1][1] = moon();
    WorkingSettingSet.AspectPointOff[0][1] = 0;
    WorkingSettingSet.AspectPointOff[1][1] = 0;
    for (int ring : {0, 1}) {
        ChartPoints[24][static_cast<std::size_t>(ring)][1].LP = 280;
        WorkingSettingSet.AspectPointOff[24][static_cast<std::size_t>(ring)] = 0;
    }
    const struct {
        int view;
        std::size_t with, without;
    } rows[] = {
        {2, 3, 1},  // natal: Sun-Moon, Sun-24, Moon-24
        {3, 3, 1},  // progressed, the same
        // triple: 3 + 3 within the rings; across them the Suns and Moons meet,
        // are parallel and square (6), each 24 squares and opposes the other
        // ring's Sun and Moon (4), the 24s meet and are parallel (2)
        {0, 18, 8},
        {6, 18, 8},  // natal in progressed: the same pairs
        {7, 3, 1},   // progressed in transit: the transit ring takes no aspects here
    };
    for (const auto& r : rows) {
        for (const double date : {19880923.0, 0.0}) {
            ChartTab[0].NData2[0].Dymd = date;
            draw(r.view);
            EXPECT_EQ(screen.Of(DrawCall::Line).size(), date != 0 ? r.with : r.without) << r.view << " " << date;
        }
    }
}

TEST_F(AspectLines, DispatchByViewAndState) {
    // Mode 2 without the dial draws the normal lines; the dial draws none in views 4 and 7.
    AspectLineMode = 2;
    draw(2);
    EXPECT_EQ(screen.Of(DrawCall::Line).size(), 1u);
    draw(8);
    EXPECT_TRUE(screen.Of(DrawCall::Line).empty());
    ChartTab[0].HMNT = 2;
    ChartTab[0].HMN = 4;
    DialPairOff = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    WorkingSettingSet.AspectPointOff[2][0] = 0;
    ChartPoints[2][0][1].LP = 55;  // the Sun-Moon midpoint on the dial
    for (int view : {4, 7}) {
        draw(view);
        EXPECT_TRUE(screen.Of(DrawCall::Line).empty()) << view;
    }
    draw(2);
    EXPECT_FALSE(screen.Of(DrawCall::Line).empty());
    draw(5);
    EXPECT_FALSE(screen.Of(DrawCall::Line).empty());
    DialPairOff = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int view : {0, 5, 6}) {
        draw(view);
        EXPECT_TRUE(screen.Of(DrawCall::Line).empty()) << view;
    }
}

TEST_F(AspectLines, ADialPictureIsAChordAndADottedLineToTheMidpoint) {
    ChartTab[0].HMNT = 2;
    ChartTab[0].HMN = 4;
    AspectLineMode = 2;
    WorkingSettingSet.AspectPointOff[2][0] = 0;
    moon().LP = 120;                 // 30 on the dial of 4
    ChartPoints[2][0][1].LP = 65.2;  // 0.2 from the far midpoint of 10 and 30
    WorkingSettingSet.AspectLineColor[14][1] = 0x111111;
    WorkingSettingSet.AspectLineColor[15][1] = 0x222222;
    draw(2);
    const auto lines = screen.Of(DrawCall::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, 0x111111);
    EXPECT_EQ(lines[0].penStyle, kPenSolid);
    EXPECT_EQ(lines[1].colour, 0x222222);
    EXPECT_EQ(lines[1].penStyle, kPenDot);
    EXPECT_EQ(lines[1].x1, (lines[0].x1 + lines[0].x2) / 2);
}

TEST_F(AspectLines, TheAspectFilterSearchesWithItsRowInSingleButNotDoubleWheels) {
    AspectFilter = 3;
    for (int i = 0; i < 26; ++i) WorkingSettingSet.AspectKindOff[6][i] = 1;  // the filter shows nothing
    draw(2);
    EXPECT_TRUE(screen.Of(DrawCall::Line).empty());
    draw(5);
    EXPECT_EQ(screen.Of(DrawCall::Line).size(), 1u);
}

TEST_F(AspectLines, TheRowSearchedByWheelFormFilterAndComparison) {
    // Row 6 (the filter) and row 7 (degree ranges) seek nothing: a line shows
    // that the ring-pair row was searched.
    for (int i = 0; i < 26; ++i) {
        WorkingSettingSet.AspectKindOff[6][i] = 1;
        WorkingSettingSet.AspectKindOff[7][i] = 1;
    }
    const struct {
        int view, filter, compare;
        std::size_t lines;
    } rows[] = {
        {0, -1, 0, 1}, {0, 3, 0, 0},  {0, -1, 1, 0},  // triple wheel
        {2, -1, 0, 1}, {2, 3, 0, 0},  {2, -1, 1, 0},  // single wheel
        {5, 3, 0, 1},  {5, -1, 1, 1}, {5, 3, 1, 1},   // double wheel: its ring-pair rows
    };
    for (const auto& r : rows) {
        AspectFilter = r.filter;
        AspectCompareMode = r.compare;
        draw(r.view);
        EXPECT_EQ(screen.Of(DrawCall::Line).size(), r.lines) << r.view << " " << r.filter << " " << r.compare;
    }
    // With both set the filter's row wins.
    for (int i = 0; i < 26; ++i) WorkingSettingSet.AspectKindOff[6][i] = 0;
    AspectFilter = 3;
    AspectCompareMode = 1;
    for (int view : {0, 2}) {
        draw(view);
        EXPECT_EQ(screen.Of(DrawCall::Line).size(), 1u) << view;
    }
}

}  // namespace
}  // namespace chart3
