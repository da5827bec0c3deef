// The arrangement window "天体配列" of the single-wheel program: the
// dispositor pattern of the displayed chart (arrangement.h) on a picture
// below a menu of 数 (the ten planets or the shown points) and 閉じる.
// Escape closes it; Page Up and Page Down scale it, and it is drawn again
// at every new size.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/form.h"

class QKeyEvent;
class QMenuBar;
class QResizeEvent;

namespace platform {
class Image;
class MenuItem;
}  // namespace platform

namespace KEB32horon001 {

class TForm501 : public platform::Form {
public:
    TForm501();

    // The captions of the menu items (数, and 閉じる from the common file).
    void Form501SetCaption();
    // Draws the pattern on Image1 at the client size below the menu.
    void TENTAIHAIRETU();
    void Exit1Click();  // 数: the other mode, drawn
    void Exit2Click();  // close
    void FormKeyUp(QKeyEvent& event) override;

    QMenuBar* MainMenu1;
    platform::MenuItem* Exit1;
    platform::MenuItem* Exit2;
    platform::Image* Image1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPicture();
};

inline TForm501* Form501 = nullptr;

}  // namespace KEB32horon001
