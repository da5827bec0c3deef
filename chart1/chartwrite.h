// The chart drawing of the single-wheel program: the wheel with its ring,
// houses, glyphs and aspect lines, the header texts, the position table,
// the orb summary and the aspect grid, on the window's picture or on a
// printer page, through a draw target.
#pragma once

#include <cstdint>
#include <string>

#include "chart1/state.h"
#include "chart3/render/drawtarget.h"

namespace KEB32horon001 {

// The layout of one drawing.
struct HoroLayout {
    int width = 0, height = 0;  // W, H: the picture, or 0.9 of the printer page
    int shown = 0;              // points shown (PLT 0)
    double unit = 0.0;          // U
    int margin = 0;             // PrintMargin (printer only)
    int centerX = 0, centerY = 0;
    int innerRadius = 0, mainRadius = 0, numberRadius = 0, labelRadius = 0;
};

// Screen: U := min(W / (0.9 n + 37), H / 28.5), W / 47 for the first with
// DOV 1; printer: min(W / (0.9 n + 37), H / 31) with W, H := trunc(0.9 x
// the page), and the margin trunc(1.5 U). n: points shown less one.
HoroLayout horoLayout(int width, int height, int shown, std::int32_t dov, bool printer);

// The two parts of a point's or cusp's degree label (first drawn above the
// second) in a degree display and coordinate kind.
struct DegreeParts {
    std::string first, second;
};
DegreeParts cuspDegreeParts(double value, std::int32_t dgt, std::int32_t kind, std::int32_t dov);

// The first coordinate of a position-table row: degrees, a sign or sector
// mark and the fraction, with the widths after each (multiples of size x U).
struct RowCoordinate {
    std::string degrees, mark, fraction;
    double degreesWidth = 0, markWidth = 0, fractionWidth = 0;
    bool markIsSign = false;  // a sign glyph or sector mark (CSI), else none
};
RowCoordinate rowCoordinate(double value, std::int32_t dgt, std::int32_t kind, std::int32_t dov);
// The second coordinate of a row: "+00.00" or "+12ﾟ34'".
std::string rowSecondCoordinate(double value, std::int32_t dgt);

// " 20240101 123456"; negative years as "-05000315".
std::string dateTimeText(double date, double time);
// The value texts of the place label ("" where DOV is neither 0 nor 1).
std::string latitudeValueText(double latitude, std::int32_t dgt, std::int32_t dov);
std::string longitudeValueText(double longitude, std::int32_t dgt, std::int32_t dov);

// Draws the chart of the window state: on the picture of `width` x
// `height`, or, while Printing, on the printer page of that size. Sets the
// layout values, GlyphPos, CuspLabelPos, TH of the points, the cusps of the
// Equal and sun-based systems and the eclipse name of a lunation chart.
void ChartWrite(chart3::DrawTarget& target, int width, int height);

}  // namespace KEB32horon001
