/*
 * Builds the animation control window and keeps the global animation settings in step with its
 * controls. The constructor lays out the menu bar and fixed-position widgets and wires each signal
 * to a handler. Each handler writes one group of globals: step days and the hhmmss-packed step
 * time, rate, stop orb, stop points, aspect and rings, and place mode and step. Start, step and
 * stop drive the main form's Timer1, and drawing goes through the main form's ChartWrite. After
 * construction, Form201SetCaption swaps in the main form's own captions and view shortcuts.
 */
#include "form201.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "chart3/render/animationstep.h"
#include "chart3/settings/aspecttables.h"
#include "form001.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/menu.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

using platform::make;

namespace {

// Height reserved for the menu bar; every row's y and the client size are offset by it.
constexpr int kMenuHeight = 22;
constexpr int kEscape = Qt::Key_Escape;
// Adding a view item's index to this key code gives that item's function-key shortcut.
constexpr int kVirtualF1 = 0x70;

// Own caption entries of the controls.
constexpr int kCaptionStartLabel = 202;
// Indices into main_.OwnCaption read by Form201SetCaption; kCaptionPresets starts six consecutive
// entries, one per preset button.
constexpr int kCaptionUnits[4] = {203, 204, 205, 206};
constexpr int kCaptionStart = 207, kCaptionEnd = 208, kCaptionStop = 209;
constexpr int kCaptionStep = 210, kCaptionBackwards = 211, kCaptionStopHeading = 212, kCaptionSpeed = 213;
constexpr int kCaptionPresets = 214;  // to 219
constexpr int kCaptionLatitude = 220, kCaptionLongitude = 221, kCaptionNow = 222;
constexpr int kCaptionAllTransits = 236;

// The view menu: item, caption, coordinate system (-1 none) or view code.
struct ViewItem {
    const char* name;
    const char* caption;
    std::int32_t coordinates;
    std::int32_t view;
};
// The first three entries set only CoordSystem (view -1) and the rest set only the tab's Vgamen
// (coordinates -1); their order is the menu order and the function-key order.
constexpr ViewItem kViewItems[12] = {
    {"N101", "黄道系表示", 0, -1},     {"N102", "赤道系表示", 2, -1},     {"N103", "室座標系表示", 4, -1},
    {"N110", "３重円全表示", -1, 0},   {"N111", "３重円単表示", -1, 1},   {"N112", "出生円表示", -1, 2},
    {"N113", "進行円表示", -1, 3},     {"N114", "経過円表示", -1, 4},     {"N116", "２重円出生経過", -1, 5},
    {"N117", "２重円出生進行", -1, 6}, {"N118", "２重円進行経過", -1, 7}, {"N115", "一覧表表示", -1, 8},
};

// The leading number of a text (0 when it has none), blanks before it skipped.
double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    bool digits = false, point = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return digits ? astro::StringToFloatN(text.substr(i, end - i)) : 0.0;
}

std::string numberText(double value) { return runtime::FloatToStr(value); }

void setText(QLineEdit* edit, const std::string& text) { edit->setText(platform::qs(text)); }

std::string textOf(const QLineEdit* edit) { return platform::ss(edit->text()); }

// The 31 items of the stop aspect list.
std::vector<std::string> stopAspectItems() {
    // ComboBox1's current index is stored as AnimationStopAspect, so this order defines the
    // meaning of each stored value: single aspects from AspectLabels[0][i+1], then parallel and
    // contraparallel, then the grouped entries.
    std::vector<std::string> items;
    for (int i = 0; i < kAspectParallel; ++i) items.push_back(AspectLabels[0][static_cast<std::size_t>(i + 1)]);
    items.push_back(AspectLabels[0][kAspectParallel + 1]);
    items.push_back(AspectLabels[0][kAspectContraParallel + 1]);
    items.push_back("全部");
    const auto glyph = [](int aspect) { return AspectLabels[0][static_cast<std::size_t>(aspect + 1)]; };
    // Combined entries join the glyphs of several aspects into one label.
    items.push_back(glyph(0) + glyph(8));
    items.push_back(glyph(0) + glyph(7) + glyph(12));
    items.push_back(glyph(0) + glyph(12) + "　");
    items.push_back("１種ﾉﾐ");
    return items;
}

}  // namespace

