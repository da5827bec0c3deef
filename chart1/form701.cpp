#include "form701.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "chart1/calc.h"
#include "chart1/form1.h"
#include "chart1/settings.h"
#include "chart1/state.h"
#include "chart3/settings/aspecttables.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/dragdrop.h"
#include "platform/fonts.h"
#include "platform/stringgrid.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32horon701settei {

using namespace KEB32horon001;
using platform::make;
using platform::qs;

namespace {

// The date words of the fixed-equinox date (年, 月, 日).
constexpr int kCaptionYear = 420, kCaptionMonth = 421, kCaptionDay = 422;
constexpr std::uint8_t kFixedEquinoxMode = 4;
constexpr int kPaletteSide = 6;  // six columns of six colours
constexpr int kSwatchCount = 5;
constexpr int kLineStyles = 5;

// StringGrid4: row heights, column widths, and the Part of the grid whose
// drops count (the grid's cells end at 531 x 197).
constexpr int kColourRowHeights[5] = {36, 18, 60, 18, 60};
constexpr int kColourDropRight = 530;
constexpr int kColourDropBottom = 240;
constexpr int kTightFrom = 114;  // half := trunc(Y / 114)

// Orbs set by the buttons of 座相設定.
constexpr std::array<double, 10> kApplyingOrbs = {3, 0, 1, 0, 1, 0, 1, 0, 0, 0};
constexpr std::array<double, 10> kSeparatingOrbs = {0, 3, 0, 1, 0, 1, 0, 1, 0, 0};

// HN=12: beside the conjunction and the majors, 30, 150, 210, 330 degrees.
constexpr int kTwelfthHarmonic[4] = {1, 11, 13, 23};

std::string plain(double v) { return runtime::FloatToStr(v); }

platform::Button* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 24) {
    auto* b = make<platform::Button>(parent, name, qs(text));
    b->setGeometry(x, y, w, h);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 16) {
    auto* l = make<QLabel>(parent, name, qs(text));
    l->setGeometry(x, y, w, h);
    return l;
}

platform::RadioGroup* radio(QWidget* parent, const char* name, const char* title, int x, int y, int w, int h,
                            const std::vector<std::string>& items, int columns = 1) {
    auto* g = make<platform::RadioGroup>(parent, name, qs(title));
    g->setGeometry(x, y, w, h);
    g->SetItems(items);
    g->SetColumns(columns);
    return g;
}

// A grid of owner-drawn cells with one-pixel grid lines, as large as its
// cells, without scroll bars.
platform::StringGrid* grid(QWidget* parent, const char* name, int cols, int rows, int fixedCols) {
    auto* g = make<platform::StringGrid>(parent, name);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetFixedCols(fixedCols);
    g->SetFixedRows(0);
    g->SetGridLineWidth(1);
    g->DefaultDrawing = false;
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// Width and height of a grid's cells with their grid lines.
QSize cellsSize(const platform::StringGrid* g) {
    int w = 0, h = 0;
    for (int c = 0; c < g->ColCount(); ++c) w += g->ColWidth(c) + 1;
    for (int r = 0; r < g->RowCount(); ++r) h += g->RowHeight(r) + 1;
    return {w, h};
}

void placeGrid(platform::StringGrid* g, int x, int y) {
    const QSize cells = cellsSize(g);
    const int frame = 2 * g->frameWidth();
    g->setGeometry(x, y, cells.width() + frame, cells.height() + frame);
}

// True when (x, y) lies on a cell of the grid or its grid line.
bool onCells(const platform::StringGrid* g, int x, int y) {
    const QSize cells = cellsSize(g);
    return x >= 0 && y >= 0 && x < cells.width() && y < cells.height();
}

void drawCentred(platform::Canvas& c, const QRect& r, int top, const std::string& text) {
    c.Brush.Style = platform::BrushStyle::Clear;
    c.TextOut(r.left() + (r.width() - c.TextWidth(text)) / 2, r.top() + top, text);
    c.Brush.Style = platform::BrushStyle::Solid;
}

void drawLabelCell(platform::Canvas& c, const QRect& r, const std::string& text) {
    c.Brush.Color = platform::clBtnFace;
    c.FillRect(r);
    c.Font.Color = platform::clWindowText;
    drawCentred(c, r, (r.height() - c.TextHeight(text)) / 2, text);
}

// The glyph of aspect k and, below it, its "d" or "s" (blank for the
// conjunction, 180 degrees and the parallels).
std::string aspectGlyph(int k) { return chart3::AspectLabels[0][static_cast<std::size_t>(k + 1)]; }
std::string aspectSide(int k) {
    const std::string& both = chart3::AspectLabels[1][static_cast<std::size_t>(k + 1)];
    const std::string glyph = aspectGlyph(k);
    std::string side = both.size() > glyph.size() ? both.substr(glyph.size()) : "";
    side.erase(std::remove(side.begin(), side.end(), ' '), side.end());
    return side;
}

bool minorAspect(int k) { return chart3::AspectClass[static_cast<std::size_t>(k)] == chart3::kAspectMinor; }

double todayDate() {
    const platform::LocalDateTime now = platform::Now();
    return now.year * 10000.0 + now.month * 100.0 + now.day;
}

}  // namespace

