// The shared library exports the glyph-font set-up.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GaijiExports : public dlopen_test::LibraryStateTest {};

TEST_F(GaijiExports, SetUpRegistersTheInstalledFontForEveryFace) {
    // The user's font and settings folders point into a fresh folder; the
    // font is already installed there, so the set-up has nothing to report.
    const fs::path home = dir();
    fs::create_directories(home / "data" / "fonts");
    const fs::path built = fs::path(KEB32TAVOCOMM_PATH).parent_path() / "tools" / "glyphfont" / "tavoeudc.tte";
    ASSERT_TRUE(fs::exists(built)) << built;
    fs::copy_file(built, home / "data" / "fonts" / "tavoeudc.tte");
    setEnv("XDG_DATA_HOME", (home / "data").string());
    setEnv("XDG_CONFIG_HOME", (home / "config").string());
    setEnv("QT_QPA_PLATFORM", "offscreen");
    setText("CurrentWinDirStr", "");

    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto setup = reinterpret_cast<void (*)(void)>(dlsym(lib, "GaijiKakunin"));
    auto folder = reinterpret_cast<const char* (*)(void)>(dlsym(lib, "CurrentWinDirStr_Get"));
    ASSERT_TRUE(setup && folder);
    setup();
    EXPECT_EQ(std::string(folder()), (home / "data" / "fonts").string() + "/");
    const std::string registry = readAll(home / "config" / "KEB32" / "eudc.conf");
    const std::string installed = (home / "data" / "fonts" / "tavoeudc.tte").string();
    std::size_t count = 0;
    for (std::size_t at = registry.find(installed); at != std::string::npos; at = registry.find(installed, at + 1))
        ++count;
    EXPECT_EQ(count, 5u) << registry;
}

}  // namespace
