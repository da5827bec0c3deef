// Loads the shared library and calls the basic-settings dialog's exports by name.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

namespace fs = std::filesystem;

// Forwards to the fixture's lookup by export name; every test asserts the pointer is not null
// before calling, so an export that is missing fails the test instead of crashing it.
template <typename T>
T symbolOf(const char* name) {
    return dlopen_test::symbol<T>(name);
}

// Starts each test from the base fixture's library state. It hands the four range doubles that the
// ephemeris check sits beside to keepData, as the tests do for each export they touch.
class BasicSettingsExports : public dlopen_test::LibraryStateTest {
protected:
    void SetUp() override {
        LibraryStateTest::SetUp();
        // The scratch folder exists only after the base SetUp has run, so it is taken here, not in
        // a member initializer.
        dir_ = dir();
        for (const char* name : {"fastD", "lastD", "fastj", "lastj"}) keepData(symbolOf<double*>(name));
    }
    fs::path dir_;
};

TEST_F(BasicSettingsExports, EphemerisRangeAndItsDataSymbols) {
    const auto check = symbolOf<int32_t (*)(const char*, double*, double*, double*, double*)>("checkEphemeris");
    const auto fastD = symbolOf<double*>("fastD");
    ASSERT_NE(check, nullptr);
    ASSERT_NE(fastD, nullptr);
    // Two 1024-byte blocks of zeros. memcpy puts one pair of native-order int32 values at byte
    // 1016 (254 * 4) of each block.
    std::string blocks(2048, '\0');
    const int32_t ints[] = {19991231, 51543, 20000110, 51553};
    std::memcpy(&blocks[254 * 4], &ints[0], 8);
    std::memcpy(&blocks[1024 + 254 * 4], &ints[2], 8);
    const std::string file = (dir_ / "e.dat").string();
    std::ofstream(file, std::ios::binary) << blocks;
    double v[4] = {};
    // A readable file gives 0. The outputs come out reordered: the second value of block one, the
    // second value of block two, then the first value of each, so 51543, 51553, 19991231,
    // 20000110.
    EXPECT_EQ(check(file.c_str(), &v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ(v[0], 51543);
    EXPECT_EQ(v[1], 51553);
    EXPECT_EQ(v[2], 19991231);
    EXPECT_EQ(v[3], 20000110);

    // Five bytes cannot hold the blocks, so the result is 2. A file that is not there gives 1. The
    // outputs keep the last good values, and the exported fastD still reads 0.
    std::ofstream(file, std::ios::binary) << "short";
    EXPECT_EQ(check(file.c_str(), &v[0], &v[1], &v[2], &v[3]), 2);
    EXPECT_EQ(check((dir_ / "none.dat").string().c_str(), &v[0], &v[1], &v[2], &v[3]), 1);
    EXPECT_EQ(v[3], 20000110);
    EXPECT_EQ(*fastD, 0);
}

// LanguageRead reads language.dat from the folder in SYSTEMDAT. Its three CRLF lines land at
// entries 0, 11 and 22, a stride of 11, and the count becomes 1. Entry 33, in the next row, stays
// empty.
TEST_F(BasicSettingsExports, LanguageListAndZoneTables) {
    const auto read = symbolOf<int32_t (*)(const UtavoBaseSettei*)>("LanguageRead");
    const auto language = symbolOf<const char* (*)(int32_t)>("languageData_Get");
    const auto count = symbolOf<int32_t*>("MaxLanguageDataNumber");
    const auto zone = symbolOf<const char* (*)(int32_t)>("TimeZoneData_Get");
    const auto zoneName = symbolOf<const char* (*)(int32_t)>("TimeZoneDataN_Get");
    ASSERT_TRUE(read && language && count && zone && zoneName);
    keepData(count);
    for (int entry : {0, 11, 22}) keepTableText("languageData", entry);
    std::ofstream(dir_ / "language.dat", std::ios::binary) << "English\r\neng\r\n1252\r\n";
    auto s = std::make_unique<UtavoBaseSettei>();
    // SYSTEMDAT is given without a trailing separator, yet the file is still found.
    std::strcpy(s->SYSTEMDAT, dir_.string().c_str());
    EXPECT_EQ(read(s.get()), 0);
    EXPECT_EQ(*count, 1);
    EXPECT_STREQ(language(11), "eng");
    EXPECT_STREQ(language(22), "1252");
    EXPECT_STREQ(language(33), "");
    // No file is read for the zone tables. Index 29 of the offsets and index 28 of the names are
    // checked as the library holds them.
    EXPECT_STREQ(zone(29), "+09:00");
    EXPECT_STREQ(zoneName(28), "JST");
}

// The record set through Use92BaseSettei_Set is what SetteiWrite writes. The write also leaves the
// folder named by CurrentDir as the process's current folder, and TAVOsettei reads the record back
// from there.
TEST_F(BasicSettingsExports, SetteiWriteWritesTheWorkingCopyIntoTheProgramFolder) {
    const auto set = symbolOf<void (*)(const UtavoBaseSettei*)>("Use92BaseSettei_Set");
    const auto write = symbolOf<void (*)(void)>("SetteiWrite");
    const auto readBack = symbolOf<int32_t (*)(UtavoBaseSettei*)>("TAVOsettei");
    ASSERT_TRUE(set && write && readBack);
    keepRecord<UtavoBaseSettei>("Use92BaseSettei");
    auto s = std::make_unique<UtavoBaseSettei>();
    std::strcpy(s->DTIMEZOME, "+09:00");
    std::strcpy(s->DTIMENAME, "日本");
    s->SEXCOLORm = 16776960;
    set(s.get());
    // The folder is set in both its forms, with and without a trailing '/', since the library
    // keeps them as two texts.
    setText("KEB32tavocommB1_CurrentDir", dir_.string());
    setText("KEB32tavocommB1_CurrentDirP", dir_.string() + "/");
    write();
    EXPECT_EQ(fs::current_path(), dir_);
    auto back = std::make_unique<UtavoBaseSettei>();
    EXPECT_EQ(readBack(back.get()), 0);
    EXPECT_STREQ(back->DTIMENAME, "日本");
    EXPECT_EQ(back->SEXCOLORm, 16776960);
    // The test never set ddu, yet the record read back holds 0.375.
    EXPECT_EQ(back->ddu, 0.375);
}

}  // namespace