std::optional<double> orbOfText(const std::string& text) {
    const std::optional<double> v = runtime::ParseTypedNumber(text).value;
    if (!v || !(*v >= kLeastOrb && *v <= kGreatestOrb)) return std::nullopt;
    return v;
}

std::string orbBoxName(int entry) {
    static const char* const names[10] = {
        "メジャー・ワイド・接近", "メジャー・ワイド・離反", "メジャー・タイト・接近", "メジャー・タイト・離反",
        "マイナー・ワイド・接近", "マイナー・ワイド・離反", "マイナー・タイト・接近", "マイナー・タイト・離反",
        "パラレル・ワイド",       "パラレル・タイト",
    };
    return entry >= 0 && entry < 10 ? names[entry] : "";
}

// --- construction -------------------------------------------------------------

TForm701::TForm701(TForm1& main) : Form("Form701"), main_(main) {
    SetCaption("１重円の設定");
    SetClientSize(672, 500);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(platform::uiFont("ＭＳ ゴシック", -12, 0));

    PageControl1 = make<QTabWidget>(this, "PageControl1");
    PageControl1->setGeometry(4, 4, 562, 492);
    const std::pair<QWidget**, const char*> pages[4] = {
        {&TabSheet1, "表示設定"}, {&TabSheet2, "座相設定"}, {&TabSheet3, "表示色設定"}, {&TabSheet4, "計算設定"}};
    for (int i = 0; i < 4; ++i) {
        *pages[i].first = make<QWidget>(nullptr, ("TabSheet" + std::to_string(i + 1)).c_str());
        PageControl1->addTab(*pages[i].first, qs(pages[i].second));
    }

    // On the right: 閉じる, 適　用, 初期化, 中　止.
    const struct {
        platform::Button** button;
        const char *name, *text;
        void (TForm701::*click)();
    } commands[4] = {{&Button38, "Button38", "閉じる", &TForm701::Button38Click},
                     {&Button14, "Button14", "適　用", &TForm701::Button14Click},
                     {&Button36, "Button36", "初期化", &TForm701::Button36Click},
                     {&Button33, "Button33", "中　止", &TForm701::Button33Click}};
    for (int i = 0; i < 4; ++i) {
        *commands[i].button = button(this, commands[i].name, commands[i].text, 574, 30 + 34 * i, 92, 28);
        on(*commands[i].button, &QPushButton::clicked, [this, click = commands[i].click] { (this->*click)(); });
    }

    buildDisplayPage();
    buildAspectPage();
    buildColourPage();
    buildCalculationPage();
    SetKeyPreview(true);
}

void TForm701::buildDisplayPage() {
    QWidget* p = TabSheet1;
    label(p, "Label1", "チャート表示", 8, 8, 200);
    StringGrid1 = grid(p, "StringGrid1", 25, 1, 1);
    label(p, "Label2", "座 相 表 示", 8, 104, 200);
    StringGrid2 = grid(p, "StringGrid2", 25, 1, 1);
    for (platform::StringGrid* g : {StringGrid1, StringGrid2}) {
        g->SetDefaultColWidth(kPointPitch - 1);
        g->SetDefaultRowHeight(kPointPitch - 1);
        g->Font.Name = "ＭＳ ゴシック";
        g->Font.Height = -16;
        const bool aspects = g == StringGrid2;
        g->OnDrawCell = [g, aspects](platform::Canvas& c, int col, int, const QRect& r, platform::CellState s) {
            c.Font = g->Font;
            if (col == 0) return drawLabelCell(c, r, "");
            const auto point = static_cast<std::size_t>(col - 1);
            const bool shown = (aspects ? Settei.AST[point] : Settei.PLT[point]) == 0;
            platform::drawSwitchCell(c, r, shown, "", s.focused);
            c.Font.Color = platform::clBlack;
            drawCentred(c, r, (r.height() - c.TextHeight("")) / 2 - 1, chart3::PointGlyphs[point + 1]);
        };
        g->OnMouseUp = [this, g](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
            if (button != Qt::LeftButton || !onCells(g, x, y)) return;
            g == StringGrid1 ? StringGrid1MouseUp(x) : StringGrid2MouseUp(x);
        };
        g->OnKeyDown = [this, g](QKeyEvent& e) {
            if (e.key() != Qt::Key_Space || e.isAutoRepeat()) return;
            const int x = g->Col() * kPointPitch + 1;
            g == StringGrid1 ? StringGrid1MouseUp(x) : StringGrid2MouseUp(x);
        };
    }
    placeGrid(StringGrid1, 8, 28);
    placeGrid(StringGrid2, 8, 124);
    const char* names[6] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    const char* texts[6] = {"全表示", "標準", "非表示", "全表示", "標準", "非表示"};
    for (int i = 0; i < 6; ++i) {
        auto*& b = PointButtons[static_cast<std::size_t>(i)];
        b = button(p, names[i], texts[i], 8 + (i % 3) * 84, i < 3 ? 60 : 156, 80);
        on(b, &QPushButton::clicked, [this, i] { PointButtonClick(i + 1); });
    }
    RadioGroup1 = radio(p, "RadioGroup1", "数値表示設定", 8, 204, 200, 76, {"小数表示", "度分表示"});
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
}

