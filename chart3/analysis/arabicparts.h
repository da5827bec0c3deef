// The nineteen Arabic parts of one ring and their table: each part's name,
// sign and degree, the aspect every chart point of the ring makes to it, and
// its formula. Plain data in and out; the table is drawn on a DrawTarget.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shared/astro/ephemeris.h"

namespace chart3 {

class DrawTarget;

inline constexpr int kArabicPartCount = 19;
inline constexpr int kArabicPartPoints = 24;

inline constexpr int kArabicPartHouses = 12;

// What the parts are made of: the ring's point longitudes (0 to 23, the
// Ascendant point 10), the cusps of its houses (of which parts 11, 12, 15
// and 16 take the 8th, 9th and 12th) and the time of the ring's birth record
// (hhmmss).
struct ArabicPartInput {
    std::array<double, kArabicPartPoints> longitude{};
    // [house - 1]; none where the house system has no twelve cusps.
    std::array<std::optional<double>, kArabicPartHouses> houseCusp{};
    double recordTime = 0.0;
};

// The parts in table order, each within 0 to 360; none for a part whose
// house has no cusp. Part 14 counts a record time above 120000 as after
// noon.
using ArabicParts = std::array<std::optional<double>, kArabicPartCount>;
ArabicParts ArabicPartsCompute(const ArabicPartInput& in);

// What the table shows besides the parts.
struct ArabicPartsView {
    std::array<astro::PlanetPointData, kArabicPartPoints> points{};  // the ring's points
    ArabicParts parts{};
    std::array<std::string, kArabicPartCount> names;     // part names
    std::array<std::string, kArabicPartCount> formulas;  // formula texts
    std::array<std::string, kArabicPartPoints> glyphs;   // the points' glyph texts
    std::string noCuspNote;  // why parts without a value are blank, on the first such row
    std::array<double, 10> orbs{};                       // one orb row of the setting set
    std::array<std::uint8_t, 26> aspectOff{};            // the ring's aspect switches
    std::int32_t compareMode = 0;                        // the finder's degree comparison
    std::int32_t capFlag = 0;                            // display precision: degree cap
    std::int32_t back = 0xFFFFFF, line = 0, sign = 0, value = 0;
    std::array<std::int32_t, kArabicPartPoints> pointColour{};
    std::array<std::array<std::int32_t, 2>, 27> aspectColour{};  // [aspect + 1][wide, tight]
};

// The table on a picture of width x height pixels; returns its unit u,
// min(width / 40, height / 24) cut to whole pixels.
int ArabicPartsWrite(DrawTarget& target, int width, int height, const ArabicPartsView& view);

}  // namespace chart3
