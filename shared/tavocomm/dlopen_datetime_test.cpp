// The shared library exports the date-time dialog and its unit's state.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

class DateTimeExports : public dlopen_test::LibraryStateTest {};

TEST_F(DateTimeExports, DialogAndStateResolveAndTheCaptionTableRoundTrips) {
    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name :
         {"DyDtDataIn", "functionresalt", "KEB32tavocommB2_Jd", "KEB32tavocommB2_DT", "KEB32tavocommB2_EPT", "tq",
          "KEB32tavocommB2_tavoBaseSettei_Get", "KEB32tavocommB2_tavoBaseSettei_Set"}) {
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    }
    auto set = reinterpret_cast<void (*)(int32_t, const char*)>(dlsym(lib, "KEB32tavocommB2_LanguageDataStr_Set"));
    auto get = reinterpret_cast<const char* (*)(int32_t)>(dlsym(lib, "KEB32tavocommB2_LanguageDataStr_Get"));
    ASSERT_TRUE(set && get);
    keepTableText("KEB32tavocommB2_LanguageDataStr", 420);
    keepRecord<UtavoBaseSettei>("KEB32tavocommB2_tavoBaseSettei");
    set(420, "年");
    set(501, "out of range");
    EXPECT_STREQ(get(420), "年");
    EXPECT_STREQ(get(501), "");

    auto setSettings =
        reinterpret_cast<void (*)(const UtavoBaseSettei*)>(dlsym(lib, "KEB32tavocommB2_tavoBaseSettei_Set"));
    auto getSettings = reinterpret_cast<void (*)(UtavoBaseSettei*)>(dlsym(lib, "KEB32tavocommB2_tavoBaseSettei_Get"));
    static UtavoBaseSettei in{}, out{};
    std::strcpy(in.DTIMENAME, "日本標準時");
    in.ddu = 0.375;
    setSettings(&in);
    getSettings(&out);
    EXPECT_STREQ(out.DTIMENAME, "日本標準時");
    EXPECT_EQ(out.ddu, 0.375);
    dlclose(lib);
}

}  // namespace
