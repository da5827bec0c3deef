#include "captions.h"

#include "timescales.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using astro::CaptionTable;

class Captions : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "keb32-captions-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = "before" + std::to_string(i);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // A caption line: the number, blanks up to byte 40, then the text.
    static std::string line(const std::string& number, const std::string& text) {
        return number + std::string(40 - number.size(), ' ') + text + "\r\n";
    }
    CaptionTable table;
    fs::path old_;
    fs::path dir_;
};

TEST_F(Captions, LineRulesDecideWhichCaptionsAreSet) {
    const struct {
        const char* name;
        std::string contents;
        int caption;       // -1: no caption changes
        std::string text;  // UTF-8
    } cases[] = {
        {"text from byte 41", "010" + std::string(37, 'x') + "0123456789\r\n", 10, "0123456789"},
        {"five characters", "010  \r\n", 10, ""},
        {"forty bytes", "010" + std::string(37, '-') + "\r\n", 10, ""},
        {"number after blanks", line("  7", "seven"), 7, "seven"},
        {"number with sign", line("+12", "twelve"), 12, "twelve"},
        {"leading zeros", line("007", "seven"), 7, "seven"},
        {"highest number", line("500", "last"), 500, "last"},
        {"shift-jis text", line("024", "\x92\x6A\x90\xAB"), 24, "男性"},
        {"glyph character", line("030", "\xF0\x40\xF0\x7A"), 30, "\xEE\x80\x80\xEE\x80\xBA"},
        {"four characters", "0123\r\n", -1, ""},
        {"four characters in five bytes", "01\x82\xA0\r\n", -1, ""},
        {"comment", line("//1", "comment"), -1, ""},
        {"comment with number", "//0" + std::string(37, ' ') + "x\r\n", -1, ""},
        {"letters", line("abc", "letters"), -1, ""},
        {"digit then letter", line("1a ", "x"), -1, ""},
        {"blank after digit", line("1  ", "x"), -1, ""},
        {"number 501", line("501", "too high"), -1, ""},
        {"number -1", line(" -1", "negative"), -1, ""},
        {"kanji number",
         line("\x88\xEA"
              "2",
              "x"),
         -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = "before" + std::to_string(i);
        const std::string file = write("case.jpn", c.contents);
        ASSERT_EQ(astro::LanguageDataRead(file, table), 0);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (static_cast<int>(i) == c.caption)
                EXPECT_EQ(table[i], c.text);
            else
                ASSERT_EQ(table[i], "before" + std::to_string(i)) << "caption " << i;
        }
    }
}

TEST_F(Captions, LongTextIsCutAfterItsByte255) {
    const std::string file = write("long.jpn", line("001", std::string(300, 'a')) + line("002", std::string(255, 'b')));
    ASSERT_EQ(astro::LanguageDataRead(file, table), 0);
    EXPECT_EQ(table[1], std::string(255, 'a'));
    EXPECT_EQ(table[2], std::string(255, 'b'));
}

TEST_F(Captions, LaterLineWinsAndASecondFileKeepsTheFirstFilesOtherTexts) {
    const std::string common =
        write("langu/KEB32common.jpn", line("001", "one") + line("002", "two") + line("001", "uno"));
    const std::string own =
        write("langu/KEB32tavo.jpn", "// own captions\r\n" + line("002", "dos") + line("003", "tres"));
    ASSERT_EQ(astro::LanguageDataRead(common, table), 0);
    ASSERT_EQ(astro::LanguageDataRead(own, table), 0);
    EXPECT_EQ(table[1], "uno");
    EXPECT_EQ(table[2], "dos");
    EXPECT_EQ(table[3], "tres");
    EXPECT_EQ(table[4], "before4");
}

TEST_F(Captions, MissingFileGivesOneAndLeavesTheTable) {
    const CaptionTable before = table;
    EXPECT_EQ(astro::LanguageDataRead((dir_ / "langu" / "KEB32common.xyz").string(), table), 1);
    EXPECT_EQ(table, before);
    // a folder of that name is no caption file either
    fs::create_directories(dir_ / "langu" / "KEB32common.dir");
    EXPECT_EQ(astro::LanguageDataRead((dir_ / "langu" / "KEB32common.dir").string(), table), 1);
    EXPECT_EQ(table, before);
}

TEST_F(Captions, CurrentFolderIsKept) {
    write("sys/langu/KEB32common.jpn", line("001", "x"));
    fs::current_path(dir_);
    ASSERT_EQ(astro::LanguageDataRead("SYS\\LANGU\\keb32common.JPN", table), 0);  // any letter case
    EXPECT_EQ(table[1], "x");
    EXPECT_EQ(fs::current_path(), dir_);
}

TEST_F(Captions, ReadByStemUsesTheBasicSettings) {
    write("TavoKEB32.dat", "SYS=" + (dir_ / "sysKEB32").string() + "\r\nLAG=eng\r\n");
    write("sysKEB32/langu/KEB32tavo.eng", line("005", "Menu"));
    write("sysKEB32/langu/KEB32tavo.jpn", line("005", "\x83\x81\x83\x6A\x83\x85\x81\x5B"));
    fs::current_path(dir_);
    EXPECT_EQ(astro::LanguageDataRead2("KEB32tavo", table), 0);
    EXPECT_EQ(table[5], "Menu");
    EXPECT_EQ(astro::LanguageDataRead2("KEB32aisyou", table), 1);
}

