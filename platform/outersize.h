// The outer size of a top-level window, its frame included: the measure in
// which the suite stores and restores window sizes, so that a window closed
// and opened again has the size it had, under any window manager.
//
// A window manager tells a window's frame only once it has put the window on
// the screen, some moments after show(). A size given before that (at
// start-up, before the window is shown) is therefore given again as soon as
// the frame is known:
//
//   const QRect given = platform::setOuterGeometry(*this, QRect(left, top, cwx, cwy));
//   ...
//   cwx = frameGeometry().width();  // at close: the same measure
#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace platform {

// Gives the top-level `window` the outer rectangle `outer` (the frame's top
// left corner and the outer width and height), the size cut to the
// available area of the window's screen and the window moved back onto that
// area. Returns the outer rectangle given. While the window's frame is not
// yet known (the window not yet shown, or shown a moment ago), the same
// outer rectangle is given again once the frame is known.
QRect setOuterGeometry(QWidget& window, const QRect& outer);

// Unless the frame of the top-level `window` is known already, calls `again`
// (which places the window as it was just placed) once the window manager
// has framed and placed it, however long that takes, as setOuterGeometry
// does with its rectangle. Moves and resizes of the window before then (the
// program's own) do not end the wait; once framed, the window is left to the
// user and the window manager. Not called when the window stays unframed,
// nor when it is maximised, full-screen or minimised by then. A later call,
// or setOuterGeometry, replaces a pending one.
void againOnceFramed(QWidget& window, std::function<void()> again);

// Moves the top-level `window` back onto the available area of its screen
// where its frame reaches past it (a window larger than the area keeps its
// top left corner on the area). Its size is left alone.
void keepOnArea(QWidget& window);

// Cuts the top-level `window` to the available area of its screen, its
// frame included (never below its minimum size), and moves it back onto the
// area where its frame reaches past it (keepOnArea). A maximised, full-screen
// or minimised window is left alone.
void fitOnArea(QWidget& window);

// The first placing of a program's main window that nothing placed (the
// platform centres it, guessing the frame): once the window manager has
// framed it, the window is fitted onto the available area (fitOnArea), so
// that its title bar and close button are on the screen. A window placed
// through setOuterGeometry or SetBoundsOnScreen whose frame is not yet known
// is left to that placing, which keeps it on the area too.
void fitOnAreaOnceFramed(QWidget& window);

// The available area of the screen the window is on (of the primary screen
// before it is placed; 1024 x 768 when there is no screen at all).
QRect availableArea(const QWidget& window);

}  // namespace platform