TForm201::TForm201(TForm001& main) : Form("Form201", &main), main_(main) {
    SetCaption("グルグル");
    SetClientSize(404, kMenuHeight + 298);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12, 0));

    MainMenu1 = make<QMenuBar>(this, "MainMenu1");
    // The menu bar across the top; the controls below keep their places.
    auto* layout = new QVBoxLayout(this);
    // Zero margins keep the menu bar flush; the other controls are not in the layout and are
    // placed by setGeometry.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addStretch();
    // Keeps the window at least as large as the fixed-position controls need, so shrinking cannot
    // clip them.
    setMinimumSize(404, kMenuHeight + 298);
    ActionMenu = MainMenu1->addMenu(platform::qs("動作"));
    for (const char* caption : {"開始", "ステップ", "停止", "終了"}) ActionMenu->addAction(platform::qs(caption));
    ViewMenu = MainMenu1->addMenu(platform::qs("表示"));
    for (std::size_t i = 0; i < std::size(kViewItems); ++i) {
        const ViewItem& v = kViewItems[i];
        // Separates the coordinate-system items from the chart-view items.
        if (i == 3) ViewMenu->addSeparator();
        ViewItems[i] = new platform::MenuItem(v.name, v.caption, ViewMenu);
        ViewItems[i]->SetShortCut(static_cast<platform::TShortCut>(kVirtualF1 + i));  // F1 .. F12
        addAction(ViewItems[i]);
        const char* name = v.name;
        // The captured name points into the static table, so it outlives the menu item.
        ViewItems[i]->OnClick = [this, name] { ViewCommand(name); };
    }

    const int y0 = kMenuHeight + 6;
    Label1 = make<QLabel>(this, "Label1", platform::qs("開始"));
    Label1->setGeometry(8, y0 + 2, 40, 20);
    Edit1 = make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(50, y0, 84, 22);
    Edit2 = make<QLineEdit>(this, "Edit2");
    Edit2->setGeometry(138, y0, 68, 22);
    Button5 = make<platform::Button>(this, "Button5", platform::qs("↑現在"));
    Button5->setGeometry(212, y0, 70, 22);
    CheckBox1 = make<QCheckBox>(this, "CheckBox1", platform::qs("逆行"));
    CheckBox1->setGeometry(294, y0, 100, 22);

    const int y1 = y0 + 32;
    StaticText3 = make<QLabel>(this, "StaticText3", platform::qs("間隔"));
    StaticText3->setGeometry(8, y1, 40, 18);
    const char* barNames[4] = {"ScrollBar3", "ScrollBar4", "ScrollBar5", "ScrollBar6"};
    const char* valueNames[4] = {"Label9", "Label10", "Label11", "Label12"};
    const char* unitNames[4] = {"Label3", "Label5", "Label6", "Label7"};
    const char* units[4] = {"日", "時", "分", "秒"};
    // Day, hour, minute and second limits; hours and minutes stay below 100, so the packed hhmmss
    // step time cannot carry into the next field.
    const int maxima[4] = {365, 23, 59, 59};
    for (std::size_t i = 0; i < 4; ++i) {
        const int y = y1 + static_cast<int>(i) * 22;
        StepBars[i] = make<QScrollBar>(this, barNames[i], Qt::Horizontal);
        StepBars[i]->setGeometry(50, y, 150, 18);
        StepBars[i]->setRange(0, maxima[i]);
        StepValues[i] = make<QLabel>(this, valueNames[i], "0");
        StepValues[i]->setGeometry(204, y, 32, 18);
        StepValues[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StepUnits[i] = make<QLabel>(this, unitNames[i], platform::qs(units[i]));
        StepUnits[i]->setGeometry(240, y, 24, 18);
        // valueChanged also fires on programmatic setValue, while actionTriggered fires only on
        // user moves, so only a manual change clears the preset marks.
        on(StepBars[i], &QScrollBar::valueChanged, [this] { StepBarsChange(); });
        on(StepBars[i], &QScrollBar::actionTriggered, [this] { Form201RadioButtonCheckedFalse(); });
    }
    const char* presetNames[6] = {"RadioButton1", "RadioButton2", "RadioButton3",
                                  "RadioButton4", "RadioButton5", "RadioButton6"};
    const char* presetCaptions[6] = {"1日", "恒星日", "1年", "1分", "10分", "１時間"};
    for (std::size_t i = 0; i < 6; ++i) {
        Presets[i] = make<QRadioButton>(this, presetNames[i], platform::qs(presetCaptions[i]));
        Presets[i]->setGeometry(276 + static_cast<int>(i / 3) * 64, y1 + static_cast<int>(i % 3) * 22, 62, 20);
        // Exclusivity is handled in RadioButtonClick; auto-exclusive buttons could not all be
        // unchecked by Form201RadioButtonCheckedFalse.
        Presets[i]->setAutoExclusive(false);
        const int preset = static_cast<int>(i);
        on(Presets[i], &QRadioButton::clicked, [this, preset] { RadioButtonClick(preset); });
    }

    const int y2 = y1 + 4 * 22 + 8;
    StaticText5 = make<QLabel>(this, "StaticText5", platform::qs("速度"));
    StaticText5->setGeometry(8, y2, 40, 18);
    ScrollBar2 = make<QScrollBar>(this, "ScrollBar2", Qt::Horizontal);
    ScrollBar2->setGeometry(50, y2, 150, 18);
    // The bar holds a step code (default 6), not hertz; ScrollBar2Change maps it to a rate. It is
    // set before the handler is connected, so construction does not touch Timer1.
    ScrollBar2->setRange(0, 10);
    ScrollBar2->setValue(6);
    StaticText2 = make<QLabel>(this, "StaticText2", "Hz");
    StaticText2->setGeometry(204, y2, 70, 18);
    on(ScrollBar2, &QScrollBar::valueChanged, [this] { ScrollBar2Change(); });

    const int y3 = y2 + 30;
    StaticText4 = make<QLabel>(this, "StaticText4", platform::qs("停止設定"));
    StaticText4->setGeometry(8, y3 + 2, 64, 18);
    const char* comboNames[5] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"};
    // Placed in reading order: ring 1, point 1, aspect, ring 2, point 2.
    const int comboX[5] = {118, 174, 290, 74, 246};
    const int comboW[5] = {54, 70, 54, 42, 42};
    for (std::size_t i = 0; i < 5; ++i) {
        ComboBoxes[i] = make<QComboBox>(this, comboNames[i]);
        ComboBoxes[i]->setGeometry(comboX[i], y3, comboW[i], 22);
        // activated fires only on a user choice; ComboBoxChange re-reads all five boxes each time.
        on(ComboBoxes[i], &QComboBox::activated, [this] { ComboBoxChange(); });
    }
    // Both point boxes list the same 24 glyphs, so the index stored is the point number.
    for (int p = 0; p < 24; ++p) {
        ComboBoxes[0]->addItem(platform::qs(glyphText(p)));
        ComboBoxes[2]->addItem(platform::qs(glyphText(p)));
    }
    for (const std::string& item : stopAspectItems()) ComboBoxes[1]->addItem(platform::qs(item));
    // Ring choices are stored as indices 0 to 2 in Ｎ, Ｐ, Ｔ order.
    for (const char* ring : {"Ｎ", "Ｐ", "Ｔ"}) {
        ComboBoxes[3]->addItem(platform::qs(ring));
        ComboBoxes[4]->addItem(platform::qs(ring));
    }

    const int y4 = y3 + 30;
    Label4 = make<QLabel>(this, "Label4", platform::qs("ｵｰﾌﾞ "));
    Label4->setGeometry(8, y4 + 2, 40, 18);
    Edit3 = make<QLineEdit>(this, "Edit3");
    Edit3->setGeometry(50, y4, 56, 22);
    // Routes Edit3's key releases through eventFilter to Edit3KeyUp.
    Edit3->installEventFilter(this);
    ScrollBar1 = make<QScrollBar>(this, "ScrollBar1", Qt::Horizontal);
    ScrollBar1->setGeometry(112, y4 + 2, 182, 18);
    // Tenths of a degree: 0 to 64 gives an orb of 0.0 to 6.4.
    ScrollBar1->setRange(0, 64);
    on(ScrollBar1, &QScrollBar::valueChanged, [this] { ScrollBar1Change(); });

    const int y5 = y4 + 30;
    CheckBox2 = make<QCheckBox>(this, "CheckBox2", platform::qs("緯度"));
    CheckBox2->setGeometry(8, y5, 56, 22);
    CheckBox3 = make<QCheckBox>(this, "CheckBox3", platform::qs("経度"));
    CheckBox3->setGeometry(66, y5, 56, 22);
    // Initial place step; Edit4Change reads it again at each start or step.
    Edit4 = make<QLineEdit>(this, "Edit4", "0.1");
    Edit4->setGeometry(124, y5, 56, 22);
    Edit4->setToolTip(platform::qs("緯度経度のステップ"));
    CheckBox4 = make<QCheckBox>(this, "CheckBox4", platform::qs("全ての経過に適用する"));
    CheckBox4->setGeometry(190, y5, 206, 22);
    on(CheckBox2, &QCheckBox::clicked, [this] { CheckBox2Click(); });
    on(CheckBox3, &QCheckBox::clicked, [this] { CheckBox3Click(); });
    on(Edit4, &QLineEdit::textChanged, [this] { Edit4Change(); });

    const int y6 = y5 + 36;
    Button1 = make<platform::Button>(this, "Button1", platform::qs("開始"));
    Button4 = make<platform::Button>(this, "Button4", platform::qs("ｽﾃｯﾌﾟ"));
    Button3 = make<platform::Button>(this, "Button3", platform::qs("停止"));
    Button2 = make<platform::Button>(this, "Button2", platform::qs("終了"));
    int x = 8;
    for (platform::Button* b : {Button1, Button4, Button3, Button2}) {
        b->setGeometry(x, y6, 92, 28);
        x += 98;
    }
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    // Last: from here on every event of the application passes the window's
    // filter, which compares it with the orb box.
    SetKeyPreview(true);
}