void TForm701::buildAspectPage() {
    QWidget* p = TabSheet2;
    StringGrid3 = grid(p, "StringGrid3", 27, 1, 1);
    StringGrid3->SetDefaultColWidth(kAspectPitch - 1);
    StringGrid3->SetColWidth(0, kAspectLabelPitch - 1);
    StringGrid3->SetDefaultRowHeight(36);
    StringGrid3->Font.Name = "ＭＳ ゴシック";
    StringGrid3->Font.Height = -13;
    StringGrid3->OnDrawCell = [this](platform::Canvas& c, int col, int, const QRect& r, platform::CellState s) {
        c.Font = StringGrid3->Font;
        if (col == 0) return drawLabelCell(c, r, "");
        const int k = col - 1;
        platform::drawSwitchCell(c, r, Settei.ATT[static_cast<std::size_t>(k)] == 0, "", s.focused);
        c.Font.Color = platform::clBlack;
        drawCentred(c, r, 2, aspectGlyph(k));
        c.Font.Height = -11;
        drawCentred(c, r, 20, aspectSide(k));
    };
    StringGrid3->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::LeftButton && onCells(StringGrid3, x, y)) StringGrid3MouseUp(x);
    };
    StringGrid3->OnKeyDown = [this](QKeyEvent& e) {
        if (e.key() == Qt::Key_Space && !e.isAutoRepeat() && StringGrid3->Col() >= 1)
            StringGrid3MouseUp(kAspectLabelPitch + (StringGrid3->Col() - 1) * kAspectPitch + 1);
    };
    placeGrid(StringGrid3, 8, 12);
    const char* names[4] = {"Button15", "Button16", "Button18", "Button17"};
    const char* texts[4] = {"全", "一種", "HN=12", "無"};
    const int numbers[4] = {15, 16, 18, 17};
    for (int i = 0; i < 4; ++i) {
        auto*& b = AspectButtons[static_cast<std::size_t>(i)];
        b = button(p, names[i], texts[i], 8 + i * 84, 58, 80);
        const int number = numbers[i];
        on(b, &QPushButton::clicked, [this, number] { AspectButtonClick(number); });
    }

    // 許容度: majors and minors, each wide and tight, each applying and
    // separating; the parallels wide and tight.
    auto* orbs = make<QGroupBox>(p, "GroupBox1", qs("許容度"));
    orbs->setGeometry(8, 100, 420, 206);
    constexpr int left = 92, pitch = 76, top = 70, rowPitch = 30;
    label(orbs, "Label3", "ワイド", left, 22, 2 * pitch - 4)->setAlignment(Qt::AlignCenter);
    label(orbs, "Label4", "タイト", left + 2 * pitch, 22, 2 * pitch - 4)->setAlignment(Qt::AlignCenter);
    const char* ways[4] = {"Label5", "Label6", "Label7", "Label8"};
    for (int i = 0; i < 4; ++i)
        label(orbs, ways[i], i % 2 ? "離反" : "接近", left + i * pitch, 44, pitch - 4)->setAlignment(Qt::AlignCenter);
    label(orbs, "Label9", "メジャー", 10, top + 3, 80);
    label(orbs, "Label10", "マイナー", 10, top + rowPitch + 3, 80);
    auto* parallels = label(orbs, "Label11", "", 10, top + 2 * rowPitch + 2, 80, 20);
    parallels->setText(qs(aspectGlyph(chart3::kAspectParallel) + " " + aspectGlyph(chart3::kAspectContraParallel)));
    for (int i = 0; i < 10; ++i) {
        auto*& e = OrbEdits[static_cast<std::size_t>(i)];
        e = make<QLineEdit>(orbs, ("Edit" + std::to_string(i + 1)).c_str());
        const int row = i / 4, col = i < 8 ? i % 4 : (i - 8) * 2;
        e->setGeometry(left + col * pitch, top + row * rowPitch, i < 8 ? pitch - 4 : 2 * pitch - 4, 24);
        on(e, &QLineEdit::textChanged, [this, i] { OrbEditChange(i); });
        on(e, &QLineEdit::editingFinished, [this, i] { OrbEditExit(i); });
    }
    const char* orbNames[4] = {"Button19", "Button20", "Button34", "Button24"};
    const char* orbTexts[4] = {"接近", "離反", "初期化", "出生用"};
    const int orbNumbers[4] = {19, 20, 34, 24};
    for (int i = 0; i < 4; ++i) {
        auto*& b = OrbButtons[static_cast<std::size_t>(i)];
        b = button(orbs, orbNames[i], orbTexts[i], left - 80 + i * 84 + 20, top + 3 * rowPitch + 12, 80);
        const int number = orbNumbers[i];
        on(b, &QPushButton::clicked, [this, number] { OrbButtonClick(number); });
    }
}

