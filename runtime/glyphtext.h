// The suite's glyph characters in text that leaves the programs. On screen
// and on paper the chart point, aspect and sign glyphs are private-use
// characters that the suite's own glyph font draws:
//   U+E000 + i   chart point i (0 Sun .. 23)
//   U+E01E       the point opposite the lunar node
//   U+E01F ..    aspects 0, 60, 90, 120, 180, 30, 45, 150, 36, 360/7, 72,
//     U+E02D       135, 144 degrees, parallel, contra-parallel
//   U+E02F ..    the signs, Aries to Pisces
//     U+E03A
// Any other program shows those characters as empty boxes, so text handed
// to other programs (the clipboard) takes the standard Unicode symbols
// instead (☉☽☿♀♂♃♄♅♆♇, ♈ to ♓, ☊, ☌ ...), and a short name where Unicode has
// no symbol in common fonts (Asc, MC, Vx, EP, 36° ...).
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The standard text of one glyph character (code point U+E000 to U+E03A);
// empty for any other code point.
std::string_view standardGlyphText(char32_t codePoint);

// A UTF-8 text with every glyph character replaced by its standard text;
// everything else, and text that is not valid UTF-8, is copied as it is.
std::string withStandardGlyphs(std::string_view utf8);

}  // namespace runtime
