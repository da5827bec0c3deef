/*
 * Builds the timing-table reader: a list of table lines beside a column of six buttons that answer
 * the picker through PickedLine and close, preview a line on the current tab, or change the list
 * font. The picker fills ListBox1 and calls form203SetCaption, which resets PickedLine to -1.
 * Button3Click, Button1Click and Button6Click then leave the selected index, -1 or -2 there for
 * the picker to read after the close. Button2Click writes a line into the record that PreviewRing
 * selects on ChartTab[CurrentTab] and asks the main window to redraw. The font size is kept only
 * as ListBox1's pixel font height and is converted to points on each read.
 */
#include "form203.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "chart3/render/chartstate.h"
#include "chart3/render/ringtime.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"
#include "runtime/sjis.h"
#include "timingtable.h"

namespace chart3 {

namespace {

// Indices into the main window's own caption table (title, preview, enlarge, reduce) and, below,
// into its common caption table (OK, cancel, end).
constexpr int kOwnWindow = 230;
constexpr int kOwnPreview = 231;
constexpr int kOwnEnlarge = 232;
constexpr int kOwnReduce = 233;
constexpr int kCommonOk = 4;
constexpr int kCommonCancel = 2;
constexpr int kCommonEnd = 0;

// Fixed size of every button in the right-hand column; resizeEvent stacks them with a 3-pixel gap,
// so button i starts at y = 2 + 25 i.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 22;

// The timing-table helpers are given Shift_JIS text, so each list item is converted with
// runtime::utf8ToSjisLossy before it is parsed.
std::string sjisOf(const std::string& utf8) { return runtime::utf8ToSjisLossy(utf8); }

}  // namespace

TForm203::TForm203() : Form("Form203") {
    SetCaption("時期表読込");
    SetClientSize(600, 153);
    setMinimumSize(400, 150);
    // Key preview sends key releases from the list to FormKeyUp, where the shared window keys
    // enlarge or reduce the font.
    SetKeyPreview(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    ListBox1 = platform::make<platform::ListBox>(this, "ListBox1");
    // A fixed 12-pixel font with a matching item height; a scroll width of 1000 lets table lines
    // longer than the list be scrolled sideways.
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->Font.Height = -12;
    ListBox1->SetItemHeight(12);
    ListBox1->SetScrollWidth(1000);
    Button3 = platform::make<platform::Button>(this, "Button3", platform::qs("決　　定"));
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("読込表示"));
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("中　　止"));
    Button6 = platform::make<platform::Button>(this, "Button6", platform::qs("終　　了"));
    Button4 = platform::make<platform::Button>(this, "Button4", platform::qs("拡　　大"));
    Button5 = platform::make<platform::Button>(this, "Button5", platform::qs("縮　　小"));
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    // A double click only previews, like Button2; it does not choose the line or close the window.
    ListBox1->OnDblClick = [this] { Button2Click(); };
}

void TForm203::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    const int w = width();
    // The column sits 6 pixels from the right edge and the list takes the rest less a 6-pixel gap:
    // width 600 puts the column at x 519 and gives the list a width of 513, clamped to 0 on a very
    // narrow window.
    const int left = w - kButtonWidth - 6;
    ListBox1->setGeometry(0, 0, std::max(0, left - 6), height());
    platform::Button* column[] = {Button3, Button2, Button1, Button6, Button4, Button5};
    for (int i = 0; i < 6; ++i) column[i]->setGeometry(left, 2 + i * (kButtonHeight + 3), kButtonWidth, kButtonHeight);
}

void TForm203::form203SetCaption() {
    // Reset here so a close that passes through none of the answer buttons leaves -1 for the
    // picker.
    PickedLine = -1;
    MainWindowIface& mw = Form001();
    SetCaption(mw.OwnCaptions()[kOwnWindow]);
    Button3->setText(platform::qs(mw.CommonCaptions()[kCommonOk]));
    Button2->setText(platform::qs(mw.OwnCaptions()[kOwnPreview]));
    Button1->setText(platform::qs(mw.CommonCaptions()[kCommonCancel]));
    Button6->setText(platform::qs(mw.CommonCaptions()[kCommonEnd]));
    Button4->setText(platform::qs(mw.OwnCaptions()[kOwnEnlarge]));
    Button5->setText(platform::qs(mw.OwnCaptions()[kOwnReduce]));
    // Centred on the main window's frame; skipped when the main window has no widget.
    if (QWidget* main = mw.Window()) {
        const QRect m = main->frameGeometry();
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
}

void TForm203::Button3Click() {
    // The selected row index becomes the answer; index 0 is the table's title line.
    PickedLine = ListBox1->ItemIndex();
    Close();
}

void TForm203::Button1Click() {
    PickedLine = -1;
    Close();
}

void TForm203::Button6Click() {
    PickedLine = -2;
    Close();
}

void TForm203::Button2Click() {
    const int index = ListBox1->ItemIndex();
    // Nothing happens with no selection or an empty list.
    if (index < 0 || ListBox1->Count() == 0) return;
    const std::string line = sjisOf(ListBox1->Item(index));
    // An empty line names no moment: nothing is previewed.
    if (IsBlankTimingLine(line)) return;
    // The title line supplies the table's own time zone and shows whether this is a rectification
    // table; each previewed line is converted from that zone to the basic settings' zone ddu.
    const std::string first = sjisOf(ListBox1->Item(0));
    const double tableZone = TimingTableZone(first);
    MainWindowIface& mw = Form001();
    const double zone = mw.BaseSettei().ddu;
    ChartVal& tab = ChartTab[CurrentTab];
    auto previewTransit = [&](const std::string& text) {
        ApplyTimingLine(ReadTimingLine(text), tableZone, zone, tab.TData);
        tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    };
    if (PreviewRing == 1) {
        previewTransit(line);
    } else if (PreviewRing == 2) {
        dialogs::NatalDataRecord& natal = tab.NData1[0];
        ApplyTimingLine(ReadTimingLine(line), tableZone, zone, natal);
        natal.Dnat.clear();
        // A rectification table: the transit from the nearest marked line above.
        if (IsRectificationTable(first)) {
            for (int i = index; i >= 0; --i) {
                const std::string above = sjisOf(ListBox1->Item(i));
                if (!IsMarkedTimingLine(above)) continue;
                if (i >= 1) previewTransit(above);
                break;
            }
        }
    }
    // One redraw after all writes, so a rectification preview shows the natal and transit changes
    // together.
    mw.ChartWrite();
}

// Points from the pixel height at 96 dpi: a height of -16 gives 16 × 72 / 96 = 12 points, and -12
// gives 9.
int TForm203::FontSize() const { return static_cast<int>(std::lround(std::abs(ListBox1->Font.Height) * 72.0 / 96.0)); }

void TForm203::setFontSize(int points) {
    ListBox1->hide();
    ListBox1->Font.SetSize(points);
    // The item height follows the new pixel height, kept at 1 or more so rows never collapse.
    ListBox1->SetItemHeight(std::max(1, std::abs(ListBox1->Font.Height)));
    ListBox1->update();
    ListBox1->show();
}

void TForm203::Button4Click() { setFontSize(FontSize() + 1); }

void TForm203::Button5Click() {
    // The size never drops below 1 point: at 1 a reduce does nothing.
    if (FontSize() > 1) setFontSize(FontSize() - 1);
}

void TForm203::FormKeyUp(QKeyEvent& event) {
    // The shared list-window key handling, given this window's enlarge and reduce as its two
    // actions.
    platform::listWindowKeyUp(*this, event, [this] { Button4Click(); }, [this] { Button5Click(); });
}

}  // namespace chart3
