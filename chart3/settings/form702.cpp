#include "form702.h"

#include <QKeyEvent>

#include "mainwindow_iface.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "runtime/numbers.h"
#include "shortcuts.h"

namespace chart3 {

using platform::make;

namespace {
constexpr int kCaptionWindow = 460, kCaptionApply = 461, kCaptionDefaults = 462;
constexpr int kCaptionHintCommands = 437, kCaptionHintShortcuts = 438;
constexpr int kCaptionCommand = 465, kCaptionShortcut = 466;
constexpr int kCommonCancel = 2;
}  // namespace

TForm702::TForm702() : Form("Form702") {
    SetCaption("メニュー　ショートカット設定");
    SetClientSize(620, 520);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12, 0));

    StringGrid1 = make<platform::StringGrid>(this, "StringGrid1");
    StringGrid1->setGeometry(4, 4, 300, 470);
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(kShortcutCommandCount + 1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetColWidth(0, 180);
    StringGrid1->SetColWidth(1, 94);
    StringGrid1->SetDefaultRowHeight(14);
    StringGrid1->FixedColor = platform::clMenuBar;
    StringGrid1->DefaultDrawing = false;
    StringGrid1->setToolTip(platform::qs("変更したいコマンドの行でショートカットキーを押すと変更されます"));

    StringGrid2 = make<platform::StringGrid>(this, "StringGrid2");
    StringGrid2->setGeometry(310, 4, 300, 470);
    StringGrid2->SetColCount(2);
    StringGrid2->SetRowCount(kShortcutTextCount + 1);
    StringGrid2->SetFixedCols(0);
    StringGrid2->SetFixedRows(1);
    StringGrid2->SetColWidth(0, 105);
    StringGrid2->SetColWidth(1, 167);
    StringGrid2->SetDefaultRowHeight(14);
    StringGrid2->FixedColor = platform::clMenuBar;
    StringGrid2->DefaultDrawing = false;
    StringGrid2->setToolTip(platform::qs("ショートカットキー順の一覧です"));

    Button1 = make<platform::Button>(this, "Button1", platform::qs("決定書込"));
    Button1->setGeometry(330, 484, 90, 28);
    Button2 = make<platform::Button>(this, "Button2", platform::qs("中　　止"));
    Button2->setGeometry(425, 484, 90, 28);
    Button3 = make<platform::Button>(this, "Button3", platform::qs("初期値に戻す"));
    Button3->setGeometry(520, 484, 90, 28);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    StringGrid1->OnKeyUp = [this](QKeyEvent& e) { StringGrid1KeyUp(e); };
    StringGrid1->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState s) {
        StringGrid1DrawCell(c, col, row, r, s);
    };
    StringGrid2->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState s) {
        StringGrid2DrawCell(c, col, row, r, s);
    };
}

void TForm702::form702SetCaption() {
    const MainWindowIface& mw = Form001();
    const auto& own = mw.OwnCaptions();
    SetCaption(own[kCaptionWindow]);
    StringGrid1->setToolTip(platform::qs(own[kCaptionHintCommands]));
    StringGrid2->setToolTip(platform::qs(own[kCaptionHintShortcuts]));
    Button1->setText(platform::qs(own[kCaptionApply]));
    Button2->setText(platform::qs(mw.CommonCaptions()[kCommonCancel]));
    Button3->setText(platform::qs(own[kCaptionDefaults]));
    buildShortcutNames();
}

void TForm702::ShortcutGridView() {
    const auto& own = Form001().OwnCaptions();
    StringGrid1->SetCell(0, 0, own[kCaptionCommand]);
    StringGrid1->SetCell(1, 0, own[kCaptionShortcut]);
    StringGrid2->SetCell(0, 0, own[kCaptionShortcut]);
    StringGrid2->SetCell(1, 0, own[kCaptionCommand]);
    for (int i = 0; i < kShortcutCommandCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        StringGrid1->SetCell(0, i + 1, runtime::FormatFloat("000 ", i) + ShortcutNames[u]);
        StringGrid1->SetCell(1, i + 1, platform::ShortCutToText(ShortcutCodes[u]));
    }
    for (int j = 0; j < kShortcutTextCount; ++j) {
        const std::string& text = ShortcutTexts[static_cast<std::size_t>(j)];
        std::string holder;
        for (std::size_t i = 0; i < ShortcutCodes.size(); ++i)
            if (ShortcutCodes[i] != 0 && platform::ShortCutToText(ShortcutCodes[i]) == text) holder = ShortcutNames[i];
        StringGrid2->SetCell(0, j + 1, text);
        StringGrid2->SetCell(1, j + 1, holder);
    }
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TForm702::Button1Click() {
    ShortcutMenuSet();
    try {
        ShortcutDataWrite();
    } catch (const std::exception& e) {
        platform::ShowException(e);  // the window stays open
        return;
    }
    Close();
}

void TForm702::Button2Click() { Close(); }

void TForm702::Button3Click() {
    ShortcutDataRead(kShortcutDefaultsFile);
    ShortcutMenuSet();
    ShortcutGridView();
}

void TForm702::StringGrid1KeyUp(QKeyEvent& event) {
    const platform::TShortCut code = platform::shortcutOf(event);
    const std::string text = platform::ShortCutToText(code);
    const int command = StringGrid1->Row() - 1;
    bool allowed = false;
    for (const std::string& t : ShortcutTexts) allowed = allowed || (!text.empty() && t == text);
    if (allowed && command >= 0 && command < kShortcutCommandCount)
        ShortcutCodes[static_cast<std::size_t>(command)] = code;
    for (int i = 0; i < kShortcutCommandCount; ++i)
        if (i != command && ShortcutCodes[static_cast<std::size_t>(i)] == code)
            ShortcutCodes[static_cast<std::size_t>(i)] = 0;
    ShortcutGridView();
}

namespace {

void drawShortcutCell(platform::StringGrid* grid, platform::Canvas& canvas, const std::string& text, const QRect& rect,
                      platform::CellState state, bool highlight) {
    canvas.Font = grid->Font;
    if (state.fixed) {
        canvas.Brush.Color = grid->FixedColor;
    } else if (highlight && (state.selected || state.focused)) {
        canvas.Brush.Color = platform::clHighlight;
        canvas.Font.Color = platform::clHighlightText;
    } else {
        canvas.Brush.Color = grid->Color;
    }
    canvas.FillRect(rect);
    canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, text);
    if (state.focused) {
        canvas.Pen.Color = platform::clBtnHighlight;
        canvas.MoveTo(rect.left(), rect.bottom());
        canvas.LineTo(rect.left(), rect.top());
        canvas.LineTo(rect.right() + 1, rect.top());
        canvas.DrawFocusRect(rect);
    }
}

}  // namespace

void TForm702::StringGrid1DrawCell(platform::Canvas& canvas, int col, int row, const QRect& rect,
                                   platform::CellState state) {
    drawShortcutCell(StringGrid1, canvas, StringGrid1->Cell(col, row), rect, state, true);
}

void TForm702::StringGrid2DrawCell(platform::Canvas& canvas, int col, int row, const QRect& rect,
                                   platform::CellState state) {
    drawShortcutCell(StringGrid2, canvas, StringGrid2->Cell(col, row), rect, state, false);
}

void RunShortcutWindow() {
    auto form = std::make_unique<TForm702>();
    Form702 = form.get();
    form->form702SetCaption();
    ShortcutDataRead(kShortcutFile);
    ShortcutMenuSet();
    form->ShortcutGridView();
    form->ShowModal();
    Form702 = nullptr;
}

}  // namespace chart3