// Copies shortcuts from the main form's menu items of the same name, leaving a shortcut unchanged
// when the main form has no such item. It then sets captions from OwnCaption and finally clears
// the preset marks.
void TForm201::Form201SetCaption() {
    for (std::size_t i = 0; i < ViewItems.size(); ++i)
        if (platform::MenuItem* own = main_.MenuItemNamed(kViewItems[i].name))
            ViewItems[i]->SetShortCut(own->ShortCut());
    const auto own = [this](int n) { return platform::qs(main_.OwnCaption[static_cast<std::size_t>(n)]); };
    SetCaption(main_.OwnCaption[kCaptionAnimationWindow]);
    Label1->setText(own(kCaptionStartLabel));
    for (std::size_t i = 0; i < 4; ++i) StepUnits[i]->setText(own(kCaptionUnits[i]));
    Button1->setText(own(kCaptionStart));
    Button2->setText(own(kCaptionEnd));
    Button3->setText(own(kCaptionStop));
    StaticText3->setText(own(kCaptionStep));
    CheckBox1->setText(own(kCaptionBackwards));
    StaticText4->setText(own(kCaptionStopHeading));
    StaticText5->setText(own(kCaptionSpeed));
    for (std::size_t i = 0; i < 6; ++i) Presets[i]->setText(own(kCaptionPresets + static_cast<int>(i)));
    CheckBox2->setText(own(kCaptionLatitude));
    CheckBox3->setText(own(kCaptionLongitude));
    Button5->setText(own(kCaptionNow));
    CheckBox4->setText(own(kCaptionAllTransits));
    Form201RadioButtonCheckedFalse();
}

