/*
 * Handles the keys that analysis and list windows share: Escape on release closes the window, and
 * Page Up and Page Down resize it. PageKeySize and ListFontStepSize only compute sizes. They take
 * the outer size (frame included) and the screen's available area and return a new outer size or
 * nothing. pageKeyResize and stepListFont apply that size through setOuterSize, which subtracts
 * the frame before calling resize, and then place the window with placeOnArea, which uses the new
 * frame size. Every size passed between these functions is an outer size; only setOuterSize turns
 * it into the inner size that QWidget::resize takes.
 */
#include "platform/windowkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/outersize.h"
#include "platform/shortcut.h"

namespace platform {

namespace {

constexpr int kVkEscape = 27;
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;

// Truncates toward zero: 212.8 gives 212, and a negative half-difference such as -10.5 gives -10.
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

// The outer size of a shown window set, its frame kept.
void setOuterSize(QWidget& window, QSize outer) {
    // The frame is the outer size minus the inner size; for example, a 402x332 frame geometry
    // around a 400x300 widget is a 2x32 frame.
    const QSize frame = window.frameGeometry().size() - window.size();
    // Each side is held to at least 1, so an outer size smaller than the frame never asks for a
    // zero or negative inner size.
    window.resize(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
}

QRect availableAreaOf(const QWidget& window) {
    // Falls back to the primary screen while the widget has none; with no screen at all, the null
    // QRect makes placeOnArea return without moving the window.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window centred on the area, or moved back onto it where its frame
// reaches past it.
void placeOnArea(QWidget& window, const QRect& area, bool centre) {
    if (!area.isValid()) return;
    if (!centre) {
        keepOnArea(window);
        return;
    }
    const QSize outer = window.frameGeometry().size();
    // Centres the frame, not the inner area: in an 800x600 area at (0,0), a 402x332 outer size
    // puts the frame's top left at (199, 134).
    window.move(area.left() + truncated((area.width() - outer.width()) / 2.0),
                area.top() + truncated((area.height() - outer.height()) / 2.0));
}

}  // namespace

bool closeOnEscapeRelease(Form& form, const QKeyEvent& event) {
    // A press returns false and does nothing, so one Escape stroke closes the window once, on its
    // release.
    if (event.type() != QEvent::KeyRelease || virtualKey(event) != kVkEscape) return false;
    form.SetModalResult(mrOk);
    return true;
}

std::optional<QSize> PageKeySize(int key, QSize window, QSize available, const PageKeyScale& scale) {
    // A factor of 0 means no change; Page Down keeps it at 0 while the width is at or below
    // shrinkAbove, for example a width of 300 with shrinkAbove 300.
    double factor = 0.0;
    if (key == kVkPageUp) factor = scale.enlarge;
    if (key == kVkPageDown && window.width() > scale.shrinkAbove) factor = scale.reduce;
    if (factor == 0.0) return std::nullopt;
    // Each side is truncated: 400x300 times 1.4142 is 565.68 by 424.26, which gives 565x424.
    int w = truncated(window.width() * factor);
    int h = truncated(window.height() * factor);
    // Each side is cut to the area on its own, so the aspect ratio can change: 1500x900 times
    // 1.4142 is 2121x1272, which becomes 1920x1080.
    if (available.isValid()) {
        w = std::min(w, available.width());
        h = std::min(h, available.height());
    }
    // Returns nothing when the cut leaves the size as it was, such as Page Up on a window that
    // already fills the area.
    if (w == window.width() && h == window.height()) return std::nullopt;
    return QSize(w, h);
}

bool pageKeyResize(QWidget& window, int key, const PageKeyScale& scale, const std::function<bool()>& readable) {
    const QRect area = availableAreaOf(window);
    // The old outer size is kept so that a Page Down which leaves the text unreadable can be
    // undone exactly.
    const QRect outer = window.frameGeometry();
    const std::optional<QSize> size = PageKeySize(key, outer.size(), area.size(), scale);
    if (!size) return false;
    setOuterSize(window, *size);
    // readable is asked after the resize because it judges the window at its new size; only
    // reductions are checked.
    if (key == kVkPageDown && readable && !readable()) {
        // Returning here also skips placement, so the undone window stays where it was.
        setOuterSize(window, outer.size());
        return false;
    }
    placeOnArea(window, area, scale.centre);
    return true;
}

bool listWindowKeyUp(Form& form, const QKeyEvent& event, const std::function<void()>& enlarge,
                     const std::function<void()>& reduce) {
    if (event.type() != QEvent::KeyRelease) return false;
    switch (virtualKey(event)) {
        case kVkEscape:
            form.Close();
            return true;
        case kVkPageUp:
            enlarge();
            return true;
        case kVkPageDown:
            reduce();
            return true;
        default:
            return false;
    }
}

std::optional<ListFontStep> ListFontStepSize(int points, QSize outer, bool enlarge, QSize minimum, QSize available) {
    // Reduction stops at kLeastListPoints; enlargement has no point limit, only the area check
    // that follows.
    if (!enlarge && points <= kLeastListPoints) return std::nullopt;
    const bool bounded = available.isValid();
    if (enlarge && bounded && (outer.width() >= available.width() || outer.height() >= available.height()))
        return std::nullopt;
    // s is the new point size, and factor goes one step further in the same direction. Enlarging
    // from 9 points gives s = 10 and factor 11, so 600x200 becomes 660x220.
    const int s = enlarge ? points + 1 : points - 1;
    // long long keeps the product of factor and a side from overflowing int before the division.
    const long long factor = enlarge ? s + 1 : s - 1;
    // Integer division truncates, for example 401 * 4 / 3 = 534. The minimum is applied before the
    // area cut, so the area wins when both limits apply.
    int w = std::max(static_cast<int>(factor * outer.width() / s), minimum.width());
    int h = std::max(static_cast<int>(factor * outer.height() / s), minimum.height());
    if (bounded) {
        w = std::min(w, available.width());
        h = std::min(h, available.height());
    }
    return ListFontStep{s, QSize(w, h)};
}

// The font height is used as pixels with its sign dropped; 12 pixels give 12 * 72 / 96 = 9 points.
int listFontPoints(const ListBox& list) { return static_cast<int>(std::lround(std::abs(list.Font.Height) * 72.0 / 96.0)); }

bool stepListFont(QWidget& window, ListBox& list, bool enlarge, QSize minimum, bool centre) {
    const QRect area = availableAreaOf(window);
    const std::optional<ListFontStep> step =
        ListFontStepSize(listFontPoints(list), window.frameGeometry().size(), enlarge, minimum, area.size());
    if (!step) return false;
    // The font changes first, so the item height follows the new font's pixel height and is at
    // least 1.
    list.Font.SetSize(step->points);
    list.SetItemHeight(std::max(1, std::abs(list.Font.Height)));
    list.viewport()->update();
    setOuterSize(window, step->outer);
    placeOnArea(window, area, centre);
    return true;
}

QPoint pointerWindowTopLeft(const QWidget& mainWindow, const QWidget& menuBar, const QWidget& picture, QPoint pointer) {
    const int caption = mainWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // For example, a main window at (100, 50), pointer (30, 40), picture left 8, caption 20 and
    // menu bar 22 give (138, 132). Only the picture's horizontal offset is counted.
    const int pictureLeft = picture.mapTo(&mainWindow, QPoint(0, 0)).x();
    return {mainWindow.x() + pointer.x() + pictureLeft, mainWindow.y() + pointer.y() + caption + menuBar.height()};
}

}  // namespace platform
