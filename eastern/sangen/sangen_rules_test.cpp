// Nine Star Ki boards, relations, supporting stars, warning marks, texts and
// the settings file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "boards.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"
#include "runtime/textfile.h"
#include "sangensettings.h"
#include "texts.h"

namespace sangen {
namespace {

TEST(Boards, EveryCentreStarTurnsTheLoShuSquare) {
    // The board of 五黄 in the centre: 4 9 2 / 3 5 7 / 8 1 6. Every other
    // centre moves each star by the same step round the nine.
    const std::array<int, 9> five = {4, 9, 2, 3, 5, 7, 8, 1, 6};
    EXPECT_EQ(Board(5), five);
    for (int centre = 1; centre <= 9; ++centre) {
        std::array<int, 9> expected{};
        for (std::size_t i = 0; i < 9; ++i) expected[i] = (five[i] - 5 + centre + 8) % 9 + 1;
        EXPECT_EQ(Board(centre), expected) << centre;
        // Each star stands on exactly one palace, and the natal palace finds it.
        for (int star = 1; star <= 9; ++star)
            EXPECT_EQ(Board(centre)[static_cast<std::size_t>(NatalPalace(star, centre))], star);
    }
}

TEST(Boards, RelationOfAll81PairsFollowsTheFiveElements) {
    // Elements by star and the two cycles, written out here.
    auto element = [](int s) {
        static const char* e[] = {"", "water", "earth", "wood", "wood", "earth", "metal", "metal", "earth", "fire"};
        return std::string(e[s]);
    };
    const std::set<std::pair<std::string, std::string>> generates = {
        {"water", "wood"}, {"wood", "fire"}, {"fire", "earth"}, {"earth", "metal"}, {"metal", "water"}};
    const std::set<std::pair<std::string, std::string>> overcomes = {
        {"water", "fire"}, {"fire", "metal"}, {"metal", "wood"}, {"wood", "earth"}, {"earth", "water"}};
    for (int n = 1; n <= 9; ++n)
        for (int s = 1; s <= 9; ++s) {
            const std::string a = element(n), b = element(s);
            Relation expected;
            if (a == b)
                expected = relationMiddle;
            else if (generates.count({a, b}) || generates.count({b, a}))
                expected = relationGreat;
            else {
                ASSERT_TRUE(overcomes.count({a, b}) || overcomes.count({b, a}));
                expected = relationBad;
            }
            EXPECT_EQ(RelationOf(n, s), expected) << n << " " << s;
        }
}

TEST(Boards, SupportingStarRowsMatchAndJustMiss) {
    struct Row {
        int natal, overlay, match, miss;
    };
    // Each row of the rule: a candidate that qualifies and one that does not.
    const Row rows[] = {
        {1, 2, 6, 9}, {1, 9, 3, 6}, {2, 3, 9, 1}, {5, 1, 7, 9}, {3, 5, 9, 1},
        {4, 6, 1, 9}, {6, 4, 1, 2}, {7, 9, 8, 1}, {9, 1, 4, 6}, {9, 7, 2, 3},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(RelationOf(r.natal, r.overlay), relationBad) << r.natal << " " << r.overlay;
        EXPECT_EQ(SupportingStar(r.natal, r.overlay, r.match, r.miss), r.match) << r.natal << " " << r.overlay;
        EXPECT_EQ(SupportingStar(r.natal, r.overlay, r.miss, r.match), r.match) << r.natal << " " << r.overlay;
        EXPECT_EQ(SupportingStar(r.natal, r.overlay, r.miss, r.miss), 0) << r.natal << " " << r.overlay;
    }
    // Both qualify: g, tried second, wins.
    EXPECT_EQ(SupportingStar(1, 5, 6, 7), 7);
    // A 中吉 or 大吉 overlay never has one.
    EXPECT_EQ(SupportingStar(1, 1, 6, 7), 0);
    EXPECT_EQ(SupportingStar(1, 6, 6, 7), 0);
}

TEST(Boards, WarningMarkRowsMatchAndJustMiss) {
    struct Row {
        int natal, palace, e, mark, missE;
    };
    const Row rows[] = {
        {1, 6, 4, 3, 6}, {1, 8, 9, 2, 4}, {1, 2, 7, 1, 6}, {2, 7, 5, 3, 4}, {2, 2, 5, 2, 6},
        {2, 6, 5, 1, 4}, {3, 3, 4, 3, 6}, {3, 8, 7, 1, 4}, {4, 0, 5, 3, 6}, {4, 6, 7, 1, 4},
        {5, 4, 9, 3, 4}, {5, 7, 7, 1, 9}, {6, 5, 9, 3, 7}, {6, 3, 7, 2, 9}, {7, 2, 4, 3, 7},
        {8, 0, 4, 3, 7}, {8, 5, 5, 1, 4}, {9, 8, 5, 3, 7}, {9, 1, 7, 1, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WarningMark(r.natal, r.palace, r.e), r.mark) << r.natal << " " << r.palace << " " << r.e;
        EXPECT_EQ(WarningMark(r.natal, r.palace, r.missE), 0) << r.natal << " " << r.palace << " " << r.missE;
    }
    // The same overlay star on another palace carries another mark (or none).
    EXPECT_EQ(WarningMark(1, 6, 5), 3);
    EXPECT_EQ(WarningMark(1, 8, 5), 2);
    EXPECT_EQ(WarningMark(1, 4, 5), 0);
}

TEST(Boards, NatalOneOnBaseOneWithOverlayFiveIsDaikyouSupportedByMetal) {
    EXPECT_EQ(NatalPalace(1, 1), 4);  // the centre
    EXPECT_EQ(OverlayStar(1, 1, 5), 5);
    EXPECT_EQ(RelationOf(1, 5), relationBad);
    // Pillars: year 6, month 5 (overlay of reading 0), day 2, hour 1 (base).
    const Reading r = WorkOutReading(1, {6, 5, 2, 1}, kReadings[0]);
    EXPECT_EQ(r.palace, 4);
    EXPECT_EQ(r.overlay, 5);
    EXPECT_EQ(r.relation, relationBad);
    EXPECT_EQ(r.support, 6);  // year board puts 6 at the centre; the day board 2
    // Natal 5 on a 5 board sits in the centre.
    EXPECT_EQ(NatalPalace(5, 5), 4);
}

TEST(Texts, EveryTextFitsThreeLinesAndTitlesFollowTheirRule) {
    for (int p = 0; p < 9; ++p) {
        const std::string palace = PalaceText(p);
        EXPECT_EQ(palace.rfind(std::string("　") + kPalaceNames[static_cast<std::size_t>(p)] + "宮　", 0), 0u) << p;
        EXPECT_EQ(TextLine(palace, 3), "") << p;
        for (int e = 1; e <= 9; ++e) {
            const std::string text = ReadingText(p, e);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(TextLine(text, 0) + TextLine(text, 1) + TextLine(text, 2), text) << p << " " << e;
        }
    }
    EXPECT_EQ(ReadingTitle(0, 1), "巽宮にて一白水星掛かり");
    EXPECT_EQ(ReadingTitle(8, 9), "乾宮にて九紫火星掛かり");
    // 47 characters a line, counted as characters, not bytes.
    const std::string fifty = std::string(50 * 3, '\0');
    std::string kana;
    for (int i = 0; i < 50; ++i) kana += "あ";
    EXPECT_EQ(TextLine(kana, 0).size(), 47u * 3);
    EXPECT_EQ(TextLine(kana, 1).size(), 3u * 3);
    (void)fifty;
}

TEST(Texts, NoLineOfATextStartsWithPunctuation) {
    // The page cuts every 47 characters; a line that opens with a full stop or
    // a comma reads as broken, so the texts are worded to avoid it.
    auto check = [](const std::string& text, const std::string& which) {
        for (int line = 1; line < 3; ++line) {
            const std::string piece = TextLine(text, line);
            EXPECT_NE(piece.rfind("。", 0), 0u) << which << " line " << line + 1 << ": " << piece;
            EXPECT_NE(piece.rfind("、", 0), 0u) << which << " line " << line + 1 << ": " << piece;
        }
    };
    for (int p = 0; p < 9; ++p) {
        check(PalaceText(p), "palace " + std::to_string(p));
        for (int e = 1; e <= 9; ++e) check(ReadingText(p, e), "reading " + std::to_string(p) + "," + std::to_string(e));
    }
}

TEST(SettingsFile, WrittenAndReadBackWithAJapanesePlaceName) {
    runtime::testing::TempDir dir;
    SangenSettings s;
    s.longitude = 139.6917;
    s.scheme = 2;
    s.place = "東京都新宿区";
    s.mode = 3;
    s.nenshinden = 1;
    s.fontName = "ＭＳ 明朝";
    writeSangenSettings(dir / kSangenSettingsFile, s);
    const std::vector<std::string> lines = runtime::readTextLines(dir / kSangenSettingsFile);
    const std::vector<std::string> expected = {"139.691700", "     2", "東京都新宿区", " 3", " 1", "ＭＳ 明朝"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(readSangenSettings(dir / kSangenSettingsFile, "x"), s);
    // CR LF line ends.
    EXPECT_NE(runtime::readFileBytes(dir / kSangenSettingsFile).find("139.691700\r\n     2\r\n"), std::string::npos);
}

TEST(SettingsFile, EmptyFontLineTakesTheWindowsFontAndBadNumbersAreAnIoError) {
    runtime::testing::TempDir dir;
    runtime::writeTextLines(dir / "a.ikt", {"135.000000", "     0", "", " 0", " 0", ""});
    EXPECT_EQ(readSangenSettings(dir / "a.ikt", "窓の字").fontName, "窓の字");
    for (const char* edge : {"-180.000000", "180.000000"}) {
        runtime::writeTextLines(dir / "a.ikt", {edge, "     0", "", " 0", " 0", ""});
        EXPECT_EQ(std::abs(readSangenSettings(dir / "a.ikt", "x").longitude), 180.0) << edge;
    }
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"東経", "0", "", "0", "0", ""},
                                                {"135", "x", "", "0", "0", ""},
                                                {"135", "0", "", "7", "0", ""},
                                                {"135", "0"},
                                                // longitudes no place has
                                                {"nan", "0", "", "0", "0", ""},
                                                {"inf", "0", "", "0", "0", ""},
                                                {"-inf", "0", "", "0", "0", ""},
                                                {"1e308", "0", "", "0", "0", ""},
                                                {"180.000001", "0", "", "0", "0", ""}}) {
        runtime::writeTextLines(dir / "b.ikt", bad);
        EXPECT_THROW(readSangenSettings(dir / "b.ikt", "x"), runtime::EInOutError) << bad[0] << " " << bad[1];
    }
}

// Whatever the window leaves (a place of the place lists, from the
// westernmost to the easternmost, the first and the last of each menu), the
// file it writes at its close is read back as it was written, without a
// word.
TEST(SettingsFile, EverySettingTheWindowCanReachIsReadBackAsWrittenWithoutAWord) {
    runtime::testing::TempDir dir;
    const std::string path = dir / kSangenSettingsFile;
    runtime::testing::expectEachReadBackAsWritten<SangenSettings>(
        {{"the factory settings", SangenSettings{}},
         {"the first of every menu", {-180.0, 0, "", 0, 0, "ＭＳ ゴシック"}},
         {"the last of every menu", {180.0, 2, "東京都新宿区", 3, 1, "Noto Serif CJK JP"}}},
        [&](const SangenSettings& s) { writeSangenSettings(path, s); },
        [&] {
            runtime::testing::ReadBack<SangenSettings> back;
            try {
                back.state = readSangenSettings(path, "窓の字");
            } catch (const runtime::EInOutError& e) {
                back.told = e.what();
            }
            return back;
        });
}

}  // namespace
}  // namespace sangen