void TForm701::buildColourPage() {
    QWidget* p = TabSheet3;
    label(p, "StaticText9", "座相線の色と種類", 8, 4, 300);
    StringGrid4 = grid(p, "StringGrid4", 27, 5, 1);
    StringGrid4->SetDefaultColWidth(kColourGridPitch - 1);
    StringGrid4->SetColWidth(0, kColourGridLabelPitch - 1);
    for (int r = 0; r < 5; ++r) StringGrid4->SetRowHeight(r, kColourRowHeights[r]);
    StringGrid4->Font.Name = "ＭＳ ゴシック";
    StringGrid4->Font.Height = -12;
    StringGrid4->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        c.Font = StringGrid4->Font;
        if (col == 0) return drawLabelCell(c, r, StringGrid4->Cell(0, row));
        const int k = col - 1;
        const auto a = static_cast<std::size_t>(k);
        if (row == 0) {
            const bool head = !minorAspect(k);
            c.Brush.Color = head ? platform::clHighlight : platform::clBtnFace;
            c.FillRect(r);
            c.Font.Color = head ? platform::clHighlightText : platform::clWindowText;
            c.Font.Height = -14;
            drawCentred(c, r, 3, aspectGlyph(k));
            c.Font.Height = -11;
            drawCentred(c, r, 21, aspectSide(k));
            return;
        }
        const bool tight = row >= 3;
        const std::int32_t colour = tight ? Settei.CAT[a] : Settei.CAW[a];
        if (row == 1 || row == 3) {
            c.Brush.Color = colour;
            c.FillRect(r);
            return;
        }
        c.Brush.Color = Settei.CBA;
        c.FillRect(r);
        c.Pen.Color = colour;
        c.Pen.Width = 1;
        c.Pen.Style = static_cast<platform::PenStyle>(std::clamp(tight ? Settei.CLT[a] : Settei.CLW[a], 0, 5));
        const int x = r.left() + r.width() / 2;
        c.MoveTo(x, r.top() + 3);
        c.LineTo(x, r.bottom() - 2);
        c.Pen.Style = platform::PenStyle::Solid;
    };
    placeGrid(StringGrid4, 8, 22);
    platform::makeDropTarget(
        StringGrid4->viewport(), [](const platform::DragData&) { return true; },
        [this](const platform::DragData& d, int x, int y) {
            if (d.kind == platform::DragKind::Colour) DragColour = d.value;
            StringGrid4DragDrop(d.kind == platform::DragKind::LineStyle ? d.value : -1, x, y);
        });

    constexpr int y0 = 236;
    label(p, "StaticText38", "ドラック元", 8, y0, 120);
    const char* samples[kLineStyles] = {"―――――――", "- - - - - - -", "………………", "―･―･―･―", "―‥―‥―"};
    for (int i = 0; i < kLineStyles; ++i) {
        auto*& l = LineSamples[static_cast<std::size_t>(i)];
        l = label(p, ("LineSample" + std::to_string(i)).c_str(), samples[i], 8, y0 + 22 + i * 24, 130, 20);
        l->setCursor(Qt::OpenHandCursor);
        platform::makeDragSource(l, [i](int, int) {
            return std::optional<platform::DragData>({platform::DragKind::LineStyle, i});
        });
    }
    StringGrid5 = grid(p, "StringGrid5", kPaletteSide, kPaletteSide, 0);
    StringGrid5->SetDefaultColWidth(kPalettePitch - 1);
    StringGrid5->SetDefaultRowHeight(kPalettePitch - 1);
    StringGrid5->OnDrawCell = [](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        c.Brush.Color = SetteiPalette[static_cast<std::size_t>(row + col * kPaletteSide)];
        c.FillRect(r);
    };
    StringGrid5->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { StringGrid5MouseMove(x, y); };
    placeGrid(StringGrid5, 150, y0 + 22);
    StringGrid5->viewport()->setCursor(Qt::OpenHandCursor);
    platform::makeDragSource(StringGrid5->viewport(), [this](int x, int y) -> std::optional<platform::DragData> {
        StringGrid5MouseMove(x, y);
        if (!StringGrid5StartDrag()) return std::nullopt;
        return platform::DragData{platform::DragKind::Colour, DragColour};
    });
    Button13 = button(p, "Button13", "その他", 150, y0 + 22 + 174, 80);
    on(Button13, &QPushButton::clicked, [this] { Button13Click(); });

    label(p, "StaticText39", "表示色設定", 344, y0, 120);
    StringGrid6 = grid(p, "StringGrid6", 1, kSwatchCount, 0);
    StringGrid6->SetDefaultColWidth(kSwatchPitch - 1);
    StringGrid6->SetDefaultRowHeight(kSwatchPitch - 1);
    StringGrid6->OnDrawCell = [](platform::Canvas& c, int, int row, const QRect& r, platform::CellState) {
        const std::int32_t colours[kSwatchCount] = {Settei.CBA, Settei.CLI, Settei.CVA, Settei.CSI, Settei.CPL};
        c.Brush.Color = colours[std::clamp(row, 0, kSwatchCount - 1)];
        c.FillRect(r);
    };
    placeGrid(StringGrid6, 344, y0 + 22);
    platform::makeDropTarget(
        StringGrid6->viewport(), [](const platform::DragData& d) { return d.kind == platform::DragKind::Colour; },
        [this](const platform::DragData& d, int x, int y) {
            DragColour = d.value;
            StringGrid6DragDrop(x, y);
        });
    const char* names[kSwatchCount] = {"Button7", "Button8", "Button9", "Button10", "Button11"};
    const char* texts[kSwatchCount] = {"背景色", "線色", "数値色", "星座宮色", "感受点色"};
    const int swatchTop = StringGrid6->y() + StringGrid6->frameWidth();
    for (int i = 0; i < kSwatchCount; ++i) {
        auto*& b = ColourButtons[static_cast<std::size_t>(i)];
        b = button(p, names[i], texts[i], 378, swatchTop + i * kSwatchPitch, 90, kSwatchPitch - 1);
        const int number = 7 + i;
        on(b, &QPushButton::clicked, [this, number] { ColourButtonClick(number); });
    }
    Button21 = button(p, "Button21", "白", 484, y0 + 22, 60, 28);
    Button22 = button(p, "Button22", "黒", 484, y0 + 56, 60, 28);
    on(Button21, &QPushButton::clicked, [this] { PresetButtonClick(21); });
    on(Button22, &QPushButton::clicked, [this] { PresetButtonClick(22); });
}

