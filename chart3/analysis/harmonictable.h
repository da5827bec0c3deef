// The harmonic table and the divided-harmonic table of the 24 chart points
// of a natal ring: the harmonic positions per column (Addey, K or divided
// harmonics), optionally sorted by the position modulo an angle, with the
// marks of points that stand in aspect-like relations; and the counts of the
// divided harmonics per whole degree of their sign. Plain data in and out;
// the pictures are drawn on a DrawTarget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chart3 {

class DrawTarget;

inline constexpr int kHarmonicPoints = 24;
inline constexpr int kHarmonicColumnWidth = 100;  // pixels
inline constexpr int kHarmonicTableHeight = 404;  // pixels

// Harmonic kinds of the table.
inline constexpr std::int32_t kHarmonicAddey = 0;    // "Ａ": h x λ
inline constexpr std::int32_t kHarmonicK = 1;        // "Ｋ": each sign cut into h segments
inline constexpr std::int32_t kHarmonicDivided = 2;  // "Ｄ": (1 + λj / 360) x λ per point j

using PointLongitudes = std::array<double, kHarmonicPoints>;

// One row of the table: the 24 slots, in point order or sorted.
struct HarmonicRow {
    std::array<double, kHarmonicPoints> position{};  // degrees, truncated to hundredths
    std::array<double, kHarmonicPoints> reduced{};   // position modulo the sort angle
    std::array<std::int32_t, kHarmonicPoints> point{};
};

// Rows 0 to last + 1: row 0 the longitudes themselves, row c + 1 the column
// c shown. Addey and K: row h harmonic h; divided: row 1 the longitudes
// again, row j + 2 the divided harmonic of point j (the caller passes
// last = 24). With a sort angle above 0 every row is put in ascending order
// of its reduced values (selection, the first among equals).
std::vector<HarmonicRow> HarmonicTableCompute(const PointLongitudes& longitudes, std::int32_t kind,
                                              std::int32_t last, double sortAngle);

// A position as the table shows it: truncated to hundredths of a degree
// within 0 to 360.
double harmonicPosition(double x);

// What the table picture shows besides the rows.
struct HarmonicTableView {
    std::int32_t kind = kHarmonicAddey;
    std::int32_t last = 99;           // the last column
    double sortAngle = 0.0;           // 0 none
    std::int32_t coordinate = 0;      // 0 ecliptic, 2 equatorial, 4 house
    double orb = 1.0;                 // degrees
    std::int32_t currentColumn = 0;
    bool hide = false;                // excluded points are left out
    std::array<bool, kHarmonicPoints> excluded{};
    std::int32_t selectedRow = 1;     // the point list's row, 1 to 24
    std::string heading;              // the natal data line at the top
    std::int32_t windowColour = 0xFFFFFF;
};

// The text of a slot: the point's glyph and its position in the
// coordinate's form (sign glyph and degrees, degrees, or house sector and
// degrees).
std::string harmonicSlotText(std::int32_t point, double position, std::int32_t coordinate);

// The four marks of a slot (red, blue, aqua, black), whether each holds.
std::array<bool, 4> harmonicMarks(const std::vector<HarmonicRow>& rows, const HarmonicTableView& view,
                                  std::int32_t column, std::int32_t slot);

// The picture: (last + 1) x 100 + 1 pixels wide, 404 high.
void HarmonicTableWrite(DrawTarget& target, const std::vector<HarmonicRow>& rows, const HarmonicTableView& view);

// The divided-harmonic counts: count[j][b], points j whose divided harmonic
// puts point k into whole degree b (0 to 29) of its sign; a hidden point's
// counts are cleared.
struct DividedHarmonicCounts {
    std::array<std::array<std::int32_t, 30>, kHarmonicPoints> count{};
    std::array<std::int32_t, 30> total{};
};
DividedHarmonicCounts DividedHarmonicCount(const PointLongitudes& longitudes,
                                           const std::array<bool, kHarmonicPoints>& hidden);

// The bar chart of the totals, 130 x 438 pixels: the mean line and a bar
// per degree; `meanCaption` leads the mean's text. With every total 0 it
// shows the frame and the caption with the mean 0 alone.
void DividedHarmonicChartWrite(DrawTarget& target, const DividedHarmonicCounts& counts, const std::string& meanCaption);

}  // namespace chart3
