// The hint window "ヒント": interpretation texts for the chart glyph under
// the pointer when the chart popup opened (the picture is HintView's).
// Opened by the main window's popup commands at the pointer, sized to show
// its text whole at the chart's unit, kept on the screen by FormPosition;
// Escape closes it, Page Up and Page Down scale it by the square root of 3
// and its inverse (the text keeps to the picture at every size).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "analysiswindow.h"

namespace chart3 {

struct HintRequest;

class TForm999 : public AnalysisWindow {
public:
    // kind: the hint kind 0 to 8; target: the popup's target code.
    TForm999(std::int32_t kind, std::int32_t target);

    // The opening size: 39 units (and 4 pixels) wide and as high as the
    // text's rows need at that unit, but no higher than the screen leaves
    // room for (the text then takes a smaller pitch).
    void SizeToText(double unit);

    // Moves the window back onto the screen where its top left corner
    // would put it past the right or bottom edge.
    void FormPosition();

    std::int32_t Kind() const { return kind_; }
    std::int32_t Target() const { return target_; }
    // The line pitch of the last drawing.
    double LineUnit() const { return unit_; }

protected:
    void DrawPicture(DrawTarget& target) override;
    bool PictureReadable() const override;
    // Placed again once shown, when the frame's size is known.
    void showEvent(QShowEvent* event) override;

private:
    HintRequest request() const;
    std::int32_t kind_;
    std::int32_t target_;
    double unit_ = 0.0;
};

// The top left corner of a window of `size` at `topLeft` kept on `screen`:
// past the bottom edge it moves up to end one pixel above it, past the right
// edge likewise, and never above or left of the screen's origin.
QPoint HintFormPosition(QPoint topLeft, QSize size, const QRect& screen);

}  // namespace chart3
