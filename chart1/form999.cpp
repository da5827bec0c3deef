/*
 * Runs the hint window for one kind and item. `hintview` gets the page from hints, fits a line
 * height to the window, sizes the picture to the window and draws the page into it. Every resize
 * draws again. Key releases close the window on Escape or scale it with Page Up and Page Down.
 * `TForm1::HintCommand` sizes the window, places it at the pointer and draws it once, then shows
 * it modally while `Form999` points to it.
 */
#include "form999.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <memory>

#include "chart1/form1.h"
#include "chart1/hints.h"
#include "chart1/state.h"
#include "chart3/render/canvastarget.h"
#include "platform/handler.h"
#include "platform/image.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"

namespace KEB32horon001 {

namespace {

// Kinds other than 0 get five `DrawUnit` instead, one for each of the five text lines
// `hintLineHeight` divides by.
constexpr int kListClientHeight = 240;  // kind 0
constexpr double kClientWidthUnits = 40;
// Page Up and Page Down: times the square root of 2 or its inverse.
constexpr platform::PageKeyScale kPageKeys{1.4142, 0.7071, 0, false};

}  // namespace

TForm999::TForm999(std::int32_t kind, std::int32_t item) : Form("Form999"), kind_(kind), item_(item) {
    SetCaption("ヒント");
    SetKeyPreview(true);
    Image1 = platform::make<platform::Image>(this, "Image1");
}

void TForm999::hintview() {
    SetCaption("ヒント");
    const HintPage page = hintPage(kind_, item_, BaseSettei.SYSTEMDAT, BaseSettei.LANGUAGES);
    u_ = hintLineHeight(page, width(), height());
    Image1->setGeometry(0, 0, width(), height());
    Image1->SetPictureSize(width(), height());
    {
        // The block ends the canvas target's life before `Image1->update()` runs.
        chart3::CanvasTarget target(Image1->Picture());
        hintWrite(target, width(), height(), u_, page);
    }
    Image1->update();
}

void TForm999::FormResize() { hintview(); }

void TForm999::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    platform::guarded([this] { FormResize(); });
}

void TForm999::FormKeyUp(QKeyEvent& event) {
    if (platform::closeOnEscapeRelease(*this, event)) return;
    // `pageKeyResize` gets a check that the text height at the current line height (0.9 u,
    // truncated) is at least `kLeastReadableTextPixels`.
    platform::pageKeyResize(*this, platform::virtualKey(event), kPageKeys,
                            [this] { return hintTextHeight(u_) >= platform::kLeastReadableTextPixels; });
}

// --- The hint commands of the right-button menu ----------------------------------------------------

void TForm1::HintCommand(std::int32_t kind, std::int32_t item, QPoint mouse) {
    HintKind = kind;
    auto form = std::make_unique<TForm999>(kind, item);
    form->move(platform::pointerWindowTopLeft(*this, *MainMenu1, *Image1, mouse));
    // With a `DrawUnit` of 20, kinds 1 to 8 open 100 pixels high; every kind opens 800 wide.
    const int height = kind == kHintAspects ? kListClientHeight : static_cast<int>(5.0 * DrawUnit);
    form->SetClientSize(static_cast<int>(kClientWidthUnits * DrawUnit), height);
    form->hintview();
    // `Form999` is set only while the modal run lasts and is cleared once `ShowModal` returns.
    Form999 = form.get();
    form->ShowModal();
    Form999 = nullptr;
}

}  // namespace KEB32horon001
