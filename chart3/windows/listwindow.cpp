#include "listwindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"

namespace chart3 {

namespace {

constexpr int kMinOuterWidth = 400;
constexpr int kMinOuterHeight = 150;
constexpr int kVkEscape = 27;
constexpr int kButtonColumn = 93;  // client width right of the list
constexpr int kShownLines = 24;    // lines the window opens to show at most
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;

}  // namespace

TForm998::TForm998() : Form("Form998") {
    SetCaption("サビアン");
    SetClientSize(573, 142);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12));
    SetKeyPreview(true);

    ListBox1 = platform::make<platform::ListBox>(this, "ListBox1");
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setFocusPolicy(Qt::ClickFocus);
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->Font.Height = -12;
    ListBox1->SetItemHeight(12);

    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("閉じる"));
    Button4 = platform::make<platform::Button>(this, "Button4", platform::qs("拡大"));
    Button5 = platform::make<platform::Button>(this, "Button5", platform::qs("縮小"));
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
}

void TForm998::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The list fills the left part; the buttons keep their distance from
    // the right edge (designed for a client width of 573).
    // The two font buttons widen, and the list gives way, when their
    // captions are longer than the designed 75 pixels hold.
    const int w = width();
    const int fontButtons = fontButtonWidth();
    ListBox1->setGeometry(0, 0, std::max(0, w - buttonColumn()), height());
    Button1->setGeometry(w - 84, 5, 72, 25);
    Button4->setGeometry(w - 10 - fontButtons, 84, fontButtons, 22);
    Button5->setGeometry(w - 10 - fontButtons, 111, fontButtons, 22);
}

int TForm998::fontButtonWidth() const {
    return std::max({75, Button4->sizeHint().width(), Button5->sizeHint().width()});
}

int TForm998::buttonColumn() const { return std::max(kButtonColumn, fontButtonWidth() + 18); }

void TForm998::fitToLines() {
    const QFontMetrics fm(platform::uiFont(ListBox1->Font.Name, ListBox1->Font.Height));
    int widest = 0;
    for (int i = 0; i < ListBox1->Count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(platform::qs(ListBox1->Item(i))));
    const int scrollBar = ListBox1->verticalScrollBar()->sizeHint().width();
    const int lines = std::clamp(ListBox1->Count(), 1, kShownLines);
    const int w = std::max(width(), widest + scrollBar + 8 + buttonColumn());
    const int h = std::max(height(), lines * ListBox1->ItemHeight() + 4);
    // Centred on the main window; the size and place kept on the screen.
    const QSize frame = frameGeometry().size() - size();
    QRect around = frameGeometry();
    if (CentreOn) around = CentreOn->frameGeometry();
    SetBoundsOnScreen(around.left() + (around.width() - w - frame.width()) / 2,
                      around.top() + (around.height() - h - frame.height()) / 2, w, h);
}

void TForm998::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        fitToLines();
    }
    // The minimum holds the outer size; the frame is known once shown.
    const QRect outer = frameGeometry();
    setMinimumSize(std::max(0, kMinOuterWidth - (outer.width() - width())),
                   std::max(0, kMinOuterHeight - (outer.height() - height())));
}

int TForm998::FontSize() const { return platform::listFontPoints(*ListBox1); }

void TForm998::Button1Click() { SetModalResult(platform::mrOk); }

void TForm998::Button4Click() {
    platform::stepListFont(*this, *ListBox1, true, QSize(kMinOuterWidth, kMinOuterHeight), false);
}

void TForm998::Button5Click() {
    platform::stepListFont(*this, *ListBox1, false, QSize(kMinOuterWidth, kMinOuterHeight), false);
}

void TForm998::FormKeyUp(QKeyEvent& event) {
    switch (platform::virtualKey(event)) {
        case kVkEscape:
            SetModalResult(platform::mrOk);
            break;
        case kVkPageUp:
            Button4Click();
            break;
        case kVkPageDown:
            Button5Click();
            break;
        default:
            break;
    }
}

}  // namespace chart3
