// The dispositor pattern of the single-wheel chart: the point glyphs round
// a circle, a line from each point to the ruler of its sign, dots for a
// point in its own sign and for mutual receptions, and the counts of the
// points by element, modality and polarity below. Reads the chart as the
// last HoroCalc left it; draws through a DrawTarget.
#pragma once

#include <cstdint>

#include "chart3/render/drawtarget.h"

namespace KEB32horon001 {

// 0: the points shown by PLT; 1: the ten planets. Kept for the run.
inline std::int32_t ArrangeMode = 0;

// Common captions of the count labels: polarities 464, 465, modalities 466
// to 468, elements 469 to 472.
inline constexpr int kCaptionCountLabels = 464;

// The wheel's rotation (degrees): the Ascendant's coordinate; the Sun's
// sign with house system 6; the first cusp with systems 7 and up, its sign
// with 10; none in house coordinates.
double arrangementRotation();

// Draws the pattern on a picture of width x height pixels; returns its
// unit, min(width / 15, height / 20) cut to whole pixels. Before any chart
// could be read (HoroPointsMissing) only the ring is drawn.
int arrangementWrite(chart3::DrawTarget& target, int width, int height);

}  // namespace KEB32horon001