void TForm201::Form201RadioButtonCheckedFalse() {
    for (QRadioButton* r : Presets) r->setChecked(false);
}

// Splits the packed step time: for 13045, hours Int(1.3045) = 1, minutes Int(3045 / 100) = 30, and
// seconds 13045 - 130 * 100 = 45. Signs are dropped for display.
void TForm201::ShowStep() {
    const double t = std::fabs(AnimationStepTime);
    const double hours = astro::Int(t / 10000);
    const double minutes = astro::Int((t - hours * 10000) / 100);
    const double seconds = astro::Int(std::fabs(AnimationStepTime - astro::Int(AnimationStepTime / 100) * 100));
    const double values[4] = {AnimationStepDays, hours, minutes, seconds};
    for (std::size_t i = 0; i < 4; ++i) {
        // Blocking stops valueChanged from running StepBarsChange, which would rebuild the step
        // from bars that are only partly updated.
        const QSignalBlocker block(StepBars[i]);
        StepBars[i]->setValue(static_cast<int>(astro::Trunc(values[i])));
        StepValues[i]->setText(platform::qs(numberText(values[i])));
    }
}

// The preset index selects both the button and its kStepPresets entry, so the button order must
// match the table.
void TForm201::RadioButtonClick(int preset) {
    Form201RadioButtonCheckedFalse();
    Presets[static_cast<std::size_t>(preset)]->setChecked(true);
    AnimationStepDays = kStepPresets[static_cast<std::size_t>(preset)].days;
    AnimationStepTime = kStepPresets[static_cast<std::size_t>(preset)].time;
    ShowStep();
}

