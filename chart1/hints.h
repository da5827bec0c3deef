// What the single-wheel hint window shows: the aspects of a point with one
// interpretation text each (kind 0), the point's meanings by topic (1 to
// 6), the point in its house (7) or a house's meaning (8), from the chart
// as the last HoroCalc left it and the four hint text files of the system
// data folder. Drawn through a DrawTarget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart3/render/drawtarget.h"

namespace chart3 {
class AspectTexts;
}

namespace KEB32horon001 {

inline constexpr std::int32_t kHintAspects = 0;
inline constexpr std::int32_t kHintPointInHouse = 7;
inline constexpr std::int32_t kHintHouseMeaning = 8;

// The kind the last hint command asked for.
inline std::int32_t HintKind = kHintAspects;

// One line of the aspect list in its four drawn parts: the point's glyph,
// the aspect's glyph with its side letter and 接 or 離 (or the parallel
// glyph, a blank and an ideographic space), the other point's glyph, and
// the orb with the pair's text.
struct HoroHintLine {
    std::string glyph, mark, partner, rest;
    std::int32_t colour = 0;
    double orb = 0.0;
};

// The aspects of chart point `point` to every other point that takes part
// in aspects (AST), sorted by orb; none when the point itself takes none.
// Parallels and contra-parallels are listed within the tight orb only.
std::vector<HoroHintLine> hintAspectList(std::int32_t point, const chart3::AspectTexts& texts);

// The house (1-based) the point stands in by the current coordinate kind,
// the cusps and the house system; -1 when none.
std::int32_t hintHouse(std::int32_t point);

// What a hint window shows: the eight text lines of kinds 1 to 8, or the
// aspect list of kind 0 after a line naming a missing aspects file.
struct HintPage {
    std::int32_t kind = kHintAspects;
    std::vector<std::string> texts;
    std::string missing;
    std::vector<HoroHintLine> aspects;
    // The lines the aspect list takes (kind 0).
    std::size_t listLines() const { return aspects.size() + (missing.empty() ? 0 : 1); }
};

// The page of `kind` for the popup item `item` (a point, or 401 up for a
// house label), its texts read from `systemFolder` in `language`
// (stem.<language>, else stem.txt). A missing text file gives one line
// naming it.
HintPage hintPage(std::int32_t kind, std::int32_t item, const std::string& systemFolder, const std::string& language);

// The line height of a hint window whose client area (the window less its
// caption and borders) is width x height: height / (list lines + 1) for
// kind 0, / 5 for the others, never more than width / 32.
double hintLineHeight(const HintPage& page, int width, int height);

// The height of the texts drawn at line height u.
int hintTextHeight(double u);

// Draws the page on a picture of width x height at line height u: the
// background CBA, the texts in CLI; an aspect line's glyphs at 0 and 3.5 u
// in CPL, its mark at u in the line's colour, the rest at 5.5 u in CLI.
// The font is 0.9 u high. DrawUnit is kept.
void hintWrite(chart3::DrawTarget& target, int width, int height, double u, const HintPage& page);

}  // namespace KEB32horon001
