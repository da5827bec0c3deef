// The drawing primitives on the recording target and in pixels: truncation,
// the print margin, pen widths on screen and paper, the printed patterns and
// the targets by pane.
#include "primitives.h"

#include <gtest/gtest.h>

#include <QImage>

#include "canvastarget.h"
#include "chart3/render/testsupport/recording_chartwindow.h"
#include "drawing_fixture.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace chart3 {
namespace {

using test::DrawingTest;

// Coordinates go through pixelOf: 10.9 gives 10, -0.5 gives 0, -10.9 gives -10 and 7.99 gives 7;
// heights are trunc(size × DrawUnit) with the fixture's DrawUnit.
TEST_F(DrawingTest, TextsAreTruncatedTowardZeroAndSizedInDrawUnits) {
    CanvasTextWrite("a", 0x123456, 1, 10.9, -0.5, 1.25);
    CanvasTextWrite("b", 0x123456, 1, -10.9, 7.99, 0.65);
    const auto t = screen.Of(DrawCall::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].x1, 10);
    EXPECT_EQ(t[0].y1, 0);
    EXPECT_EQ(t[0].fontHeight, 12);
    EXPECT_EQ(t[0].colour, 0x123456);
    EXPECT_EQ(t[1].x1, -10);
    EXPECT_EQ(t[1].y1, 7);
    EXPECT_EQ(t[1].fontHeight, 6);
    // Printing is off, so nothing reaches the printer page.
    EXPECT_TRUE(paper.calls.empty());
}

