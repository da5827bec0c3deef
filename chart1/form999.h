// The hint window "ヒント" of the single-wheel program: the page of a hint
// kind for the item the right-button menu opened on (hints.h), drawn on a
// picture that fills the window and drawn again at every resize. Escape
// closes it; Page Up and Page Down scale it by the square root of 2 and its
// inverse.
#pragma once

#include <cstdint>

#include "platform/form.h"

class QKeyEvent;
class QResizeEvent;

namespace platform {
class Image;
}

namespace KEB32horon001 {

class TForm999 : public platform::Form {
public:
    // kind: 0 to 8; item: the popup item (a point, or 401 up for a house label).
    TForm999(std::int32_t kind, std::int32_t item);

    // Draws the page at the window's size with a fitted line height.
    void hintview();
    void FormResize();
    void FormKeyUp(QKeyEvent& event) override;

    // The line height of the last drawing.
    double LineHeight() const { return u_; }

    platform::Image* Image1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int32_t kind_;
    std::int32_t item_;
    double u_ = 0.0;
};

inline TForm999* Form999 = nullptr;

}  // namespace KEB32horon001
