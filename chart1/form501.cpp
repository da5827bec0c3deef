#include "form501.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "chart1/arrangement.h"
#include "chart1/form1.h"
#include "chart1/state.h"
#include "chart3/render/canvastarget.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/outersize.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"

namespace KEB32horon001 {

namespace {

constexpr int kCommonClose = 1;
// Page Up and Page Down: times the square root of 2 or its inverse, the
// latter only while the window is wider than 300 pixels.
constexpr platform::PageKeyScale kPageKeys{1.4142, 0.7071, 300, false};

}  // namespace

TForm501::TForm501() : Form("Form501") {
    SetCaption("天体配列");
    setFont(platform::uiFont(chart3::kChartFace, -12));
    SetKeyPreview(true);
    MainMenu1 = platform::make<QMenuBar>(this, "MainMenu1");
    MainMenu1->setNativeMenuBar(false);
    Exit1 = new platform::MenuItem("Exit1", "数", nullptr);
    Exit2 = new platform::MenuItem("Exit2", "閉じる", nullptr);
    // The bar shows its items but does not own them.
    for (platform::MenuItem* item : {Exit1, Exit2}) {
        item->setParent(MainMenu1);
        MainMenu1->addAction(item);
    }
    Exit1->OnClick = [this] { Exit1Click(); };
    Exit2->OnClick = [this] { Exit2Click(); };
    Image1 = platform::make<platform::Image>(this, "Image1");
}

void TForm501::layoutPicture() {
    const int top = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), top);
    Image1->setGeometry(0, top, width(), std::max(1, height() - top));
}

void TForm501::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // Shown, the window draws again at every new size (Page Up and Page
    // Down, or the window manager's frame).
    if (isVisible())
        TENTAIHAIRETU();
    else
        layoutPicture();
}

void TForm501::Form501SetCaption() {
    Exit1->SetCaption("数");
    Exit2->SetCaption(commonCaption(kCommonClose));
}

void TForm501::TENTAIHAIRETU() {
    SetCaption("天体配列");
    layoutPicture();
    Image1->SetPictureSize(Image1->width(), Image1->height());
    {
        chart3::CanvasTarget target(Image1->Picture());
        arrangementWrite(target, Image1->width(), Image1->height());
    }
    Image1->update();
}

void TForm501::Exit1Click() {
    ArrangeMode = (ArrangeMode + 1) % 2;
    TENTAIHAIRETU();
}

void TForm501::Exit2Click() { Close(); }

void TForm501::FormKeyUp(QKeyEvent& event) {
    if (platform::closeOnEscapeRelease(*this, event)) return;
    platform::pageKeyResize(*this, platform::virtualKey(event), kPageKeys);
}

// --- The command 天体配列 ------------------------------------------------------------------------

void TForm1::N25Click() {
    auto form = std::make_unique<TForm501>();
    const int w = static_cast<int>(std::trunc(15.0 * DrawUnit));
    const int h = static_cast<int>(std::trunc(24.0 * DrawUnit));
    // Its outer size, centred on the main window.
    const QRect over = frameGeometry();
    platform::setOuterGeometry(*form,
                               QRect(over.left() + (over.width() - w) / 2, over.top() + (over.height() - h) / 2, w, h));
    form->Form501SetCaption();
    form->TENTAIHAIRETU();
    Form501 = form.get();
    form->ShowModal();
    Form501 = nullptr;
}

}  // namespace KEB32horon001
