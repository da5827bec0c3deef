// Cells of the position tables: a point row (the point's glyph, its position
// in the chosen coordinate, direction and topocentric marks, the companion
// coordinate and the cross mark of harmonic charts) and a house column
// (twelve house numbers with their cusps), drawn from the computed chart of
// a pane through the chart's primitives.
//
// Offsets are in units u = size x DrawUnit pixels. Coordinate selectors:
// 0 ecliptic longitude, 2 right ascension, 4 house coordinate; the
// companion coordinate is selector + 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chart3 {

// The glyph text of each chart point: U+E000 + (point mod 24). Entries 23
// and 47 stand in for the ring's user point while its row is drawn and are
// set back to U+E017 afterwards.
extern std::array<std::string, 48> PointGlyphText;
// The glyph text standing for point 23 (47) by a user-point kind: 1 "Ｕ",
// 2 "Ds", 3 U+E01E, 4 "Av", any other the glyph U+E017.
std::string UserPointMark(std::int32_t kind);
// The sign glyphs U+E02F (Aries) to U+E03A (Pisces).
extern const std::array<std::string, 12> SignGlyphText;
// The sectors of the house coordinate system, "①" to "⑫".
extern const std::array<std::string, 12> HouseSectorText;

// One row of a point of a ring kind in a pane, at (x, y): the glyph, then
// the position pieces, the marks, the companion coordinate and the cross
// mark. A size of 0 is taken as 1. With shortRow 1 the companion coordinate
// and the cross mark are left out.
void PlanetRowWriteOpt(std::int32_t point, std::int32_t selector, std::int32_t ring, std::int32_t shortRow,
                       std::int32_t pane, double size, double y, double x);
void PlanetRowWrite(std::int32_t point, std::int32_t selector, std::int32_t ring, std::int32_t pane, double size,
                    double y, double x);

// Twelve rows 1.05 u apart of house numbers and cusps of a ring kind: of
// the first chart (CuspTable) or of the second (its rows from 25).
void HouseColumnWrite(std::int32_t ring, std::int32_t pane, double size, double y, double x);
void HouseColumnWrite2(std::int32_t ring, std::int32_t pane, double size, double y, double x);

}  // namespace chart3
