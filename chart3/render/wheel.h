// The wheel of a tab: the triple wheel (views 0 and 1), the single wheel
// (views 2 to 4) and the double wheel (views 5 to 7), with their radii,
// rotation, outer scale, house lines, spread glyphs and the lines that tie
// each glyph to its true position. The pane renderer sets DrawUnit and the
// wheel's centre and radius first.
#pragma once

#include <array>
#include <cstdint>

#include "wheellabels.h"

namespace chart3 {

// Centre and outer radius of the wheel of the pane drawn last.
inline std::int32_t WheelCentreX = 0;
inline std::int32_t WheelCentreY = 0;
inline std::int32_t WheelRadius = 0;
// The longitude (radians) at the left end of the horizontal diameter.
inline double WheelRotation = 0.0;
// Radii of the wheel drawn last: 0 innermost circle, 1 house numbers, for
// band b the aspect-line radius 7b + 2, glyph 7b + 3, degree label 7b + 4,
// connectors 7b + 5 to 7b + 7, outer radius 7b + 8; 25 sign glyphs.
inline std::array<std::int32_t, 26> RingRadius{};
// Where each glyph was drawn in pane 1, [point][ring kind].
inline std::array<std::array<LabelXY, 3>, 48> GlyphLabelXY{};

// The wheel of the tab's view into a pane.
void TripleWheelDraw(std::int32_t tab, std::int32_t pane);
void SingleWheelDraw(std::int32_t tab, std::int32_t pane);
void DoubleWheelDraw(std::int32_t tab, std::int32_t pane);

// The rotation (degrees) of a wheel whose reference ring kind is k; `single`
// takes CuspTable row 0 as the base instead of the Ascendant.
double WheelRotationDegrees(std::int32_t tab, std::int32_t pane, std::int32_t k, bool single);

}  // namespace chart3
