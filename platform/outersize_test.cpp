// The outer size of a window, applied before it is shown and read back when
// it closes, in the offscreen platform whose windows have a frame of 2
// pixels once shown.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/form.h"
#include "platform/outersize.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace platform {
namespace {

TEST(OuterGeometry, GivenBeforeTheShowItIsTheFramedWindowsSizeAndPlace) {
    test::ensureApplication();
    Form form("FormOuter");
    const QRect given = setOuterGeometry(form, QRect(40, 30, 500, 300));
    EXPECT_EQ(given, QRect(40, 30, 500, 300));
    form.show();
    QTest::qWait(30);
    ASSERT_NE(form.frameGeometry().size(), form.size()) << "the window has a frame";
    EXPECT_EQ(form.frameGeometry(), given);
    // Given to a shown window, at once.
    EXPECT_EQ(setOuterGeometry(form, QRect(10, 20, 400, 250)), QRect(10, 20, 400, 250));
    EXPECT_EQ(form.frameGeometry(), QRect(10, 20, 400, 250));
}

TEST(OuterGeometry, ItIsCutToTheAvailableAreaAndKeptOnIt) {
    test::ensureApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QRect wanted, given;
    } cases[] = {
        {{area.left() - 50, area.top() - 9, 200, 100}, {area.left(), area.top(), 200, 100}},
        {{area.right() - 10, area.bottom() - 10, 200, 100},
         {area.right() + 1 - 200, area.bottom() + 1 - 100, 200, 100}},
        {{area.left() + 5, area.top() + 5, area.width() * 3, 100}, {area.left(), area.top() + 5, area.width(), 100}},
    };
    for (const auto& c : cases) {
        Form form("FormOuter");
        EXPECT_EQ(setOuterGeometry(form, c.wanted), c.given) << c.wanted.x() << "," << c.wanted.y();
        form.show();
        QTest::qWait(20);
        EXPECT_EQ(form.frameGeometry(), c.given) << c.wanted.x() << "," << c.wanted.y();
    }
}

}  // namespace
}  // namespace platform
