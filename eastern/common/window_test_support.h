// The fixtures of the Eastern window tests: a test program folder, with or
// without basic settings, and a fixed clock; a page printed to a PDF file.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/testdir.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace eastern::testing {

// The ways the tests damage a file a program reads at its start: each
// gives the damaged bytes from the bytes of a good copy. Garbage is the same
// at every run: bytes of every value, a few line ends among them.
struct FileDamage {
    const char* name;
    std::function<std::string(const std::string& good)> bytes;
};

inline std::string garbageBytes() {
    std::string bytes(4096, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Empty, cut in the middle, garbage, and one line of 10 MB.
inline std::vector<FileDamage> fileDamages() {
    return {{"empty", [](const std::string&) { return std::string(); }},
            {"cut", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
            {"garbage", [](const std::string&) { return garbageBytes(); }},
            {"a 10 MB line", [](const std::string&) { return std::string(10 << 20, '7'); }}};
}

// The damaged ephemeris files: empty, garbage and one line of 10 MB (a cut
// ephemeris file of whole blocks is a shorter good one).
inline std::vector<FileDamage> ephemerisDamages() {
    std::vector<FileDamage> all = fileDamages();
    all.erase(all.begin() + 1);
    return all;
}

// Writes `bytes` as the file at `path`.
inline void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of the file at `path`.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the programs say of a damaged file and of a damaged ephemeris file,
// named by its full path.
inline std::string damagedFileMessage(const std::string& path) {
    return "ファイルが壊れているか、読める形式ではありません：" + path;
}
inline std::string damagedEphemerisMessage(const std::string& path) {
    return "暦表ファイルが壊れているか、読める形式ではありません：" + path;
}
// What the programs say of a folder standing under the ephemeris file's name.
inline std::string folderEphemerisMessage(const std::string& path) {
    return "暦表ファイル " + path + " はファイルではなくフォルダーです。";
}

// Checks that `dlg` showed one message, naming a damaged file by its full
// `path`, by `where` in it (" 2 行目", or "空" for an empty file) and by the
// ".bak" it is kept as.
inline void expectOneDamagedFileMessage(const platform::test::ScriptedDialogs& dlg, const std::string& path,
                                        const std::string& where) {
    EXPECT_EQ(dlg.records().size(), 1u);
    const std::string said = dlg.records().empty() ? std::string() : dlg.records()[0].text;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find(where), std::string::npos) << said;
    EXPECT_NE(said.find(".bak"), std::string::npos) << said;
}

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
    // Basic settings whose ephemeris file is a damaged one (of
    // ephemerisDamages, which need no good copy) in the program folder; its
    // full path.
    std::string useDamagedEphemeris(const FileDamage& damage) {
        const std::string path = (dir.path() / "eph" / "TavoKEBephemeris.dat").string();
        std::filesystem::create_directories(dir.path() / "eph");
        writeFileBytes(path, damage.bytes({}));
        return useEphemeris(path);
    }
    // Basic settings whose ephemeris file's name holds a folder; its full
    // path.
    std::string useFolderAsEphemeris() {
        const std::string path = (dir.path() / "eph" / "TavoKEBephemeris.dat").string();
        std::filesystem::create_directories(path);
        return useEphemeris(path);
    }

private:
    std::string useEphemeris(const std::string& path) {
        astro::UtavoBaseSettei s = basicSettings();
        s.EPHEMERIS = path;
        astro::testing::writeProgramFolderSettings(s, dir.path());
        return path;
    }
};

// Draws a window's page again the ways a user does: shows the window,
// resizes it and takes `step` (a command, a key); the picture of the page
// then is kept as `picture` in the build folder.
inline void redrawAsAUserDoes(QWidget& window, const std::function<void()>& step, const std::string& picture) {
    window.show();
    QCoreApplication::processEvents();
    window.resize(800, 600);
    QCoreApplication::processEvents();
    step();
    window.grab().toImage().save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/" + picture));
}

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
