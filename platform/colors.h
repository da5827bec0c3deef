// Colours in the Windows order: red in the low byte, then green, then blue
// (0x00BBGGRR). Negative values name system colours (0xFF0000nn), resolved
// through the application palette when drawn.
#pragma once

#include <QColor>
#include <cstdint>

class QWidget;

namespace platform {

using TColor = std::int32_t;

constexpr TColor rgb(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Named colours of the form library.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours (resolved from the palette).
constexpr TColor systemColour(int index) {
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}
constexpr TColor clMenu = systemColour(4);
constexpr TColor clWindow = systemColour(5);
constexpr TColor clWindowText = systemColour(8);
constexpr TColor clHighlight = systemColour(13);
constexpr TColor clHighlightText = systemColour(14);
constexpr TColor clBtnFace = systemColour(15);
constexpr TColor clBtnShadow = systemColour(16);
constexpr TColor clGrayText = systemColour(17);
constexpr TColor clBtnText = systemColour(18);
constexpr TColor clBtnHighlight = systemColour(20);
constexpr TColor clMenuBar = systemColour(30);

QColor toQColor(TColor colour);
// An opaque QColor back to a colour value (alpha is dropped).
TColor fromQColor(const QColor& colour);

// Background and text colour of a label, panel or other plain widget.
void setWidgetColours(QWidget* widget, TColor background, TColor text);

}  // namespace platform
