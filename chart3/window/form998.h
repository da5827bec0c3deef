// The list window "サビアン": lines of text its opener fills (the Sabian
// symbols of the degrees, the Sabian table of the natal ring, the members
// of a composite chart). "拡大" and "縮小" (also Page Up and Page Down)
// enlarge and reduce the list font together with the window.
#pragma once

#include "platform/form.h"

class QKeyEvent;
class QResizeEvent;
class QShowEvent;

namespace platform {
class Button;
class ListBox;
}  // namespace platform

namespace chart3 {

class TForm998 : public platform::Form {
public:
    TForm998();

    // Captions from the caption files; the window centred on the main window.
    void Form998SetCaption();

    void Button1Click();  // close
    void Button4Click();  // larger font, larger window
    void Button5Click();  // smaller font, smaller window (not below 1)
    void FormKeyUp(QKeyEvent& event) override;

    // The list font's size in points.
    int FontSize() const;

    platform::ListBox* ListBox1;
    platform::Button* Button1;
    platform::Button* Button4;
    platform::Button* Button5;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // At its first showing the window widens to its longest line and grows
    // to show up to kShownLines lines, within the available screen area.
    void fitToLines();
    bool fitted_ = false;
};

// The open list window, while its opener shows it.
inline TForm998* Form998 = nullptr;

}  // namespace chart3
