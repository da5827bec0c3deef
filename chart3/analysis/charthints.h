// What the main chart program's hint window reads of the chart the driver
// last computed for pane 1: the house of a chart point and the list of a
// point's aspects with their interpretation texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chart3 {

class AspectTexts;

// The house (1-based) of point p of ring kind r in pane 1's chart by the
// view's coordinate system, the ring's cusps (the natal cusps in views 1 to
// 3) and the current tab's house system; -1 when it lies in none.
std::int32_t PointHouse(std::int32_t point, std::int32_t ring);

// One line of the aspect list, in the six fields the window draws apart:
// point glyph, its ring label, aspect glyph and mark, partner glyph, its
// ring label, and the orb with the aspect's text.
struct HintLine {
    std::array<std::string, 6> fields;
    std::int32_t colour = 0;  // the aspect's line colour, wide or tight
    double key = 0.0;         // |orb|: the list is sorted by it
    std::string Text() const;
};

inline constexpr std::size_t kHintLineLimit = 101;

// The aspects of the chart point `target` (ring kind x 100 + point) with
// the partners the current tab's view shows, at most 101, sorted by |orb|.
// Views 1 and 8 (and no current tab or target) give none.
std::vector<HintLine> AspectHintList(std::int32_t target, const AspectTexts& texts);

}  // namespace chart3