TEST_F(Captions, CaptionFileNameFollowsTheLanguage) {
    astro::UtavoBaseSettei s;
    s.SYSTEMDAT = "C:\\KEB32\\sysKEB32\\";
    s.LANGUAGES = "jpn";
    EXPECT_EQ(astro::captionFileName(s, astro::kCommonCaptionStem), "C:\\KEB32\\sysKEB32\\langu\\KEB32common.jpn");
}

TEST_F(Captions, VersionTextIsTheFirstLineOrUnknown) {
    astro::UtavoBaseSettei s;
    s.SYSTEMDAT = (dir_ / "sys").string() + "/";
    EXPECT_EQ(astro::TAVOvarsion(s), "unknown");
    write("sys/ktver.txt", "KEB32 \x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93 1.0\r\nsecond line\r\n");
    EXPECT_EQ(astro::TAVOvarsion(s), "KEB32 バージョン 1.0");
    write("sys/ktver.txt", "\r\nsecond line\r\n");
    EXPECT_EQ(astro::TAVOvarsion(s), "");
    write("sys/ktver.txt", "");
    EXPECT_EQ(astro::TAVOvarsion(s), "");
}

}  // namespace

namespace {

// Saves the leap-second tables and the unit's settings record, and puts
// them back after the test.
class LeapSecondFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(savedRows_, astro::UruubyouTDT, sizeof savedRows_);
        std::memcpy(savedMonths_, astro::uruubyoudata, sizeof savedMonths_);
        savedMax_ = astro::Maxuruubyoudata;
        savedSettings_ = astro::KEB32tavocommA1::tavoBaseSettei;
        std::string tmpl = (fs::temp_directory_path() / "keb32-leap-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        astro::KEB32tavocommA1::tavoBaseSettei.SYSTEMDAT = dir_.string() + "/";
    }
    void TearDown() override {
        std::memcpy(astro::UruubyouTDT, savedRows_, sizeof savedRows_);
        std::memcpy(astro::uruubyoudata, savedMonths_, sizeof savedMonths_);
        astro::Maxuruubyoudata = savedMax_;
        astro::KEB32tavocommA1::tavoBaseSettei = savedSettings_;
        fs::remove_all(dir_);
    }
    void write(const std::string& contents) { std::ofstream(dir_ / "uruubyou.dat", std::ios::binary) << contents; }

    std::int64_t savedRows_[101][8];
    double savedMonths_[101];
    std::int32_t savedMax_ = 0;
    astro::UtavoBaseSettei savedSettings_;
    fs::path dir_;
};

TEST_F(LeapSecondFile, AppendsMonthsAfterTheLastBuiltInOne) {
    ASSERT_EQ(astro::Maxuruubyoudata, 27);
    write("201701\r\n201907\r\nabc\r\n0\r\n\r\n201612\r\n202001\r\n");
    astro::Readuruubyoudata();
    ASSERT_EQ(astro::Maxuruubyoudata, 29);
    // 2019-07-01 is modified Julian day 58665, 2020-01-01 is 58849.
    const std::int64_t row28[8] = {58665LL * 86400 + 69, 2019, 6, 30, 23, 59, 60, 70};
    const std::int64_t row29[8] = {58849LL * 86400 + 70, 2019, 12, 31, 23, 59, 60, 71};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(astro::UruubyouTDT[28][k], row28[k]) << "column " << k;
        EXPECT_EQ(astro::UruubyouTDT[29][k], row29[k]) << "column " << k;
    }
    EXPECT_EQ(astro::uruubyoudata[28], 201907);
    EXPECT_EQ(astro::uruubyoudata[29], 202001);
    EXPECT_EQ(astro::UruubyouTDT[30][0], 0);
}

TEST_F(LeapSecondFile, MissingFileChangesNothing) {
    astro::Readuruubyoudata();
    EXPECT_EQ(astro::Maxuruubyoudata, savedMax_);
    EXPECT_EQ(std::memcmp(astro::UruubyouTDT, savedRows_, sizeof savedRows_), 0);
}

TEST_F(LeapSecondFile, RowsBeyondTheTablesRoomAreDropped) {
    std::string months;
    for (int year = 2020; year < 2070; ++year) months += std::to_string(year) + "01\n" + std::to_string(year) + "07\n";
    write(months);  // 100 months for 73 free rows
    astro::Readuruubyoudata();
    EXPECT_EQ(astro::Maxuruubyoudata, 100);
    EXPECT_EQ(astro::UruubyouTDT[100][7], 69 + 73);  // row 27 holds 69
    // each call appends again, but there is no more room
    astro::Readuruubyoudata();
    EXPECT_EQ(astro::Maxuruubyoudata, 100);
}

}  // namespace
