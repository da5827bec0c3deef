#include "coloursets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/exceptions.h"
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
    put("names.ikt", "a\r\nb\r\n");
    EXPECT_EQ(readSetNames(path("names.ikt")), kDefaultSetNames);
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
