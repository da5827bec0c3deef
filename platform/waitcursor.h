// WaitCursor: the hourglass over every window of the program while it
// lives (the form library's crHourGlass), the previous cursor after.
//
//   { platform::WaitCursor busy; ... long drawing ... }
#pragma once

namespace platform {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform
