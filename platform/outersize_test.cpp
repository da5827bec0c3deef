// The outer size of a window, applied before it is shown and read back when
// it closes, in the offscreen platform whose windows have a frame of 2
// pixels once shown.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <optional>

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

// A program's main window (the first modal run) that nothing placed is put
// where the platform centres it; once framed, its whole frame lies inside the
// available area: a window as tall as the area, or larger than it, is cut and
// moved onto it, a smaller one keeps its place, and one placed through
// setOuterGeometry keeps the place given.
TEST(OuterGeometry, AMainWindowOpensWithItsWholeFrameInsideTheAvailableArea) {
    test::ensureApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QSize client;
        std::optional<QRect> placed;  // through setOuterGeometry
    } cases[] = {
        {"as tall as the area", {600, area.height()}, std::nullopt},
        {"as wide as the area", {area.width(), 400}, std::nullopt},
        {"larger than the area", {area.width() + 300, area.height() + 200}, std::nullopt},
        {"small", {300, 200}, std::nullopt},
        {"placed", {300, 200}, QRect(area.left() + 40, area.top() + 30, 500, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form form("FormMain");
        form.SetClientSize(c.client.width(), c.client.height());
        if (c.placed) setOuterGeometry(form, *c.placed);
        QRect shown, framed;
        test::ModalDriver driver(test::ModalDriver::Loops::Real);
        driver.expect("FormMain", [&](Form& f) {
            shown = f.geometry();
            QTest::qWait(100);
            framed = f.frameGeometry();
            f.Close();
        });
        form.ShowModal();
        ASSERT_NE(framed.size(), QSize()) << "the window was not shown";
        EXPECT_TRUE(area.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                           << framed.height() << " in " << area.width() << "x" << area.height();
        if (c.placed) {
            EXPECT_EQ(framed, *c.placed);
        } else if (c.client.width() < area.width() - 10 && c.client.height() < area.height() - 10) {
            EXPECT_EQ(form.geometry(), shown) << "a window that fits keeps its size and place";
            EXPECT_EQ(form.size(), c.client);
        }
    }
}

// The program may size and place its main window after asking for it to be
// fitted and before the window manager frames it (a window laid out as it
// opens): the fitting waits for the frame all the same, and fits the window
// as the program left it.
TEST(OuterGeometry, AMainWindowTheProgramResizesBeforeItIsFramedIsFittedOnceFramed) {
    test::ensureApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Form form("FormMain");
    form.SetClientSize(300, 200);
    fitOnAreaOnceFramed(form);
    form.SetClientSize(area.width() + 300, area.height() + 200);
    form.move(area.left() - 40, area.top() - 30);
    form.show();
    QTest::qWait(100);
    ASSERT_NE(form.frameGeometry().size(), form.size()) << "the window has a frame";
    const QRect framed = form.frameGeometry();
    EXPECT_TRUE(area.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                       << framed.height() << " in " << area.width() << "x" << area.height();
}

}  // namespace
}  // namespace platform