void TForm701::buildCalculationPage() {
    QWidget* p = TabSheet4;
    RadioGroup10 = radio(p, "RadioGroup10", "室形式", 8, 8, 320, 200,
                         {"Placidus", "Campanus", "Regiomontanus", "Egypt", "Koch", "Equal", "SolarSign", "Solar",
                          "Geodetic.Pla.", "Geodetic.Koch", "AsnSign"},
                         2);
    RadioGroup7 = radio(p, "RadioGroup7", "ノード設定", 340, 8, 200, 110, {"真平均位置", "真位置", "平均位置"});
    RadioGroup10->OnClick = [this] { RadioGroup10Click(); };
    RadioGroup7->OnClick = [this] { RadioGroup7Click(); };

    auto* equinox = make<QGroupBox>(p, "GroupBox2", qs("春分点設定"));
    equinox->setGeometry(8, 220, 532, 200);
    RadioGroup8 = radio(equinox, "RadioGroup8", "", 10, 20, 120, 170, {"真幾", "平幾", "真視", "平視", "固定"});
    RadioGroup8->OnClick = [this] { RadioGroup8Click(); };
    StaticText10 = label(equinox, "StaticText10", "", 150, 28, 240, 20);
    StaticText10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const char* barNames[3] = {"ScrollBar4", "ScrollBar5", "ScrollBar6"};
    const char* barLabels[3] = {"100年", "1年", "１月"};
    const int ranges[3][2] = {{-200, 100}, {0, 99}, {1, 12}};
    QScrollBar** bars[3] = {&ScrollBar4, &ScrollBar5, &ScrollBar6};
    for (int i = 0; i < 3; ++i) {
        label(equinox, ("Label" + std::to_string(12 + i)).c_str(), barLabels[i], 150, 66 + i * 36, 50);
        *bars[i] = make<QScrollBar>(equinox, barNames[i], Qt::Horizontal);
        (*bars[i])->setGeometry(204, 64 + i * 36, 186, 20);
        (*bars[i])->setRange(ranges[i][0], ranges[i][1]);
        on(*bars[i], &QScrollBar::valueChanged, [this] { ScrollBarChange(); });
    }
    Button12 = button(equinox, "Button12", "ﾘｾｯﾄ", 410, 62, 80);
    Button23 = button(equinox, "Button23", "ﾘｾｯﾄ", 410, 98, 80);
    on(Button12, &QPushButton::clicked, [this] { ResetButtonClick(12); });
    on(Button23, &QPushButton::clicked, [this] { ResetButtonClick(23); });
}

