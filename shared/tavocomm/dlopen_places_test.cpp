// The shared library exports the place list and the place map.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

class PlaceExports : public dlopen_test::LibraryStateTest {};

TEST_F(PlaceExports, CoordinateTextsAndCalibrationFilesReadThroughTheCInterface) {
    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name : {"CoisNatPoData", "CoisNatPoMap", "NatPoDataRead", "NatPoData_Get", "maxnPointnumber",
                             "natpointdatafileDepthnumber", "CheckSyousu", "MapR_Get", "MaplineNumber"}) {
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    }
    auto read = reinterpret_cast<uint8_t (*)(const char*, double*)>(dlsym(lib, "chachstr60"));
    ASSERT_NE(read, nullptr);
    double value = 0;
    EXPECT_EQ(read("S33 30", &value), 1);
    EXPECT_DOUBLE_EQ(value, -33.5);
    EXPECT_EQ(read("N0", &value), 0);

    const std::filesystem::path dir = this->dir();
    std::filesystem::create_directories(dir / "g");
    std::ofstream(dir / "g" / "KTSM005.g2") << "12.5 7\n3 -4\n";
    auto setSettings = reinterpret_cast<void (*)(const UtavoBaseSettei*)>(dlsym(lib, "tavoSetteiD_Set"));
    auto load = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(lib, "ReadPlaces2"));
    auto px = static_cast<double*>(dlsym(lib, "mapPX"));
    auto oy = static_cast<double*>(dlsym(lib, "mapOY"));
    ASSERT_TRUE(setSettings && load && px && oy);
    keepRecord<UtavoBaseSettei>("tavoSetteiD");
    for (const char* name : {"mapPX", "mapPY", "mapOX", "mapOY"}) keepData(static_cast<double*>(dlsym(lib, name)));
    static UtavoBaseSettei settings{};
    std::strcpy(settings.SYSTEMDAT, (dir.string() + "/").c_str());
    setSettings(&settings);
    EXPECT_EQ(load(5), 0);
    EXPECT_EQ(*px, 12.5);
    EXPECT_EQ(*oy, -4);
    EXPECT_EQ(load(6), 1);  // no calibration: the old one stays
    EXPECT_EQ(*px, 12.5);

    auto setPlace = reinterpret_cast<uint8_t (*)(int32_t, const NatPoDataRecord*)>(dlsym(lib, "NatPoData_Set"));
    auto getPlace = reinterpret_cast<uint8_t (*)(int32_t, NatPoDataRecord*)>(dlsym(lib, "NatPoData_Get"));
    static NatPoDataRecord in{}, out{}, old{};
    ASSERT_EQ(getPlace(10000, &old), 1);
    undo([setPlace] { setPlace(10000, &old); });
    in.Dlon = 139.7;
    std::strcpy(in.Dnat, "東京");
    EXPECT_EQ(setPlace(10000, &in), 1);
    EXPECT_EQ(setPlace(10001, &in), 0);
    EXPECT_EQ(getPlace(10000, &out), 1);
    EXPECT_STREQ(out.Dnat, "東京");
    EXPECT_EQ(out.Dlon, 139.7);
    dlclose(lib);
}

}  // namespace