void TForm201::StepBarsChange() {
    AnimationStepDays = StepBars[0]->value();
    // For bars 1, 2, 30 and 15 this gives 1 day and step time 23015 (hh·10000 + mm·100 + ss).
    AnimationStepTime = StepBars[1]->value() * 10000.0 + StepBars[2]->value() * 100.0 + StepBars[3]->value();
    for (std::size_t i = 0; i < 4; ++i) StepValues[i]->setText(QString::number(StepBars[i]->value()));
}

void TForm201::ScrollBar1Change() {
    // A bar value of 25 gives an orb of 2.5, which is echoed into Edit3.
    AnimationStopOrb = ScrollBar1->value() / 10.0;
    setText(Edit3, numberText(AnimationStopOrb));
}

void TForm201::ScrollBar2Change() {
    AnimationRate = RateFromStepCode(ScrollBar2->value());
    // The interval in milliseconds uses integer division, so a rate of 8 gives 125 ms and a rate
    // of 3 gives 333 ms.
    main_.Timer1->setInterval(1000 / AnimationRate);
    StaticText2->setText(platform::qs(std::to_string(AnimationRate) + "Hz"));
}

// The box order is point 1, aspect, point 2, ring 1, ring 2, as stored below.
void TForm201::ComboBoxChange() {
    AnimationStopPoint1 = ComboBoxes[0]->currentIndex();
    AnimationStopAspect = ComboBoxes[1]->currentIndex();
    AnimationStopPoint2 = ComboBoxes[2]->currentIndex();
    AnimationStopRing1 = ComboBoxes[3]->currentIndex();
    AnimationStopRing2 = ComboBoxes[4]->currentIndex();
}

void TForm201::CheckBox2Click() {
    // Latitude and longitude animation exclude each other; when both are unchecked the mode is 0.
    if (CheckBox2->isChecked()) CheckBox3->setChecked(false);
    AnimationPlaceMode = CheckBox2->isChecked() ? kAnimateLatitude : CheckBox3->isChecked() ? kAnimateLongitude : 0;
}

void TForm201::CheckBox3Click() {
    // Mirrors CheckBox2Click with the boxes swapped.
    if (CheckBox3->isChecked()) CheckBox2->setChecked(false);
    AnimationPlaceMode = CheckBox2->isChecked() ? kAnimateLatitude : CheckBox3->isChecked() ? kAnimateLongitude : 0;
}

void TForm201::Edit4Change() { AnimationPlaceStep = astro::Round(astro::StringToFloatN(textOf(Edit4))); }

// Escape closes the window. Any other key re-parses Edit3, and the bar follows only up to 6.4.
// Moving the bar fires ScrollBar1Change, which truncates to tenths and rewrites Edit3. If the bar
// already shows 25 when 2.55 is typed, no signal fires and the orb stays 2.55; wider orbs are kept
// and rejected at start.
void TForm201::Edit3KeyUp(int key) {
    if (key == kEscape) {
        SetModalResult(platform::mrOk);
        return;
    }
    AnimationStopOrb = astro::StringToFloatN(textOf(Edit3));
    if (AnimationStopOrb <= 6.4) ScrollBar1->setValue(static_cast<int>(astro::Trunc(AnimationStopOrb * 10)));
}

void TForm201::Button5Click() {
    const platform::LocalDateTime n = platform::Now();
    // The date is packed as yyyymmdd and the time as a zero-padded hhmmss string, the same forms
    // leadingNumber reads back at start.
    setText(Edit1, std::to_string(n.year * 10000 + n.month * 100 + n.day));
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d%02d", n.hour, n.minute, n.second);
    setText(Edit2, time);
}

// Re-reads the place step, disables the Now button until stop, rejects an orb wider than
// kStopOrbLimit without starting, and gives every stop slot the same orb. In moment mode the start
// date and time go into the moving record: TData for ring 1, NData1[0] for ring 2, and none
// otherwise.
void TForm201::Button1Click() {
    Edit4Change();
    Button5->setEnabled(false);
    if (AnimationStopOrb > kStopOrbLimit) {
        platform::ShowMessage(main_.OwnCaption[kCaptionStopOrbTooWide]);
        return;
    }
    AnimationStopOrbs.fill(AnimationStopOrb);
    if (AnimationPlaceMode == kAnimateMoment && CurrentTab >= 0) {
        ChartVal& tab = ChartTab[CurrentTab];
        dialogs::NatalDataRecord* moving = AnimationRing == 1   ? &tab.TData
                                           : AnimationRing == 2 ? &tab.NData1[0]
                                                                : nullptr;
        if (moving) {
            moving->Dymd = leadingNumber(textOf(Edit1));
            moving->Dhms = leadingNumber(textOf(Edit2));
        }
    }
    main_.AnimationAllPanes = CheckBox4->isChecked();
    main_.Timer1->start();
}

