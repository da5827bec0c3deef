// Radio groups and menu items: what runs handlers and what does not.
#include <gtest/gtest.h>

#include <QMenu>
#include <QRadioButton>

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

// SetItemIndex checks buttons under a signal blocker, so OnClick stays silent. Only a click
// reaching QButtonGroup::idClicked runs it.
TEST(RadioGroupControl, CodeSetsIndexSilentlyUserClickRunsOnClick) {
    test::ensureApplication();
    QWidget host;
    auto* g = make<RadioGroup>(&host, "RadioGroup10", "ハウス");
    g->SetItems({"Placidus", "Campanus", "Koch"});
    int clicks = 0;
    // -2 lies outside the index range (-1 up), so it still shows here if the handler never ran.
    int indexSeen = -2;
    g->OnClick = [&] {
        ++clicks;
        indexSeen = g->ItemIndex();
    };
    EXPECT_EQ(g->ItemIndex(), -1);
    g->SetItemIndex(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(g->Item(2)->isChecked());
    // idClicked runs SetItemIndex(1) before OnClick. The handler therefore sees 1, and item 2 is
    // already unchecked, because the group is not exclusive and SetItemIndex unchecks the others
    // itself.
    g->Item(1)->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(indexSeen, 1);
    EXPECT_FALSE(g->Item(2)->isChecked());
    // Any index below -1 or from Count() up becomes -1, which unchecks every button.
    g->SetItemIndex(7);  // out of range: no item
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_FALSE(g->Item(1)->isChecked());
    // SetItems names each button after the group's object name, an underscore and its index.
    EXPECT_EQ(g->Item(1)->objectName(), QStringLiteral("RadioGroup10_1"));
}

TEST(MenuItemControl, ChoosingAnItemNeverChangesItsCheckMark) {
    test::ensureApplication();
    QMenu menu;
    MenuItem item("N141", "最小化", &menu);
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    // The test expects Click to run OnClick without toggling the check mark, whether the mark is
    // off or on.
    item.Click();
    EXPECT_FALSE(item.Checked());
    EXPECT_FALSE(item.isChecked());
    item.SetChecked(true);
    item.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(item.Checked());
    EXPECT_TRUE(item.isChecked());
    // The mark changes only when the handler itself calls SetChecked.
    item.OnClick = [&] { item.SetChecked(false); };  // only code changes it
    item.Click();
    EXPECT_FALSE(item.isChecked());
}

TEST(MenuItemControl, ShortcutValueReachesTheAction) {
    test::ensureApplication();
    QMenu menu;
    MenuItem item("N001", "開く", &menu);
    item.SetShortCut(TextToShortCut("Ctrl+O"));
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The test expects a shortcut value of 0 to leave the action with an empty key sequence.
    item.SetShortCut(0);
    EXPECT_TRUE(item.shortcut().isEmpty());
    // The first constructor argument becomes the object name, so tests can find the item by it.
    EXPECT_EQ(menu.findChild<MenuItem*>(QStringLiteral("N001")), &item);
}
