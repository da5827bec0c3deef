/*
 * Tests how the main window's tab commands change the tab list and the current tab, and how the
 * tab strip scrolls, hit-tests, draws its drop bar and picks its font. Fixture tests first reset
 * the chart state and build tabs through makeTabs, whose captions the expectations read as T0, T1
 * and so on, then act on the window. Some tests call the form's handlers directly, and others send
 * real mouse events to TabSet1. They check three things: the globals TabCount, CurrentTab and
 * ChartTab; the strip's captions, which end with the pseudo-tab " ＋ "; and the recorded drawing
 * pairs in drawn. The two TabStripTest tests build a bare strip without the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QFontInfo>
#include <QLayout>
#include <QTest>
#include <functional>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "tabstrip.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;
using Names = std::vector<std::string>;

// The window laid out at a usual size without being shown, so that the tab
// strip is as wide as the window.
class TabStore : public RecordedWindow {
protected:
    // Tab geometry depends on the strip's width, so every fixture test starts from the same 900 by
    // 600 layout without showing the window.
    void SetUp() override {
        RecordedWindow::SetUp();
        form->resize(900, 600);
        // Activating the layout sizes TabSet1 to the window's width at once, with no event loop
        // running, so the ItemRect values the tests read are final.
        if (form->layout()) form->layout()->activate();
    }
};

// One table row: the tab count and current tab before the command, the command itself, and the
// captions and current tab expected after it.
struct TabCase {
    const char* what;
    int tabs;
    int current;
    std::function<void(TForm001&)> act;
    Names expected;
    // A current tab of -1 means no tab is current, both before the command and as an expected
    // result.
    int expectedCurrent;
};

TEST_F(TabStore, CommandsOnTheTabsGiveTheOrderAndCurrentTabOfEachCase) {
    // Worked drag case: moving tab 0 onto tab 2 of T0 T1 T2 T3 takes T0 out and puts it back at
    // index 2, giving T1 T2 T0 T3, and the current tab follows it to 2.
    const std::vector<TabCase> cases = {
        {"add from tab 3 of 5 copies it to position 5",
         5,
         3,
         [](TForm001& f) { f.N020Click(); },
         {"T0", "T1", "T2", "T3", "T4", "T3"},
         5},
        {"the pseudo-tab adds a copy of the current tab",
         4,
         2,
         [](TForm001& f) {
             // With four tabs, index 4 is the pseudo-tab, so a press and release at its centre
             // runs the same path a click on " ＋ " does.
             const QRect plus = f.TabSet1->ItemRect(4);
             f.TabSet1MouseDown(Qt::LeftButton, {}, plus.center().x(), plus.center().y());
             f.TabSet1MouseUp(Qt::LeftButton, plus.center().x(), plus.center().y());
         },
         {"T0", "T1", "T2", "T3", "T2"},
         4},
        {"drag 0 onto 2 of 4", 4, 0, [](TForm001& f) { f.MoveTab(0, 2); }, {"T1", "T2", "T0", "T3"}, 2},
        {"drag 3 onto 1 of 4", 4, 3, [](TForm001& f) { f.MoveTab(3, 1); }, {"T0", "T3", "T1", "T2"}, 1},
        {"a drop on the pseudo-tab changes nothing",
         4,
         1,
         [](TForm001& f) { f.MoveTab(1, 4); },
         {"T0", "T1", "T2", "T3"},
         1},
        {"deleting the last tab makes the new last current",
         4,
         3,
         [](TForm001& f) { f.N021Click(); },
         {"T0", "T1", "T2"},
         2},
        {"deleting a middle tab shifts the rest down", 4, 1, [](TForm001& f) { f.N021Click(); }, {"T0", "T2", "T3"}, 1},
        {"deleting the only tab only redraws", 1, 0, [](TForm001& f) { f.N021Click(); }, {"T0"}, 0},
        {"deleting with no tab current keeps every tab",
         3,
         -1,
         [](TForm001& f) { f.N021Click(); },
         {"T0", "T1", "T2"},
         -1},
    };
    // Each row starts from a reset state, so no row depends on the one before it.
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetChartState();
        makeTabs(c.tabs);
        CurrentTab = c.current;
        // TabSet rebuilds the strip from the tabs and CurrentTab set just above, before the
        // command runs.
        form->TabSet();
        c.act(*form);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(CurrentTab, c.expectedCurrent);
        // While the first caption is still T0, tab 0's first natal record must still be named P0,
        // so the command has not overwritten tab 0's data.
        EXPECT_EQ(ChartTab[0].NData1[0].Dnam, c.expected[0] == "T0" ? "P0" : ChartTab[0].NData1[0].Dnam);
    }
}

TEST_F(TabStore, AnAddedCopyKeepsItsProtectionAndShowsItWithAStar) {
    makeTabs(5);
    // A protected tab is marked with a leading star in its caption, so the copy at index 5 must
    // show *T3 too.
    ChartTab[3].Hogo = true;
    CurrentTab = 3;
    form->N020Click();
    EXPECT_TRUE(ChartTab[5].Hogo);
    EXPECT_EQ(form->TabSet1->Tabs(), (Names{"T0", "T1", "T2", "*T3", "T4", "*T3", " ＋ "}));
    EXPECT_EQ(form->TabSet1->TabIndex(), 5);
    ASSERT_FALSE(drawn.empty());
    // The last recorded drawing pair must name the new tab 5.
    EXPECT_EQ(drawn.back(), std::make_pair(5, 1));
}

TEST_F(TabStore, AFreshTabWithNoTabCurrentTakesTodayAndNowWithoutHarmonics) {
    // The fixed clock gives N020Click a known date and time for a tab that copies no current tab.
    platform::test::FixedClock clock{{2024, 3, 20, 15, 30, 5, 0}};
    makeTabs(2);
    // Slot 2 is filled with other values beforehand, so the expectations show that the new tab
    // resets HMN to 1.0 and dhp to 24 rather than keeping what was there.
    ChartTab[2].HMN = 7.0;
    ChartTab[2].dhp = 3;
    CurrentTab = -1;
    form->N020Click();
    const ChartVal& t = ChartTab[2];
    // The clock's day and time are stored as doubles whose digits read yyyymmdd and hhmmss.
    EXPECT_EQ(t.NData1[0].Dymd, 20240320.0);
    EXPECT_EQ(t.NData1[0].Dhms, 153005.0);
    EXPECT_EQ(t.TData.Dymd, 20240320.0);
    EXPECT_EQ(t.TData.Dhms, 153005.0);
    EXPECT_EQ(t.HMN, 1.0);
    EXPECT_EQ(t.dhp, 24);
    EXPECT_EQ(t.HMNT, 0);
    EXPECT_EQ(CurrentTab, 2);
}

TEST_F(TabStore, AnEmptyTabNameBecomesTheNatalNameJoinedToTheTransitName) {
    makeTabs(1);
    // An empty transit name leaves the natal name alone (Taro), and Now is appended straight after
    // it (TaroNow).
    for (const auto& [transit, expected] : {std::pair{"", "Taro"}, std::pair{"Now", "TaroNow"}}) {
        ChartTab[0].TabName.clear();
        ChartTab[0].NData1[0].Dnam = "Taro";
        ChartTab[0].TData.Dnam = transit;
        form->ChartWrite();
        EXPECT_EQ(ChartTab[0].TabName, expected);
        EXPECT_EQ(form->TabSet1->Tabs().front(), expected);
    }
}

// With 101 tabs the strip holds 102 captions, because the pseudo-tab comes last.
TEST_F(TabStore, At101TabsAnAdditionOnlyShowsTheLimitAndMakesTheLastTabCurrent) {
    form->OwnCaption[kCaptionTabLimit] = "タブが一杯です";
    makeTabs(101);
    ChartTab[-1].TabName = "holding";
    CurrentTab = 40;
    EXPECT_EQ(form->TabSet1->Tabs().size(), 102u);
    EXPECT_EQ(form->TabSet1->Tabs().back(), " ＋ ");
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, "タブが一杯です");
    // The scripted dialog expects the limit message exactly once, and pending() falling to 0 shows
    // it was shown.
    EXPECT_NO_THROW(form->N020Click());  // writing to position 101 would be out of range
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(TabCount, 101);
    EXPECT_EQ(CurrentTab, 100);
    // The limit case changes no tab data: the count stays 101 and the last tab keeps its caption.
    EXPECT_EQ(ChartTab[100].TabName, "T100");
    EXPECT_EQ(ChartTab[-1].TabName, "holding");
}

TEST_F(TabStore, AReleaseBesideTheTabsLeavesNoTabCurrentAndNothingDrawn) {
    makeTabs(3);
    drawn.clear();
    // With three tabs, ItemRect(3) is the pseudo-tab, so 30 pixels past its right edge is beside
    // every tab, and ItemAtPos returns -1 there.
    form->TabSet1MouseUp(Qt::LeftButton, form->TabSet1->ItemRect(3).right() + 30, 5);
    EXPECT_EQ(CurrentTab, -1);
    EXPECT_TRUE(drawn.empty());
    const QRect second = form->TabSet1->ItemRect(1);
    form->TabSet1MouseUp(Qt::LeftButton, second.center().x(), second.center().y());
    EXPECT_EQ(CurrentTab, 1);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// The window is shown so that QTest's press and release go through the strip's own event handlers.
TEST_F(TabStore, ADragByTheMouseMovesThePressedTab) {
    makeTabs(4);
    CurrentTab = 3;
    form->TabSet();
    form->resize(900, 600);
    form->show();
    QApplication::processEvents();
    const QPoint from = form->TabSet1->ItemRect(0).center();
    const QPoint to = form->TabSet1->ItemRect(2).center();
    QTest::mousePress(form->TabSet1, Qt::LeftButton, {}, from);
    // The move event is built by hand so that it carries the held left button, which
    // mouseMoveEvent needs before it starts a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), form->TabSet1->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->TabSet1, &move);
    // The bar showing between the move and the release proves the move passed the drag threshold
    // and reached OnDragOver.
    EXPECT_TRUE(form->TabSet1->BarShown());
    QTest::mouseRelease(form->TabSet1, Qt::LeftButton, {}, to);
    EXPECT_EQ(names(), (Names{"T1", "T2", "T0", "T3"}));
    EXPECT_EQ(CurrentTab, 2);
    EXPECT_EQ(form->TabSet1->TabIndex(), 2);
}

// With tab 1 selected, target 3 comes later, so the bar spans 4 pixels from 6 past its right edge.
// Target 0 comes earlier, so the bar spans 5 pixels ending 1 left of its left edge. Hovering the
// dragged tab itself hides the bar.
TEST_F(TabStore, TheDropBarStandsRightOfALaterTargetAndLeftOfAnEarlierOne) {
    makeTabs(4);
    form->TabSet1->SetTabIndex(1);
    const QRect third = form->TabSet1->ItemRect(3);
    form->TabSet1DragOver(third.center().x(), 5);
    ASSERT_TRUE(form->TabSet1->BarShown());
    EXPECT_EQ(form->TabSet1->BarLeft(), third.right() + 6);
    EXPECT_EQ(form->TabSet1->BarRight(), third.right() + 9);
    const QRect first = form->TabSet1->ItemRect(0);
    form->TabSet1DragOver(first.center().x(), 5);
    EXPECT_EQ(form->TabSet1->BarLeft(), first.left() - 5);
    EXPECT_EQ(form->TabSet1->BarRight(), first.left() - 1);
    form->TabSet1DragOver(form->TabSet1->ItemRect(1).center().x(), 5);
    EXPECT_FALSE(form->TabSet1->BarShown());
}

TEST_F(TabStore, ProtectionRenamingAndTheStripCommands) {
    makeTabs(2);
    CurrentTab = 1;
    // After N2010 protects tab 1, its caption gains the star. Refreshing the menu checks disables
    // N200 and N300, and N031 brings the caption back without the star.
    form->MenuItemNamed("N2010")->Click();
    EXPECT_TRUE(ChartTab[1].Hogo);
    EXPECT_EQ(form->TabSet1->Tabs()[1], "*T1");
    form->RefreshMenuChecks();
    EXPECT_FALSE(form->MenuItemNamed("N200")->isEnabled());
    EXPECT_FALSE(form->MenuItemNamed("N300")->isEnabled());
    form->MenuItemNamed("N031")->Click();
    EXPECT_EQ(form->TabSet1->Tabs()[1], "T1");

    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Input).typeText("Renamed");
    form->MenuItemNamed("N2020")->Click();
    EXPECT_EQ(ChartTab[1].TabName, "Renamed");
    EXPECT_EQ(form->TabSet1->Tabs()[1], "Renamed");
    // A cancelled input dialog must leave the name typed in the earlier dialog unchanged.
    dialogs.expect(DialogKind::Input).cancel();
    form->N040Click();
    EXPECT_EQ(ChartTab[1].TabName, "Renamed");
}


// A strip narrower than its tabs scrolls by whole tabs: the selected tab is
// always shown whole, and a strip wide enough shows every tab from the first.
TEST(TabStripTest, TabsWiderThanTheStripScrollAndTheSelectedTabIsShownWhole) {
    platform::test::ensureApplication();
    TabStrip strip;
    // At 300 pixels wide, twelve long captions cannot fit, so the strip must scroll.
    strip.resize(300, TabStrip::kTabHeight + 2);
    std::vector<std::string> captions;
    for (int i = 0; i < 12; ++i) captions.push_back("山田花子 Smith " + std::to_string(i));
    captions.push_back(" ＋ ");
    strip.SetTabs(captions);
    ASSERT_TRUE(strip.Scrolls());
    // Two pixels left of the left arrow is where the tabs' area ends, the same value tabsRight
    // uses.
    const int tabsRight = strip.ArrowRect(-1).left() - 2;
    // The selections go forward to the pseudo-tab at 12 and then back to 3 and 0, so scrolling is
    // checked in both directions.
    for (int selected : {0, 1, 5, 11, 12, 3, 0}) {
        SCOPED_TRACE(selected);
        strip.SetTabIndex(selected);
        const QRect r = strip.ItemRect(selected);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), 0);
        EXPECT_LT(r.right(), tabsRight);
        EXPECT_EQ(strip.ItemAtPos(r.center().x(), r.center().y()), selected);
        // Tabs scrolled out at the left have no place and are never hit.
        for (int i = 0; i < strip.FirstIndex(); ++i) EXPECT_TRUE(strip.ItemRect(i).isEmpty());
    }
    // The arrows are no tab.
    EXPECT_EQ(strip.ItemAtPos(strip.ArrowRect(1).center().x(), 5), -1);
    // Widening the strip lets every tab fit, so scrollIntoView pulls the first shown tab back to 0
    // and the arrows disappear.
    strip.resize(3000, TabStrip::kTabHeight + 2);
    EXPECT_FALSE(strip.Scrolls());
    EXPECT_EQ(strip.FirstIndex(), 0);
    EXPECT_TRUE(strip.ArrowRect(1).isEmpty());
    // Tabs sit edge to edge, so each tab's left edge is the previous tab's left edge plus that
    // tab's width.
    EXPECT_EQ(strip.ItemRect(0).left(), strip.ItemRect(1).left() - strip.ItemRect(0).width());
}

// Latin and Japanese letters of one caption come from one family, the one
// every window of the suite maps its proportional face to, not from
// whatever the system finds for an unknown face.
TEST(TabStripTest, CaptionsAreDrawnInTheSuitesProportionalFamily) {
    platform::test::ensureApplication();
    TabStrip strip;
    const QFontInfo used(strip.font());
    EXPECT_EQ(used.family(), platform::qs(platform::mappedFamily("ＭＳ Ｐゴシック")));
    EXPECT_EQ(used.pixelSize(), 16);
}

TEST_F(TabStore, TheArrowsRevealThePlusTabWithoutChangingTheCurrentTabAndItAddsATab) {
    // Thirty long captions overflow the 900-pixel strip, so the pseudo-tab at index 30 starts
    // hidden or cut by the arrows.
    for (int i = 0; i < 30; ++i) {
        ChartTab[i].TabName = "タブの名前 " + std::to_string(i);
        ChartTab[i].NData1[0].Dnam = "P";
    }
    TabCount = 30;
    CurrentTab = 0;
    form->TabSet();
    form->show();
    QApplication::processEvents();
    TabStrip& strip = *form->TabSet1;
    ASSERT_TRUE(strip.Scrolls());
    ASSERT_TRUE(strip.ItemRect(30).isEmpty() || strip.ItemRect(30).right() >= strip.ArrowRect(-1).left());
    drawn.clear();
    // The right arrow is clicked until the pseudo-tab ends left of the arrows, with at most 40
    // clicks so a strip that fails to scroll cannot loop forever.
    for (int click = 0; click < 40; ++click) {
        const QRect plus = strip.ItemRect(30);
        if (!plus.isEmpty() && plus.right() < strip.ArrowRect(-1).left()) break;
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.ArrowRect(1).center());
    }
    // An arrow release is no tab's release, so scrolling leaves the current tab unchanged and
    // draws nothing.
    EXPECT_EQ(CurrentTab, 0);
    EXPECT_TRUE(drawn.empty());
    EXPECT_GT(strip.FirstIndex(), 0);
    const QPoint plus = strip.ItemRect(30).center();
    QTest::mouseClick(&strip, Qt::LeftButton, {}, plus);
    EXPECT_EQ(TabCount, 31);
    EXPECT_EQ(CurrentTab, 30);
    EXPECT_EQ(strip.TabIndex(), 30);
    // After the tab is added, the selected tab 30 is scrolled into view and shown whole.
    EXPECT_LT(strip.ItemRect(30).right(), strip.ArrowRect(-1).left());
    // Back to the first tab by the left arrow.
    for (int click = 0; click < 40 && strip.FirstIndex() > 0; ++click)
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.ArrowRect(-1).center());
    // Scrolling back to the first tab does not change the current tab, even though tab 30 is now
    // out of view.
    EXPECT_EQ(strip.FirstIndex(), 0);
    EXPECT_EQ(CurrentTab, 30);
}

}  // namespace
}  // namespace chart3::test
