#include "aspecttables.h"

namespace chart3 {

std::string glyphText(int offset) {
    const unsigned cp = 0xE000u + static_cast<unsigned>(offset);
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

const std::array<double, kAspectCount> AspectAngles = {
    0.0,   30.0,  36.0,  45.0,  360.0 / 7.0, 60.0,  72.0,  90.0,         120.0, 135.0, 144.0, 150.0, 180.0,
    210.0, 216.0, 225.0, 240.0, 270.0,       288.0, 300.0, 2160.0 / 7.0, 315.0, 324.0, 330.0, 0.0,   0.0,
};

const std::array<std::int32_t, kAspectCount> AspectClass = {
    // 0  30 36 45 51 60 72 90 120 135 144 150 180
    0,
    2,
    2,
    2,
    2,
    1,
    2,
    1,
    1,
    2,
    2,
    2,
    1,
    // 210 216 225 240 270 288 300 308 315 324 330 par contra
    2,
    2,
    2,
    1,
    1,
    2,
    1,
    2,
    2,
    2,
    2,
    2,
    2,
};

const std::array<std::uint8_t, kAspectCount> AspectHard = {
    // 0  30 36 45 51 60 72 90 120 135 144 150 180
    0,
    0,
    0,
    1,
    0,
    0,
    0,
    1,
    0,
    1,
    0,
    1,
    1,
    // 210 216 225 240 270 288 300 308 315 324 330 par contra
    1,
    0,
    1,
    0,
    1,
    0,
    0,
    0,
    1,
    0,
    0,
    0,
    0,
};

namespace {

// Offset from U+E000 of each aspect's glyph. The glyph font holds, from
// U+E01F on: 0, 60, 90, 120, 180, 30, 45, 150, 36, 51.4, 72, 135, 144
// degrees, parallel, contra-parallel.
constexpr std::array<int, kAspectCount> kAspectGlyph = {
    0x1F, 0x24, 0x27, 0x25, 0x28, 0x20, 0x29, 0x21, 0x22, 0x2A, 0x2B, 0x26, 0x23,  // 0 .. 180
    0x26, 0x2B, 0x2A, 0x22, 0x21, 0x29, 0x20, 0x28, 0x25, 0x27, 0x24,              // 210 .. 330
    0x2C, 0x2D,                                                                    // parallels
};

const char* const kIdeographicSpace = "\xE3\x80\x80";

std::array<std::array<std::string, kAspectCount + 1>, 2> makeAspectLabels() {
    std::array<std::array<std::string, kAspectCount + 1>, 2> t;
    t[0][0] = kIdeographicSpace;
    t[1][0] = kIdeographicSpace;
    for (int a = 0; a < kAspectCount; ++a) {
        const std::string glyph = glyphText(kAspectGlyph[a]);
        t[0][a + 1] = glyph;
        const double angle = AspectAngles[a];
        const char* side = " ";
        if (a < kAspectParallel && angle > 0.0 && angle < 180.0) side = "d";
        if (a < kAspectParallel && angle > 180.0) side = "s";
        t[1][a + 1] = glyph + side;
    }
    return t;
}

std::array<std::string, kPointCount> makePointGlyphs() {
    std::array<std::string, kPointCount> t;
    t[0] = kIdeographicSpace;
    for (int i = 1; i < kPointCount; ++i) t[i] = glyphText((i - 1) % 24);
    return t;
}

}  // namespace

const std::array<std::array<std::string, kAspectCount + 1>, 2> AspectLabels = makeAspectLabels();
const std::array<std::string, kPointCount> PointGlyphs = makePointGlyphs();

}  // namespace chart3
