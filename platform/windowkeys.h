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

#include <QSize>
#include <optional>

class QKeyEvent;
class QWidget;

namespace platform {

class Form;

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

// Page Up or Page Down on a shown window: its outer size (frame included)
// scaled within its screen's available area, centred there when asked.
// True when the size changed.
bool pageKeyResize(QWidget& window, int virtualKey, const PageKeyScale& scale);

}  // namespace platform