TEST_F(DrawingTest, PanesOutsideOneToFourDrawNothingOnScreenAndEveryPanePrints) {
    // Panes 0 and 5 for text, 7 for the line and -1 for the circle all lie outside 1 to 4.
    CanvasTextWrite("x", 0, 0, 1, 1, 1);
    CanvasTextWrite("x", 0, 5, 1, 1, 1);
    CanvasLineDraw(0, 0, 4, 0, 0, 5, 5, 7);
    CanvasCircleDraw(5, 5, 2, -1);
    EXPECT_TRUE(screen.calls.empty());
    // While Printing the pane number no longer matters: panes 3, 9 and 2 all print.
    Printing = true;
    PrintMargin = 145;
    CanvasTextWrite("x", 0, 3, 10.9, 20.5, 1);
    CanvasLineDraw(0, 0, 4, 0.5, 1.5, 100.2, 50.9, 9);
    CanvasCircleDraw(100, 80, 50, 2);
    ASSERT_EQ(paper.calls.size(), 3u);
    EXPECT_EQ(paper.calls[0].x1, 155);  // trunc(145 + 10.9)
    EXPECT_EQ(paper.calls[0].y1, 165);
    // Line corners: trunc(145.5) = 145, trunc(146.5) = 146, trunc(245.2) = 245, trunc(195.9) =
    // 195; style 0 prints as one solid line.
    EXPECT_EQ(paper.calls[1].x1, 145);
    EXPECT_EQ(paper.calls[1].y1, 146);
    EXPECT_EQ(paper.calls[1].x2, 245);
    EXPECT_EQ(paper.calls[1].y2, 195);
    EXPECT_EQ(paper.calls[2].kind, DrawCall::Circle);
    // Circle box: 145 + 100 - 50 = 195 and 145 + 80 - 50 = 175, then 100 more on each axis.
    EXPECT_EQ(paper.calls[2].x1, 195);
    EXPECT_EQ(paper.calls[2].y1, 175);
    EXPECT_EQ(paper.calls[2].x2, 295);
    EXPECT_EQ(paper.calls[2].y2, 275);
    EXPECT_EQ(paper.calls[2].colour, test::kLine);
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(DrawingTest, PenWidthsOnScreenAndOnPaper) {
    // Each row holds AspectLineWidth, the expected screen width and the expected paper width.
    const struct { std::int32_t width, screen, paper; } rows[] = {{1, 1, 1}, {3, 1, 3}, {-3, 3, 3}};
    for (const auto& r : rows) {
        screen.calls.clear();
        paper.calls.clear();
        AspectLineWidth = r.width;
        CanvasLineDraw(0x00FF00, 0, 4, 0, 0, 10, 10, 1);
        CanvasCircleDraw(50, 50, 20, 1);
        Printing = true;
        CanvasLineDraw(0x00FF00, 0, 4, 0, 0, 10, 10, 1);
        CanvasCircleDraw(50, 50, 20, 1);
        // Printing goes off again so the next row's first calls reach the screen.
        Printing = false;
        ASSERT_EQ(screen.calls.size(), 2u);
        ASSERT_EQ(paper.calls.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(screen.calls[static_cast<std::size_t>(i)].penWidth, r.screen) << r.width;
            EXPECT_EQ(paper.calls[static_cast<std::size_t>(i)].penWidth, r.paper) << r.width;
        }
    }
}

TEST_F(DrawingTest, ScreenLinesKeepTheirStyleAndMode) {
    // Styles 0 to 8 with mode 4 on pane 1; on screen none is rebuilt or dropped.
    for (std::int32_t style = 0; style <= 8; ++style) CanvasLineDraw(0x0000FF, style, 4, 1, 2, 3, 4, 1);
    const auto lines = screen.Of(DrawCall::Line);
    ASSERT_EQ(lines.size(), 9u);
    for (std::int32_t style = 0; style <= 8; ++style) {
        EXPECT_EQ(lines[static_cast<std::size_t>(style)].penStyle, style);
        EXPECT_EQ(lines[static_cast<std::size_t>(style)].penMode, 4);
    }
}

// A printed line of 100 mm at 12 dots per mm along x from (0, 0).
std::vector<DrawCall> printedLine(RecordingTarget& paper, std::int32_t style, double length) {
    // Clears paper so the count holds only this line's pieces; PrinterDotsPerMm stays 12
    // afterwards.
    paper.calls.clear();
    // Printing is on for this one call only.
    Printing = true;
    PrinterDotsPerMm = 12;
    CanvasLineDraw(0xFF, style, 4, 0, 0, length, 0, 1);
    Printing = false;
    return paper.Of(DrawCall::Line);
}

TEST_F(DrawingTest, PrintedPatternsAreBuiltFromSolidPieces) {
    // Dash, width 1: period 12 x 2.6 = 31.2 dots, 38 periods in 1200 dots.
    std::vector<DrawCall> pieces = printedLine(paper, kPenDash, 1200);
    ASSERT_EQ(pieces.size(), 38u);
    // The stretched period is 1200 / 38 ≈ 31.58 dots, not 31.2, because the pieces spread over the
    // whole line.
    const double step = 1200.0 / 38.0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // For i = 1 the start is trunc(31.58) = 31 and the end trunc(1.5 × 31.58) = 47.
        EXPECT_EQ(pieces[i].x1, static_cast<int>(i * step)) << i;
        EXPECT_EQ(pieces[i].x2, static_cast<int>((i + 0.5) * step)) << i;
        EXPECT_EQ(pieces[i].penStyle, kPenSolid);
        EXPECT_EQ(pieces[i].penWidth, 1);
    }
    // Dots: 100 periods of one millimetre, dash-dot: 24 periods of two pieces,
    // dash-dot-dot: 16 periods of three pieces.
    EXPECT_EQ(printedLine(paper, kPenDot, 1200).size(), 100u);
    // Dash-dot period 4.1 mm: trunc(100 / 4.1) = 24.
    EXPECT_EQ(printedLine(paper, kPenDashDot, 1200).size(), 48u);
    // Dash-dot-dot period 6.1 mm: trunc(100 / 6.1) = 16.
    EXPECT_EQ(printedLine(paper, kPenDashDotDot, 1200).size(), 48u);
    // A wider pen widens the period: width 5 gives 12 x 3 = 36 dots, 33 dashes.
    AspectLineWidth = 5;
    pieces = printedLine(paper, kPenDash, 1200);
    EXPECT_EQ(pieces.size(), 33u);
    // The paper pen width is |5|.
    EXPECT_EQ(pieces[0].penWidth, 5);
    // Restored so the later printed lines use the width-1 periods.
    AspectLineWidth = 1;
    // Solid and inside-frame lines are one line; clear and styles 7, 8 nothing.
    EXPECT_EQ(printedLine(paper, kPenSolid, 1200).size(), 1u);
    EXPECT_EQ(printedLine(paper, kPenInsideFrame, 1200).size(), 1u);
    // Clear and the unknown styles fall to the default branch and print nothing.
    EXPECT_EQ(printedLine(paper, kPenClear, 1200).size(), 0u);
    EXPECT_EQ(printedLine(paper, 7, 1200).size(), 0u);
    EXPECT_EQ(printedLine(paper, 8, 1200).size(), 0u);
}

