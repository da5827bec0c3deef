/*
 * Implements the draw target over a canvas, either one it builds and owns on a paint device or one
 * lent by the caller, and sets the chart face once when it is built. Each drawing call sets the
 * pen, brush and font fields it needs before it paints, so it does not depend on what an earlier
 * call left, apart from the text brush colour kept in textBrush_. Line and Circle look up the pen
 * through penOf and paint nothing for a style it does not map.
 */
#include "canvastarget.h"

#include <QRect>
#include <optional>

namespace chart3 {

// own_ is declared before canvas_, so it is built first and canvas_ can take its address.
CanvasTarget::CanvasTarget(QPaintDevice& device)
    : own_(std::make_unique<platform::Canvas>(device)), canvas_(own_.get()) {
    init();
}

CanvasTarget::CanvasTarget(platform::Canvas& canvas) : canvas_(&canvas) { init(); }

CanvasTarget::~CanvasTarget() = default;

void CanvasTarget::init() {
    canvas_->Font.Name = kChartFace;
    // Text backgrounds start in the canvas's current brush colour until SetTextBrush replaces it.
    textBrush_ = canvas_->Brush.Color;
}

void CanvasTarget::SetTextFace(const std::string& face) { canvas_->Font.Name = face; }

void CanvasTarget::SetTextBrush(std::int32_t colour) { textBrush_ = colour; }

void CanvasTarget::Fill(int x1, int y1, int x2, int y2, std::int32_t colour) {
    canvas_->Brush.Style = platform::BrushStyle::Solid;
    canvas_->Brush.Color = colour;
    // QRect takes a width and a height, so the corners become sizes: (0, 0) to (300, 300) gives a
    // 300 by 300 rectangle.
    canvas_->FillRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

void CanvasTarget::Text(int x, int y, const std::string& text, std::int32_t colour, int height) {
    canvas_->Brush.Style = platform::BrushStyle::Solid;
    // Text is backed by the stored text brush, not by the colour the last Fill left on the brush.
    canvas_->Brush.Color = textBrush_;
    canvas_->Font.Color = colour;
    canvas_->Font.Height = height;
    canvas_->TextOut(x, y, text);
}

namespace {

// The canvas pen of a pen style 0 to 6; nothing for a style that draws nothing.
std::optional<platform::PenStyle> penOf(std::int32_t style) {
    using platform::PenStyle;
    switch (style) {
        case kPenSolid:
        case kPenInsideFrame:
            return PenStyle::Solid;
        case kPenDash:
            return PenStyle::Dash;
        case kPenDot:
            return PenStyle::Dot;
        case kPenDashDot:
            return PenStyle::DashDot;
        case kPenDashDotDot:
            return PenStyle::DashDotDot;
        default:
            return std::nullopt;  // clear, or no style of the form library's pen
    }
}

}  // namespace

void CanvasTarget::Line(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t style, std::int32_t /*mode*/,
                        int width) {
    const std::optional<platform::PenStyle> pen = penOf(style);
    // A style with no canvas pen returns before the pen is touched.
    if (!pen) return;
    canvas_->Pen.Color = colour;
    canvas_->Pen.Style = *pen;
    canvas_->Pen.Width = width;
    canvas_->MoveTo(x1, y1);
    canvas_->LineTo(x2, y2);
}

void CanvasTarget::Circle(int x1, int y1, int x2, int y2, std::int32_t colour, int width, std::int32_t style) {
    const std::optional<platform::PenStyle> pen = penOf(style);
    if (!pen) return;
    canvas_->Pen.Color = colour;
    canvas_->Pen.Style = *pen;
    canvas_->Pen.Width = width;
    // The clear brush leaves the inside unpainted; the solid brush is put back afterwards.
    canvas_->Brush.Style = platform::BrushStyle::Clear;
    canvas_->Ellipse(x1, y1, x2, y2);
    canvas_->Brush.Style = platform::BrushStyle::Solid;
}

void CanvasTarget::FilledCircle(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t fill, int width) {
    canvas_->Pen.Color = colour;
    canvas_->Pen.Style = platform::PenStyle::Solid;
    canvas_->Pen.Width = width;
    canvas_->Brush.Style = platform::BrushStyle::Solid;
    canvas_->Brush.Color = fill;
    canvas_->Ellipse(x1, y1, x2, y2);
}

}  // namespace chart3
