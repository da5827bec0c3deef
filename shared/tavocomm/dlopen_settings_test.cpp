// Loads the shared library and calls the basic-settings exports by name.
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

class SettingsExports : public dlopen_test::LibraryStateTest {
protected:
    void SetUp() override {
        LibraryStateTest::SetUp();
        fs::current_path(dir());
    }
};

TEST_F(SettingsExports, TAVOsetteiFillsTheCRecordAndKeepsFieldsTheFileLacks) {
    std::ofstream("TavoKEB32.dat", std::ios::binary)
        << "SYS=C:\\KEB32\\sysKEB32\r\nZNN=\x93\xFA\x96\x7B\r\nZNE=-09:30\r\nSXM=    16776960\r\nEQX=7\r\n";
    const auto read = symbol<int32_t (*)(UtavoBaseSettei*)>("TAVOsettei");
    ASSERT_NE(read, nullptr);
    auto s = std::make_unique<UtavoBaseSettei>();
    std::strcpy(s->LANGUAGES, "eng");
    s->SEXCOLORf = 65535;
    EXPECT_EQ(read(s.get()), 0);
    EXPECT_STREQ(s->SYSTEMDAT, "C:\\KEB32\\sysKEB32\\");
    EXPECT_STREQ(s->DTIMENAME, "日本");
    EXPECT_DOUBLE_EQ(s->ddu, -9.5 / 24.0);
    EXPECT_EQ(s->SEXCOLORm, 16776960);
    EXPECT_STREQ(s->EQUINOXST, "2");
    EXPECT_EQ(s->BUNTEN, 2);
    EXPECT_STREQ(s->LANGUAGES, "eng");
    EXPECT_EQ(s->SEXCOLORf, 65535);

    fs::remove("TavoKEB32.dat");
    EXPECT_EQ(read(s.get()), 1);
    EXPECT_STREQ(s->DTIMENAME, "日本");
}

TEST_F(SettingsExports, UnitRecordIsCopiedInAndOut) {
    const auto set = symbol<void (*)(const UtavoBaseSettei*)>("tavoBaseSettei_Set");
    const auto get = symbol<void (*)(UtavoBaseSettei*)>("tavoBaseSettei_Get");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(get, nullptr);
    keepRecord<UtavoBaseSettei>("tavoBaseSettei");
    auto in = std::make_unique<UtavoBaseSettei>();
    std::strcpy(in->SYSTEMDAT, "/opt/KEB32/sysKEB32/");
    std::strcpy(in->DTIMENAME, "日本標準時");
    in->SEXCOLORct = 16777215;
    in->ddu = 0.375;
    in->NATALMEMRint = 1;
    set(in.get());
    auto out = std::make_unique<UtavoBaseSettei>();
    get(out.get());
    EXPECT_STREQ(out->SYSTEMDAT, "/opt/KEB32/sysKEB32/");
    EXPECT_STREQ(out->DTIMENAME, "日本標準時");
    EXPECT_EQ(out->SEXCOLORct, 16777215);
    EXPECT_EQ(out->ddu, 0.375);
    EXPECT_EQ(out->NATALMEMRint, 1);
}

}  // namespace
