#include "coloursets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace sichu {
namespace {

namespace fs = std::filesystem;

class ColourSetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sichu_colours_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(ColourSetFiles, LineHoldsSixColoursTenWide) {
    EXPECT_EQ(colourSetLine(kDefaultColours), "       255  16711935     32768  16711680  16777215         0");
    EXPECT_EQ(colourSetFileName(3), "Sichuc3.ikt");
}

TEST_F(ColourSetFiles, WrittenSetReadsBack) {
    const ColourSet set = {1, 2, 3, 0x123456, 0xFFFFFF, 0};
    writeColourSet(path("Sichuc2.ikt"), set);
    EXPECT_EQ(readColourSet(path("Sichuc2.ikt")), set);
    EXPECT_EQ(runtime::readFileBytes(path("Sichuc2.ikt")), colourSetLine(set) + "\r\n");
}

// Colours of ten digits (system colours, 0x80000000 and up) fill their
// column, so neighbours touch on the line; they still read back.
TEST_F(ColourSetFiles, ColoursOfTenDigitsSideBySideReadBack) {
    const ColourSet set = {0x80000005u, 0x80000008u, 3276711935u, 2, 1234567890u, 0xFFFFFFFFu};
    writeColourSet(path("Sichuc1.ikt"), set);
    EXPECT_EQ(runtime::readFileBytes(path("Sichuc1.ikt")),
              "214748365321474836563276711935         212345678904294967295\r\n");
    EXPECT_EQ(readColourSet(path("Sichuc1.ikt")), set);
}

TEST_F(ColourSetFiles, AnyFailureGivesTheDefaults) {
    EXPECT_EQ(readColourSet(path("missing.ikt")), kDefaultColours);
    put("short.ikt", "       255       255\r\n");
    EXPECT_EQ(readColourSet(path("short.ikt")), kDefaultColours);
    put("text.ikt", "       255  16711935     32768  red  16777215         0\r\n");
    EXPECT_EQ(readColourSet(path("text.ikt")), kDefaultColours);
    EXPECT_EQ(readSetNames(path("missing.ikt")), kDefaultSetNames);
}

// The names file keeps every name it holds that can be read: a short file
// or a name that is no CP932 text is damage, said with its line, and only
// the names missing or not read are the default ones.
TEST_F(ColourSetFiles, NamesThatWereReadAreKept) {
    const auto sjis = [](const char* utf8) { return runtime::utf8ToSjis(utf8); };
    const std::string five = sjis("朝\r\n昼\r\n夕\r\n夜\r\n暁\r\n");
    const std::string withNul("a\0b\r\n", 5);
    struct Case {
        std::string bytes;
        SetNames want;
        int line;  // of the damage; 0: none (or an empty file)
        bool damaged;
    } cases[] = {
        {five, {"朝", "昼", "夕", "夜", "暁"}, 0, false},
        {five + "余り\r\n", {"朝", "昼", "夕", "夜", "暁"}, 0, false},
        {sjis("朝\r\n昼\r\n夕\r\n夜\r\n"), {"朝", "昼", "夕", "夜", "設定５"}, 4, true},
        {"a\r\nb\r\n", {"a", "b", "設定３", "設定４", "設定５"}, 2, true},
        {sjis("朝\r\n昼"), {"朝", "昼", "設定３", "設定４", "設定５"}, 2, true},
        {"", kDefaultSetNames, 0, true},
        // A lone lead byte, a byte no CP932 text holds, a NUL.
        {sjis("朝\r\n昼\r\n") + "\x82\r\n" + sjis("夜\r\n暁\r\n"), {"朝", "昼", "設定３", "夜", "暁"}, 3, true},
        {"\xFF\xFF\r\n" + sjis("昼\r\n夕\r\n夜\r\n暁\r\n"), {"設定１", "昼", "夕", "夜", "暁"}, 1, true},
        {sjis("朝\r\n昼\r\n夕\r\n") + withNul + sjis("暁\r\n"), {"朝", "昼", "夕", "設定４", "暁"}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        put("Sichucc.ikt", c.bytes);
        runtime::SettingsFileRead read;
        EXPECT_EQ(readSetNames(path("Sichucc.ikt"), &read), c.want);
        EXPECT_EQ(read.damaged(), c.damaged);
        EXPECT_EQ(read.badLine, c.line);
    }
    fs::create_directories(path("folder.ikt"));
    runtime::SettingsFileRead read;
    EXPECT_EQ(readSetNames(path("folder.ikt"), &read), kDefaultSetNames);
    EXPECT_TRUE(read.damaged());
}

TEST_F(ColourSetFiles, NamesRoundTripAsCp932) {
    const SetNames names = {"明るい", "暗い", "設定３", "印刷用", "ｶﾅ"};
    writeSetNames(path("Sichucc.ikt"), names);
    EXPECT_EQ(readSetNames(path("Sichucc.ikt")), names);
    // 明 is 96BE in CP932.
    EXPECT_EQ(runtime::readFileBytes(path("Sichucc.ikt")).substr(0, 2), "\x96\xbe");
}

TEST_F(ColourSetFiles, FailedWriteThrowsAndKeepsTheOldFile) {
    const ColourSet set = {1, 2, 3, 4, 5, 6};
    writeColourSet(path("Sichuc0.ikt"), set);
    EXPECT_THROW(writeColourSet(path("nodir/Sichuc0.ikt"), kDefaultColours), runtime::EInOutError);
    EXPECT_EQ(readColourSet(path("Sichuc0.ikt")), set);
}

}  // namespace
}  // namespace sichu
