// The main window's flows into the settings code, run against the window
// itself: the start-up reads, the settings window, the shortcut window and
// the window-size dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "chart3/settings/form701.h"
#include "chart3/settings/shortcuts.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::clickButton;
using platform::test::ModalDriver;

// A real main window over a program folder that holds one handed-over record; FormCreate gets a
// single argument, fewer than the two a command-line chart needs, and pane draws are recorded
// instead of painted.
class Flows : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        handOver({taro});
        form = std::make_unique<TForm001>();
        form->PaneDrawer = [this](std::int32_t tab, std::int32_t pane) { drawn.emplace_back(tab, pane); };
        form->FormCreate({"00"});
        // The start-up redraw is dropped so each test sees only the draws it causes.
        drawn.clear();
    }
    void TearDown() override {
        form.reset();
        // The shortcut codes are global and are cleared for the next test.
        ShortcutCodes.fill(0);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<TForm001> form;
    std::vector<std::pair<int, int>> drawn;
    ModalDriver windows;
};

TEST_F(Flows, StartUpReadsTheSetTheCatalogueAndTheShortcuts) {
    EXPECT_EQ(CurrentSettingSet, 0);
    EXPECT_FALSE(SettingSetNames[0].empty());
    EXPECT_EQ(form->MenuItemNamed("N001")->ShortCut(), platform::TextToShortCut("Ctrl+O"));
    EXPECT_TRUE(form->MenuItemNamed("N101")->Checked());
    EXPECT_FALSE(form->MenuItemNamed("N208")->isEnabled());
    // ViewFastForm001 clears the current tab's transit name at start-up.
    EXPECT_EQ(ChartTab[0].TData.Dnam, "");
}

TEST_F(Flows, TheSettingsWindowOpensWithItsApplyButtonAndTheChartIsRedrawnAfterIt) {
    WorkingSettingSet.UserPointLongitude[4] = 95.75;
    ChartTab[0].TIHOUSE = 3;
    // The callback runs while the settings window is modal; Button38 closes it with OK.
    windows.expect("Form701", [&](platform::Form& f) {
        auto& settings = static_cast<TForm701&>(f);
        EXPECT_TRUE(settings.Button14->isEnabled());
        EXPECT_EQ(Form701, &settings);
        clickButton(&f, "Button38");
    });
    form->MenuItemNamed("N701")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_EQ(Form701, nullptr);
    // 95.75 comes back as 95.0: the OK drops the fraction of user point longitudes.
    EXPECT_EQ(WorkingSettingSet.UserPointLongitude[4], 95.0);  // the window's OK cuts user points
    EXPECT_EQ(ChartTab[0].TIHOUSE, 3);                         // the tab keeps its house system
    // One redraw, of tab 0 in pane 1, as screen mode 0 draws.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(Flows, TheShortcutWindowReadsTheFileOntoTheMenuBeforeItShows) {
    std::vector<std::string> lines;
    for (int i = 0; i < kShortcutCommandCount; ++i) {
        std::string key = ShortcutKeys[static_cast<std::size_t>(i)];
        // Each line holds a key padded to six columns; only command 2 gets a key text, "A", which
        // must reach menu item N030.
        key.resize(6, ' ');
        lines.push_back(key + (i == 2 ? "A" : ""));
    }
    runtime::writeTextLines((dir.path() / "sys/KEB32horoZKshortcut.ikt").string(), lines);
    windows.expect("Form702", [&](platform::Form& f) {
        EXPECT_EQ(form->MenuItemNamed("N030")->ShortCut(), platform::TextToShortCut("A"));
        clickButton(&f, "Button2");
    });
    form->MenuItemNamed("N702")->Click();
    EXPECT_EQ(windows.pending(), 0u);
}

TEST_F(Flows, TheWindowSizeDialogLeavesOnlyItsItemTickedAndTheWindowReady) {
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
    form->MenuItemNamed("N143")->SetChecked(true);
    // The frame around pane 1, taken before the dialog, must be the one the window keeps.
    const int frameWidth = form->width() - form->Images[0]->width();
    windows.expect("Form140", [&](platform::Form& f) {
        EXPECT_FALSE(form->FormReady());
        clickButton(&f, "Button2");
    });
    form->MenuItemNamed("N149")->Click();
    EXPECT_TRUE(form->MenuItemNamed("N149")->Checked());
    EXPECT_FALSE(form->MenuItemNamed("N143")->Checked());
    EXPECT_TRUE(form->FormReady());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->SavedFormWidth(), 1000);
    EXPECT_EQ(form->FrameWidth(), frameWidth);
}

}  // namespace
}  // namespace chart3::test
