// The hourglass while a WaitCursor lives, nested, and none after.
#include "platform/waitcursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include "platform/testsupport/scripted_dialogs.h"

namespace {

// Reports the arrow when no override cursor is set, so cursor shapes can be compared without a
// null check.
Qt::CursorShape shown() {
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(WaitCursor, TheHourglassShowsWhileItLivesAndGoesAfter) {
    platform::test::ensureApplication();
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        platform::WaitCursor outer;
        EXPECT_EQ(shown(), Qt::WaitCursor);
        { platform::WaitCursor inner; }
        // Qt keeps override cursors on a stack, so the inner one's restore removes only its own
        // entry and the outer's wait cursor stays.
        EXPECT_EQ(shown(), Qt::WaitCursor) << "an inner one leaves the outer's";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
