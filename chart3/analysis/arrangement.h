// The rulership arrangement of one ring: the points round a circle, each
// joined to the planet ruling its sign, with marks for mutual reception and
// for a planet in its own sign, and the counts of the points by element,
// quality and polarity below. Plain data in; drawn on a DrawTarget.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rulership.h"

namespace chart3 {

class DrawTarget;

inline constexpr int kArrangementPoints = 24;

// The wheel's rotation in degrees: the Ascendant's coordinate; the Sun's
// sign (house system 6); none for a harmonic or divided-harmonic chart; the
// first cusp (systems 7 and up) or its sign (10); none in house coordinates.
double ArrangementRotation(double ascendant, double sun, double cusp1, std::int32_t houseSystem, std::int32_t dhp,
                           double harmonic, std::int32_t coordSystem);

struct ArrangementView {
    std::array<double, kArrangementPoints> longitude{};  // the ring's ecliptic longitudes
    bool planetsOnly = false;                            // the ten planets alone
    double rotation = 0.0;                               // degrees
    std::array<std::string, kArrangementPoints> glyphs;
    std::array<std::string, 9> labels;  // polarities, qualities, elements
    std::int32_t back = 0xFFFFFF, line = 0, point = 0, sign = 0, value = 0;
};

// The counts below the circle, at unit du: the elements (fire, earth, air,
// water) with their counts at 0.5 and labels at 2 units from the left, the
// qualities at 5 and 6.5, the polarities at 10 and 11.5, one row a unit
// from 16 units down, text 0.8 unit high in `colour`. labels: the two
// polarities, the three qualities, the four elements.
void ArrangementCountsWrite(DrawTarget& target, double du, const SignCounts& counts,
                            const std::array<std::string, 9>& labels, std::int32_t colour);

// The picture of width x height pixels; returns its unit,
// min(width / 15, height / 20) cut to whole pixels.
int ArrangementWrite(DrawTarget& target, int width, int height, const ArrangementView& view);

}  // namespace chart3