TEST_F(DrawingTest, APrintedPatternedLineShorterThanOnePeriodIsPrintedSolid) {
    // 20 / 12 / 2.6 ≈ 0.64 whole periods, which truncates to 0.
    const std::vector<DrawCall> pieces = printedLine(paper, kPenDash, 20);  // a period is 31.2 dots
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].x1, 0);
    EXPECT_EQ(pieces[0].x2, 20);
    EXPECT_EQ(pieces[0].penStyle, kPenSolid);
}

TEST_F(DrawingTest, APictureOfTheCallerTakesThePanesRulesAndGivesWayToThePrinterPage) {
    RecordingTarget picture;
    // A negative width gives a screen pen of 2.
    AspectLineWidth = -2;
    CanvasTextWrite(picture, "a", 0x123456, 10.9, -0.5, 1.25);
    CanvasLineDraw(picture, 0xFF, kPenDash, 4, 0.5, 1.5, 100.2, 50.9);
    CanvasCircleDraw(picture, 100, 80, 50);
    ASSERT_EQ(picture.calls.size(), 3u);
    // Same truncation and height as the pane text test above.
    EXPECT_EQ(picture.calls[0], (DrawCall{DrawCall::Text, 10, 0, 0, 0, "a", 0x123456, 0, 12}));
    EXPECT_EQ(picture.calls[1].penStyle, kPenDash);  // on screen the style is the target's
    EXPECT_EQ(picture.calls[1].penWidth, 2);
    // Circle box 100 ± 50 by 80 ± 50 in the line colour, screen width 2.
    EXPECT_EQ(picture.calls[2], (DrawCall{DrawCall::Circle, 50, 30, 150, 130, "", test::kLine, 0, 0, 0, 0, 2}));
    // The pane's screen target stays untouched.
    EXPECT_TRUE(screen.calls.empty());

    // On paper: the page of the print job, the margin, and the same dashes
    // as a pane's line of that length.
    picture.calls.clear();
    AspectLineWidth = 1;
    Printing = true;
    PrintMargin = 145;
    PrinterDotsPerMm = 12;
    CanvasTextWrite(picture, "x", 0, 10.9, 20.5, 1);
    CanvasCircleDraw(picture, 100, 80, 50);
    CanvasLineDraw(picture, 0xFF, kPenDash, 4, 0, 0, 1200, 0);
    // Copied before paper is cleared for the same primitives drawn through pane 1.
    const std::vector<DrawCall> viaPicture = paper.calls;
    paper.calls.clear();
    CanvasTextWrite("x", 0, 1, 10.9, 20.5, 1);
    CanvasCircleDraw(100, 80, 50, 1);
    CanvasLineDraw(0xFF, kPenDash, 4, 0, 0, 1200, 0, 1);
    EXPECT_TRUE(picture.calls.empty());
    // Text, circle and 38 dash pieces, as worked out for a 1200-dot dash line.
    ASSERT_EQ(viaPicture.size(), 2u + 38u);
    // 155 = trunc(145 + 10.9) and 195 = 145 + 100 - 50.
    EXPECT_EQ(viaPicture[0].x1, 155);
    EXPECT_EQ(viaPicture[1].x1, 195);
    // A picture and a pane print identically while Printing.
    EXPECT_EQ(viaPicture, paper.calls);
    // Without a page installed nothing is drawn anywhere.
    SetPrinterTarget(nullptr);
    // pictureTarget returns null, so nothing is drawn, not even on picture.
    CanvasTextWrite(picture, "x", 0, 1, 1, 1);
    EXPECT_TRUE(picture.calls.empty());
}

