/*
 * Checks the reading text of every mansion name in both counts and the cutter that splits a text
 * into column lines of at most 24 CP932 bytes: that each line fits and that no cut line opens with
 * a full stop or a comma.
 */
#include "eastern/syuku/readings.h"

#include <gtest/gtest.h>

#include "eastern/syuku/mansion.h"
#include "runtime/sjis.h"

namespace syuku {
namespace {

TEST(MansionReadings, EveryMansionOfBothTablesHasAFullWidthTextThatFitsTheColumn) {
    for (int count : {27, 28}) {
        for (int m = 1; m <= count; ++m) {
            const std::string name = mansionName(count, m).name;
            const std::string text = readingOf(name);
            // rfind from position 0 matches only at the start, so each text must open with 法として.
            EXPECT_EQ(text.rfind("法として", 0), 0u) << name;
            const std::vector<std::string> lines = cutReadingLines(text);
            EXPECT_LE(lines.size(), 20u) << name;
            for (const std::string& l : lines) {
                const std::string sjis = runtime::utf8ToSjis(l);
                EXPECT_LE(sjis.size(), 24u) << name;
                EXPECT_EQ(sjis.size() % 2, 0u) << name << " " << l;
            }
            // Full-width only: every character is two bytes.
            std::size_t chars = 0;
            // Counts UTF-8 characters by skipping continuation bytes (top bits 10); twice that
            // count equals the CP932 size only if every character is double-byte.
            for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
            EXPECT_EQ(runtime::utf8ToSjis(text).size(), 2 * chars) << name;
        }
    }
    EXPECT_STREQ(readingOf("x"), "");
}

TEST(MansionReadings, NoLineOfAReadingStartsWithPunctuation) {
    // The column cuts every 12 characters; a line that opens with a full stop
    // or a comma reads as broken, so the texts are worded to avoid it.
    for (int count : {27, 28}) {
        for (int m = 1; m <= count; ++m) {
            const std::string name = mansionName(count, m).name;
            const std::vector<std::string> lines = cutReadingLines(readingOf(name));
            // Starts at 1: the first line opens the text itself.
            for (std::size_t k = 1; k < lines.size(); ++k) {
                EXPECT_NE(lines[k].rfind("。", 0), 0u) << name << " line " << k + 1 << ": " << lines[k];
                EXPECT_NE(lines[k].rfind("、", 0), 0u) << name << " line " << k + 1 << ": " << lines[k];
            }
        }
    }
}

TEST(MansionReadings, CutKeepsDoubleByteCharactersWhole) {
    const std::vector<std::string> lines = cutReadingLines("あいうえおかきくけこさしすせそ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "あいうえおかきくけこさし");
    EXPECT_EQ(lines[1], "すせそ");
    // 25 single-byte letters then あ: the first 24 letters fill a line, so y and あ make the second.
    EXPECT_EQ(cutReadingLines("abcdefghijklmnopqrstuvwxyあ").size(), 2u);
}

}  // namespace
}  // namespace syuku
