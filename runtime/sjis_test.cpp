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

// What the standard error box shows when a text cannot be written: the
// character, the text around it, and what to do, in Japanese.
TEST(Sjis, RefusalNamesTheCharacterAndItsPlaceInJapanese) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::string replace = "この文字を別の文字に置き換えてから、もう一度やり直してください。";
    const std::string retype = "そこにある文字を消して入れ直してから、もう一度やり直してください。";
    const Case cases[] = {
        // U+20BB7, the variant of 吉 that CP932 lacks.
        {"\xF0\xA0\xAE\xB7野家",
         "「\xF0\xA0\xAE\xB7」はシフトJISにない文字のため、ファイルに書けません（「\xF0\xA0\xAE\xB7野家」の中）。"},
        {"名前 한국", "「한」はシフトJISにない文字のため、ファイルに書けません（「名前 한국」の中）。"},
        // Ten characters either side, the cuts marked.
        {"0123456789abcdefghij😀klmnopqrstuvwxyz",
         "「😀」はシフトJISにない文字のため、ファイルに書けません（「…abcdefghij😀klmnopqrst…」の中）。"},
        {"a\xFF", "文字として読めないデータがあるため、ファイルに書けません（「a」の後）。"},
        {"\xE3\x41\x41", "文字として読めないデータがあるため、ファイルに書けません（先頭）。"},
        {"あ\xE3\x81", "文字として読めないデータがあるため、ファイルに書けません（「あ」の後）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            runtime::utf8ToSjis(c.text);
            ADD_FAILURE() << "no conversion error";
        } catch (const runtime::EConvertError& e) {
            const std::string what = e.what();
            const std::string todo = std::string(c.expected).find("読めない") == std::string::npos ? replace : retype;
            EXPECT_EQ(what, std::string(c.expected) + todo);
        }
    }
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
