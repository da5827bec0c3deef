#include "texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "runtime/exceptions.h"
#include "runtime/textfile.h"

namespace sichu {
namespace {

namespace fs = std::filesystem;

// A numbered texts file: line k (1-based) reads "Lk".
std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) lines.push_back("L" + std::to_string(k));
    return lines;
}

TEST(SichuTexts, BlocksInFileOrder) {
    const SichuTexts t = sichuTextsFromLines(numbered(kTextLineCount));
    EXPECT_EQ(t.stageGod[0], "L1");
    EXPECT_EQ(t.stageGod[119], "L120");
    EXPECT_EQ(t.stem[0], "L121");
    EXPECT_EQ(t.branch[11], "L142");
    EXPECT_EQ(t.godPair[0], "L143");
    EXPECT_EQ(t.stagePillar[0], "L243");
    EXPECT_EQ(t.star[0], "");
    EXPECT_EQ(t.star[1], "L291");
    EXPECT_EQ(t.star[57], "L347");
}

TEST(SichuTexts, MissingOrShortFileIsTheIoError) {
    const fs::path dir = fs::temp_directory_path() / "sichu_texts_test";
    fs::create_directories(dir);
    EXPECT_THROW(readSichuTexts((dir / "none.dat").string()), runtime::EInOutError);
    runtime::writeTextLines((dir / "short.dat").string(), numbered(kTextLineCount - 1));
    EXPECT_THROW(readSichuTexts((dir / "short.dat").string()), runtime::EInOutError);
    runtime::writeTextLines((dir / "full.dat").string(), numbered(kTextLineCount));
    EXPECT_EQ(readSichuTexts((dir / "full.dat").string()).star[57], "L347");
    fs::remove_all(dir);
}

TEST(SichuTexts, ExplanationListsTheLinesInOrder) {
    // Year 甲子, month 丙寅, day 戊辰, hour 庚申 (indexes 0, 2, 4, 56).
    FourPillarsChart c;
    const int idx[4] = {0, 2, 4, 56};
    for (std::size_t i = 0; i < 4; ++i) {
        c.engine.pillars[i] = {idx[i], idx[i] % 10, idx[i] % 12, 1};
        c.sexagenary[i] = idx[i];
        c.stage[i] = TwelveStage(4, idx[i] % 12);
        c.stemGod[i] = i == 2 ? kNoGod : TenGod(idx[i] % 10, 4);
        c.hiddenGod[i] = TenGod(HiddenStemByDays(idx[i] % 12, 31.0), 4);
    }
    c.goodStars = {std::vector<std::int32_t>{}, {}, {44}, {}, {0}};
    c.badStars = {std::vector<std::int32_t>{46}, {}, {}, {}, {}};
    const SichuTexts t = sichuTextsFromLines(numbered(kTextLineCount));
    const std::vector<std::string> lines = explanationLines(c, t);
    ASSERT_EQ(lines.size(), 8u + 1 + 16 + 1 + 3);
    EXPECT_EQ(lines[0], "年　甲　L121");  // stem 甲
    EXPECT_EQ(lines[1], "　　子　L131");  // branch 子
    EXPECT_EQ(lines[4], "日　戊　L125");
    EXPECT_EQ(lines[8], "");
    // Year: stem 甲 against 戊 is 偏官 (6); 子 hides 癸, 正財 (5); 戊 on 子 is 胎 (10).
    EXPECT_EQ(lines[9], "年　偏官正財");
    EXPECT_EQ(lines[10], "　　　　L" + std::to_string(143 + 65));
    EXPECT_EQ(lines[11], "　　胎　　L" + std::to_string(243 + 40));
    EXPECT_EQ(lines[12], "　　L" + std::to_string(1 + 106));
    // Day: no stem god, empty god-pair and stage-god lines.
    EXPECT_EQ(lines[17], "日　　　比肩");  // 辰 hides 戊
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[25], "");
    // Stars by column, good before bad; the palace's empty first entry too.
    EXPECT_EQ(lines[26], "　　桃花　　　L" + std::to_string(290 + 46));
    EXPECT_EQ(lines[27], "　　日徳　　　L" + std::to_string(290 + 44));
    EXPECT_EQ(lines[28], "　　　　　");
}

TEST(SichuTexts, ShippedFileHoldsOneTextALineInEveryBlock) {
    // The build writes the file in CP932; read back, every text is there,
    // none empty and no two alike.
    const std::vector<std::string> lines = runtime::readTextLines(SICHU_TEXTS_FILE);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kTextLineCount));
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), lines.size());
    for (const std::string& line : lines) EXPECT_FALSE(line.empty());
    const SichuTexts t = readSichuTexts(SICHU_TEXTS_FILE);
    EXPECT_EQ(t.star[0], "");
    EXPECT_FALSE(t.star[57].empty());
}

}  // namespace
}  // namespace sichu
