// Test helpers of the timing-table windows: a temporary program folder with
// the built captions, the option file and the test ephemeris, a one-record
// hand-over file, a fixed clock, and the glyph font for pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "form1.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/paths.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace timeasp::testing {

// NAT record lines (universal time).
inline const std::string kRecordA = "19900615 003000  139.770  035.700 \"東京\",\"試験花子\",\"\",1";
inline const std::string kRecordB = "19851103 120000  135.500  034.700 \"大阪\",\"B\",\"x\",0";
inline const std::string kRecordC = "19770720 060000  130.400  033.600 \"福岡\",\"C\",\"\",2";

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        platform::test::ensureApplication();
        static const bool glyphs = platform::registerGlyphFont(KEB32_GLYPH_FONT);
        (void)glyphs;
        fs::create_directories(dir / "sys/langu");
        fs::create_directories(dir / "out");
        fs::create_directories(dir / "nat");
        const std::string built = KEB32_BUILD_SYSDIR;
        for (const char* f : {"langu/KEB32common.jpn", "langu/KEB32timeasp.jpn", "KEB32timeaspoption.ikt"})
            fs::copy_file(built + f, dir / (std::string("sys/") + f));
        base = astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
        base.NATALDATA = dir / "nat/";
        base.OUTPUTDAT = dir / "out/";
        writeBase();
        runtime::writeTextLines(dir / "NatDTemp.tmp", {kRecordA});
        platform::setProgramFolder(dir.path().string());
        platform::setCurrentFolder(dir.path().string());
    }
    void TearDown() override { platform::setProgramFolder(""); }

    void writeBase() { astro::testing::writeProgramFolderSettings(base, dir.path()); }
    std::string settingsFile() const { return dir / "sys/KEB32TimeAspect.ikt"; }
    std::vector<std::string> settingsLines() const { return runtime::readTextLines(settingsFile()); }

    runtime::CurrentFolderKeeper keeper;
    runtime::testing::TempDir dir;
    astro::UtavoBaseSettei base;
    platform::test::FixedClock clock{{2024, 5, 6, 7, 8, 9, 0}};
};

// Where a picture of a window goes: the build folder of the tests.
inline std::string picturePath(const std::string& name) { return std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name; }

inline void clickAt(QWidget* w, int x, int y) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }

}  // namespace timeasp::testing
