// The picture of the hint window: the aspects of a chart point with one
// interpretation line each (kind 0), the point's meanings by category
// (kinds 1 to 6), the point in its house (7) or the meaning of a house (8),
// from the chart the driver last computed for pane 1.
//
// Every line is shown whole: a line longer than the picture is wide goes on
// in the rows below it (an aspect's text under the text's own column), and
// the line pitch u is the largest one at which all rows fit the picture's
// height, never more than the width / 39.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charthints.h"

namespace chart3 {

class DrawTarget;

// The hint kinds of the chart popup.
inline constexpr std::int32_t kHintAspects = 0;
inline constexpr std::int32_t kHintPointInHouse = 7;
inline constexpr std::int32_t kHintHouseMeaning = 8;

struct HintRequest {
    std::int32_t kind = kHintAspects;
    std::int32_t target = -1;  // ring kind x 100 + point; for kind 8 a code above 400
    std::string systemFolder;  // the basic settings' SYSTEMDAT, with its delimiter
    std::string language;      // LANGUAGES
};

// What a hint shows: the eight lines of a text hint, or the aspect list
// (after a line naming the aspect file when it is missing).
struct HintContent {
    std::int32_t kind = kHintAspects;
    std::vector<std::string> textLines;
    std::vector<HintLine> aspectLines;
};

// Reads the texts (and, for kind 0, the aspects) of a request.
HintContent HintContentOf(const HintRequest& request);

// One text as it is drawn: its cell's top left corner (pixels), its colour.
struct HintPiece {
    int x = 0;
    int y = 0;
    std::string text;
    std::int32_t colour = 0;
};

struct HintLayout {
    double unit = 0.0;  // the line pitch u
    int cell = 0;       // the texts' cell height, trunc(0.95 u)
    int rows = 0;
    std::vector<HintPiece> pieces;
};

// The layout at pitch u in a picture `width` pixels wide.
HintLayout HintLayoutAt(const HintContent& content, int width, double unit);
// The layout that fits a picture of width x height.
HintLayout HintLayoutIn(const HintContent& content, int width, int height);
// The picture height that shows every row at pitch u in that width.
int HintHeightAt(const HintContent& content, int width, double unit);
// The height of the texts' cell at pitch u.
int HintTextHeight(double unit);

// A text cut into rows no wider than `width` pixels with a cell of `cell`
// pixels, taking each character as 0.45 cell wide per byte it has in the
// ANSI code page (the chart face is fixed pitch, its em about 0.88 cell);
// a row does not start with closing punctuation where the character before
// can go with it.
std::vector<std::string> HintWrap(const std::string& text, double width, int cell);

// Draws the hint on a picture of width x height pixels: the background in
// CBA, the text lines in CLI and the aspect lines in six coloured fields.
// DrawUnit is left as it was. Returns u.
double HintView(DrawTarget& target, int width, int height, const HintRequest& request);
double HintView(DrawTarget& target, int width, int height, const HintContent& content);

}  // namespace chart3