void TForm201::Button3Click() {
    // Stopping re-enables the Now button that start disabled.
    main_.Timer1->stop();
    Button5->setEnabled(true);
}

void TForm201::Button2Click() {
    main_.Timer1->stop();
    // Clearing the ring before closing leaves no chart record selected for animation.
    AnimationRing = 0;
    SetModalResult(platform::mrOk);
}

// A single manual step. With a too-wide orb it shows the message and steps without the time part.
void TForm201::Button4Click() {
    main_.Timer1->stop();
    Edit4Change();
    bool timePart = false;
    if (AnimationStopOrb > kStopOrbLimit) {
        platform::ShowMessage(main_.OwnCaption[kCaptionStopOrbTooWide]);
    } else {
        Button5->setEnabled(true);
        timePart = AnimationPlaceMode == kAnimateMoment;
    }
    stepOnce(timePart);
}

void TForm201::stepOnce(bool timePart) {
    // With no tab open, nothing is stepped or redrawn.
    if (CurrentTab < 0) return;
    ChartVal& tab = ChartTab[CurrentTab];
    // Any ring other than 1 falls back to NData1[0]; the time and place steps below are skipped
    // when the ring is 0.
    dialogs::NatalDataRecord& moving = AnimationRing == 1 ? tab.TData : tab.NData1[0];
    const double zone = main_.tavoBaseSettei.ddu;
    if (timePart && AnimationRing != 0) {
        moving.Dymd = leadingNumber(textOf(Edit1));
        moving.Dhms = leadingNumber(textOf(Edit2));
        // The record is reloaded from the edits, moved by the step in seconds (the backwards
        // checkbox is passed as a flag), and written back to the edits, so the edits always show
        // the current moment.
        AnimationCivilStep(moving.Dymd, moving.Dhms,
                           AnimationStepSeconds(AnimationStepDays, AnimationStepTime, CheckBox1->isChecked()), zone,
                           moving.Dymd, moving.Dhms);
        setText(Edit1, numberText(moving.Dymd));
        setText(Edit2, numberText(moving.Dhms));
    }
    if (AnimationRing != 0 && AnimationPlaceMode != kAnimateMoment &&
        AnimationPlaceStepApply(tab, moving, AnimationPlaceMode, AnimationPlaceStep, CheckBox1->isChecked())) {
        main_.Timer1->stop();
        AnimationPlaceStep = 0;
        platform::ShowMessage(main_.OwnCaption[kCaptionLatitudeLimit]);
    }
    main_.ChartWrite();
}

// Finds the item by name and applies its coordinate system or view code. It redraws here only
// while the timer is not running.
void TForm201::ViewCommand(const char* item) {
    for (const ViewItem& v : kViewItems) {
        if (std::string(v.name) != item) continue;
        if (v.coordinates >= 0) CoordSystem = v.coordinates;
        if (v.view >= 0 && CurrentTab >= 0) ChartTab[CurrentTab].Vgamen = v.view;
    }
    if (!main_.Timer1->isActive()) main_.ChartWrite();
}

void TForm201::FormKeyUp(QKeyEvent& event) {
    // Keys released while one of these controls has focus are left to that control, so typing or
    // toggling there does not also close the window or flip the direction.
    const QWidget* focus = focusWidget();
    for (const QWidget* own :
         std::initializer_list<const QWidget*>{Edit3, CheckBox2, CheckBox3, CheckBox4, Edit4, Button5})
        if (focus == own) return;
    if (event.key() == kEscape) {
        SetModalResult(platform::mrOk);
    } else if (event.key() == Qt::Key_Space && main_.Timer1->isActive()) {
        // While running, Space toggles the backwards checkbox.
        CheckBox1->setChecked(!CheckBox1->isChecked());
    }
}

// Closing, by Escape or the window, also stops the timer and clears the all-panes flag and the
// ring, like the end button.
void TForm201::FormClose(platform::CloseAction& action) {
    Form::FormClose(action);
    main_.Timer1->stop();
    main_.AnimationAllPanes = false;
    AnimationRing = 0;
}

bool TForm201::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit3 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The handler runs inside platform::guarded. The event still goes to the base filter, so
        // Edit3 also gets the key.
        platform::guarded([this, key] { Edit3KeyUp(key); });
    }
    return Form::eventFilter(watched, event);
}

}  // namespace chart3
