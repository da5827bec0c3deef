// The shared library exports the selection dialog and the remembered choice.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

class NatalSelectExports : public dlopen_test::LibraryStateTest {};

TEST_F(NatalSelectExports, RemembersAndReadsBackAChosenFile) {
    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_NE(dlsym(lib, "CoisNatalData"), nullptr);
    auto write = reinterpret_cast<int32_t (*)(const char*, int32_t)>(dlsym(lib, "NatalDataFileChoisWrite"));
    auto read = reinterpret_cast<NatCois (*)(void)>(dlsym(lib, "NatalDataFileChoisRead"));
    ASSERT_TRUE(write && read);

    namespace fs = std::filesystem;
    const fs::path dir = this->dir();
    fs::create_directories(dir / "nat");
    std::ofstream(dir / "nat" / "a.nat") << "0\r\n";
    const std::string program = dir.string() + "/";
    setText("CurrentDir", program);
    setText("CurrentDirP", program);

    EXPECT_EQ(write((dir / "nat" / "a.nat").c_str(), 2), 0);
    NatCois c = read();
    EXPECT_EQ(std::string(c.DDirectory), (dir / "nat").string() + "/");
    EXPECT_STREQ(c.DFileName, "a.nat");
    EXPECT_EQ(c.DlistIndex, 2);
    dlclose(lib);
}

TEST_F(NatalSelectExports, ComboTextsGoThroughAccessors) {
    const auto get = dlopen_test::symbol<const char* (*)(int32_t)>("comboxstr_Get");
    const auto set = dlopen_test::symbol<void (*)(int32_t, const char*)>("comboxstr_Set");
    ASSERT_TRUE(get && set);
    keepTableText("comboxstr", 11);
    set(11, "最近のファイル");
    set(12, "x");
    EXPECT_STREQ(get(11), "最近のファイル");
    EXPECT_STREQ(get(12), "");
}

}  // namespace
