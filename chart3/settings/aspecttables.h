// Tables of the aspects and chart points shared by the chart renderer and the
// settings windows: the aspect angles and their classes, the hard aspects,
// the aspect labels and the point glyphs.
//
// Aspects are indexed 0 to 25: the 24 angles from the conjunction to 330
// degrees, then 24 the parallel and 25 the contra-parallel. Angles above 180
// degrees are the sinister side of the angle 360 - a and share its glyph.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chart3 {

inline constexpr int kAspectCount = 26;  // aspect indices 0 to 25
inline constexpr int kAspectParallel = 24;
inline constexpr int kAspectContraParallel = 25;
inline constexpr int kPointCount = 48;  // two charts of 24 points per ring
inline constexpr int kRingCount = 3;    // 0 natal, 1 progressed, 2 transit

// Aspect classes of AspectClass.
inline constexpr std::int32_t kAspectConjunction = 0;
inline constexpr std::int32_t kAspectMajor = 1;
inline constexpr std::int32_t kAspectMinor = 2;  // minor aspects and the parallels

// Angle of each aspect in degrees; 0 for the parallels.
extern const std::array<double, kAspectCount> AspectAngles;

// Class of each aspect: 0 conjunction, 1 major (60, 90, 120, 180, 240, 270,
// 300 degrees), 2 all others, the parallels included.
extern const std::array<std::int32_t, kAspectCount> AspectClass;

// 1 for the hard aspects (45, 90, 135, 150, 180, 210, 225, 270, 315
// degrees), else 0.
extern const std::array<std::uint8_t, kAspectCount> AspectHard;

// Aspect labels indexed by aspect index + 1, entry 0 an ideographic space:
// [0] the aspect's glyph; [1] the glyph followed by "d" (dexter, angles up to
// 180 degrees), "s" (sinister, beyond 180) or a blank (the conjunction, 180
// degrees and the parallels). UTF-8.
extern const std::array<std::array<std::string, kAspectCount + 1>, 2> AspectLabels;

// Point glyphs: entry 0 an ideographic space, entries 1 to 24 the glyphs of
// chart points 0 to 23 (U+E000 + point), entries 25 to 47 the glyphs of
// points 0 to 22 again. UTF-8.
extern const std::array<std::string, kPointCount> PointGlyphs;

// The UTF-8 text of one glyph-font character U+E000 + offset.
std::string glyphText(int offset);

}  // namespace chart3