// --- filling -------------------------------------------------------------------

void TForm701::FormCreate() {
    RadioGroup1->SetItemIndex(Settei.DGT);
    fillOrbEdits();
    const char* rows[5] = {"", "Ｗ色", "Ｗ線", "Ｔ色", "Ｔ線"};
    for (int r = 0; r < 5; ++r) StringGrid4->SetCell(0, r, rows[r]);
    RadioGroup10->SetItemIndex(Settei.THO);
    RadioGroup8->SetItemIndex(BaseSettei.BUNTEN);
    RadioGroup7->SetItemIndex(Settei.NOD);
    double y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(Settei.SYU, BaseSettei.ddu, 0, y, m, d, h, n, s, date, time);
    {
        const QSignalBlocker b4(ScrollBar4), b5(ScrollBar5), b6(ScrollBar6);
        const double hundreds = std::floor(y / 100.0);
        ScrollBar4->setValue(static_cast<int>(hundreds));
        ScrollBar5->setValue(static_cast<int>(y - 100.0 * hundreds));
        ScrollBar6->setValue(static_cast<int>(m));
    }
    showDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    enableDateControls();
    repaintPointGrids();
    StringGrid3->viewport()->update();
    repaintColourGrids();
}

void TForm701::fillOrbEdits() {
    keptOrbs_ = Settei.OTT;
    for (std::size_t i = 0; i < OrbEdits.size(); ++i) OrbEdits[i]->setText(qs(plain(Settei.OTT[i])));
}

void TForm701::showDate(int year, int month, int day) {
    StaticText10->setText(qs(plain(year) + commonCaption(kCaptionYear) + plain(month) + commonCaption(kCaptionMonth) +
                             plain(day) + commonCaption(kCaptionDay)));
}

void TForm701::enableDateControls() {
    const bool fixed = BaseSettei.BUNTEN == kFixedEquinoxMode;
    for (QWidget* w :
         std::initializer_list<QWidget*>{StaticText10, ScrollBar4, ScrollBar5, ScrollBar6, Button12, Button23})
        w->setEnabled(fixed);
}

void TForm701::repaintPointGrids() {
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TForm701::repaintColourGrids() {
    StringGrid4->viewport()->update();
    StringGrid6->viewport()->update();
}

// --- buttons on the right --------------------------------------------------------

void TForm701::Button14Click() {
    refuseBadOrbs();
    HoroCalc();
    main_.ChartWrite();
}

void TForm701::Button38Click() {
    refuseBadOrbs();
    saveSettings();
    main_.ChartWrite();
    Close();
}

void TForm701::Button36Click() {
    HoroDefaultSettei(Settei, BaseSettei.BUNTEN, todayDate(), BaseSettei.ddu);
    FormCreate();
}

void TForm701::Button33Click() { Close(); }

void TForm701::FormKeyDown(QKeyEvent& event) {
    // Esc closes the window as 中止 does, wherever the focus is.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) Close();
}

// --- 表示設定 --------------------------------------------------------------------

void TForm701::StringGrid1MouseUp(int x) {
    const int c = std::min(x / kPointPitch, kHoroPoints);
    if (c < 1) return;
    const auto i = static_cast<std::size_t>(c - 1);
    Settei.PLT[i] = static_cast<std::uint8_t>(1 - Settei.PLT[i]);
    Settei.AST[i] = Settei.PLT[i];  // a shown point takes part in aspects, a hidden one does not
    repaintPointGrids();
}

void TForm701::StringGrid2MouseUp(int x) {
    const int c = std::min(x / kPointPitch, kHoroPoints);
    if (c < 1) return;
    const auto i = static_cast<std::size_t>(c - 1);
    Settei.AST[i] = Settei.PLT[i] == 1 ? 1 : static_cast<std::uint8_t>(1 - Settei.AST[i]);
    repaintPointGrids();
}

void TForm701::PointButtonClick(int b) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHoroPoints); ++i) {
        const std::uint8_t standard = i < 12 ? 0 : 1;
        switch (b) {
            case 1:  // 全表示
                Settei.PLT[i] = Settei.AST[i] = 0;
                break;
            case 2:  // 標準
                Settei.PLT[i] = Settei.AST[i] = standard;
                break;
            case 3:  // 非表示
                Settei.PLT[i] = Settei.AST[i] = 1;
                break;
            case 4:
                Settei.AST[i] = Settei.PLT[i];
                break;
            case 5:
                Settei.AST[i] = standard ? 1 : Settei.PLT[i];
                break;
            default:
                Settei.AST[i] = 1;
                break;
        }
    }
    repaintPointGrids();
}

