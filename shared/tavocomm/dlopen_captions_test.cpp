// Loads the shared library and calls the caption, version-text and
// leap-second exports by name.
#include <gtest/gtest.h>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

#include <stdlib.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

using dlopen_test::symbol;

// Builds one caption line: the number, 37 spaces, the text and CRLF. With a three-digit number,
// the text starts at byte 40.
std::string captionLine(const std::string& number, const std::string& sjisText) {
    return number + std::string(37, ' ') + sjisText + "\r\n";
}

// A program folder with settings, one caption file, the version text and a
// leap-second file; made current for the test.
class CaptionExports : public dlopen_test::LibraryStateTest {
protected:
    // TavoKEB32.dat names the system folder with a backslash and the language jpn. The caption
    // file sits where those two values lead, and the folder is made current last because every
    // reader here takes relative paths.
    void SetUp() override {
        LibraryStateTest::SetUp();
        dir_ = dir();
        fs::create_directories(dir_ / "sys" / "langu");
        std::ofstream(dir_ / "TavoKEB32.dat", std::ios::binary) << "SYS=sys\\\r\nLAG=jpn\r\n";
        std::ofstream(dir_ / "sys" / "langu" / "KEB32common.jpn", std::ios::binary)
            << captionLine("024", "\x92\x6A\x90\xAB") << captionLine("500", "last");
        std::ofstream(dir_ / "sys" / "ktver.txt", std::ios::binary) << "KEB32 Ver.9\r\n";
        // A leap-second file of one CRLF line holding year and month.
        std::ofstream(dir_ / "sys" / "uruubyou.dat", std::ios::binary) << "201907\r\n";
        fs::current_path(dir_);
    }
    fs::path dir_;
};

// A backslash path works on this platform. Only the numbers present in the file overwrite entries,
// so text[3] keeps "kept". Entry 24 comes back converted to UTF-8.
TEST_F(CaptionExports, CaptionFilesReadIntoTheCallersTable) {
    const auto read = symbol<int32_t (*)(const char*, LanguageDataStringTable*)>("LanguageDataRead");
    const auto read2 = symbol<int32_t (*)(const char*, LanguageDataStringTable*)>("LanguageDataRead2");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read2, nullptr);
    auto table = std::make_unique<LanguageDataStringTable>();
    std::strcpy(table->text[3], "kept");
    EXPECT_EQ(read("sys\\langu\\KEB32common.jpn", table.get()), 0);
    EXPECT_STREQ(table->text[24], "男性");
    EXPECT_STREQ(table->text[500], "last");
    EXPECT_STREQ(table->text[3], "kept");

    auto table2 = std::make_unique<LanguageDataStringTable>();
    // LanguageDataRead2 builds the path from a base name and the language in TavoKEB32.dat. For
    // KEB32tavo there is no file, and the result is 1.
    EXPECT_EQ(read2("KEB32common", table2.get()), 0);
    EXPECT_STREQ(table2->text[24], "男性");
    EXPECT_EQ(read2("KEB32tavo", table2.get()), 1);
}

// TAVOvarsion gives the first line of ktver.txt in SYSTEMDAT without its CRLF. A folder without
// that file gives "unknown" rather than an empty text.
TEST_F(CaptionExports, VersionTextAndUnitCaptionTable) {
    const auto version = symbol<const char* (*)(const UtavoBaseSettei*)>("TAVOvarsion");
    ASSERT_NE(version, nullptr);
    auto s = std::make_unique<UtavoBaseSettei>();
    std::strcpy(s->SYSTEMDAT, "sys/");
    EXPECT_STREQ(version(s.get()), "KEB32 Ver.9");
    std::strcpy(s->SYSTEMDAT, "nowhere/");
    EXPECT_STREQ(version(s.get()), "unknown");

    const auto get = symbol<const char* (*)(int32_t)>("LanguageDataString_Get");
    const auto set = symbol<void (*)(int32_t, const char*)>("LanguageDataString_Set");
    ASSERT_NE(get, nullptr);
    ASSERT_NE(set, nullptr);
    keepTableText("LanguageDataString", 35);
    set(35, "字体");
    set(501, "ignored");
    // The set at 501 was ignored. Reads at 501 and -1 return an empty text, not an error.
    EXPECT_STREQ(get(35), "字体");
    EXPECT_STREQ(get(501), "");
    EXPECT_STREQ(get(-1), "");
}

// Readuruubyoudata takes its folder from the library's tavoBaseSettei, so that record is set first
// and restored afterwards.
TEST_F(CaptionExports, LeapSecondFileExtendsTheExportedTables) {
    const auto setSettings = symbol<void (*)(const UtavoBaseSettei*)>("tavoBaseSettei_Set");
    const auto readLeap = symbol<void (*)()>("Readuruubyoudata");
    auto* max = symbol<int32_t*>("Maxuruubyoudata");
    auto* rows = symbol<int64_t(*)[8]>("UruubyouTDT");
    ASSERT_NE(setSettings, nullptr);
    ASSERT_NE(readLeap, nullptr);
    ASSERT_NE(max, nullptr);
    ASSERT_NE(rows, nullptr);
    keepRecord<UtavoBaseSettei>("tavoBaseSettei");
    keepData(max);
    keepData(reinterpret_cast<int64_t(*)[101][8]>(rows));
    keepData(symbol<double(*)[101]>("uruubyoudata"));
    auto s = std::make_unique<UtavoBaseSettei>();
    std::strcpy(s->SYSTEMDAT, "sys/");
    setSettings(s.get());
    // The table may already hold rows, and the file's month is appended after them.
    const int32_t before = *max;
    readLeap();
    ASSERT_EQ(*max, before + 1);
    // The month 201907 becomes the last day before it, 2019-06-30, in columns 1 to 3.
    EXPECT_EQ(rows[*max][1], 2019);
    EXPECT_EQ(rows[*max][2], 6);
    EXPECT_EQ(rows[*max][3], 30);
    // Column 0 is one second before day 58665 begins, counted in seconds and shifted by the row's
    // own column 7.
    EXPECT_EQ(rows[*max][0], 58665LL * 86400 + rows[*max][7] - 1);  // 2019-07-01 is day 58665
}

}  // namespace
