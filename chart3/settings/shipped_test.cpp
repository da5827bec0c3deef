// The settings files shipped in the system data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/textfile.h"
#include "settingset.h"
#include "shortcuts.h"

using namespace chart3;

namespace {

// Relative luminance of a Windows colour (WCAG 2.1, sRGB).
double luminance(std::int32_t colour) {
    auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

double contrast(std::int32_t a, std::int32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(ShippedSettings, FactorySetStartsWithoutMessageAndWithPointColours) {
    platform::test::ScriptedDialogs dialogs;  // any message fails the test
    chart3::test::StandInMainWindow main(KEB32_BUILD_SYSDIR);
    WorkingSettingSet = SettingSet{};
    CurrentSettingSet = 0;
    main.FormCreate();
    EXPECT_EQ(WorkingSettingSet.ChartColors.BackColor, 0xFFFFFF);
    EXPECT_EQ(WorkingSettingSet.ChartColors.PointColors[0][0], 0x800000);
    EXPECT_EQ(WorkingSettingSet.StartWidth, kStartSizeFitsScreen);
    EXPECT_EQ(main.settings.BUNTEN, 2);
    EXPECT_EQ(SettingSetNames[0], "標準");
    EXPECT_EQ(SettingSetNames[15], "設定15");

    // The white scheme is the factory colours.
    const SettingSet factory = DialogSettingSet;
    DialogSettingSet.ChartColors = ChartColorSet{};
    ColorSchemeRead(std::string(KEB32_BUILD_SYSDIR) + "/KEB32horoZKColorWhite.ikt");
    EXPECT_TRUE(DialogSettingSet == factory);
}

TEST(ShippedSettings, EverySchemeIsLegibleOnItsBackground) {
    chart3::test::StandInMainWindow main(KEB32_BUILD_SYSDIR);
    for (const char* name : {"White", "Blue", "Black"}) {
        SCOPED_TRACE(name);
        DialogSettingSet = SettingSet{};
        ColorSchemeRead(std::string(KEB32_BUILD_SYSDIR) + "/KEB32horoZKColor" + name + ".ikt");
        const ChartColorSet& c = DialogSettingSet.ChartColors;
        // WCAG 2.1 asks 3:1 for graphics and large text.
        for (std::int32_t fore : {c.LineColor, c.SignColor, c.ValueColor, c.PointColor, c.PointColors[0][0],
                                  c.PointColors[0][1], c.PointColors[0][2]})
            EXPECT_GE(contrast(fore, c.BackColor), 3.0) << std::hex << fore;
        for (int a = 1; a <= kAspectCount; ++a)
            EXPECT_GE(contrast(DialogSettingSet.AspectLineColor[a][0], c.BackColor), 3.0) << a;
    }
}

TEST(ShippedSettings, ShortcutFilesUseOnlyAllowedTextsAndStartTheMenu) {
    for (const char* name : {kShortcutDefaultsFile, kShortcutFile}) {
        SCOPED_TRACE(name);
        const auto lines = runtime::readTextLines(std::string(KEB32_BUILD_SYSDIR) + "/" + name);
        ASSERT_EQ(lines.size(), 177u);
        for (const std::string& line : lines) {
            const std::string text = line.substr(6);
            if (!text.empty()) {
                EXPECT_NE(std::find(ShortcutTexts.begin(), ShortcutTexts.end(), text), ShortcutTexts.end()) << line;
            }
        }
    }
    chart3::test::StandInMainWindow main(KEB32_BUILD_SYSDIR);
    ShortcutCodes.fill(0);
    main.ViewFastForm001();
    EXPECT_EQ(main.MenuItemNamed("N701")->ShortCut(), platform::TextToShortCut("Ctrl+S"));
    EXPECT_EQ(main.MenuItemNamed("N900")->ShortCut(), platform::TextToShortCut("Ctrl+Q"));
}
