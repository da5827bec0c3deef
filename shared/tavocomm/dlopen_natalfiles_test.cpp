// The shared library exports the birth-data file routines and stores.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

class NatalFilesExports : public dlopen_test::LibraryStateTest {};

TEST_F(NatalFilesExports, WritesAndReadsAFileThroughTheCInterface) {
    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto setS = reinterpret_cast<uint8_t (*)(int32_t, const NatalDataRecord*)>(dlsym(lib, "BornDataS_Set"));
    auto getS = reinterpret_cast<uint8_t (*)(int32_t, NatalDataRecord*)>(dlsym(lib, "BornDataS_Get"));
    auto write = reinterpret_cast<uint8_t (*)(const char*)>(dlsym(lib, "NatalDataWrite"));
    auto read = reinterpret_cast<void (*)(const char*, const char*)>(dlsym(lib, "KEB32tavocommC2_NatalDataRead"));
    auto count = static_cast<int32_t*>(dlsym(lib, "KEB32tavocommC2_maxnatnumber"));
    ASSERT_TRUE(setS && getS && write && read && count);
    keepData(count);
    static NatalDataRecord first{};
    ASSERT_EQ(getS(0, &first), 1);
    undo([setS] { setS(0, &first); });

    const std::string dir = this->dir().string();
    setText("UseNatalDataDir", dir + "/");

    NatalDataRecord r{};
    r.Dymd = 19800115;
    r.Dhms = 123000;
    r.Dlon = 139.767;
    r.Dlat = 35.683;
    std::strcpy(r.Dnam, "山田太郎");
    std::strcpy(r.Dnat, "東京");
    r.Dsex = 0;
    ASSERT_EQ(setS(0, &r), 1);
    EXPECT_EQ(setS(10001, &r), 0);
    *count = 1;
    ASSERT_EQ(write("x.nat"), 1);

    NatalDataRecord back{};
    ASSERT_EQ(setS(0, &back), 1);
    read(dir.c_str(), "x.nat");
    EXPECT_EQ(*count, 1);
    ASSERT_EQ(getS(0, &back), 1);
    EXPECT_STREQ(back.Dnam, "山田太郎");
    EXPECT_STREQ(back.Dnat, "東京");
    EXPECT_EQ(back.Dymd, 19800115);

    dlclose(lib);
}

TEST_F(NatalFilesExports, ReaderBuffersAndTheSharedCaptionTableGoThroughAccessors) {
    using Get = const char* (*)();
    for (const char* name : {"CH", "chz"}) {
        setText(name, "東京都,日本");
        EXPECT_STREQ(dlopen_test::symbol<Get>((std::string(name) + "_Get").c_str())(), "東京都,日本") << name;
    }
    const auto get = dlopen_test::symbol<const char* (*)(int32_t)>("KEB32tavocommC1_LanguageDataStr_Get");
    const auto set = dlopen_test::symbol<void (*)(int32_t, const char*)>("KEB32tavocommC1_LanguageDataStr_Set");
    ASSERT_TRUE(get && set);
    keepTableText("KEB32tavocommC1_LanguageDataStr", 500);
    set(500, "書き込みに失敗しました");
    set(501, "out of range");
    EXPECT_STREQ(get(500), "書き込みに失敗しました");
    EXPECT_STREQ(get(501), "");
    EXPECT_STREQ(get(-1), "");
}

}  // namespace
