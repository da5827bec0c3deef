#include "runtime/glyphtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// UTF-8 of one code point.
std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The symbols by their Unicode names (Unicode code charts, Miscellaneous
// Symbols U+2600 block): SUN, FIRST QUARTER MOON, MERCURY, FEMALE SIGN,
// MALE SIGN, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO; ARIES .. PISCES;
// ASCENDING and DESCENDING NODE; CONJUNCTION, OPPOSITION.
TEST(GlyphText, PointsAndSignsBecomeTheirUnicodeSymbols) {
    const struct {
        char32_t glyph;
        char32_t standard;
    } cases[] = {
        {0xE000, 0x2609}, {0xE001, 0x263D}, {0xE002, 0x263F}, {0xE003, 0x2640}, {0xE004, 0x2642},
        {0xE005, 0x2643}, {0xE006, 0x2644}, {0xE007, 0x2645}, {0xE008, 0x2646}, {0xE009, 0x2647},
        {0xE00F, 0x260A}, {0xE01E, 0x260B}, {0xE01F, 0x260C}, {0xE023, 0x260D}, {0xE02F, 0x2648},
        {0xE030, 0x2649}, {0xE035, 0x264E}, {0xE03A, 0x2653},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::withStandardGlyphs(utf8Of(c.glyph)), utf8Of(c.standard)) << std::hex << static_cast<unsigned>(c.glyph);
    }
}

TEST(GlyphText, AnglesTakeTheirUsualAbbreviations) {
    EXPECT_EQ(runtime::standardGlyphText(0xE00A), "Asc");
    EXPECT_EQ(runtime::standardGlyphText(0xE00B), "MC");
    EXPECT_EQ(runtime::standardGlyphText(0xE00C), "Vx");
}

TEST(GlyphText, NoGlyphOfTheFontIsLeftInThePrivateUseArea) {
    // Every code point the glyph font draws: the 24 points, the opposite
    // node, 15 aspects and 12 signs.
    std::string all;
    for (char32_t c = 0xE000; c <= 0xE017; ++c) all += utf8Of(c);
    for (char32_t c = 0xE01E; c <= 0xE02D; ++c) all += utf8Of(c);
    for (char32_t c = 0xE02F; c <= 0xE03A; ++c) all += utf8Of(c);
    const std::string out = runtime::withStandardGlyphs(all);
    EXPECT_EQ(out.find("\xEE\x80"), std::string::npos) << out;
    EXPECT_FALSE(out.empty());
}

TEST(GlyphText, OtherTextIsCopiedAsItStands) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"19850712 143000 \xEE\x80\xAF" "21.15R ", "19850712 143000 ♈21.15R "},
        {"日本語 ①", "日本語 ①"},
        {"\xEE\x80\x98", "\xEE\x80\x98"},  // U+E018: not a glyph of the font
        {"\xEE\x81\x80", "\xEE\x81\x80"},  // U+E040: beyond the glyphs
        {"\xEE\x80", "\xEE\x80"},          // cut short: not UTF-8
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::withStandardGlyphs(c.in), c.out) << c.in;
}

}  // namespace
