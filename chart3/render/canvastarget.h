// The draw target of a pane image or a printer page: one canvas of the
// window layer held for the whole drawing of a pane or page.
#pragma once

#include <memory>

#include "drawtarget.h"
#include "platform/canvas.h"

class QPaintDevice;

namespace chart3 {

class CanvasTarget : public DrawTarget {
public:
    // Paints on a device (a pane image) until the target is destroyed.
    explicit CanvasTarget(QPaintDevice& device);
    // Paints on a canvas someone else holds (the printer's).
    explicit CanvasTarget(platform::Canvas& canvas);
    ~CanvasTarget() override;

    void SetTextFace(const std::string& face) override;
    void SetTextBrush(std::int32_t colour) override;
    void Fill(int x1, int y1, int x2, int y2, std::int32_t colour) override;
    void Text(int x, int y, const std::string& text, std::int32_t colour, int height) override;
    void Line(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t style, std::int32_t mode,
              int width) override;
    void Circle(int x1, int y1, int x2, int y2, std::int32_t colour, int width,
                std::int32_t style = kPenSolid) override;
    void FilledCircle(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t fill, int width) override;

    platform::Canvas& canvas() { return *canvas_; }

private:
    void init();
    std::unique_ptr<platform::Canvas> own_;
    platform::Canvas* canvas_;
    std::int32_t textBrush_ = 0xFFFFFF;
};

}  // namespace chart3