// Pixels: the pane images of the chart window through one canvas a pane.
class PanePixels : public DrawingTest {
protected:
    static void SetUpTestSuite() {
        // Qt needs an application object, and text needs the registered glyph font.
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        DrawingTest::SetUp();
        // Removes any target installed for pane 1, because PaneDrawing keeps an installed target
        // and would not open the pane image.
        SetPaneTarget(1, nullptr);
    }
};

TEST_F(PanePixels, AOnePixelLineLandsOnItsTruncatedColumn) {
    test::RecordingChartWindow window(60, 40);
    {
        // The PaneDrawing is destroyed at the end of this block, before the pixels are read.
        PaneDrawing drawing(1);
        ASSERT_NE(drawing.target(), nullptr);
        // Colours keep red in the low byte, so 0x0000FF is read back as QColor red.
        CanvasLineDraw(0x0000FF, kPenSolid, 4, 10.9, 5, 10.9, 30, 1);
        CanvasLineDraw(0x0000FF, kPenSolid, 4, -0.5, 5, -0.5, 30, 1);
    }
    const QImage& image = window.PaneImage(1);
    const QColor red(255, 0, 0);
    // 10.9 truncates to column 10 with a one-pixel line; -0.5 lands on column 0.
    EXPECT_EQ(image.pixelColor(10, 20), red);
    EXPECT_NE(image.pixelColor(9, 20), red);
    EXPECT_NE(image.pixelColor(11, 20), red);
    EXPECT_EQ(image.pixelColor(0, 20), red);
    EXPECT_NE(image.pixelColor(1, 20), red);
}

TEST_F(PanePixels, ClearAndUnknownStylesDrawNothingOnScreenAndInsideFrameIsSolid) {
    test::RecordingChartWindow window(60, 40);
    {
        PaneDrawing drawing(1);
        CanvasLineDraw(0x0000FF, kPenInsideFrame, 4, 5, 0, 5, 40, 1);
        CanvasLineDraw(0x0000FF, kPenClear, 4, 15, 0, 15, 40, 1);
        CanvasLineDraw(0x0000FF, 7, 4, 25, 0, 25, 40, 1);
        CanvasLineDraw(0x0000FF, 8, 4, 35, 0, 35, 40, 1);
    }
    const QImage& image = window.PaneImage(1);
    EXPECT_EQ(image.pixelColor(5, 20), QColor(255, 0, 0));
    // The pane's white background stays where clear, 7 and 8 were drawn.
    for (int x : {15, 25, 35}) EXPECT_EQ(image.pixelColor(x, 20), QColor(255, 255, 255)) << x;
}

TEST_F(PanePixels, WithoutAPaneDrawingAPrimitiveOpensThePaneImageItself) {
    test::RecordingChartWindow window(60, 40);
    // Pane 2 circle about (30, 20) with radius 10: column 20 lies on its left edge and the centre
    // stays white.
    CanvasCircleDraw(30, 20, 10, 2);
    CanvasTextWrite("8", 0x00FF00, 3, 5, 5, 2);
    EXPECT_EQ(window.PaneImage(2).pixelColor(20, 20), QColor(0x11, 0, 0));  // CLI, red in the low byte
    EXPECT_EQ(window.PaneImage(2).pixelColor(30, 20), QColor(255, 255, 255));
    // Opaque text cell in the background colour, the digit in green.
    bool green = false;
    // Glyph pixels depend on the font, so any green pixel in the cell is enough.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x) green = green || window.PaneImage(3).pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_TRUE(green);
}

TEST_F(PanePixels, AFilledCircleIsOutlinedInItsPenAndFilledInsideAndRecordedAsSuch) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CanvasTarget canvas(image);
        // The recorder records the call and also passes it on to the canvas, as the pixels below
        // show.
        RecordingTarget recorded(&canvas);
        recorded.FilledCircle(10, 10, 30, 30, 0x0000FF, 0x00FF00, 1);
        ASSERT_EQ(recorded.calls.size(), 1u);
        EXPECT_EQ(recorded.calls[0], (DrawCall{DrawCall::FilledCircle, 10, 10, 30, 30, "", 0x0000FF, 0x00FF00, 0, 0, 0, 1}));
    }
    // Green fill inside, the red pen on edge column 10, and columns 5 and 31 outside the box
    // untouched.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 20), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(31, 20), QColor(255, 255, 255));
}

}  // namespace
}  // namespace chart3
