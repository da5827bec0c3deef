/*
 * Drives the main window's redraw, layout and menu logic, with drawn holding the (tab, pane) pairs
 * each redraw produced. The cases cover how the screen mode maps tabs onto panes, how the panels
 * are sized, which menu items are ticked or enabled for each state, and how rates map to step
 * codes. They also cover the size commands and the start size bounded by the available screen, the
 * caption in the special mode, and one message per redraw for ephemeris failures.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "chart3/render/wrappers.h"
#include "chart3/settings/settingset.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/timescales.h"
#include "tabstrip.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using Panes = std::vector<std::pair<int, int>>;

class Redraw : public RecordedWindow {
protected:
    // The window is shown and events are processed, so the layout has its real sizes before
    // anything is measured.
    void shown(int w = 1000, int h = 700) {
        form->resize(w, h);
        form->show();
        QApplication::processEvents();
    }
    // Panes are numbered from 1, so pane 1 is Images[0].
    QSize image(int pane) const { return form->Images[static_cast<std::size_t>(pane - 1)]->size(); }
    bool ticked(const char* name) { return form->MenuItemNamed(name)->Checked(); }
};

// With tab 1 current out of three tabs: mode 1 fills four panes from tab 1 on, mode 2 uses panes 1
// and 3, and mode 3 uses panes 1 and 2.
TEST_F(Redraw, EachScreenModeDrawsTheCurrentTabAndItsNeighboursIntoItsPanes) {
    struct Case {
        int mode;
        Panes panes;
    };
    const std::vector<Case> cases = {
        {0, {{1, 1}}},
        {1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},  // tabs 3 and 4 lie beyond the last: blank panes
        {2, {{1, 1}, {2, 3}}},                  // top and bottom: the second tab goes to pane 3
        {3, {{1, 1}, {2, 2}}},
    };
    makeTabs(3);
    CurrentTab = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WorkingSettingSet.ScreenMode = c.mode;
        drawn.clear();
        form->ChartWrite();
        EXPECT_EQ(drawn, c.panes);
        EXPECT_EQ(form->TabSet1->TabIndex(), 1);
    }
}

TEST_F(Redraw, NothingIsDrawnWithNoTabCurrentAndOnlyPaneOneWhileTheAnimationRuns) {
    makeTabs(4);
    WorkingSettingSet.ScreenMode = 1;
    // CurrentTab -1 means no tab is current, and nothing is drawn.
    CurrentTab = -1;
    form->ChartWrite();
    EXPECT_TRUE(drawn.empty());
    CurrentTab = 0;
    // While the timer runs, only pane 1 is drawn, unless AnimationAllPanes is set.
    form->Timer1->start();
    form->ChartWrite();
    EXPECT_EQ(drawn, (Panes{{0, 1}}));
    drawn.clear();
    form->AnimationAllPanes = true;
    form->ChartWrite();
    EXPECT_EQ(drawn.size(), 4u);
    form->StopAnimationTimer();
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(Redraw, ACompositeIsShownUnderTheCaptionOfItsKind) {
    form->OwnCaption[kCaptionMeanComposite] = "位置合成";
    form->OwnCaption[kCaptionMidpointComposite] = "時期合成";
    makeTabs(1);
    // Gousei 2 marks the tab as a composite, and the redraw replaces the first ring's name with
    // the caption of its Gouseitype.
    ChartTab[0].Gousei = 2;
    for (const auto& [kind, name] : {std::pair{0, "位置合成"}, std::pair{1, "時期合成"}}) {
        ChartTab[0].Gouseitype = kind;
        ChartTab[0].NData1[0].Dnam = "Hanako";
        form->ChartWrite();
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, name);
    }
}

TEST_F(Redraw, ThePanelsFollowTheScreenMode) {
    shown();
    struct Case {
        int mode;
        bool pane2, pane3, pane4;    // shown with a size
        bool halfWidth, halfHeight;  // pane 1
    };
    // Mode 1 quarters pane 1, mode 2 halves its height for pane 3 below it, and mode 3 halves its
    // width for pane 2 beside it.
    const std::vector<Case> cases = {
        {0, false, false, false, false, false},
        {1, true, true, true, true, true},
        {2, false, true, false, false, true},
        {3, true, false, false, true, false},
    };
    const QSize full = form->Panel7->size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WorkingSettingSet.ScreenMode = c.mode;
        // The window is hidden before the layout change and shown after it.
        form->HideWindow();  // as the screen-mode commands do
        form->ChartViewMode();
        auto visible = [this](int pane) { return !image(pane).isEmpty(); };
        EXPECT_EQ(visible(2), c.pane2);
        EXPECT_EQ(visible(3), c.pane3);
        EXPECT_EQ(visible(4), c.pane4);
        EXPECT_NEAR(image(1).width(), c.halfWidth ? full.width() / 2 : full.width(), 4);
        // Allows 4 pixels of difference from an exact half.
        EXPECT_NEAR(image(1).height(), c.halfHeight ? full.height() / 2 : full.height(), 4);
        form->ShowWindow();
    }
}

TEST_F(Redraw, MenuChecksFollowTheViewStateAndTheCurrentTab) {
    makeTabs(2);
    CurrentTab = 1;
    // Each view number ticks one item, and the items are not in view order: view 8 ticks N115.
    // View 1 ticks none.
    const std::vector<std::pair<int, const char*>> views = {{0, "N110"}, {2, "N112"}, {3, "N113"}, {4, "N114"},
                                                            {5, "N116"}, {6, "N117"}, {7, "N118"}, {8, "N115"}};
    const char* viewItems[] = {"N110", "N112", "N113", "N114", "N115", "N116", "N117", "N118"};
    for (const auto& [view, item] : views) {
        ChartTab[1].Vgamen = view;
        form->RefreshMenuChecks();
        for (const char* i : viewItems) EXPECT_EQ(ticked(i), std::string(i) == item) << view << " " << i;
    }
    ChartTab[1].Vgamen = 1;
    form->RefreshMenuChecks();
    for (const char* i : viewItems) EXPECT_FALSE(ticked(i)) << i;
    EXPECT_FALSE(ticked("N111"));

    const std::vector<std::pair<int, const char*>> coords = {{0, "N101"}, {2, "N102"}, {4, "N103"}};
    for (const auto& [system, item] : coords) {
        CoordSystem = system;
        form->RefreshMenuChecks();
        for (const char* i : {"N101", "N102", "N103"}) EXPECT_EQ(ticked(i), std::string(i) == item);
    }
    for (int mode = 0; mode < 4; ++mode) {
        WorkingSettingSet.ScreenMode = mode;
        // Odd modes set both flags, so NA01 and N131 are ticked on odd modes and NA00 on even
        // ones.
        AspectCompareMode = mode % 2;
        DreamspellFlag = mode % 2;
        form->RefreshMenuChecks();
        const char* items[] = {"N151", "N152", "N153", "N154"};
        for (int m = 0; m < 4; ++m) EXPECT_EQ(ticked(items[m]), m == mode);
        EXPECT_EQ(ticked("NA00"), mode % 2 == 0);
        EXPECT_EQ(ticked("NA01"), mode % 2 == 1);
        EXPECT_EQ(ticked("N131"), mode % 2 == 1);
    }
    for (int gousei : {0, 3}) {
        ChartTab[1].Gousei = gousei;
        form->RefreshMenuChecks();
        // A composite tab enables N208 and disables N201.
        EXPECT_EQ(form->MenuItemNamed("N208")->isEnabled(), gousei > 0);
        EXPECT_EQ(form->MenuItemNamed("N201")->isEnabled(), gousei == 0);
    }
}

TEST_F(Redraw, RatesAndStepCodesMapBothWays) {
    // Ten rates map to codes 1 to 10 and back.
    const std::vector<std::pair<int, int>> map = {{2, 1},  {4, 2},  {5, 3},   {8, 4},   {10, 5},
                                                  {20, 6}, {50, 7}, {100, 8}, {200, 9}, {500, 10}};
    for (const auto& [rate, code] : map) {
        EXPECT_EQ(StepCodeFromRate(rate), code);
        EXPECT_EQ(RateFromStepCode(code), rate);
        EXPECT_EQ(RateFromStepCode(StepCodeFromRate(rate)), rate);
    }
    // An unlisted rate gives code 0, and an out-of-range code gives rate 1, so rate 3 maps to code
    // 0 and back to rate 1.
    for (int rate : {0, 1, 3, 1000, -2}) EXPECT_EQ(StepCodeFromRate(rate), 0);
    for (int code : {0, 11, -1}) EXPECT_EQ(RateFromStepCode(code), 1);
}

// Each size item gives the picture size its caption names, as far as the
// window fits the available screen area; no item makes the window larger.
TEST_F(Redraw, TheSizeCommandsSizePaneOneAsCaptionedWithinTheScreenAndTickTheirItemOnly) {
    makeTabs(1);
    shown();
    form->FormReady() = true;
    form->ChartViewMode();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    for (const char* item : {"N142", "N143", "N144", "N145", "N146", "N147"}) {
        platform::MenuItem* menuItem = form->MenuItemNamed(item);
        const std::string caption = menuItem->Caption();
        SCOPED_TRACE(std::string(item) + " " + caption);
        int w = 0, h = 0;
        // The caption carries the size as WxH.
        ASSERT_EQ(std::sscanf(caption.c_str(), "%dx%d", &w, &h), 2);
        // Chrome is the window size minus pane 1, measured before each click.
        const QSize chrome = form->size() - image(1);
        menuItem->Click();
        QApplication::processEvents();
        EXPECT_LE(form->frameGeometry().width(), area.width());
        EXPECT_LE(form->frameGeometry().height(), area.height());
        EXPECT_TRUE(area.contains(form->frameGeometry())) << area.width() << "x" << area.height();
        // Room is the available area less the frame and the chrome: the largest pane that still
        // fits, which caps the captioned size.
        const QSize room = area.size() - (form->frameGeometry().size() - form->size()) - chrome;
        EXPECT_EQ(image(1), QSize(std::min(w, room.width()), std::min(h, room.height())));
        for (const char* i : {"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N148", "N149"})
            EXPECT_EQ(ticked(i), std::string(i) == item) << i;
    }
}

TEST_F(Redraw, WithTheSpecialModeSetAResizeShowsTheImageSizeInTheCaption) {
    form->OwnCaption[0] = "ホロスコープ";
    makeTabs(1);
    shown();
    form->FormReady() = true;
    // SpecialMode 0 keeps the application title on resize.
    form->SpecialMode() = 0;
    form->resize(1100, 700);
    QApplication::processEvents();
    EXPECT_EQ(form->Caption(), kApplicationTitle);
    form->SpecialMode() = 1;
    form->MenuItemNamed("N142")->Click();
    QApplication::processEvents();
    // The shrink-and-grow by one pixel forces a resize after the size command.
    form->resize(form->width() - 1, form->height());
    form->resize(form->width() + 1, form->height());
    QApplication::processEvents();
    EXPECT_EQ(form->Caption(),
              "ホロスコープ " + std::to_string(image(1).width()) + "x" + std::to_string(image(1).height()));
}

TEST_F(Redraw, TheScreenModeCommandsSetTheModeAndRedraw) {
    makeTabs(2);
    shown();
    const char* items[] = {"N151", "N152", "N153", "N154"};
    for (int m = 3; m >= 0; --m) {
        drawn.clear();
        form->MenuItemNamed(items[m])->Click();
        EXPECT_EQ(WorkingSettingSet.ScreenMode, m);
        EXPECT_TRUE(ticked(items[m]));
        EXPECT_FALSE(drawn.empty());
        EXPECT_TRUE(form->isVisible());
    }
}

// The factory start size: the largest offered picture size whose window
// fits the available area, its item ticked; a stored size larger than the
// screen is cut to it.
TEST_F(Redraw, TheFactoryStartSizeIsTheLargestOfferedSizeThatFitsTheScreen) {
    makeTabs(1);
    shown();
    form->ChartViewMode();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    const QSize frame = form->frameGeometry().size() - form->size();
    const QSize chrome = form->size() - image(1);
    // kStartSizeFitsScreen as the stored size asks for the largest offered size that fits.
    WorkingSettingSet.StartWidth = kStartSizeFitsScreen;
    WorkingSettingSet.StartHeight = kStartSizeFitsScreen;
    form->ViewFastForm001();
    form->ChartViewMode();
    QApplication::processEvents();
    const int chosen = LargestOfferedSizeWithin(area.width() - frame.width() - chrome.width(),
                                                area.height() - frame.height() - chrome.height());
    const char* items[] = {"N142", "N143", "N144", "N145", "N146", "N147"};
    for (int i = 0; i < kOfferedSizeCount; ++i) EXPECT_EQ(ticked(items[i]), i == chosen) << items[i];
    EXPECT_TRUE(area.contains(form->frameGeometry())) << area.width() << "x" << area.height();
    const QSize room = area.size() - frame - chrome;
    EXPECT_EQ(image(1), QSize(std::min(kOfferedSizes[chosen].width, room.width()),
                              std::min(kOfferedSizes[chosen].height, room.height())));

    // A stored size larger than the screen is cut so that the window stays inside the area.
    WorkingSettingSet.StartWidth = 5000;
    WorkingSettingSet.StartHeight = 4000;
    form->ViewFastForm001();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(form->frameGeometry()));
}

// Rings outside the ephemeris file in any pane of one redraw give one
// message; the single-point reads among them show no message of their own.
TEST_F(Redraw, ARedrawWithRingsOutsideTheEphemerisShowsOneMessage) {
    form->tavoBaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    form->tavoBaseSettei.BUNTEN = 1;
    // The name of this moment says it lies outside the test ephemeris.
    const astro::EphmerisTime outside = astro::DYDTtoEphmerisTime(17990101, 120000, 0, 0);
    int failingPanes = 0;
    form->PaneDrawer = [&](std::int32_t tab, std::int32_t pane) {
        drawn.emplace_back(tab, pane);
        // Only panes numbered up to failingPanes read the ephemeris, so 0 fails none, 1 fails pane
        // 1, and 4 fails all four.
        if (pane > failingPanes) return;
        astro::PlanetPoints points{};
        AllPointsRead(outside, 0, 0, points);
        astro::PlanetPointData one;
        OnePointRead(0, one, outside, 0, 0);
    };
    makeTabs(4);
    form->ScreenMode() = 1;  // four panes
    for (const int panes : {0, 1, 4}) {
        SCOPED_TRACE(panes);
        failingPanes = panes;
        platform::test::ScriptedDialogs dialogs;
        // Any number of failing panes expects exactly one message; none expects no dialog.
        if (panes > 0) dialogs.expect(platform::test::DialogKind::Plain, kOutsideEphemerisMessage);
        form->ChartWrite();
        // No scripted dialog is left over, and the failure collection is switched off after the
        // redraw.
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_FALSE(EphemerisFailuresCollected);
    }
    // Outside a redraw a failed single-point read still speaks for itself.
    platform::test::ScriptedDialogs dialogs;
    // Outside a redraw the single-point read shows its own failure caption.
    dialogs.expect(platform::test::DialogKind::Plain, form->OwnCaption[kCaptionPointReadFailed]);
    astro::PlanetPointData one;
    OnePointRead(0, one, outside, 0, 0);
}

}  // namespace
}  // namespace chart3::test
