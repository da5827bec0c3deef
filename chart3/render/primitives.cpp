/*
 * Draws the text, line and circle primitives of an analysis picture on that picture, or on the
 * installed printer page while Printing, and turns Double coordinates into pixels by truncation.
 * On paper PrintMargin is added to each coordinate before truncation and pens take the paper
 * width. Dashed styles are rebuilt from solid pieces whose period grows with the line width and
 * PrinterDotsPerMm. The page is one file-level pointer; while it is null, a picture routine that
 * is printing draws nothing.
 */
#include "primitives.h"

#include <QPrinter>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/canvas.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

DrawTarget* printerTarget = nullptr;

// Screen width is 1 for any positive AspectLineWidth, so 3 gives 1 and -3 gives 3.
int screenPenWidth() { return AspectLineWidth < 0 ? -AspectLineWidth : 1; }
int paperPenWidth() { return AspectLineWidth < 0 ? -AspectLineWidth : AspectLineWidth; }

// Pieces of one period of the printed patterns, in periods.
struct Piece {
    // Start and end of one solid piece as fractions of a period; 0.0 to 0.5 is a dash over the
    // first half.
    double a, b;
};

}  // namespace

int pixelOf(double x) {
    const std::int64_t t = astro::Trunc(x);
    // Values beyond int clamp to its limits instead of wrapping.
    if (t < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (t > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

DrawTarget* SetPrinterTarget(DrawTarget* target) {
    // Returning the page before lets a caller put it back afterwards.
    DrawTarget* previous = printerTarget;
    printerTarget = target;
    return previous;
}

DrawTarget* PrinterTarget() { return printerTarget; }

namespace {

// The primitives on one target; while Printing the target is the printer
// page and every coordinate is shifted by PrintMargin first.
void textOn(DrawTarget& t, const std::string& text, std::int32_t colour, double x, double y, double size) {
    const int height = pixelOf(size * DrawUnit);
    // The margin is added before truncation, so 145 + 10.9 gives 155 rather than 145 + 10.
    if (Printing) {
        x += PrintMargin;
        y += PrintMargin;
    }
    t.Text(pixelOf(x), pixelOf(y), text, colour, height);
}

void lineOn(DrawTarget& t, std::int32_t colour, std::int32_t style, std::int32_t mode, double x1, double y1, double x2,
            double y2) {
    if (!Printing) {
        t.Line(pixelOf(x1), pixelOf(y1), pixelOf(x2), pixelOf(y2), colour, style, mode, screenPenWidth());
        return;
    }
    const int width = paperPenWidth();
    const double m = PrintMargin;
    auto piece = [&](double ax, double ay, double bx, double by) {
        t.Line(pixelOf(m + ax), pixelOf(m + ay), pixelOf(m + bx), pixelOf(m + by), colour, kPenSolid, mode, width);
    };
    double f = 0.0;
    // f is the period in millimetres and w a tenth of the pen width, so a dash at width 1 has a
    // 2.6 mm period.
    const double w = std::fabs(AspectLineWidth / 10.0);
    switch (style) {
        case kPenSolid:
        case kPenInsideFrame:
            piece(x1, y1, x2, y2);
            return;
        case kPenDash:
            f = w + 2.5;
            break;
        case kPenDot:
            f = 1.0;
            break;
        case kPenDashDot:
            f = w + 4.0;
            break;
        case kPenDashDotDot:
            f = w + 6.0;
            break;
        default:
            return;  // clear, or no pen style
    }
    // Indexed by style, so only styles 1 to 4 may get past the switch; entry 0 is never read.
    static const std::vector<Piece> patterns[5] = {
        {}, {{0.0, 0.5}}, {{0.0, 0.4}}, {{0.0, 0.5}, {0.7, 0.8}}, {{0.0, 0.5}, {0.6, 0.7}, {0.8, 0.9}},
    };
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Whole periods that fit: 1200 dots at 12 dots/mm with 2.6 mm gives trunc(38.46) = 38.
    const std::int64_t k = astro::Trunc(length / PrinterDotsPerMm / f);
    if (k < 1) {
        // Shorter than one period: no pattern fits, the line is printed solid.
        piece(x1, y1, x2, y2);
        return;
    }
    // Each period is stretched to length / k, here 1200 / 38 ≈ 31.58 dots, so the pattern spans
    // the whole line.
    const double sx = (x2 - x1) / static_cast<double>(k);
    const double sy = (y2 - y1) / static_cast<double>(k);
    for (std::int64_t i = 0; i <= k; ++i) {
        for (const Piece& p : patterns[style]) {
            const double a = static_cast<double>(i) + p.a;
            const double b = static_cast<double>(i) + p.b;
            // Pieces ending at or past the line's end are dropped, which removes every piece of
            // the period i = k.
            if (std::sqrt((b * sx) * (b * sx) + (b * sy) * (b * sy)) >= length) continue;
            piece(x1 + a * sx, y1 + a * sy, x1 + b * sx, y1 + b * sy);
        }
    }
}

// On paper every circle is solid.
void circleOn(DrawTarget& t, std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t colour,
              std::int32_t style = kPenSolid) {
    // The box corners are integers, so the margin adds exactly: centre (100, 80), radius 50,
    // margin 145 gives (195, 175) to (295, 275).
    const std::int32_t m = Printing ? PrintMargin : 0;
    t.Circle(m + cx - radius, m + cy - radius, m + cx + radius, m + cy + radius, colour,
             Printing ? paperPenWidth() : screenPenWidth(), Printing ? kPenSolid : style);
}

// The picture handed in, or the printer page while Printing.
DrawTarget* pictureTarget(DrawTarget& picture) { return Printing ? printerTarget : &picture; }

}  // namespace

void CanvasTextWrite(DrawTarget& picture, const std::string& text, std::int32_t colour, double x, double y,
                     double size) {
    // Each picture routine skips drawing when pictureTarget gives null, that is while Printing
    // with no page installed.
    if (DrawTarget* t = pictureTarget(picture)) textOn(*t, text, colour, x, y, size);
}

void CanvasLineDraw(DrawTarget& picture, std::int32_t colour, std::int32_t style, std::int32_t mode, double x1,
                    double y1, double x2, double y2) {
    if (DrawTarget* t = pictureTarget(picture)) lineOn(*t, colour, style, mode, x1, y1, x2, y2);
}

void CanvasCircleDraw(DrawTarget& picture, std::int32_t cx, std::int32_t cy, std::int32_t radius,
                      std::int32_t colour, std::int32_t style) {
    if (DrawTarget* t = pictureTarget(picture)) circleOn(*t, cx, cy, radius, colour, style);
}

std::int32_t PrinterDotsPerMmOf(platform::Printer& printer) {
    // Divides logical dots per inch by 25 and truncates: 300 dpi gives 12.
    return static_cast<std::int32_t>(astro::Trunc(printer.qtPrinter().logicalDpiX() / 25.0));
}

}  // namespace chart3