void TForm701::RadioGroup1Click() { Settei.DGT = RadioGroup1->ItemIndex(); }

// --- 座相設定 --------------------------------------------------------------------

void TForm701::StringGrid3MouseUp(int x) {
    const int k = static_cast<int>(std::floor((x - kAspectLabelPitch) / double(kAspectPitch)));
    if (k < 0) {
        Settei.ATT.fill(1);
    } else if (k < kHoroAspects) {
        const auto a = static_cast<std::size_t>(k);
        Settei.ATT[a] = static_cast<std::uint8_t>(1 - Settei.ATT[a]);
    }
    StringGrid3->viewport()->update();
}

void TForm701::AspectButtonClick(int b) {
    for (int k = 0; k < kHoroAspects; ++k) {
        std::uint8_t& off = Settei.ATT[static_cast<std::size_t>(k)];
        if (b == 15) off = 0;
        if (b == 17) off = 1;
        if (b == 16 || b == 18) off = minorAspect(k) ? 1 : 0;
    }
    if (b == 18)
        for (int k : kTwelfthHarmonic) Settei.ATT[static_cast<std::size_t>(k)] = 0;
    StringGrid3->viewport()->update();
}

void TForm701::OrbEditChange(int entry) {
    const auto i = static_cast<std::size_t>(entry);
    if (const std::optional<double> orb = orbOfText(platform::ss(OrbEdits[i]->text()))) Settei.OTT[i] = *orb;
}

void TForm701::OrbEditExit(int entry) {
    const auto i = static_cast<std::size_t>(entry);
    QLineEdit* box = OrbEdits[i];
    const std::string text = platform::ss(box->text());
    if (const std::optional<double> orb = orbOfText(text)) {
        keptOrbs_[i] = Settei.OTT[i] = *orb;
        return;
    }
    // Refused: the orb held before comes back, into the box too.
    Settei.OTT[i] = keptOrbs_[i];
    box->setText(qs(plain(keptOrbs_[i])));
    if (closing_) return;
    platform::WarningBox("許容度「" + orbBoxName(entry) + "」の「" + text + "」は使えません。" + plain(kLeastOrb) +
                         " から " + plain(kGreatestOrb) + " までの度数を入れてください。元の " + plain(keptOrbs_[i]) +
                         " のままです。");
}

bool TForm701::refuseBadOrbs() {
    bool all = true;
    for (int i = 0; i < static_cast<int>(OrbEdits.size()); ++i) {
        if (orbOfText(platform::ss(OrbEdits[static_cast<std::size_t>(i)]->text()))) continue;
        all = false;
        OrbEditExit(i);
    }
    return all;
}

void TForm701::FormClose(platform::CloseAction& /*action*/) {
    closing_ = true;
    refuseBadOrbs();
}

void TForm701::OrbButtonClick(int b) {
    if (b == 19) Settei.OTT = kApplyingOrbs;
    if (b == 20) Settei.OTT = kSeparatingOrbs;
    if (b == 34 || b == 24) OrbDefaults(Settei);
    fillOrbEdits();
}

// --- 表示色設定 ------------------------------------------------------------------

void TForm701::StringGrid5MouseMove(int x, int y) {
    const int col = x / kPalettePitch, row = y / kPalettePitch;
    const bool cell = x >= 0 && y >= 0 && col < kPaletteSide && row < kPaletteSide;
    PaletteHover = cell ? col * kPaletteSide + row : -1;
}

bool TForm701::StringGrid5StartDrag() {
    if (PaletteHover < 0 || PaletteHover >= static_cast<int>(SetteiPalette.size())) return false;
    DragColour = SetteiPalette[static_cast<std::size_t>(PaletteHover)];
    return true;
}

void TForm701::StringGrid4DragDrop(int style, int x, int y) {
    if (!onCells(StringGrid4, x, y)) return;
    x = std::min(x, kColourDropRight);
    const int k = std::min(static_cast<int>(std::floor((x - kColourGridLabelPitch + 1) / double(kColourGridPitch))),
                           kHoroAspects - 1);
    const int half = y / kTightFrom;  // 0 wide, 1 tight
    const int labelEdge = kColourGridLabelPitch - 1, headEdge = kColourGridLabelPitch;
    auto set = [&](int a, int which) {  // which: 0 wide, 1 tight
        const auto i = static_cast<std::size_t>(a);
        if (style >= 0)
            (which == 0 ? Settei.CLW : Settei.CLT)[i] = style;
        else
            (which == 0 ? Settei.CAW : Settei.CAT)[i] = DragColour;
    };
    const bool top = y < headEdge, body = y >= headEdge && y <= kColourDropBottom;
    if (x < labelEdge && (top || body)) {
        for (int a = 0; a < kHoroAspects; ++a) {
            if (top) {
                set(a, 0);
                set(a, 1);
            } else if (half <= 1) {
                set(a, half);
            }
        }
    } else if (x > labelEdge && top) {
        set(k, 0);
        set(k, 1);
    } else if (x > labelEdge && body && half <= 1) {
        set(k, half);
    }
    repaintColourGrids();
}

