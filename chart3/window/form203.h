// The timing-table reader "時期表読込": the lines of a timing-table file,
// from which the user previews lines on the chart and chooses one for a
// ring of the current tab (the pickers of the natal and transit menus).
#pragma once

#include <cstdint>

#include "platform/form.h"

class QKeyEvent;
class QResizeEvent;

namespace platform {
class Button;
class ListBox;
}  // namespace platform

namespace chart3 {

// The reader's answer to its picker: the index of the chosen line (0 the
// title line), -1 the file dialog again, -2 leave.
inline std::int32_t PickedLine = -1;
// The ring a preview writes: 1 the transit ring, 2 the first natal ring.
inline std::int32_t PreviewRing = 1;

class TForm203 : public platform::Form {
public:
    TForm203();

    // PickedLine := -1 and the captions; the window centred on the main window.
    void form203SetCaption();

    void Button3Click();  // choose the selected line
    void Button2Click();  // preview the selected line (also a double click)
    void Button1Click();  // back to the file dialog
    void Button6Click();  // leave
    void Button4Click();  // larger list font
    void Button5Click();  // smaller list font
    void FormKeyUp(QKeyEvent& event) override;

    // The list font's size in points.
    int FontSize() const;

    platform::ListBox* ListBox1;
    platform::Button* Button3;
    platform::Button* Button2;
    platform::Button* Button1;
    platform::Button* Button6;
    platform::Button* Button4;
    platform::Button* Button5;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFontSize(int points);
};

inline TForm203* Form203 = nullptr;

}  // namespace chart3
