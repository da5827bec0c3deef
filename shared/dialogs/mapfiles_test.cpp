// The map calibration reader shared by the place map and the
// astro-cartography map: four free-format numbers, nothing for a missing
// file, and an I/O error that takes nothing for a file that is not numbers.
#include <gtest/gtest.h>

#include <fstream>

#include "mapfiles.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"

namespace {

TEST(MapFiles, TheStemNamesTheMapWithThreeDigits) {
    EXPECT_EQ(dialogs::mapFileStem("C:\\tavo\\sys\\", 7), "C:\\tavo\\sys\\g\\KTSM007");
}

TEST(MapFiles, TheFirstFourNumbersOfTheCalibrationFileAreRead) {
    const struct {
        const char* name;
        const char* text;
        std::optional<dialogs::MapCalibration> want;  // nothing: throws
    } rows[] = {
        {"one line", "322 200 1.75 1.75\r\n", dialogs::MapCalibration{322, 200, 1.75, 1.75}},
        {"over lines, more after", "12.5 7\n3 -4\n99 x\n", dialogs::MapCalibration{12.5, 7, 3, -4}},
        {"a word among them", "320 x 2 2\r\n", std::nullopt},
        {"three numbers", "320 200 2\r\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    runtime::testing::TempDir dir;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::ofstream(dir / "KTSM001.g2", std::ios::binary) << r.text;
        if (r.want) {
            EXPECT_EQ(dialogs::readMapCalibration(dir / "KTSM001"), r.want);
        } else {
            EXPECT_THROW(dialogs::readMapCalibration(dir / "KTSM001"), runtime::EInOutError);
        }
    }
    EXPECT_EQ(dialogs::readMapCalibration(dir / "KTSM002"), std::nullopt) << "no file";
}

}  // namespace
