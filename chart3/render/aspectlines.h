// Aspect lines inside the wheel of a pane: straight lines between the glyph
// positions of points that form an aspect (by the aspect finder, in the
// colour and pen style of the aspect's orb), or, on the Ebertin dial, the
// midpoint pictures of a pair and a third point.
#pragma once

#include <cstdint>

#include "shared/astro/aspects.h"

namespace chart3 {

// The aspect found last by a line drawer (the aspect export reads it).
inline astro::Aspects LastAspect;

// Chooses the drawer by the tab's view and the aspect-line state.
void AspectLinesDraw(std::int32_t tab, std::int32_t pane);

void AspectLinesSingle(std::int32_t tab, std::int32_t pane);
void AspectLinesTriple(std::int32_t tab, std::int32_t pane);
// The double wheel's lines stand at the glyphs' angles less WheelRotation,
// as the glyphs do.
void AspectLinesDouble(std::int32_t tab, std::int32_t pane);
void DialLinesSingle(std::int32_t tab, std::int32_t pane);
void DialLinesDouble(std::int32_t tab, std::int32_t pane);
void DialLinesTriple(std::int32_t tab, std::int32_t pane);

}  // namespace chart3
