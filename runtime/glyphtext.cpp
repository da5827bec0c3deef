#include "runtime/glyphtext.h"

#include <array>

namespace runtime {

namespace {

constexpr char32_t kFirstGlyph = 0xE000;

// Standard texts from U+E000 on; empty where the glyph font has no glyph.
constexpr std::array<std::string_view, 0x3B> kStandard = {
    // U+E000 .. U+E009: Sun to Pluto
    "☉", "☽", "☿", "♀", "♂", "♃", "♄", "♅", "♆", "♇",
    // U+E00A .. U+E00E: Ascendant, Midheaven, Vertex, East Point, Part of Fortune
    "Asc", "MC", "Vx", "EP", "⊗",
    // U+E00F .. U+E010: lunar node, lunar apogee
    "☊", "⚸",
    // U+E011 .. U+E017: Ceres, Pallas, Juno, Vesta, Chiron, 1992 QB1, Eris
    "⚳", "⚴", "⚵", "⚶", "⚷", "QB1", "Eris",
    // U+E018 .. U+E01D: no glyph
    "", "", "", "", "", "",
    // U+E01E: the point opposite the lunar node
    "☋",
    // U+E01F .. U+E02D: aspects of 0, 60, 90, 120, 180, 30, 45, 150, 36,
    // 360/7, 72, 135 and 144 degrees, parallel, contra-parallel
    "☌", "⚹", "□", "△", "☍", "⚺", "∠", "⚻", "36°", "51°", "72°", "⚼", "144°", "∥", "Cp",
    // U+E02E: no glyph
    "",
    // U+E02F .. U+E03A: Aries to Pisces
    "♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"};

}  // namespace

std::string_view standardGlyphText(char32_t codePoint) {
    if (codePoint < kFirstGlyph || codePoint - kFirstGlyph >= kStandard.size()) return {};
    return kStandard[codePoint - kFirstGlyph];
}

std::string withStandardGlyphs(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Private-use characters of the glyph font are the three bytes
        // EE 80 80 (U+E000) to EE 80 BA (U+E03A).
        if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xEE &&
            static_cast<unsigned char>(utf8[i + 1]) == 0x80) {
            const unsigned char last = static_cast<unsigned char>(utf8[i + 2]);
            if (last >= 0x80 && last <= 0xBF) {
                const std::string_view standard = standardGlyphText(kFirstGlyph + (last - 0x80));
                if (!standard.empty()) {
                    out += standard;
                    i += 3;
                    continue;
                }
            }
        }
        out += utf8[i++];
    }
    return out;
}

}  // namespace runtime
