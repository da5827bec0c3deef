// The chart's drawing primitives: every text, line and circle of a chart
// pane, a printed page or an analysis picture passes through these three
// routines onto the target of its pane or the picture handed in.
//
// Targets: while Printing, the printer page handed over by the print command
// (PrinterDrawing); otherwise pane 1 to 4, the main window's pane images, or
// the picture of the caller.
// The pane renderer holds one canvas open for a pane's whole drawing
// (PaneDrawing); without one a primitive opens the pane image for itself.
// Tests install their own target (SetPaneTarget, SetPrinterTarget).
//
// Coordinates are Doubles in target pixels, truncated toward zero when drawn;
// on paper PrintMargin is added to each first. A text size is in steps of
// DrawUnit pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawtarget.h"

namespace platform {
class Printer;
}

namespace chart3 {

class CanvasTarget;

// The pixel length of one size step of the pane or picture being drawn.
inline double DrawUnit = 1.0;
// True while a print job runs: every primitive draws on the printer page.
inline bool Printing = false;
// Pixels added to every x and y drawn on paper.
inline std::int32_t PrintMargin = 0;
// Printer dots per millimetre (dots per inch / 25): scales the printed dashes.
inline std::int32_t PrinterDotsPerMm = 300;
// Line width entered by the user (never 0): on paper every line and circle
// is |AspectLineWidth| wide; on screen 1 pixel, or -AspectLineWidth when
// negative.
inline std::int32_t AspectLineWidth = 1;

// The page size of the print job handed over (device pixels); set by
// PrinterDrawing.
inline int PrinterPageWidth = 0;
inline int PrinterPageHeight = 0;

// A Double pixel coordinate as drawn: truncated toward zero.
int pixelOf(double x);

// Font colour := colour, font height := trunc(size x DrawUnit) (the cell
// height), the text's cell at (trunc x, trunc y) filled with the target's
// text brush. A pane outside 1 to 4 draws nothing on screen.
void CanvasTextWrite(const std::string& text, std::int32_t colour, std::int32_t pane, double x, double y, double size);
// A line in a pen style 0 to 8 (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 clear, 6 inside frame); the mode is taken and drawn as
// copy. On paper styles 1 to 4 are built of short solid pieces scaled by
// PrinterDotsPerMm, a line too short for one period is printed solid, and
// styles 5, 7 and 8 print nothing.
void CanvasLineDraw(std::int32_t colour, std::int32_t style, std::int32_t mode, double x1, double y1, double x2,
                    double y2, std::int32_t pane);
// A circle in the line colour (CLI) about (cx, cy).
void CanvasCircleDraw(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t pane);

// The credit written on exported pictures, and the blanks that cover it.
inline constexpr const char* kCreditText = "Product by Ｖolarin";
inline constexpr const char* kCreditCover = "                     ";
// Writes one of them where the credit stands on pane 1: in `colour`, 29
// and 28 drawing units in, size 0.8.
void CreditLineWrite(const char* text, std::int32_t colour);

// The same three on a picture of the caller's own (an analysis window's
// image) in place of a pane: on `picture` on screen, on the printer page
// while Printing (nothing when no page is installed). Truncation, PrintMargin,
// the pen widths and the printed dashes are those above.
void CanvasTextWrite(DrawTarget& picture, const std::string& text, std::int32_t colour, double x, double y,
                     double size);
void CanvasLineDraw(DrawTarget& picture, std::int32_t colour, std::int32_t style, std::int32_t mode, double x1,
                    double y1, double x2, double y2);
void CanvasCircleDraw(DrawTarget& picture, std::int32_t cx, std::int32_t cy, std::int32_t radius);
// The circle in a colour of the caller's: a picture that draws with no
// setting set of the main window (the single-wheel program), or one whose
// circles differ in colour and pen style (the motion diagram's dotted time
// circles); on paper a circle is always solid.
void CanvasCircleDraw(DrawTarget& picture, std::int32_t cx, std::int32_t cy, std::int32_t radius,
                      std::int32_t colour, std::int32_t style = kPenSolid);

// The target a primitive of this pane draws on now (nullptr: nothing).
DrawTarget* CurrentDrawTarget(std::int32_t pane);

// The target installed for pane 1 to 4 (whether or not Printing).
DrawTarget* PaneTarget(std::int32_t pane);

// Installs a target for pane 1 to 4 or for the printer; nullptr removes it.
// Each returns the target installed before.
DrawTarget* SetPaneTarget(std::int32_t pane, DrawTarget* target);
DrawTarget* SetPrinterTarget(DrawTarget* target);
// The printer target installed (nullptr: none).
DrawTarget* PrinterTarget();

// Holds one canvas on a pane image for the drawing of a pane (the pane's
// target while it lives; the one before comes back afterwards). The face is
// "ＭＳ ゴシック" and the text brush the background colour CBA. A pane
// without an image gets no target; a pane whose target is installed already
// (a test's recording target) keeps it.
class PaneDrawing {
public:
    explicit PaneDrawing(std::int32_t pane);
    ~PaneDrawing();
    PaneDrawing(const PaneDrawing&) = delete;
    PaneDrawing& operator=(const PaneDrawing&) = delete;
    // nullptr when the pane has no image.
    CanvasTarget* target() { return target_.get(); }

private:
    std::int32_t pane_;
    std::unique_ptr<CanvasTarget> target_;
    DrawTarget* previous_ = nullptr;
};

// The printer's dots per millimetre as the drawing counts them (dots per
// inch / 25, truncated): what PrinterDotsPerMm takes for a print job.
std::int32_t PrinterDotsPerMmOf(platform::Printer& printer);

// Makes the page of a print job begun on `printer` the printer target while
// it lives.
class PrinterDrawing {
public:
    explicit PrinterDrawing(platform::Printer& printer);
    ~PrinterDrawing();
    PrinterDrawing(const PrinterDrawing&) = delete;
    PrinterDrawing& operator=(const PrinterDrawing&) = delete;
    CanvasTarget& target() { return *target_; }

private:
    std::unique_ptr<CanvasTarget> target_;
    DrawTarget* previous_ = nullptr;
};

}  // namespace chart3
