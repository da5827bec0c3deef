// The pointer over pane 1 and the keys of the main window: what the glyph
// hit test, the Sabian tooltip, the chart popup and the hint window share,
// and the rules behind them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "chart3/render/chartstate.h"
#include "platform/windowkeys.h"

namespace chart3 {

// The last pointer position over pane 1's image, in image pixels.
inline std::int32_t MouseX = 0;
inline std::int32_t MouseY = 0;
// The glyph last found under the pointer: ring kind x 100 + point; -1 none yet.
inline std::int32_t HintTarget = -1;
// HintTarget when the chart popup opened; read by the hint window.
inline std::int32_t PopupTarget = -1;
// The hint chosen in the chart popup; read by the hint window.
inline std::int32_t HintKind = 0;
// The whole degree 0 to 359 of the glyph last clicked on pane 1; -1 none.
inline std::int32_t PointedDegree = -1;

// Puts the pointer state back to its start values.
void resetPointerState();

// The glyph of the current tab's wheel in pane 1 under (x, y), as ring kind
// x 100 + point, or -1. Reads where the wheel last drew each glyph
// (GlyphLabelXY), DrawUnit and the point-display settings.
std::int32_t GlyphHitTest(const ChartVal& tab, int x, int y);

// The hint kind of a chart popup item ("N1000" .. "N1030"), -1 for others.
std::int32_t HintKindOfItem(const std::string& item);

// Page Up enlarges the main window by the cube root of 2 (never past the
// available screen), Page Down reduces it by its inverse while it is wider
// than 300 pixels; either way it is centred on the screen. The main window
// scales its size without the frame.
inline constexpr platform::PageKeyScale kMainWindowPageKeys{1.25992105, 0.793700526, 300, true};

}  // namespace chart3
