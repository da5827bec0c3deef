/*
 * Checks Sabian reading against the shipped file and against files written into a temporary
 * folder: the cut degree number, the trimming, the choice of language file over text file, and the
 * errors and partial fill of a missing or short file. Each test starts and ends with an empty
 * SabianTable, because that table is shared by the whole program.
 */
#include "sabian.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace chart3::test {
namespace {

namespace fs = std::filesystem;

class SabianTexts : public ::testing::Test {
protected:
    void SetUp() override { SabianTable.fill(""); }
    void TearDown() override { SabianTable.fill(""); }
    astro::UtavoBaseSettei settingsIn(const fs::path& folder, const std::string& language = "jpn") {
        astro::UtavoBaseSettei s;
        // The file name is joined straight onto SYSTEMDAT, so the folder needs its trailing slash.
        s.SYSTEMDAT = folder.string() + "/";
        s.LANGUAGES = language;
        return s;
    }
    // `records` records of 8 lines; record d's first line carries its number.
    static std::vector<std::string> records(int count, const std::string& tag) {
        std::vector<std::string> lines;
        for (int d = 0; d < count; ++d) {
            // to_string(1000 + d).substr(1) pads d to three digits (d = 2 gives "002"), so "No.002
            // " is exactly the seven bytes 6 to 12 that the reader cuts, leaving "Xx01 short2".
            lines.push_back("Xx01 No." + std::to_string(1000 + d).substr(1) + " " + tag + std::to_string(d));
            for (int i = 2; i <= 8; ++i) lines.push_back("  line" + std::to_string(i) + "  ");
        }
        return lines;
    }
    runtime::testing::TempDir dir;
};

TEST_F(SabianTexts, TheShippedFileReadsIntoThreeHundredSixtyDegreeTexts) {
    SabianTextRead(settingsIn(fs::path(KEB32_BUILD_SYSDIR)));
    for (int d = 0; d < kSabianDegrees; ++d) {
        SCOPED_TRACE(d);
        const std::string& text = SabianTable[static_cast<std::size_t>(d)];
        ASSERT_GT(text.size(), 40u);
        // The table keeps the sign and degree, drops the degree number.
        static const char* signs[] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
        // k is the degree within its sign counted from 1: d = 359 gives sign 11 (Pi) and k = 30,
        // so the text must start "Pi30 ".
        const int k = d % 30 + 1;
        EXPECT_EQ(text.substr(0, 5), std::string(signs[d / 30]) + (k < 10 ? "0" : "") + std::to_string(k) + " ");
        EXPECT_EQ(text.find("No."), std::string::npos);
    }
    // The tooltip's record keeps its first line whole.
    const std::vector<std::string> record = sabianRecord(settingsIn(fs::path(KEB32_BUILD_SYSDIR)), 359);
    ASSERT_EQ(record.size(), 8u);
    EXPECT_EQ(record[0].substr(0, 12), "Pi30 No.360 ");
}

TEST_F(SabianTexts, EachRecordIsItsEightLinesTrimmedWithTheFirstLinesDegreeNumberLeftOut) {
    runtime::writeTextLines((dir.path() / "sabian.jpn").string(), records(360, "題"));
    SabianTextRead(settingsIn(dir.path()));
    EXPECT_EQ(SabianTable[0], "Xx01 題0line2line3line4line5line6line7line8");
    EXPECT_EQ(SabianTable[359], "Xx01 題359line2line3line4line5line6line7line8");
}

TEST_F(SabianTexts, TheLanguagesFileComesFirstThenTheTextFile) {
    runtime::writeTextLines((dir.path() / "sabian.txt").string(), records(360, "txt"));
    // Only sabian.txt exists at first, so the "eng" settings fall back to it; once sabian.eng is
    // written, it is read instead.
    SabianTextRead(settingsIn(dir.path(), "eng"));
    EXPECT_EQ(SabianTable[1].substr(0, 9), "Xx01 txt1");
    runtime::writeTextLines((dir.path() / "sabian.eng").string(), records(360, "eng"));
    SabianTextRead(settingsIn(dir.path(), "eng"));
    EXPECT_EQ(SabianTable[1].substr(0, 9), "Xx01 eng1");
}

TEST_F(SabianTexts, AMissingOrShortFileRaisesTheIoErrorAndKeepsWhatWasRead) {
    SabianTable[5] = "before";
    // The missing file raises before any entry is written, so entry 5 keeps its value.
    EXPECT_THROW(SabianTextRead(settingsIn(dir.path())), runtime::EInOutError);
    EXPECT_EQ(SabianTable[5], "before");
    EXPECT_THROW(sabianRecord(settingsIn(dir.path()), 0), runtime::EInOutError);

    runtime::writeTextLines((dir.path() / "sabian.jpn").string(), records(3, "short"));
    // Three records fill entries 0 to 2, then record 3 fails the length check; entry 5 lies beyond
    // it and stays.
    EXPECT_THROW(SabianTextRead(settingsIn(dir.path())), runtime::EInOutError);
    EXPECT_EQ(SabianTable[2].substr(0, 11), "Xx01 short2");
    EXPECT_EQ(SabianTable[5], "before");
    EXPECT_EQ(sabianRecord(settingsIn(dir.path()), 2)[0], "Xx01 No.002 short2");
    EXPECT_THROW(sabianRecord(settingsIn(dir.path()), 3), runtime::EInOutError);
}

}  // namespace
}  // namespace chart3::test
