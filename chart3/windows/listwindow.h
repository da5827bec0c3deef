// The list window "サビアン" of both chart programs: lines of text its
// opener fills (the Sabian symbols of the degrees, the Sabian table of the
// natal ring, the members of a composite chart). The enlarge and reduce
// buttons (also Page Up and Page Down) enlarge and reduce the list font
// together with the window. Each program sets the captions and names the
// window the list opens centred on.
#pragma once

#include "platform/form.h"

class QKeyEvent;
class QWidget;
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
    // The window the list opens centred on (its opener's main window);
    // none: where the list stands.
    QWidget* CentreOn = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // At its first showing the window widens to its longest line and grows
    // to show up to kShownLines lines, within the available screen area.
    void fitToLines();
    int fontButtonWidth() const;
    int buttonColumn() const;  // client width right of the list
    bool fitted_ = false;
};

// The open list window, while its opener shows it.
inline TForm998* Form998 = nullptr;

}  // namespace chart3
