// The 36-colour palette that the settings pages of the single-wheel and
// compatibility programs offer for dragging onto their colour targets:
// six columns of six, entry 6 x column + row, Windows colour values (red in
// the low byte). Each window keeps its own copy, whose entry 0 the user may
// replace.
#pragma once

#include <array>

#include "platform/colors.h"

namespace platform {

inline constexpr std::array<TColor, 36> kSettingsPalette = {
    // column 0: whites to black
    0xFFFFFF,
    0xFFFFFF,
    0xC0C0C0,
    0xA4A0A0,
    0x808080,
    0x000000,
    // column 1: pinks and purples
    0xF0F0FF,
    0xD0D0FF,
    0xFF00FF,
    0xF00080,
    0x900050,
    0x300030,
    // column 2: oranges and reds
    0x90E0FF,
    0x30AFFF,
    0x0070F0,
    0x0000FF,
    0x000080,
    0x000040,
    // column 3: yellows to olive
    0xA0FFFF,
    0x00FFFF,
    0x00E0E0,
    0x00AFAF,
    0x008080,
    0x003030,
    // column 4: greens
    0xE0FFD0,
    0x00FF00,
    0x00C000,
    0x008000,
    0x006000,
    0x003000,
    // column 5: cyans and blues
    0xFFFFE0,
    0xFFFF00,
    0xFFB070,
    0xFF0000,
    0x800000,
    0x300000,
};

}  // namespace platform
