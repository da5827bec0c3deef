// The fixtures of the Eastern window tests: a test program folder, with or
// without basic settings, and a fixed clock; a page printed to a PDF file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/filesystem.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/testdir.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace eastern::testing {

// The program folder of the test: a fresh folder with sys/ and no basic
// settings; the clock at 2024-05-06 07:08:09. The program folder and the
// current folder come back afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::ensureApplication();
        before_ = std::filesystem::current_path();
        platform::setProgramFolder(dir.path().string());
        std::filesystem::create_directories(dir / "sys");
    }
    void TearDown() override {
        platform::setProgramFolder("");
        std::filesystem::current_path(before_);
    }
    std::string sys(const std::string& name) const { return (dir.path() / "sys" / name).string(); }

    runtime::testing::TempDir dir;
    platform::test::FixedClock clock{{2024, 5, 6, 7, 8, 9, 0}};

private:
    std::filesystem::path before_;
};

// The program folder with the basic settings of the test ephemeris
// (KEB32_TEST_EPHEMERIS of the test target) in Japan Standard Time.
class WindowTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        astro::testing::writeProgramFolderSettings(basicSettings(), dir.path());
    }
    // The basic settings SetUp writes, for a test that writes them changed.
    astro::UtavoBaseSettei basicSettings() const {
        return astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
    }
};

// The bytes of the PDF file `name` in the build folder that `print`, a
// window's print command, writes when the print dialog is confirmed to it
// ("" when it writes none). The page is printed at the test printer's
// lower resolution: what a test looks at here is that a document is
// written, not its dots.
inline std::string printedPdf(const std::string& name, const std::function<void()>& print) {
    const std::string pdf = std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name;
    std::filesystem::remove(pdf);
    const platform::test::LowResolutionPrinter lowResolution;
    platform::test::ScriptedDialogs dlg;
    dlg.expect(platform::test::DialogKind::Print).printToFile(pdf);
    print();
    std::ifstream in(pdf, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace eastern::testing
