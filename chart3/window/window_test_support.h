// Shared fixture pieces of the main window's tests: a window whose pane
// drawing is recorded, with the chart state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "chart3/settings/settingset.h"
#include "form001.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace chart3::test {

class RecordedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::ensureApplication();
        resetChartState();
        WorkingSettingSet = SettingSet{};
        form = std::make_unique<TForm001>();
        form->PaneDrawer = [this](std::int32_t tab, std::int32_t pane) { drawn.emplace_back(tab, pane); };
    }
    void TearDown() override {
        form.reset();
        resetChartState();
        WorkingSettingSet = SettingSet{};
    }
    // `count` live tabs named "T0", "T1", ...
    void makeTabs(int count) {
        for (int i = 0; i < count; ++i) {
            ChartTab[i].TabName = "T" + std::to_string(i);
            ChartTab[i].NData1[0].Dnam = "P" + std::to_string(i);
        }
        TabCount = count;
        CurrentTab = 0;
        form->TabSet();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int i = 0; i < TabCount; ++i) v.push_back(ChartTab[i].TabName);
        return v;
    }

    std::unique_ptr<TForm001> form;
    std::vector<std::pair<int, int>> drawn;  // (tab, pane) in drawing order
};

namespace fs = std::filesystem;

// A program folder of its own: the basic settings (zone +09:00, the test
// ephemeris), the shipped captions, setting set, catalogue and shortcuts,
// and a clock standing at 2024-03-20 15:30:05.
inline const fs::path outputDir = KEB32_TEST_OUTPUT_DIR;
inline const fs::path buildSys = KEB32_BUILD_SYSDIR;

// The window's basic settings on the test ephemeris (position mode 1, zone
// +09:00) and the caption files of the build.
inline void useTestEphemerisAndCaptions(TForm001& form) {
    astro::UtavoBaseSettei& s = form.tavoBaseSettei;
    s.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    s.BUNTEN = 1;
    s.ddu = 9.0 / 24.0;
    astro::LanguageDataRead((buildSys / "langu/KEB32common.jpn").string(), form.CommonCaption);
    astro::LanguageDataRead((buildSys / "langu/KEB32horoZK.jpn").string(), form.OwnCaption);
}

// Universal time; the settings' zone is +09:00.
inline const std::string taro = "19800102 030405  139.750  035.680 \"東京\",\"山田太郎\",\"\",0";
inline const std::string hanako = "19850607 000000  135.500  034.700 \"大阪\",\"花子\",\"\",1";
inline const std::string jiro = "19900101 120000  130.400  033.600 \"福岡\",\"次郎\",\"\",0";

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        resetChartState();
        fs::create_directories(dir.path() / "sys/langu");
        for (const char* f : {"langu/KEB32common.jpn", "langu/KEB32horoZK.jpn", "KEB32horoZK00.ikt", "KEB32horoZKc.ikt",
                              "KEB32horoZKshortcut.ikt"})
            fs::copy_file(buildSys / f, dir.path() / "sys" / f);
        writeSettings("0");
        platform::setProgramFolder(dir.path().string());
        fs::current_path(dir.path());
    }
    void TearDown() override {
        fs::current_path(start);
        platform::setProgramFolder("");
        resetChartState();
    }
    void writeSettings(const std::string& natalMemory) {
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
        s.NATALDATA = dir / "nat/";
        s.EQUINOXST = "1";
        s.NATALMEMR = natalMemory;
        astro::testing::writeProgramFolderSettings(s, dir.path());
    }
    void handOver(const std::vector<std::string>& lines) { runtime::writeTextLines(dir / "NatDTemp.tmp", lines); }
    // The program started on handed-over birth lines, shown at 1000 x 700.
    std::unique_ptr<TForm001> startShown(const std::vector<std::string>& lines) {
        handOver(lines);
        auto started = std::make_unique<TForm001>();
        started->FormCreate();
        started->showNormal();
        started->resize(1000, 700);
        QApplication::processEvents();
        return started;
    }
    static void save(QWidget& w, const std::string& name) {
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / (name + ".png")).string())));
    }

    const fs::path start = fs::current_path();
    runtime::testing::TempDir dir;
    platform::test::FixedClock clock{{2024, 3, 20, 15, 30, 5, 0}};
};

}  // namespace chart3::test
