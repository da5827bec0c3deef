// Midpoints of one ring reduced to a harmonic dial: forty fixed point pairs
// with eleven single points, or every pair of the points 0 to 22 with all 24
// points, sorted by dial position and listed in columns. Plain data in and
// out; the list is drawn on a DrawTarget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chart3 {

class DrawTarget;

inline constexpr int kHalfSumAxisCount = 40;
inline constexpr int kHalfSumPoints = 24;
inline constexpr double kHalfSumDefaultHarmonic = 8.0;

// The forty fixed axes as (first point, second point).
extern const std::array<std::array<std::int32_t, 2>, kHalfSumAxisCount> HalfSumAxes;

// The nearer midpoint of two longitudes, within 0 to 360.
double HalfSumMidpoint(double a, double b);
// A longitude's place on the dial of 360 / harmonic degrees; 0 where the
// dial is too fine for the place to be a number.
double HalfSumDial(double longitude, double harmonic);

struct HalfSumEntry {
    std::string first;
    std::string second;  // fixed axes only
    double position = 0.0;
};

struct HalfSumTexts {
    std::array<std::string, 12> pointNames;               // points 0 to 10
    std::array<std::string, kHalfSumAxisCount> axisNames;
    std::string axisSuffix;                               // after each axis name
    std::array<std::string, kHalfSumPoints> glyphs;       // the points' glyph texts
};

// The entries in building order: mode 0 the 40 axes then the points 0 to
// 10 (51), mode 1 every pair i < j of the points 0 to 22 then the points 0
// to 23 (277).
std::vector<HalfSumEntry> HalfSumEntries(const std::array<double, kHalfSumPoints>& longitudes, std::int32_t allAxes,
                                         double harmonic, const HalfSumTexts& texts);
// Ascending by dial position, by selection: each place takes the first of
// the smallest values from that place on, swapped in (not stable).
void HalfSumSort(std::vector<HalfSumEntry>& entries);

// The drawing unit of a picture: min(width / 36, height / 29), not cut.
double HalfSumUnit(int width, int height);
// A dial position as the list writes it: "000.00", cut (not rounded) to
// hundredths, so that a place short of the dial's end never reads as its
// length (44.996 on the 45-degree dial is "044.99").
std::string HalfSumPositionText(double position);
// The list of all pairs needs this many pitches across and down.
inline constexpr double kHalfSumAllWidthPitches = 48.5;
inline constexpr int kHalfSumAllRows = 31;
// The pitch of the list of all pairs on a picture: its rows and text cell,
// min(width / 48.5, height / 31), so that nine columns of 31 fill it.
double HalfSumAllPitch(int width, int height);

// The list on a picture of width x height pixels: the fixed axes in three
// columns of 18 with the unit given; all pairs in nine columns of 31 at the
// picture's own pitch; the dial positions as HalfSumPositionText.
void HalfSumWrite(DrawTarget& target, int width, int height, double unit, const std::vector<HalfSumEntry>& entries,
                  std::int32_t allAxes, std::int32_t back, std::int32_t line, std::int32_t value);

}  // namespace chart3
