// Sun and moon times: each chart point's share of the way through its house
// turned into a moment from a start, over a lunar month (top block) and a
// solar year (bottom block), for six pairings of a house ring with a point
// ring; and the picture of the two blocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "chart3/render/drawtarget.h"

namespace chart3 {

inline constexpr double kLunarTimePeriod = 29.53;     // days, the top block
inline constexpr double kSolarTimePeriod = 365.2422;  // days, the bottom block
inline constexpr int kSunMoonRows = 22;               // points 0 to 9 and 12 to 23
inline constexpr int kSunMoonColumns = 6;

// The point of row k.
constexpr std::int32_t SunMoonRowPoint(int row) { return row <= 9 ? row : row + 2; }

// House ring (cusp column) and point ring of column j: N-N, N-P, N-T, P-P,
// P-T, T-T.
inline constexpr std::array<std::int32_t, kSunMoonColumns> kSunMoonCuspRing = {0, 0, 0, 1, 1, 2};
inline constexpr std::array<std::int32_t, kSunMoonColumns> kSunMoonPointRing = {0, 1, 2, 1, 2, 2};

// Cusp rows 0..24 of the three rings, degrees ([row][ring]).
using SunMoonCusps = std::array<std::array<double, 3>, 25>;

// The moment (day number) of a point of longitude g in the houses of one
// ring under a house system: start + share x period, or start - share x
// period when `before` (a converse transit mode), the share being the
// point's way from the cusp of its house to the next cusp. None when the
// point stands on a cusp (or no house holds it strictly), and under a
// system without twelve cusps (Egypt).
std::optional<double> SunMoonEntry(double g, const SunMoonCusps& cusps, std::int32_t ring, std::int32_t houseSystem,
                                   bool before, double start, double period);

// What the picture shows.
struct SunMoonView {
    std::array<std::array<double, 3>, 24> longitude{};  // [point][ring kind]
    SunMoonCusps cusps{};
    std::int32_t houseSystem = 0;
    std::int32_t transitMode = 0;  // TITRAN: 5 and above put entries before the start
    double start = 0.0;            // modified Julian day
    double zone = 0.0;             // days, east positive
    std::array<std::string, 24> glyphs;
    std::string lunarTitle;  // the blocks' titles
    std::string solarTitle;
    std::string noCuspNote;  // a block's only line under a system without twelve cusps
    std::int32_t back = 0xFFFFFF;
    std::int32_t line = 0;
};

// "yyyymmdd hhnnss" of a day number in the zone.
std::string SunMoonMomentText(double dayNumber, double zone);

// Draws both blocks on a picture of width x height; the unit is the smaller
// of width / 60 and height / 57. Under a system without twelve cusps each
// block holds its heading and the note instead of entries.
void SunMoonTimesDraw(DrawTarget& target, int width, int height, const SunMoonView& view);

}  // namespace chart3
