// The sign rulers and the counts of points by element, quality and polarity:
// plain tables and arithmetic shared by every arrangement picture and the
// tables that take a sign's ruling planet. No chart state.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace chart3 {

// The ruling planet of each sign, Aries to Pisces: Mars, Venus, Mercury,
// Moon, Sun, Mercury, Venus, Pluto, Jupiter, Saturn, Uranus, Neptune (point
// numbers).
inline constexpr std::array<std::int32_t, 12> SignRuler = {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8};

// The ruler of the sign a longitude stands in (any longitude, reduced first).
std::int32_t RulerOf(double longitude);

// Points counted by the sign index s of their longitudes: element s mod 4
// (fire, earth, air, water), quality s mod 3 (cardinal, fixed, mutable),
// polarity s mod 2.
struct SignCounts {
    std::array<std::int32_t, 4> element{};
    std::array<std::int32_t, 3> quality{};
    std::array<std::int32_t, 2> polarity{};
};
SignCounts CountBySign(std::span<const double> longitudes);

// A count right-aligned for the tables: 2 - n / 10 leading blanks (cut
// toward zero, none when that is not above 0) before the digits of |n|:
// "  0", " 5", " 10", "11".
std::string CountText(std::int32_t n);

}  // namespace chart3
