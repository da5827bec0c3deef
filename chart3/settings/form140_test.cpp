// The window-size dialog.
#include "form140.h"

#include <gtest/gtest.h>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace chart3;
using platform::test::ModalDriver;

TEST(WindowSizeDialog, ScrollBarGivesTheTruncatedHeightAndPendingSize) {
    chart3::test::StandInMainWindow main;
    TForm140 form;
    const struct {
        double ratio;
        int frameW, frameH, position;
        const char* shown;
        int pendingW, pendingH;
    } rows[] = {
        {0.625, 16, 60, 1000, "1000X625", 1016, 695},
        {2.0 / 3.0, 0, 0, 999, "999X666", 999, 666},
    };
    for (const auto& r : rows) {
        main.windowRatio = r.ratio;
        main.frameWidth = r.frameW;
        main.frameHeight = r.frameH;
        form.ScrollBar1->setValue(r.position);
        EXPECT_EQ(platform::ss(form.StaticText1->text()), r.shown);
        EXPECT_EQ(SizePendingW, r.pendingW);
        EXPECT_EQ(SizePendingH, r.pendingH);
    }
}

TEST(WindowSizeDialog, ApplyThenCancelRestoresTheSizeAtOpening) {
    chart3::test::StandInMainWindow main;
    main.width = 1000;
    main.height = 700;
    main.maximized = true;
    ModalDriver windows;
    windows.expect("Form140", [&](platform::Form& f) {
        auto& form = static_cast<TForm140&>(f);
        EXPECT_FALSE(main.maximized);
        EXPECT_FALSE(main.formReady);
        EXPECT_EQ(form.ScrollBar1->value(), 1000);
        EXPECT_EQ(platform::ss(form.StaticText1->text()), "1000X700");
        form.ScrollBar1->setValue(800);  // image 800 wide; ratio 0.7
        platform::test::clickButton(&form, "Button3");
        EXPECT_EQ(main.width, 816);
        EXPECT_EQ(main.height, static_cast<int>(816 * 0.7) + 60);
        EXPECT_EQ(main.calls.back(), "Centre");
        main.calls.clear();
        platform::test::clickButton(&form, "Button1");
    });
    main.N149Click();
    EXPECT_EQ(main.width, 1000);
    EXPECT_EQ(main.height, 700);
    EXPECT_FALSE(main.maximized);
    EXPECT_EQ(std::count(main.calls.begin(), main.calls.end(), "Centre"), 2);
    EXPECT_TRUE(main.MenuItemNamed("N149")->Checked());
    EXPECT_TRUE(main.visible);
}

TEST(WindowSizeDialog, OkBeforeMovingKeepsThePresentSize) {
    chart3::test::StandInMainWindow main;
    main.MenuItemNamed("N143")->SetChecked(true);
    ModalDriver windows;
    windows.expect("Form140", [&](platform::Form& f) { platform::test::clickButton(&f, "Button2"); });
    main.N149Click();
    EXPECT_EQ(main.width, 1000);
    EXPECT_EQ(main.height, 700);
    EXPECT_FALSE(main.MenuItemNamed("N143")->Checked());
    EXPECT_TRUE(main.formReady);
}
