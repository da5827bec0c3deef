// Glyph spreading: moves the glyphs of a band of chart points apart around a
// wheel so that no two stand closer than a given spacing, each crowd
// centred on its own mean.
//
//   SpreadLongitude[k] = longitude of entry k;  SpreadOrder[k] = its id;
//   GlyphSpread(n, spacing);                    // entries 0 .. n
//   position of id = SpreadLongitude[id];
#pragma once

#include <array>
#include <cstdint>

namespace chart3 {

// At most 48 entries (0 to 47) and the sentinel after the last.
inline constexpr int kSpreadEntries = 48;
inline constexpr int kSpreadSize = kSpreadEntries + 1;

// The caller's longitudes in (0 inclusive to 360 exclusive), the spread
// positions out, indexed by id.
inline std::array<double, kSpreadSize> SpreadLongitude{};
// The caller's id (0 to 47) of each entry.
inline std::array<std::int32_t, kSpreadSize> SpreadOrder{};
// Working positions in ascending order, and the crowd flags (bit 1: the
// next entry is close, bit 2: the previous one is).
inline std::array<double, kSpreadSize> SpreadPosition{};
inline std::array<std::int32_t, kSpreadSize> SpreadFlag{};

// Spreads entries 0 .. n (n at most 47) to at least `spacing` degrees apart.
// Entries are sorted by longitude (equal longitudes keep no fixed order),
// every crowd is respaced about its mean until none is left, then the
// positions are kept between k * spacing and 360 - (n - k + 1) * spacing,
// so that they stay in [0, 360) whenever (n + 1) * spacing fits the circle.
// A crowd across the 0-degree point counts as two. Neighbours count as close
// up to rounding (1e-9 degree beyond the spacing), so that a crowd once
// respaced stays one. Throws std::out_of_range
// for n above 47 or an id outside 0 to 48.
void GlyphSpread(std::int32_t n, double spacing);

}  // namespace chart3
