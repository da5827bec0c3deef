#include "runtime/sjis.h"

#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Byte values from the CP932 code table (Microsoft's published mapping).
struct SjisCase {
    const char* name;
    const char* utf8;
    const char* sjis;
};

const SjisCase kCases[] = {
    {"ascii", "Sun 1.5", "Sun 1.5"},
    {"hiragana_a", "あ", "\x82\xA0"},
    {"kanji", "漢字", "\x8A\xBF\x8E\x9A"},
    {"halfwidth_katakana", "ｱﾟ", "\xB1\xDF"},
    {"ideographic_space", "　", "\x81\x40"},
    {"nec_circled_one", "①", "\x87\x40"},
    {"ibm_extension", "髙", "\xFB\xFC"},
    {"first_glyph_character", "\xEE\x80\x80", "\xF0\x40"},
    {"last_sign_glyph", "\xEE\x80\xBA", "\xF0\x7A"},
    {"mixed", "N1 日本", "N1 \x93\xFA\x96\x7B"},
};

class SjisConversion : public ::testing::TestWithParam<SjisCase> {};

TEST_P(SjisConversion, EncodesDecodesAndCountsBytes) {
    const SjisCase& c = GetParam();
    EXPECT_EQ(runtime::utf8ToSjis(c.utf8), c.sjis);
    EXPECT_EQ(runtime::sjisToUtf8(c.sjis), c.utf8);
    EXPECT_TRUE(runtime::sjisEncodable(c.utf8));
    EXPECT_EQ(runtime::sjisByteLength(c.utf8), std::string(c.sjis).size());
}

std::string caseName(const ::testing::TestParamInfo<SjisCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, SjisConversion, ::testing::ValuesIn(kCases), caseName);

TEST(Sjis, WaveDashIsWrittenAsTheCp932Tilde) {
    // U+301C (JIS wave dash) and U+FF5E (CP932's reading of 8160) both write 8160.
    EXPECT_EQ(runtime::utf8ToSjis("〜"), "\x81\x60");
    EXPECT_EQ(runtime::utf8ToSjis("～"), "\x81\x60");
}

TEST(Sjis, UnencodableTextThrowsAndCountsOneBytePerCharacter) {
    for (const char* text : {"한국", "x😀y", "Ω≈ẞ"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(runtime::utf8ToSjis(text), runtime::EConvertError);
        EXPECT_FALSE(runtime::sjisEncodable(text));
    }
    EXPECT_EQ(runtime::sjisByteLength("x😀y"), 3u);
    EXPECT_EQ(runtime::utf8ToSjisLossy("x😀yあ"), "x?y\x82\xA0");
}

TEST(Sjis, InvalidUtf8IsRefused) {
    EXPECT_THROW(runtime::utf8ToSjis("a\xFF"), runtime::EConvertError);
    EXPECT_THROW(runtime::utf8ToSjis("a\xE3\x81"), runtime::EConvertError);  // cut sequence
    EXPECT_EQ(runtime::utf8ToSjisLossy("a\xFF"
                                       "b"),
              "a?b");
}

TEST(Sjis, InvalidSjisBytesBecomeReplacementCharacters) {
    EXPECT_EQ(runtime::sjisToUtf8("a\x82"), "a\xEF\xBF\xBD");  // lead byte at the end
    EXPECT_EQ(runtime::sjisToUtf8("\xA0z"), "\xEF\xBF\xBDz");  // undefined single byte
    EXPECT_EQ(runtime::sjisToUtf8("\x82\xA0\x82"), "あ\xEF\xBF\xBD");
}

TEST(Sjis, ConversionIsThreadSafe) {
    const std::string text = "出生データ ｱｲｳ \xEE\x80\x81 abc";
    const std::string bytes = runtime::utf8ToSjis(text);
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                if (runtime::utf8ToSjis(text) != bytes || runtime::sjisToUtf8(bytes) != text ||
                    runtime::sjisByteLength(text) != bytes.size())
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
