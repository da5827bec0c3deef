// The keys every analysis window answers alike: Escape released closes the
// window with mrOk, Page Up and Page Down enlarge and reduce it.
//
//   void TForm406::FormKeyUp(QKeyEvent& e) {
//       if (platform::closeOnEscapeRelease(*this, e)) return;
//       platform::pageKeyResize(*this, platform::virtualKey(e), kPageKeys);
//   }
//
// With key preview on (Form::SetKeyPreview) FormKeyUp runs once for a key
// wherever the focus is in the window.
#pragma once

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace platform {

class Form;
class ListBox;

// Escape released: the window closes with mrOk. True when the key was
// Escape. The press does nothing.
bool closeOnEscapeRelease(Form& form, const QKeyEvent& event);

// How Page Up and Page Down size a window.
struct PageKeyScale {
    double enlarge = 1.0;  // Page Up: width and height times this
    double reduce = 1.0;   // Page Down: times this ...
    int shrinkAbove = 0;   // ... only while the width is above this
    bool centre = false;   // afterwards the window is centred on its screen
};

// The size after Page Up (virtual key 33) or Page Down (34), each side
// truncated, never past `available` when that is valid; nothing for other
// keys, for Page Down at or below the width, or when nothing changes.
std::optional<QSize> PageKeySize(int virtualKey, QSize window, QSize available, const PageKeyScale& scale);

// The least height (pixels) of a window's text that a reduction may leave:
// below it the text can no longer be read.
inline constexpr int kLeastReadableTextPixels = 10;

// Page Up or Page Down on a shown window: its outer size (frame included)
// scaled within its screen's available area, centred there when asked, else
// moved back onto the area where it would reach past it. A Page Down after
// which `readable` (when given) says the window's text can no longer be read
// is taken back. True when the size changed.
bool pageKeyResize(QWidget& window, int virtualKey, const PageKeyScale& scale,
                   const std::function<bool()>& readable = {});

// The list windows' keys on release: Escape closes the window as its
// cancel button does (Close), Page Up runs `enlarge`, Page Down `reduce`.
// True when the key was one of them.
bool listWindowKeyUp(Form& form, const QKeyEvent& event, const std::function<void()>& enlarge,
                     const std::function<void()>& reduce);

// The least list font size (points) a reduction leaves: its pixel height
// (at 96 pixels per inch) still readable.
inline constexpr int kLeastListPoints = (kLeastReadableTextPixels * 72 + 95) / 96;

// The list windows' enlarge and reduce step: the list font one point
// larger, or one point smaller while it is above kLeastListPoints; the outer
// size times (s + 1) / s or (s - 1) / s for the new size s, each side
// truncated, never below `minimum` and never past `available` when that is
// valid. Nothing when the font cannot shrink, nor an enlargement of a window
// that already takes the available width or height.
struct ListFontStep {
    int points = 0;
    QSize outer;
};
std::optional<ListFontStep> ListFontStepSize(int points, QSize outer, bool enlarge, QSize minimum,
                                             QSize available = QSize());

// The step on a window and its list: the list's font and item height, the
// window's outer size within its screen's available area, then the window
// centred on that area when asked (top and left cut to whole pixels), else
// moved back onto it where it would reach past it. True when anything
// changed.
bool stepListFont(QWidget& window, ListBox& list, bool enlarge, QSize minimum, bool centre);

// The list font's size in points (its pixel height at 96 pixels per inch).
int listFontPoints(const ListBox& list);

// The top left corner of a window opened at the pointer over a main
// window's picture: the main window's left + the pointer's x + the
// picture's left; its top + the pointer's y + the height of a window
// caption and of the main window's menu bar.
QPoint pointerWindowTopLeft(const QWidget& mainWindow, const QWidget& menuBar, const QWidget& picture, QPoint pointer);

}  // namespace platform
