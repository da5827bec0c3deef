// The pane side of the drawing primitives: the targets of the main window's
// panes, the pane image opened for a lone primitive, and the colours of the
// setting set in use. The primitives themselves (primitives.cpp) know no
// pane and no setting set.
#include <QImage>

#include "canvastarget.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "chartwindow.h"
#include "platform/canvas.h"
#include "primitives.h"

namespace chart3 {

namespace {

std::array<DrawTarget*, kPaneLast + 1> paneTargets{};  // [1..4]

QImage* paneImage(std::int32_t pane) {
    ChartWindow* window = chartWindow();
    return window ? &window->PaneImage(pane) : nullptr;
}

// Runs f on the target of the pane: the installed one, or, on screen, the
// pane image opened for this call alone.
template <typename F>
void drawOn(std::int32_t pane, F f) {
    if (DrawTarget* t = CurrentDrawTarget(pane)) {
        f(*t);
        return;
    }
    if (Printing || pane < kPaneFirst || pane > kPaneLast) return;
    QImage* image = paneImage(pane);
    if (!image || image->isNull()) return;
    CanvasTarget t(*image);
    t.SetTextBrush(WorkingSettingSet.ChartColors.BackColor);
    f(t);
}

}  // namespace

DrawTarget* CurrentDrawTarget(std::int32_t pane) {
    if (Printing) return PrinterTarget();
    if (pane < kPaneFirst || pane > kPaneLast) return nullptr;
    return paneTargets[pane];
}

DrawTarget* PaneTarget(std::int32_t pane) {
    if (pane < kPaneFirst || pane > kPaneLast) return nullptr;
    return paneTargets[pane];
}

DrawTarget* SetPaneTarget(std::int32_t pane, DrawTarget* target) {
    if (pane < kPaneFirst || pane > kPaneLast) return nullptr;
    DrawTarget* previous = paneTargets[pane];
    paneTargets[pane] = target;
    return previous;
}

void CanvasTextWrite(const std::string& text, std::int32_t colour, std::int32_t pane, double x, double y, double size) {
    drawOn(pane, [&](DrawTarget& t) { CanvasTextWrite(t, text, colour, x, y, size); });
}

void CanvasLineDraw(std::int32_t colour, std::int32_t style, std::int32_t mode, double x1, double y1, double x2,
                    double y2, std::int32_t pane) {
    drawOn(pane, [&](DrawTarget& t) { CanvasLineDraw(t, colour, style, mode, x1, y1, x2, y2); });
}

void CanvasCircleDraw(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t pane) {
    drawOn(pane, [&](DrawTarget& t) { CanvasCircleDraw(t, cx, cy, radius); });
}

void CanvasCircleDraw(DrawTarget& picture, std::int32_t cx, std::int32_t cy, std::int32_t radius) {
    CanvasCircleDraw(picture, cx, cy, radius, WorkingSettingSet.ChartColors.LineColor);
}

PaneDrawing::PaneDrawing(std::int32_t pane) : pane_(pane) {
    if (pane < kPaneFirst || pane > kPaneLast || paneTargets[pane]) return;
    QImage* image = paneImage(pane);
    if (!image || image->isNull()) return;
    target_ = std::make_unique<CanvasTarget>(*image);
    target_->SetTextBrush(WorkingSettingSet.ChartColors.BackColor);
    previous_ = SetPaneTarget(pane, target_.get());
}

PaneDrawing::~PaneDrawing() {
    if (target_) SetPaneTarget(pane_, previous_);
}

PrinterDrawing::PrinterDrawing(platform::Printer& printer) : target_(std::make_unique<CanvasTarget>(printer.canvas())) {
    target_->SetTextBrush(WorkingSettingSet.ChartColors.BackColor);
    previous_ = SetPrinterTarget(target_.get());
    PrinterPageWidth = printer.PageWidth();
    PrinterPageHeight = printer.PageHeight();
}

PrinterDrawing::~PrinterDrawing() { SetPrinterTarget(previous_); }

void CreditLineWrite(const char* text, std::int32_t colour) {
    CanvasTextWrite(text, colour, 1, 29 * DrawUnit, 28 * DrawUnit, 0.8);
}

}  // namespace chart3
