// Test helpers of the single-wheel program: a temporary program folder with
// the built common captions, basic settings pointing at the test ephemeris,
// a fixed clock, the window state put back to its start values, and the
// glyph font for pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "chart1/state.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/paths.h"
#include "runtime/testdir.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace KEB32horon001::testing {

// The window state as the program starts with it.
inline void resetWindowState() {
    BaseSettei = {};
    ProgramFolder.clear();
    CommonCaptions = {};
    HouseSystemNames = {};
    NodeKindNames = {};
    HoroData = {};
    HoroTime = 0;
    HoroSidereal = 0;
    HoroEphPoints = {};
    HoroPoints = {};
    HouseCusp = {};
    Settei = {};
    HouseSystemUsed = 0;
    HoroDataComputed = {};
    HoroComputed = false;
    HoroPointsMissing = false;
    CoordKind = kKindEcliptic;
    AspectLineOn = 1;
    AspectLineWidth = 1;
    Printing = false;
    PrinterDotsPerMm = 300;
    PrintMargin = 0;
    DrawUnit = 1.0;
    WheelCenterX = WheelCenterY = 0;
    WheelAngle = 0;
    GlyphPos = {};
    CuspLabelPos = {};
    SetteiPalette = {};
    HoverItem = kNoItem;
    PopupItem = 0;
    MousePos = {0, 0};
    SabianDegree = -1;
    ClockMode.clear();
    ClockStamp.clear();
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        platform::test::ensureApplication();
        static const bool glyphs = platform::registerGlyphFont(KEB32_GLYPH_FONT);
        (void)glyphs;
        resetWindowState();
        fs::create_directories(dir / "sys/langu");
        fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32common.jpn", dir / "sys/langu/KEB32common.jpn");
        base = astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
        base.NATALDATA = base.OUTPUTDAT = base.SYSTEMDAT;
        astro::testing::writeProgramFolderSettings(base, dir.path());
        platform::setProgramFolder(dir.path().string());
        platform::setCurrentFolder(dir.path().string());
    }
    void TearDown() override {
        resetWindowState();
        platform::setProgramFolder("");
    }

    std::string settingsFile() const { return dir / "sys/KEB32horon.ikt"; }
    std::string placeFile() const { return dir / "NatHTemp.tmp"; }

    runtime::CurrentFolderKeeper keeper;
    runtime::testing::TempDir dir;
    astro::UtavoBaseSettei base;
    platform::test::FixedClock clock{{2024, 5, 6, 7, 8, 9, 0}};
};

// Where a picture goes: the build folder of the tests.
inline std::string picturePath(const std::string& name) { return std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name; }

}  // namespace KEB32horon001::testing
