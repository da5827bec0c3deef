#include "form140.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "mainwindow_iface.h"
#include "platform/fonts.h"
#include "platform/menu.h"
#include "shared/astro/rounding.h"

namespace chart3 {

using platform::make;

namespace {
constexpr int kMinWidth = 200, kMaxWidth = 1920;
constexpr int kCaptionWindow = 200;
constexpr int kCommonCancel = 2, kCommonApply = 3, kCommonOk = 4;

// Unchecks the fixed-size items of the window-size menu.
void uncheckFixedSizes(MainWindowIface& mw) {
    for (int n = 141; n <= 148; ++n)
        if (platform::MenuItem* item = mw.MenuItemNamed("N" + std::to_string(n))) item->SetChecked(false);
}
}  // namespace

void TForm140::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) CentreOnMainWindow(*this);
    Form::showEvent(event);
}

TForm140::TForm140() : Form("Form140") {
    SetCaption("解像度");
    SetClientSize(360, 96);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12, 0));
    ScrollBar1 = make<QScrollBar>(this, "ScrollBar1", Qt::Horizontal);
    ScrollBar1->setGeometry(8, 8, 344, 18);
    ScrollBar1->setRange(kMinWidth, kMaxWidth);
    ScrollBar1->setValue(800);
    StaticText1 = make<QLabel>(this, "StaticText1");
    StaticText1->setGeometry(100, 32, 160, 20);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Button3 = make<platform::Button>(this, "Button3", platform::qs("適　　用"));
    Button3->setGeometry(40, 62, 90, 26);
    Button2 = make<platform::Button>(this, "Button2", platform::qs("決　　定"));
    Button2->setGeometry(135, 62, 90, 26);
    Button1 = make<platform::Button>(this, "Button1", platform::qs("中　　止"));
    Button1->setGeometry(230, 62, 90, 26);
    on(ScrollBar1, &QScrollBar::valueChanged, [this] { ScrollBar1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm140::Form140SetCaption() {
    MainWindowIface& mw = Form001();
    SetCaption(mw.OwnCaptions()[kCaptionWindow]);
    Button1->setText(platform::qs(mw.CommonCaptions()[kCommonCancel]));
    Button2->setText(platform::qs(mw.CommonCaptions()[kCommonOk]));
    Button3->setText(platform::qs(mw.CommonCaptions()[kCommonApply]));
    // Until the user moves the bar, applying keeps the present size (the
    // ratio of this opening is not known yet here).
    SizePendingW = mw.Width();
    SizePendingH = mw.Height();
    const QSignalBlocker block(ScrollBar1);
    ScrollBar1->setValue(std::clamp(mw.Width(), kMinWidth, kMaxWidth));
}

void TForm140::ScrollBar1Change() {
    MainWindowIface& mw = Form001();
    const int p = ScrollBar1->value();
    const double ratio = mw.WindowRatio();
    StaticText1->setText(platform::qs(std::to_string(p) + "X" + std::to_string(astro::Trunc(p * ratio))));
    SizePendingW = p + mw.FrameWidth();
    SizePendingH = static_cast<std::int32_t>(astro::Trunc(SizePendingW * ratio)) + mw.FrameHeight();
}

void TForm140::Button3Click() {
    MainWindowIface& mw = Form001();
    mw.HideWindow();
    mw.FormReady() = true;
    mw.SetNormalState();
    mw.SetWidth(SizePendingW);
    mw.SetHeight(SizePendingH);
    mw.FormResize();
    mw.ShowWindow();
    mw.CentreOnScreen();
    raise();
}

void TForm140::Button2Click() {
    MainWindowIface& mw = Form001();
    mw.SetNormalState();
    mw.HideWindow();
    mw.FormReady() = true;
    mw.SetHeight(SizePendingH);
    mw.SetWidth(SizePendingW);
    uncheckFixedSizes(mw);
    mw.ShowWindow();
    Close();
}

void TForm140::Button1Click() {
    MainWindowIface& mw = Form001();
    mw.HideWindow();
    mw.FormReady() = true;
    mw.SetNormalState();
    mw.SetWidth(mw.SavedFormWidth());
    mw.CentreOnScreen();
    mw.SetHeight(mw.SavedFormHeight());
    mw.CentreOnScreen();
    mw.FormResize();
    mw.ShowWindow();
    Close();
}

}  // namespace chart3