void TForm701::StringGrid6DragDrop(int, int y) {
    std::int32_t* targets[kSwatchCount] = {&Settei.CBA, &Settei.CLI, &Settei.CVA, &Settei.CSI, &Settei.CPL};
    const int row = y / kSwatchPitch;
    if (y < 0 || row >= kSwatchCount) return;
    *targets[row] = DragColour;
    repaintColourGrids();
}

void TForm701::ColourButtonClick(int b) {
    std::int32_t* targets[kSwatchCount] = {&Settei.CBA, &Settei.CLI, &Settei.CVA, &Settei.CSI, &Settei.CPL};
    std::int32_t& target = *targets[b - 7];
    if (const std::optional<platform::TColor> chosen = platform::dialogs().colour(target)) target = *chosen;
    repaintColourGrids();
}

void TForm701::Button13Click() {
    if (const std::optional<platform::TColor> chosen = platform::dialogs().colour(SetteiPalette[0])) {
        SetteiPalette[0] = *chosen;
        StringGrid5->viewport()->update();
    }
}

void TForm701::PresetButtonClick(int b) { readPreset(b == 21 ? kWhitePresetFile : kBlackPresetFile); }

void TForm701::readPreset(const std::string& name) {
    const std::string path = BaseSettei.SYSTEMDAT + name;
    const HoroSetteiReadResult r = HoroColourPresetRead(path, Settei);
    repaintColourGrids();
    if (r.missing)
        platform::ShowMessage("色の組み合わせのファイル " + path + " がありません。色は変わりません。");
    else if (r.badLine)
        platform::ShowMessage("色の組み合わせのファイル " + path + " の " + runtime::IntToStr(r.badLine) +
                              " 行目が読めませんでした。その前の行までの色になっています。");
}

// --- 計算設定 --------------------------------------------------------------------

void TForm701::RadioGroup10Click() { Settei.THO = static_cast<std::uint8_t>(RadioGroup10->ItemIndex()); }

void TForm701::RadioGroup7Click() { Settei.NOD = static_cast<std::uint8_t>(RadioGroup7->ItemIndex()); }

void TForm701::RadioGroup8Click() {
    BaseSettei.BUNTEN = static_cast<std::uint8_t>(RadioGroup8->ItemIndex());
    enableDateControls();
}

void TForm701::ScrollBarChange() {
    const int a = 100 * ScrollBar4->value() + ScrollBar5->value();
    double date = std::abs(a) * 10000.0 + 100.0 * ScrollBar6->value() + 1;
    if (ScrollBar4->value() < 0) date = -date;
    double y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, dymd = 0, dhms = 0;
    astro::JuliandaystoDYDT(astro::DYDTtoJuliandays(date, 0, BaseSettei.ddu, 0), BaseSettei.ddu, 0, y, m, d, h, n, s,
                            dymd, dhms);
    showDate(static_cast<int>(y), static_cast<int>(m), 1);
    // The month shown is the fixed-equinox epoch: its first day at 0 h.
    const double first = y < 0 ? y * 10000.0 - m * 100.0 - 1 : y * 10000.0 + m * 100.0 + 1;
    Settei.SYU = astro::DYDTtoEphmerisTime(first, 0, BaseSettei.ddu, 0);
}

void TForm701::ResetButtonClick(int b) {
    const int values[2][3] = {{1, 28, 1}, {2, 94, 6}};  // 128年1月, 294年6月
    const int* v = values[b == 12 ? 0 : 1];
    {
        const QSignalBlocker b4(ScrollBar4), b5(ScrollBar5), b6(ScrollBar6);
        ScrollBar4->setValue(v[0]);
        ScrollBar5->setValue(v[1]);
        ScrollBar6->setValue(v[2]);
    }
    ScrollBarChange();
}

// --- opening -------------------------------------------------------------------

void OpenSettingsWindow(TForm1& main) {
    auto form = std::make_unique<TForm701>(main);
    Form701 = form.get();
    struct Release {
        ~Release() { Form701 = nullptr; }
    } release;
    form->FormCreate();
    form->PageControl1->setCurrentIndex(0);
    form->ShowModal();
}

}  // namespace KEB32horon701settei
