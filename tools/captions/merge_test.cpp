#include "merge.h"

#include "runtime/textfile.h"
#include "shared/astro/captions.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using captions::Fragment;

// Reads merged bytes back through the programs' caption reader.
astro::CaptionTable readBack(const std::string& merged) {
    std::string tmpl = (fs::temp_directory_path() / "keb32-merge-XXXXXX").string();
    const fs::path dir = ::mkdtemp(tmpl.data());
    const std::string file = (dir / "KEB32common.jpn").string();
    runtime::writeFileAtomic(file, merged);
    astro::CaptionTable table;
    EXPECT_EQ(astro::LanguageDataRead(file, table), 0);
    fs::remove_all(dir);
    return table;
}

TEST(CaptionMerge, MergedFileReadsBackWithEveryFragmentsCaptions) {
    const std::string longText(255, 'L');
    const std::vector<Fragment> fragments = {
        {"form92", "# basic settings\n39\t設定ファイルに書き込めません\n\n24\t男性\n"},
        {"form98",
         "\xEF\xBB\xBF"
         "24\t男性\r\n25\t女性\r\n0\tzero\n500\t" +
             longText + "\n7\t\n8\t two blanks  \n"},
        {"glyphs", "30\t\xEE\x80\x80\n"},
    };
    const std::string merged = captions::mergeCaptions("KEB32common", fragments);
    const astro::CaptionTable t = readBack(merged);
    EXPECT_EQ(t[0], "zero");
    EXPECT_EQ(t[24], "男性");
    EXPECT_EQ(t[25], "女性");
    EXPECT_EQ(t[30], "\xEE\x80\x80");
    EXPECT_EQ(t[39], "設定ファイルに書き込めません");
    EXPECT_EQ(t[500], longText);
    EXPECT_EQ(t[7], "");
    EXPECT_EQ(t[8], " two blanks  ");
    EXPECT_EQ(t[1], "");

    // one line per caption, in number order, the text from byte 41
    const std::vector<std::string> lines = runtime::splitLines(merged);
    ASSERT_EQ(lines.size(), 9u);  // a comment line and eight captions
    EXPECT_EQ(lines[0].substr(0, 2), "//");
    EXPECT_EQ(lines[1].substr(0, 4), "000 ");
    EXPECT_EQ(lines[5], "025 form98" + std::string(30, ' ') + "\x8F\x97\x90\xAB");
    EXPECT_EQ(lines[8].substr(0, 3), "500");
    EXPECT_NE(merged.find("\r\n"), std::string::npos);
}

TEST(CaptionMerge, FailsOnConflictsAndBadLines) {
    const struct {
        const char* name;
        std::vector<Fragment> fragments;
        const char* message;  // part of the error text
    } cases[] = {
        {"two fragments, two texts", {{"a", "35\tone\n"}, {"b", "35\tother\n"}}, "caption 35 has two texts"},
        {"one fragment, two texts", {{"a", "35\tone\n35\tOne\n"}}, "a:2"},
        {"texts differing in a blank", {{"a", "35\tone\n"}, {"b", "35\tone \n"}}, "caption 35 has two texts"},
        {"no tab", {{"a", "35 one\n"}}, "a:1: no tab"},
        {"number too high", {{"a", "501\tx\n"}}, "0 to 500"},
        {"negative number", {{"a", "-1\tx\n"}}, "0 to 500"},
        {"no number", {{"a", "\tx\n"}}, "0 to 500"},
        {"letters", {{"a", "1a\tx\n"}}, "0 to 500"},
        {"not shift-jis", {{"a", "1\t서울\n"}}, "cannot be written in Shift-JIS"},
        {"too long",
         {{"a", "1\t" + std::string(255, 'x') + "\n2\t" + std::string(254, 'x') + "あ\n"}},
         "a:2: caption 2 is 256 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            captions::mergeCaptions("KEB32common", c.fragments);
            ADD_FAILURE() << "no error";
        } catch (const captions::MergeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CaptionMerge, SameTextInTwoFragmentsIsOneCaption) {
    const std::string merged =
        captions::mergeCaptions("KEB32common", {{"a", "223\tプラシーダス\n"}, {"b", "223\tプラシーダス\n"}});
    EXPECT_EQ(runtime::splitLines(merged).size(), 2u);
    EXPECT_EQ(readBack(merged)[223], "プラシーダス");
}

}  // namespace
