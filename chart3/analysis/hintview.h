// The picture of the hint window: the aspects of a chart point with one
// interpretation line each (kind 0), the point's meanings by category
// (kinds 1 to 6), the point in its house (7) or the meaning of a house (8),
// from the chart the driver last computed for pane 1.
#pragma once

#include <cstdint>
#include <string>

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

// Draws the hint on a picture of width x height pixels: the background in
// CBA, each line in the chart face at a line pitch u (the picture height
// over the number of lines, five for the texts, never more than width / 39),
// the text lines in CLI and the aspect lines in six coloured fields.
// DrawUnit is left as it was. Returns u.
double HintView(DrawTarget& target, int width, int height, const HintRequest& request);

}  // namespace chart3
