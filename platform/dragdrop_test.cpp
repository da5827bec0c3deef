// Drag sources and drop targets of the settings pages: what a press starts,
// what a target takes and where it is told the drop landed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/dragdrop.h"
#include "platform/testsupport/drag_drop.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

namespace {

// One recorded call of dropped: the item's kind and value and the pixel it landed on.
struct Drop {
    DragKind kind;
    int value, x, y;
};

}  // namespace

// The left press and release at (17, 41) give one query at that pixel. The right press gives none,
// since startDrag returns for any button but the left.
TEST(DragAndDrop, APressAsksTheSourceForItsItemAtThePressedPixel) {
    test::ensureApplication();
    QWidget source;
    source.resize(60, 60);
    std::vector<QPoint> asked;
    makeDragSource(&source, [&](int x, int y) -> std::optional<DragData> {
        asked.emplace_back(x, y);
        return std::nullopt;
    });
    QTest::mousePress(&source, Qt::LeftButton, {}, QPoint(17, 41));
    QTest::mouseRelease(&source, Qt::LeftButton, {}, QPoint(17, 41));
    QTest::mousePress(&source, Qt::RightButton, {}, QPoint(5, 5));  // no drag with the right button
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QPoint(17, 41));
    // A press on an item drags it; the press reaches the widget afterwards.
    QLabel sample("―――");
    // Here itemAt returns an item, so the press goes on to start a drag; the test checks that the
    // source was asked exactly once.
    int drags = 0;
    makeDragSource(&sample, [&](int, int) {
        ++drags;
        return std::optional<DragData>({DragKind::LineStyle, 0});
    });
    QTest::mousePress(&sample, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(drags, 1);
}

TEST(DragAndDrop, ATargetTakesTheItemsItAcceptsAndReportsThePixelOfTheDrop) {
    test::ensureApplication();
    QWidget target;
    target.resize(100, 100);
    std::vector<Drop> drops;
    makeDropTarget(
        &target, [](const DragData& d) { return d.kind == DragKind::Colour; },
        [&](const DragData& d, int x, int y) { drops.push_back({d.kind, d.value, x, y}); });
    // The value 0x00FF80 arrives unchanged, and the drop's pixel (30, 70) comes back as x and y of
    // the target.
    EXPECT_TRUE(test::dropOn(&target, {30, 70}, {DragKind::Colour, 0x00FF80}));
    // accepts refuses a line style, so dropped is not called and drops keeps its single entry.
    EXPECT_FALSE(test::dropOn(&target, {10, 10}, {DragKind::LineStyle, 2}));  // refused: not reported
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].kind, DragKind::Colour);
    EXPECT_EQ(drops[0].value, 0x00FF80);
    EXPECT_EQ(drops[0].x, 30);
    EXPECT_EQ(drops[0].y, 70);
}

TEST(DragAndDrop, TheItemTravelsInItsKindsFormatAndForeignDataCarriesNone) {
    test::ensureApplication();
    // The unique_ptr takes ownership of the data returned by mimeDataOf.
    const std::unique_ptr<QMimeData> style(mimeDataOf({DragKind::LineStyle, 4}));
    EXPECT_EQ(style->data(kLineStyleMime), QByteArray("4"));
    const std::optional<DragData> back = dragDataOf(*style);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, DragKind::LineStyle);
    EXPECT_EQ(back->value, 4);
    // Plain text carries neither of the two formats, so nothing decodes, even though "0" would
    // parse as a number.
    QMimeData text;
    text.setText("0");
    EXPECT_FALSE(dragDataOf(text));
}

// The exception thrown by dropped is caught by the handler guard and shown as an error box, which
// ScriptedDialogs expects with the same text.
TEST(DragAndDrop, WhatADropHandlerRaisesIsShownAndTheTargetLives) {
    test::ScriptedDialogs dialogs;
    QWidget target;
    makeDropTarget(
        &target, [](const DragData&) { return true; },
        [](const DragData&, int, int) { throw std::runtime_error("書けません"); });
    dialogs.expect(test::DialogKind::Error, "書けません");
    test::dropOn(&target, {1, 1}, {DragKind::Colour, 0});
}
