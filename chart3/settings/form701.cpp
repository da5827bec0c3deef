#include "form701.h"

#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <optional>

#include "mainwindow_iface.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/dragdrop.h"
#include "platform/fonts.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/textfile.h"
#include "settingset.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

using platform::make;
using platform::qs;

namespace {

constexpr int kCell = 21;  // point grid cells
constexpr int kPanelCell = 20;  // point-colour panel cells
const char* const kRingLabels[5] = {"N1", "N2", "P1", "P2", "Ｔ"};
const char* const kPairLabels[6] = {"N-N", "N-P", "N-T", "P-P", "P-T", "T-T"};

// Point and ring of a display-grid row (N1, N2, P1, P2, T) and point column.
int gridPoint(int row, int col) { return col - 1 + ((row == 1 || row == 3) ? 24 : 0); }
int gridRing(int row) { return row / 2; }

const std::string& own(int n) { return Form001().OwnCaptions()[static_cast<std::size_t>(n)]; }
const std::string& common(int n) { return Form001().CommonCaptions()[static_cast<std::size_t>(n)]; }

// RadioGroup15: items 0 to 5 the offered sizes, 6 maximised (0 x 0), 7 the
// present size. The size an item stores is the size it is ticked for.
constexpr int kMaximisedItem = kOfferedSizeCount;
constexpr int kPresentSizeItem = kOfferedSizeCount + 1;

platform::RadioGroup* radio(QWidget* parent, const char* name, int x, int y, int w, int h,
                            const std::vector<std::string>& items, int columns = 1) {
    auto* g = make<platform::RadioGroup>(parent, name, QString());
    g->setGeometry(x, y, w, h);
    g->SetItems(items);
    g->SetColumns(columns);
    return g;
}

platform::Button* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
    auto* b = make<platform::Button>(parent, name, qs(text));
    b->setGeometry(x, y, w, h);
    return b;
}

platform::StringGrid* grid(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h) {
    auto* g = make<platform::StringGrid>(parent, name);
    g->setGeometry(x, y, w, h);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->DefaultDrawing = false;
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

void drawLabel(platform::Canvas& c, const QRect& r, const std::string& text, platform::TColor back) {
    c.Brush.Color = back;
    c.FillRect(r);
    c.Brush.Style = platform::BrushStyle::Clear;
    c.TextOut(r.left() + 2, r.top() + 2, text);
    c.Brush.Style = platform::BrushStyle::Solid;
}

platform::PenStyle penStyle(int style) {
    switch (style) {
        case 1:
            return platform::PenStyle::Dash;
        case 2:
            return platform::PenStyle::Dot;
        case 3:
            return platform::PenStyle::DashDot;
        case 4:
            return platform::PenStyle::DashDotDot;
        default:
            return platform::PenStyle::Solid;
    }
}

std::string plain(double v) { return runtime::FloatToStr(v); }

}  // namespace

// --- construction -------------------------------------------------------------

TForm701::TForm701() : Form("Form701") {
    SetCaption("３重円の設定");
    SetClientSize(648, 495);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFont(platform::uiFont("ＭＳ ゴシック", -12, 0));

    PageControl1 = make<QTabWidget>(this, "PageControl1");
    PageControl1->setGeometry(4, 4, 540, 487);
    TabSheet1 = make<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = make<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = make<QWidget>(nullptr, "TabSheet3");
    TabSheet5 = make<QWidget>(nullptr, "TabSheet5");
    TabSheet4 = make<QWidget>(nullptr, "TabSheet4");
    PageControl1->addTab(TabSheet1, qs("表示設定"));
    PageControl1->addTab(TabSheet2, qs("座相設定"));
    PageControl1->addTab(TabSheet3, qs("表示色設定"));
    PageControl1->addTab(TabSheet5, qs("計算設定"));
    PageControl1->addTab(TabSheet4, qs("初期表示"));

    Button38 = button(this, "Button38", "決　定", 550, 28, 94, 26);
    Button14 = button(this, "Button14", "適　用", 550, 58, 94, 26);
    Button36 = button(this, "Button36", "初期化", 550, 88, 94, 26);
    Button33 = button(this, "Button33", "中　止", 550, 118, 94, 26);
    StaticText11 = make<QLabel>(this, "StaticText11", qs("登録設定"));
    StaticText11->setGeometry(550, 160, 94, 16);
    ListBox13 = make<platform::ListBox>(this, "ListBox13");
    ListBox13->setGeometry(550, 178, 94, 218);
    std::vector<std::string> lines;
    for (int i = 0; i < kSettingSetCount; ++i) lines.push_back("設定" + std::to_string(i + 100).substr(1, 2));
    ListBox13->SetItems(lines);
    // One line per font height, so that the lines neither overlap nor clip;
    // the list scrolls for the lines that do not fit.
    ListBox13->SetItemHeight(
        QFontMetrics(platform::uiFont(ListBox13->Font.Name, ListBox13->Font.Height, ListBox13->Font.Style)).height());
    Edit28 = make<QLineEdit>(this, "Edit28");
    Edit28->setGeometry(550, 400, 94, 22);
    Button41 = button(this, "Button41", "記　憶", 550, 428, 94, 26);
    Button40 = button(this, "Button40", "読　込", 550, 458, 94, 26);

    on(Button38, &QPushButton::clicked, [this] { Button38Click(); });
    on(Button14, &QPushButton::clicked, [this] { Button14Click(); });
    on(Button36, &QPushButton::clicked, [this] { Button36Click(); });
    on(Button33, &QPushButton::clicked, [this] { Button33Click(); });
    on(Button40, &QPushButton::clicked, [this] { Button40Click(); });
    on(Button41, &QPushButton::clicked, [this] { Button41Click(); });
    Button33->SetCancel(true);
    ListBox13->OnClick = [this] { ListBox13Click(); };

    buildDisplayTab();
    buildAspectTab();
    buildColourTab();
    buildCalculationTab();
    buildStartupTab();
    FormCreate();
}

void TForm701::buildDisplayTab() {
    QWidget* p = TabSheet1;
    auto* l1 = make<QLabel>(p, "Label1", qs("チャート表示"));
    l1->setGeometry(4, 2, 200, 16);
    StringGrid1 = grid(p, "StringGrid1", 25, 5, 4, 18, 25 * 22 + 2, 5 * 22 + 2);
    auto* l2 = make<QLabel>(p, "Label2", qs("座 相 表 示"));
    l2->setGeometry(4, 158, 200, 16);
    StringGrid2 = grid(p, "StringGrid2", 25, 5, 4, 174, 25 * 22 + 2, 5 * 22 + 2);
    for (auto* g : {StringGrid1, StringGrid2}) {
        g->SetDefaultColWidth(kCell);
        g->SetDefaultRowHeight(kCell);
        g->Font.Name = "ＭＳ ゴシック";
        g->Font.Height = -12;
        g->setGeometry(g->x(), g->y(), 25 * kCell + 1, 5 * kCell + 1);
    }
    const char* names[6] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    const char* texts[6] = {"全表示", "標準", "非表示", "全表示", "標準", "非表示"};
    for (int i = 0; i < 6; ++i) {
        DisplayButtons[static_cast<std::size_t>(i)] =
            button(p, names[i], texts[i], 4 + (i % 3) * 70, i < 3 ? 131 : 287, 66, 24);
        on(DisplayButtons[static_cast<std::size_t>(i)], &QPushButton::clicked,
           [this, i] { DisplayButtonClick(i + 1); });
    }
    auto draw = [](platform::StringGrid* g, bool aspects) {
        return [g, aspects](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState s) {
            c.Font = g->Font;
            if (col == 0) {
                drawLabel(c, r, kRingLabels[row], platform::clBtnFace);
                return;
            }
            const int point = gridPoint(row, col), ring = gridRing(row);
            const std::uint8_t flag =
                aspects ? DialogSettingSet.AspectPointOff[point][ring] : DialogSettingSet.PointHidden[point][ring];
            platform::drawSwitchCell(c, r, flag == 0, PointGlyphs[static_cast<std::size_t>(col)], s.focused);
        };
    };
    StringGrid1->OnDrawCell = draw(StringGrid1, false);
    StringGrid2->OnDrawCell = draw(StringGrid2, true);
    StringGrid1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { StringGrid1Click(x, y); };
    StringGrid2->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { StringGrid2Click(x, y); };
    auto space = [this](platform::StringGrid* g, bool aspects) {
        return [this, g, aspects](QKeyEvent& e) {
            if (e.key() == Qt::Key_Escape) Button33Click();
            if (e.key() != Qt::Key_Space) return;
            const int x = g->Col() * kCell + 1, y = g->Row() * kCell + 1;
            aspects ? StringGrid2Click(x, y) : StringGrid1Click(x, y);
        };
    };
    StringGrid1->OnKeyUp = space(StringGrid1, false);
    StringGrid2->OnKeyUp = space(StringGrid2, true);

    auto* st145 = make<QLabel>(p, "StaticText145", qs("感受点の表示"));
    st145->setGeometry(220, 135, 200, 16);
    auto* st1 = make<QLabel>(p, "StaticText1", qs("座相をとる感受点"));
    st1->setGeometry(220, 291, 200, 16);
    auto* l4 = make<QLabel>(p, "Label4", qs("ユーザー感受点設定"));
    l4->setGeometry(4, 312, 130, 16);
    auto* l30 = make<QLabel>(p, "Label30", qs("感受点の種類"));
    l30->setGeometry(136, 312, 84, 16);
    auto* st12 = make<QLabel>(p, "StaticText12", qs("サイン"));
    st12->setGeometry(222, 312, 44, 16);
    auto* st2 = make<QLabel>(p, "StaticText2", qs("度数"));
    st2->setGeometry(268, 312, 72, 16);
    auto* l5 = make<QLabel>(p, "Label5", qs("黄緯度数"));
    l5->setGeometry(342, 312, 80, 16);
    const char* groups[5] = {"RadioGroup3", "RadioGroup13", "RadioGroup4", "RadioGroup16", "RadioGroup5"};
    std::vector<std::string> signs;
    for (int s = 0; s < 12; ++s) signs.push_back(glyphText(0x2F + s));
    for (int i = 0; i < 5; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const int y = 332 + i * 24;
        auto* label = make<QLabel>(p, ("UserPointLabel" + std::to_string(i)).c_str(), qs(kRingLabels[i]));
        label->setGeometry(4, y + 4, 24, 16);
        UserPointGroups[u] =
            radio(p, groups[i], 28, y - 8, 190, 32, {glyphText(0x17), "Ｕ", "DSC", glyphText(0x1E), "AV"}, 5);
        UserPointGroups[u]->setTitle("");
        // Five items side by side in a narrow row: thin margins leave each
        // item room for its whole label.
        if (QLayout* l = UserPointGroups[u]->layout()) {
            l->setContentsMargins(2, 0, 2, 0);
            l->setSpacing(4);
        }
        UserPointGroups[u]->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
        UserPointGroups[u]->OnClick = [this, i] { UserPointKindClick(i); };
        SignBoxes[u] = make<QComboBox>(p, ("SignBox" + std::to_string(i)).c_str());
        SignBoxes[u]->setGeometry(222, y, 44, 22);
        for (const auto& s : signs) SignBoxes[u]->addItem(qs(s));
        DegreeEdits[u] = make<QLineEdit>(p, ("DegreeEdit" + std::to_string(i)).c_str());
        DegreeEdits[u]->setGeometry(268, y, 30, 22);
        DegreeBars[u] = make<QScrollBar>(p, ("DegreeBar" + std::to_string(i)).c_str(), Qt::Horizontal);
        DegreeBars[u]->setGeometry(300, y + 3, 40, 16);
        DegreeBars[u]->setRange(0, 29);
        LatitudeEdits[u] = make<QLineEdit>(p, ("LatitudeEdit" + std::to_string(i)).c_str());
        LatitudeEdits[u]->setGeometry(342, y, 34, 22);
        LatitudeEdits[u]->setToolTip(qs("黄緯度数"));
        CoordinateTexts[u] = make<QLabel>(p, ("CoordinateText" + std::to_string(i)).c_str());
        CoordinateTexts[u]->setGeometry(378, y + 3, 156, 16);
        on(SignBoxes[u], &QComboBox::activated, [this] { UserPoint(); });
        on(DegreeEdits[u], &QLineEdit::textEdited, [this] { UserPoint(); });
        on(LatitudeEdits[u], &QLineEdit::textEdited, [this] { UserPoint(); });
        on(DegreeBars[u], &QScrollBar::valueChanged, [this, u] {
            DegreeEdits[u]->setText(QString::number(DegreeBars[u]->value()));
            UserPoint();
        });
        for (QWidget* w : std::initializer_list<QWidget*>{SignBoxes[u], DegreeEdits[u], DegreeBars[u], LatitudeEdits[u],
                                                          CoordinateTexts[u]})
            w->setEnabled(false);
    }
}

void TForm701::buildAspectTab() {
    QWidget* p = TabSheet2;
    auto* dexter = make<QLabel>(p, "LabelDexter", qs("DeXter"));
    dexter->setGeometry(40, 4, 200, 14);
    auto* sinister = make<QLabel>(p, "LabelSinister", qs("Sinister"));
    sinister->setGeometry(290, 4, 200, 14);
    StringGrid3 = grid(p, "StringGrid3", 27, 6, 4, 20, 33 + 26 * 19 + 2, 6 * 20 + 2);
    StringGrid3->SetDefaultColWidth(18);
    StringGrid3->SetColWidth(0, 33);
    StringGrid3->SetDefaultRowHeight(19);
    StringGrid3->Font.Name = "ＭＳ ゴシック";
    StringGrid3->Font.Style = platform::fsBold;
    StringGrid3->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState s) {
        c.Font = StringGrid3->Font;
        if (col == 0) return drawLabel(c, r, kPairLabels[row], platform::clBtnFace);
        platform::drawSwitchCell(c, r, DialogSettingSet.AspectKindOff[row][col - 1] == 0,
                   AspectLabels[0][static_cast<std::size_t>(col)], s.focused);
    };
    StringGrid3->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { StringGrid3Click(x, y); };
    StringGrid3->OnKeyUp = [this](QKeyEvent& e) {
        if (e.key() == Qt::Key_Space)
            StringGrid3Click(32 + (StringGrid3->Col() - 1) * 19 + 1, StringGrid3->Row() * 20 + 1);
    };
    const char* an[4] = {"Button15", "Button16", "Button17", "Button18"};
    const char* at[4] = {"全", "一種", "無", "HN=12"};
    for (int i = 0; i < 4; ++i) {
        AspectButtons[static_cast<std::size_t>(i)] = button(p, an[i], at[i], 4 + i * 64, 150, 60, 24);
        const int number = 15 + i;
        on(AspectButtons[static_cast<std::size_t>(i)], &QPushButton::clicked,
           [this, number] { AspectButtonClick(number); });
    }
    auto* l394 = make<QLabel>(p, "Label394", qs("許容度"));
    l394->setGeometry(4, 180, 60, 16);
    // Heads of the orb columns: Major and Minor, each Wide and Tight, each
    // applying and separating; then the parallels, Wide and Tight.
    const std::pair<const char*, const char*> heads[3] = {{"Label3", "Major"}, {"Label6", "Minor"}, {"Label7", "∥"}};
    for (int i = 0; i < 3; ++i) {
        auto* h = make<QLabel>(p, heads[i].first, qs(heads[i].second));
        h->setGeometry(4 + 37 * (1 + 4 * i), 172, i < 2 ? 4 * 37 : 2 * 37, 12);
        h->setAlignment(Qt::AlignCenter);
    }
    for (int k = 0; k < kOrbKindCount; ++k) {
        const bool parallel = k >= 8;
        const bool tight = parallel ? k == 9 : (k % 4) >= 2;
        auto* band = make<QLabel>(p, ("OrbBand" + std::to_string(k)).c_str(), qs(tight ? "Tight" : "Wide"));
        band->setGeometry(4 + 37 * (1 + k), 184, 36, 10);
        auto* way =
            make<QLabel>(p, ("OrbWay" + std::to_string(k)).c_str(), qs(parallel ? "" : (k % 2 ? "離反" : "接近")));
        way->setGeometry(4 + 37 * (1 + k), 194, 36, 12);
        for (QLabel* l : {band, way}) {
            l->setAlignment(Qt::AlignCenter);
            l->setFont(platform::uiFont("ＭＳ ゴシック", -10, 0));
        }
    }
    StringGrid5 = grid(p, "StringGrid5", 11, 6, 4, 208, 11 * 37 + 2, 6 * 17 + 2);
    StringGrid5->SetDefaultColWidth(36);
    StringGrid5->SetDefaultRowHeight(16);
    StringGrid5->SetFixedCols(1);
    StringGrid5->Editing = true;
    StringGrid5->DefaultDrawing = true;
    StringGrid5->OnSetEditText = [this](int col, int row, const std::string& text) {
        StringGrid5SetEditText(col, row, text);
    };
    const char* orbNames[6] = {"Button34", "Button19", "Button20", "Button24", "Button25", "Button26"};
    const char* ot[6] = {"初期化", "接近", "離反", "tight１ﾟ", "Wide1.5ﾟ", "All 1.0ﾟ"};
    const int onum[6] = {34, 19, 20, 24, 25, 26};
    for (int i = 0; i < 6; ++i) {
        OrbButtons[static_cast<std::size_t>(i)] = button(p, orbNames[i], ot[i], 4 + i * 74, 318, 70, 24);
        const int number = onum[i];
        on(OrbButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, [this, number] { OrbButtonClick(number); });
    }
    auto* l1 = make<QLabel>(p, "Label33", qs("特定座相"));
    l1->setGeometry(4, 356, 160, 16);
    auto* l2 = make<QLabel>(p, "LabelRange", qs("度数域座相表示設定"));
    l2->setGeometry(260, 356, 160, 16);
    Edit8 = make<QLineEdit>(p, "Edit8");
    Edit9 = make<QLineEdit>(p, "Edit9");
    Edit10 = make<QLineEdit>(p, "Edit10");
    Edit11 = make<QLineEdit>(p, "Edit11");
    Edit8->setGeometry(4, 376, 60, 22);
    Edit9->setGeometry(70, 376, 60, 22);
    Edit10->setGeometry(260, 376, 60, 22);
    Edit11->setGeometry(326, 376, 60, 22);
    for (QLineEdit* e : {Edit8, Edit9, Edit10, Edit11})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), e));
}

void TForm701::buildColourTab() {
    QWidget* p = TabSheet3;
    auto* l398 = make<QLabel>(p, "StaticText9", qs("座相線の色と種類"));
    l398->setGeometry(4, 2, 300, 14);
    StringGrid4 = grid(p, "StringGrid4", 27, 5, 4, 18, 40 + 26 * 17 + 2, 34 + 18 + 47 + 18 + 45 + 6);
    StringGrid4->SetDefaultColWidth(16);
    StringGrid4->SetColWidth(0, 40);
    const int heights[5] = {34, 18, 47, 18, 45};
    for (int r = 0; r < 5; ++r) StringGrid4->SetRowHeight(r, heights[r]);
    StringGrid4->Font.Name = "ＭＳ ゴシック";
    StringGrid4->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        c.Font = StringGrid4->Font;
        const SettingSet& d = DialogSettingSet;
        if (col == 0) {
            const int labels[5] = {0, 400, 385, 400, 386};
            return drawLabel(c, r, row == 0 ? "" : own(labels[row]), platform::clBtnFace);
        }
        if (row == 0) {
            const bool head = AspectClass[static_cast<std::size_t>(col - 1)] != kAspectMinor;
            drawLabel(c, r, AspectLabels[0][static_cast<std::size_t>(col)],
                      head ? platform::clHighlight : platform::clBtnFace);
            const std::string side = AspectLabels[1][static_cast<std::size_t>(col)].substr(3);
            c.Brush.Style = platform::BrushStyle::Clear;
            c.TextOut(r.left() + 4, r.top() + 17, side);
            c.Brush.Style = platform::BrushStyle::Solid;
            return;
        }
        const int band = row <= 2 ? 0 : 1;
        if (row == 1 || row == 3) {
            c.Brush.Color = d.AspectLineColor[col][band];
            c.FillRect(r);
            return;
        }
        c.Brush.Color = d.ChartColors.BackColor;
        c.FillRect(r);
        c.Pen.Color = d.AspectLineColor[col][band];
        c.Pen.Style = penStyle(d.AspectLineStyle[col][band]);
        c.MoveTo(r.left() + 9, r.top() + 3);
        c.LineTo(r.left() + 9, r.bottom() - 2);
        c.Pen.Style = platform::PenStyle::Solid;
    };
    auto* l404 = make<QLabel>(p, "StaticText38", qs("ドラック元"));
    l404->setGeometry(4, 194, 100, 14);
    const char* samples[kLineStyleCount] = {"―――――――", "- - - - - - -", "………………", "―･―･―･―･", "―‥―‥―‥"};
    for (int i = 0; i < kLineStyleCount; ++i) {
        LineSamples[static_cast<std::size_t>(i)] =
            make<QLabel>(p, ("LineSample" + std::to_string(i)).c_str(), qs(samples[i]));
        LineSamples[static_cast<std::size_t>(i)]->setGeometry(4, 212 + i * 18, 120, 16);
        platform::makeDragSource(LineSamples[static_cast<std::size_t>(i)], [i](int, int) {
            return std::optional<platform::DragData>({platform::DragKind::LineStyle, i});
        });
    }
    Button28 = button(p, "Button28", "吉凶別", 4, 306, 60, 22);
    Button29 = button(p, "Button29", "Tight-Wide", 68, 306, 70, 22);
    on(Button28, &QPushButton::clicked, [this] { StyleButtonClick(28); });
    on(Button29, &QPushButton::clicked, [this] { StyleButtonClick(29); });

    auto* l397 = make<QLabel>(p, "Label20", qs("パレット"));
    l397->setGeometry(150, 194, 100, 14);
    StringGrid7 = grid(p, "StringGrid7", 11, 7, 150, 212, 11 * 17 + 1, 7 * 20 + 1);
    StringGrid7->SetDefaultColWidth(16);
    StringGrid7->SetDefaultRowHeight(19);
    StringGrid7->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        c.Brush.Color = ColorPalette[static_cast<std::size_t>(col * 7 + row)];
        c.FillRect(r);
    };
    StringGrid7->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { StringGrid7MouseMove(x, y); };
    platform::makeDragSource(StringGrid7->viewport(), [this](int x, int y) -> std::optional<platform::DragData> {
        StringGrid7MouseMove(x, y);
        StringGrid7StartDrag();
        return platform::DragData{platform::DragKind::Colour, DragColor};
    });
    Button13 = button(p, "Button13", "その他", 230, 190, 60, 20);
    on(Button13, &QPushButton::clicked, [this] { Button13Click(); });

    StringGrid6 = grid(p, "StringGrid6", 1, 5, 350, 194, 30, 5 * 27 + 1);
    StringGrid6->SetDefaultColWidth(28);
    StringGrid6->SetDefaultRowHeight(26);
    StringGrid6->OnDrawCell = [](platform::Canvas& c, int, int row, const QRect& r, platform::CellState) {
        const ChartColorSet& cc = DialogSettingSet.ChartColors;
        const std::int32_t colours[5] = {cc.BackColor, cc.LineColor, cc.ValueColor, cc.SignColor, cc.PointColor};
        c.Brush.Color = colours[row];
        c.FillRect(r);
    };
    const char* cn[5] = {"Button7", "Button8", "Button9", "Button10", "Button11"};
    const char* ct[5] = {"背景色", "線色", "数値色", "星座宮色", "感受点色"};
    for (int i = 0; i < 5; ++i) {
        ColourButtons[static_cast<std::size_t>(i)] = button(p, cn[i], ct[i], 384, 194 + i * 27, 80, 24);
        const int number = 7 + i;
        on(ColourButtons[static_cast<std::size_t>(i)], &QPushButton::clicked,
           [this, number] { ColourButtonClick(number); });
    }
    auto* l434 = make<QLabel>(p, "Label34", qs("short cut"));
    l434->setGeometry(470, 194, 60, 14);
    Button21 = button(p, "Button21", "白", 470, 212, 50, 22);
    Button22 = button(p, "Button22", "紺", 470, 238, 50, 22);
    Button23 = button(p, "Button23", "黒", 470, 264, 50, 22);
    on(Button21, &QPushButton::clicked, [this] { SchemeButtonClick(21); });
    on(Button22, &QPushButton::clicked, [this] { SchemeButtonClick(22); });
    on(Button23, &QPushButton::clicked, [this] { SchemeButtonClick(23); });

    Image1 = make<platform::Image>(p, "Image1");
    Image1->setGeometry(4, 355, 505, 99);
    Image1->SetPictureSize(505, 99);
    // Drops on the aspect colour grid, the swatches and the point-colour
    // panel; line styles go only to the aspect colour grid. A colour drop
    // takes the colour whose drag started.
    auto item = [](const platform::DragData& d) {
        return DragItem{d.kind == platform::DragKind::LineStyle, d.value};
    };
    auto colourOnly = [](const platform::DragData& d) { return d.kind == platform::DragKind::Colour; };
    platform::makeDropTarget(
        StringGrid4->viewport(), [](const platform::DragData&) { return true; },
        [this, item](const platform::DragData& d, int x, int y) { StringGrid4DragDrop(item(d), x, y); });
    platform::makeDropTarget(StringGrid6->viewport(), colourOnly, [this, item](const platform::DragData& d, int x, int y) {
        StringGrid6DragDrop(item(d), x, y);
    });
    platform::makeDropTarget(Image1, colourOnly, [this, item](const platform::DragData& d, int x, int y) {
        Image1DragDrop(item(d), x, y);
    });
}

void TForm701::buildCalculationTab() {
    QWidget* p = TabSheet5;
    RadioGroup10 = radio(p, "RadioGroup10", 4, 4, 250, 200,
                         {"Placidus", "Campanus", "Regiomontanus", "Egypt", "Koch", "Equal", "SolarSign", "Solar",
                          "Geodetic.Pla.", "Geodetic.Koch", "AsnSign"},
                         2);
    RadioGroup11 = radio(p, "RadioGroup11", 260, 4, 270, 200,
                         {"1日1年伝統法", "1日1年ＫＴ法", "ﾀﾞｲﾚｸｼｮﾝ黄経", "ﾀﾞｲﾚｸｼｮﾝ赤経", "ﾀﾞｲﾚｸｼｮﾝＨＺ",
                          "１度１年黄経", "１度１年赤経", "１度１年ＨＺ", "１月１年黄経", "ＣＰＳ"},
                         2);
    RadioGroup12 = radio(p, "RadioGroup12", 4, 210, 120, 70, {"Normal", "Reverse"});
    RadioGroup7 = radio(p, "RadioGroup7", 130, 210, 120, 90, {"真平均位置", "真位置", "平均位置"});
    RadioGroup6 = radio(p, "RadioGroup6", 256, 210, 140, 70, {"位置ベクトル合成", "中間時期合成"});
    RadioGroup8 = radio(p, "RadioGroup8", 402, 210, 128, 120, {"真幾", "平幾", "真視", "平視", "固定春分点"});
    auto* l409 = make<QLabel>(p, "Label12", qs("春分点設定"));
    l409->setGeometry(4, 340, 100, 16);
    const char* labels[3] = {"Label17", "Label18", "Label19"};
    const char* texts[3] = {"百年", "年", "月"};
    ScrollBar4 = make<QScrollBar>(p, "ScrollBar4", Qt::Horizontal);
    ScrollBar5 = make<QScrollBar>(p, "ScrollBar5", Qt::Horizontal);
    ScrollBar6 = make<QScrollBar>(p, "ScrollBar6", Qt::Horizontal);
    ScrollBar4->setRange(-200, 100);
    ScrollBar5->setRange(0, 99);
    ScrollBar6->setRange(1, 12);
    QScrollBar* bars[3] = {ScrollBar4, ScrollBar5, ScrollBar6};
    for (int i = 0; i < 3; ++i) {
        auto* l = make<QLabel>(p, labels[i], qs(texts[i]));
        l->setGeometry(4, 362 + i * 22, 40, 16);
        bars[i]->setGeometry(48, 362 + i * 22, 200, 16);
        on(bars[i], &QScrollBar::valueChanged, [this] { EpochScrollChange(); });
    }
    StaticText10 = make<QLabel>(p, "StaticText10");
    StaticText10->setGeometry(256, 362, 160, 18);
    Button12 = button(p, "Button12", "ﾘｾｯﾄ", 256, 386, 60, 22);
    Button27 = button(p, "Button27", "ﾘｾｯﾄ", 320, 386, 60, 22);
    on(Button12, &QPushButton::clicked, [this] {
        ScrollBar4->setValue(1);
        ScrollBar5->setValue(28);
        ScrollBar6->setValue(1);
    });
    on(Button27, &QPushButton::clicked, [this] {
        ScrollBar4->setValue(2);
        ScrollBar5->setValue(94);
        ScrollBar6->setValue(6);
    });
    RadioGroup10->OnClick = [this] {
        MainWindowIface& mw = Form001();
        TabChoice t = mw.ChartTabCopyChoice();
        t.TIHOUSE = static_cast<std::uint8_t>(RadioGroup10->ItemIndex());
        mw.SetChartTabCopyChoice(t);
    };
    RadioGroup11->OnClick = [this] {
        MainWindowIface& mw = Form001();
        TabChoice t = mw.ChartTabCopyChoice();
        t.TIPROG = static_cast<std::uint8_t>(RadioGroup11->ItemIndex());
        mw.SetChartTabCopyChoice(t);
    };
    RadioGroup12->OnClick = [this] {
        MainWindowIface& mw = Form001();
        TabChoice t = mw.ChartTabCopyChoice();
        t.TITRAN = RadioGroup12->ItemIndex() == 0 ? 0 : 5;
        mw.SetChartTabCopyChoice(t);
    };
    RadioGroup7->OnClick = [this] { DialogSettingSet.NodeKind = static_cast<std::uint8_t>(RadioGroup7->ItemIndex()); };
    RadioGroup6->OnClick = [this] { DialogSettingSet.CompositeMethod = RadioGroup6->ItemIndex(); };
    RadioGroup8->OnClick = [this] { RadioGroup8Click(); };
}

void TForm701::buildStartupTab() {
    QWidget* p = TabSheet4;
    RadioGroup14 =
        radio(p, "RadioGroup14", 4, 4, 250, 190,
              {"全データ３重円", "３重円出生", "３重円進行", "３重円経過", "出生", "進行", "経過", "一覧表"});
    RadioGroup15 =
        radio(p, "RadioGroup15", 260, 4, 200, 190,
              {"900x600", "1280x800", "1440x900", "1600x1000", "1920x1080", "1920x1200", "最大化", "現在の大きさ"});
    RadioGroup1 = radio(p, "RadioGroup1", 4, 200, 120, 72, {"小数表示", "度分表示"});
    RadioGroup2 = radio(p, "RadioGroup2", 130, 200, 120, 72, {"視差無視", "視差考慮"});
    RadioGroup9 = radio(p, "RadioGroup9", 260, 200, 200, 80, {"通常", "四画面", "上下", "左右"}, 2);
    CheckBox3 = make<QCheckBox>(p, "CheckBox3", qs("タブ名自動更新"));
    CheckBox3->setGeometry(4, 290, 200, 20);
    CheckBox3->setChecked(true);
    CheckBox1 = make<QCheckBox>(p, "CheckBox1", qs("表示精度"));
    CheckBox1->setGeometry(4, 314, 200, 20);
    CheckBox2 = make<QCheckBox>(p, "CheckBox2", qs("発見年考慮"));
    CheckBox2->setGeometry(4, 338, 200, 20);
    Button30 = button(p, "Button30", "特殊出力", 4, 362, 90, 24);
    CheckBox1->hide();
    CheckBox2->hide();
    Button30->hide();
    RadioGroup14->OnClick = [this] { DialogSettingSet.StartView = RadioGroup14->ItemIndex(); };
    RadioGroup9->OnClick = [this] { DialogSettingSet.ScreenMode = RadioGroup9->ItemIndex(); };
    RadioGroup1->OnClick = [this] {
        DialogSettingSet.NumberStyle = RadioGroup1->ItemIndex();
        UserPoint();
    };
    RadioGroup2->OnClick = [this] {
        DialogSettingSet.ParallaxMode = static_cast<std::uint8_t>(RadioGroup2->ItemIndex());
    };
    RadioGroup15->OnClick = [this] { RadioGroup15Click(); };
    on(CheckBox3, &QCheckBox::clicked, [this] { CheckBox3Click(); });
    on(CheckBox1, &QCheckBox::clicked, [this] { DialogSettingSet.PrecisionFlag = CheckBox1->isChecked() ? 1 : 0; });
    on(CheckBox2, &QCheckBox::clicked, [this] { DialogSettingSet.DiscoveryFlag = CheckBox2->isChecked() ? 1 : 0; });
    on(Button30, &QPushButton::clicked, [this] { Button30Click(); });
    TabSheet4->installEventFilter(this);
}

void TForm701::FormCreate() {
    // Row 0 grey; rows 1 to 6 yellow, red, magenta, green, cyan, blue.
    const int greys[11] = {0xFF, 0xF0, 0xE0, 0xC0, 0xA0, 0x80, 0x60, 0x40, 0x20, 0x10, 0x00};
    const int others[6] = {0xE0, 0xC0, 0xA0, 0x80, 0x40, 0x00};
    const int owns[5] = {0xE0, 0xC0, 0xA0, 0x80, 0x40};
    const bool channels[7][3] = {{},
                                 {true, true, false},
                                 {true, false, false},
                                 {true, false, true},
                                 {false, true, false},
                                 {false, true, true},
                                 {false, false, true}};
    for (int col = 0; col < 11; ++col) {
        ColorPalette[static_cast<std::size_t>(col * 7)] = platform::rgb(greys[col], greys[col], greys[col]);
        for (int row = 1; row < 7; ++row) {
            const int mine = col < 6 ? 0xFF : owns[col - 6];
            const int rest = col < 6 ? others[col] : 0;
            int c[3];
            for (int ch = 0; ch < 3; ++ch) c[ch] = channels[row][ch] ? mine : rest;
            ColorPalette[static_cast<std::size_t>(col * 7 + row)] = platform::rgb(c[0], c[1], c[2]);
        }
    }
    ColorPalette[59] = platform::rgb(0xA0, 0, 0x80);
    Form001().SpecialMode() = 0;
}

// --- captions ----------------------------------------------------------------

void TForm701::Form701SetCaption() {
    SetCaption(own(365));
    const int tabs[5] = {368, 382, 396, 408, 419};
    for (int i = 0; i < 5; ++i) PageControl1->setTabText(i, qs(own(tabs[i])));
    auto setText = [this](const char* name, const std::string& text) {
        if (auto* w = findChild<QWidget*>(name)) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(qs(text));
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(qs(text));
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(qs(text));
        }
    };
    const std::pair<const char*, int> owns[] = {
        {"Label1", 366},        {"Label2", 367},       {"Label4", 369},       {"Label5", 370},
        {"StaticText145", 371}, {"StaticText1", 372},  {"StaticText12", 380}, {"StaticText2", 381},
        {"Label33", 478},       {"Label30", 376},      {"Button1", 373},      {"Button2", 374},
        {"Button3", 375},       {"Button4", 377},      {"Button5", 378},      {"Button6", 379},
        {"Label12", 409},       {"Label17", 410},      {"Label18", 411},      {"Label19", 412},
        {"Button12", 413},      {"Button27", 413},     {"RadioGroup6", 414},  {"RadioGroup7", 415},
        {"RadioGroup10", 416},  {"RadioGroup11", 417}, {"RadioGroup12", 418}, {"RadioGroup14", 420},
        {"RadioGroup15", 421},  {"RadioGroup1", 422},  {"RadioGroup2", 423},  {"RadioGroup9", 144},
        {"CheckBox1", 424},     {"CheckBox2", 425},    {"Button36", 426},     {"Button41", 427},
        {"Button40", 428},      {"StaticText11", 429}, {"Button15", 390},     {"Button16", 391},
        {"Button17", 392},      {"Button18", 393},     {"Label394", 394},     {"Button34", 395},
        {"Button19", 387},      {"Button20", 388},     {"StaticText9", 398},  {"Label20", 397},
        {"StaticText38", 404},  {"Button7", 399},      {"Button8", 400},      {"Button9", 401},
        {"Button10", 402},      {"Button11", 403},     {"Button13", 405},     {"Button21", 406},
        {"Button22", 433},      {"Button23", 407},     {"Label34", 434},
    };
    for (const auto& [name, n] : owns) setText(name, own(n));
    setText("Label3", own(383));
    setText("Label6", own(384));
    setText("Label7", own(389));
    for (int k = 0; k < kOrbKindCount; ++k) {
        const bool tight = k >= 8 ? k == 9 : (k % 4) >= 2;
        setText(("OrbBand" + std::to_string(k)).c_str(), own(tight ? 386 : 385));
        if (k < 8) setText(("OrbWay" + std::to_string(k)).c_str(), own(k % 2 ? 388 : 387));
    }
    setText("Button38", common(4));
    setText("Button14", common(3));
    setText("Button33", common(2));
    if (own(454).empty())
        CheckBox3->setText(qs("タブ名自動更新"));
    else
        CheckBox3->setText(qs(own(454)));

    std::vector<std::string> items;
    for (int i = 220; i <= 230; ++i) items.push_back(common(i));
    for (int i = 0; i < 11; ++i) RadioGroup10->SetItemText(i, items[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 10; ++i) RadioGroup11->SetItemText(i, common(200 + i));
    RadioGroup12->SetItemText(0, common(210));
    RadioGroup12->SetItemText(1, common(215));
    for (int i = 0; i < 3; ++i) RadioGroup7->SetItemText(i, common(323 + i));
    RadioGroup6->SetItemText(0, own(175));
    RadioGroup6->SetItemText(1, own(176));
    RadioGroup8->SetItemText(0, common(396) + common(399));
    RadioGroup8->SetItemText(1, common(397) + common(399));
    RadioGroup8->SetItemText(2, common(396) + common(398));
    RadioGroup8->SetItemText(3, common(397) + common(398));
    RadioGroup8->SetItemText(4, common(400));
    RadioGroup1->SetItemText(0, common(479));
    RadioGroup1->SetItemText(1, common(480));
    RadioGroup2->SetItemText(0, common(477));
    RadioGroup2->SetItemText(1, common(478));
    for (int i = 0; i < 4; ++i) RadioGroup9->SetItemText(i, own(145 + i));
    RadioGroup14->SetItemText(0, own(14));
    for (int i = 0; i < 3; ++i) RadioGroup14->SetItemText(1 + i, own(15) + common(406 + i));
    for (int i = 0; i < 4; ++i) RadioGroup14->SetItemText(4 + i, own(16 + i));
    for (int i = 0; i < 7; ++i) RadioGroup15->SetItemText(i, own(27 + i));
    RadioGroup15->SetItemText(7, own(149));
    // The heads of the orb grid.
    StringGrid5->SetCell(0, 0, "");
    for (int r = 0; r < 6; ++r) StringGrid5->SetCell(0, r, kPairLabels[r]);
    const SettingSet& w = WorkingSettingSet;
    Edit8->setText(qs(plain(w.SpecialOrbWide)));
    Edit9->setText(qs(plain(w.SpecialOrbTight)));
    Edit10->setText(qs(plain(w.RangeOrbWide)));
    Edit11->setText(qs(plain(w.RangeOrbTight)));
    PageControl1->setCurrentIndex(0);
    drawPointColourPanel();
}

// --- filling and copying back ----------------------------------------------------

void SettingControlsView() {
    TForm701* f = Form701;
    if (!f) return;
    MainWindowIface& mw = Form001();
    const SettingSet& d = DialogSettingSet;
    const SettingSet& w = WorkingSettingSet;
    SettingCatalogRead();
    f->ListBox13->SetItems(std::vector<std::string>(SettingSetNames.begin(), SettingSetNames.end()));
    f->ListBox13->SetItemIndex(CurrentSettingSet);
    f->Edit28->setText(qs(SettingSetNames[static_cast<std::size_t>(CurrentSettingSet)]));
    f->RadioGroup1->SetItemIndex(d.NumberStyle);
    f->RadioGroup2->SetItemIndex(d.ParallaxMode);
    for (int i = 0; i < kUserPointCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const QSignalBlocker b1(f->SignBoxes[u]), b2(f->DegreeEdits[u]), b3(f->DegreeBars[u]), b4(f->LatitudeEdits[u]);
        f->UserPointGroups[u]->SetItemIndex(d.UserPointKind[i]);
        for (QWidget* wd : std::initializer_list<QWidget*>{f->SignBoxes[u], f->DegreeEdits[u], f->DegreeBars[u],
                                                           f->LatitudeEdits[u], f->CoordinateTexts[u]})
            wd->setEnabled(false);
        const double lon = d.UserPointLongitude[i];
        f->SignBoxes[u]->setCurrentIndex(static_cast<int>(astro::Trunc(lon / 30)));
        const int degrees = static_cast<int>(astro::Trunc(lon) % 30);
        f->DegreeBars[u]->setValue(degrees);
        f->DegreeEdits[u]->setText(QString::number(degrees));
        f->LatitudeEdits[u]->setText(QString::number(astro::Trunc(d.UserPointLatitude[i])));
    }
    f->UserPoint();
    f->refreshPointGrids();
    f->refreshAspectGrid();
    f->refreshColourGrids();
    f->fillOrbCells();
    const TabChoice t = mw.ChartTabCopyChoice();
    f->RadioGroup10->SetItemIndex(t.TIHOUSE);
    f->RadioGroup11->SetItemIndex(t.TIPROG);
    f->RadioGroup12->SetItemIndex(t.TITRAN >= 1 ? 1 : 0);
    f->RadioGroup8->SetItemIndex(d.PositionMode);
    f->RadioGroup6->SetItemIndex(d.CompositeMethod);
    f->RadioGroup7->SetItemIndex(d.NodeKind);
    double y = 0, m = 0, day = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(d.FixedEquinoxTime, mw.BaseSettei().ddu, mw.CalendarFlag(), y, m, day, h, mi,
                                          s, date, time);
    {
        const QSignalBlocker b4(f->ScrollBar4), b5(f->ScrollBar5), b6(f->ScrollBar6);
        const int century = astro::Floor(y / 100);
        f->ScrollBar4->setValue(century);
        f->ScrollBar5->setValue(static_cast<int>(y) - 100 * century);
        f->ScrollBar6->setValue(static_cast<int>(m));
    }
    f->StaticText10->setText(qs(runtime::IntToStr(static_cast<std::int64_t>(y)) + common(420) +
                                runtime::IntToStr(static_cast<std::int64_t>(m)) + common(421) +
                                runtime::IntToStr(static_cast<std::int64_t>(day)) + common(422)));
    f->setEpochControlsEnabled(mw.BaseSettei().BUNTEN == kPositionFixedEquinox);
    f->RadioGroup14->SetItemIndex(d.StartView);
    f->RadioGroup15->SetItemIndex(kPresentSizeItem);
    if (w.StartWidth == kStartSizeFitsScreen) f->RadioGroup15->SetItemIndex(-1);  // the factory fit: no fixed size
    if (w.StartWidth == 0 && w.StartHeight == 0) f->RadioGroup15->SetItemIndex(kMaximisedItem);
    for (int i = 0; i < kOfferedSizeCount; ++i)
        if (w.StartWidth == kOfferedSizes[i].width && w.StartHeight == kOfferedSizes[i].height)
            f->RadioGroup15->SetItemIndex(i);
    f->RadioGroup9->SetItemIndex(d.ScreenMode);
    f->Edit8->setText(qs(plain(w.SpecialOrbWide)));
    f->Edit9->setText(qs(plain(w.SpecialOrbTight)));
    f->Edit10->setText(qs(plain(w.RangeOrbWide - 1)));
    f->Edit11->setText(qs(plain(w.RangeOrbTight - 1)));
    f->CheckBox3->setChecked(w.TabNameFixed != 1);
    f->CheckBox1->setChecked(w.PrecisionFlag != 0);
}

double TForm701::epochDate() const {
    const int c = ScrollBar4->value();
    const double date = std::abs(c * 100 + ScrollBar5->value()) * 10000.0 + ScrollBar6->value() * 100 + 1;
    return c < 0 ? -date : date;
}

void DialogToSetting() {
    MainWindowIface& mw = Form001();
    const SettingSet& d = DialogSettingSet;
    SettingSet w = loadWorkingSet();
    std::copy(&d.PointHidden[0][0], &d.PointHidden[0][0] + sizeof d.PointHidden, &w.PointHidden[0][0]);
    std::copy(&d.AspectPointOff[0][0], &d.AspectPointOff[0][0] + sizeof d.AspectPointOff, &w.AspectPointOff[0][0]);
    std::copy(&d.AspectKindOff[0][0], &d.AspectKindOff[0][0] + sizeof d.AspectKindOff, &w.AspectKindOff[0][0]);
    for (int a = 0; a <= kAspectCount; ++a)
        for (int i = 0; i < 2; ++i) {
            w.AspectLineColor[a][i] = d.AspectLineColor[a][i];
            w.AspectLineStyle[a][i] = d.AspectLineStyle[a][i];
        }
    for (int p = 0; p < kRingPairCount; ++p)
        for (int o = 0; o < kOrbKindCount; ++o) w.AspectOrb[p][o] = d.AspectOrb[p][o];
    for (int i = 0; i < kUserPointCount; ++i) {
        w.UserPointKind[i] = d.UserPointKind[i];
        w.UserPointLongitude[i] = d.UserPointLongitude[i];
        w.UserPointLatitude[i] = d.UserPointLatitude[i];
    }
    const TabChoice t = mw.ChartTabCopyChoice();
    w.HouseSystem = t.TIHOUSE;
    w.ProgressionMethod = t.TIPROG;
    w.TransitMode = t.TITRAN;
    w.PositionMode = d.PositionMode;
    w.ChartColors = d.ChartColors;
    w.NodeKind = d.NodeKind;
    w.NumberStyle = d.NumberStyle;
    w.ParallaxMode = d.ParallaxMode;
    w.CompositeMethod = d.CompositeMethod;
    w.StartView = d.StartView;
    w.StartWidth = d.StartWidth;
    w.StartHeight = d.StartHeight;
    w.PrecisionFlag = d.PrecisionFlag;
    w.DiscoveryFlag = d.DiscoveryFlag;
    if (TForm701* f = Form701) {
        mw.FixedEquinoxDate() = f->epochDate();
        w.FixedEquinoxTime =
            astro::DYDTtoEphmerisTime(mw.FixedEquinoxDate(), 0, mw.BaseSettei().ddu, mw.CalendarFlag());
        w.ScreenMode = d.ScreenMode;
        w.SpecialOrbWide = astro::StringToFloatN(platform::ss(f->Edit8->text()));
        w.SpecialOrbTight = astro::StringToFloatN(platform::ss(f->Edit9->text()));
        w.RangeOrbWide = static_cast<double>(astro::Trunc(astro::StringToFloatN(platform::ss(f->Edit10->text())) + 1));
        w.RangeOrbTight = static_cast<double>(astro::Trunc(astro::StringToFloatN(platform::ss(f->Edit11->text())) + 1));
        fillSpecialOrbPairs(w);
    }
    storeWorkingSet(w);
}

// --- frame --------------------------------------------------------------------------

void TForm701::Button38Click() {
    DialogToSetting();
    SetModalResult(platform::mrOk);
}

void TForm701::Button14Click() {
    DialogToSetting();
    Form001().ChartViewMode();
    Form001().ChartWrite();
}

void TForm701::Button33Click() { Close(); }

void TForm701::Button36Click() {
    SettingDefaults();
    SettingToDialog();
    SchemeButtonClick(21);
}

void TForm701::ListBox13Click() {
    const int i = ListBox13->ItemIndex();
    if (i < 0) return;
    Edit28->setText(qs(ListBox13->Item(i)));
    CurrentSettingSet = i;
}

void TForm701::Button40Click() {
    if (ListBox13->ItemIndex() >= 0) CurrentSettingSet = ListBox13->ItemIndex();
    SettingSetRead(CurrentSettingSet);
    SettingControlsView();
}

void TForm701::Button41Click() {
    std::string fileName;
    SettingSetFileName(CurrentSettingSet, fileName);
    const std::string name = platform::ss(Edit28->text());
    const std::string text = own(450) + "\r\n" + own(451) + name + "\r\n" + own(452) + fileName + "\n\r" + own(453);
    if (platform::MessageDlg(text, platform::MessageKind::Confirmation, platform::mbYesNo) != platform::mrYes) return;
    DialogToSetting();
    SettingSetNames[static_cast<std::size_t>(CurrentSettingSet)] = name;
    std::vector<std::string> lines(SettingSetNames.begin(), SettingSetNames.end());
    ListBox13->SetItems(lines);
    ListBox13->SetItemIndex(CurrentSettingSet);
    try {
        SettingSetWrite(CurrentSettingSet);
    } catch (const std::exception& e) {
        platform::ShowException(e);
        return;
    }
    SettingCatalogWrite();
}

// --- display tab --------------------------------------------------------------------

void TForm701::StringGrid1Click(int x, int y) {
    const int col = std::min(static_cast<int>(astro::Trunc(x / double(kCell))), 24);
    const int row = static_cast<int>(astro::Trunc(y / double(kCell)));
    if (row < 0 || row > 4 || col < 0) return;
    SettingSet& d = DialogSettingSet;
    const int ring = gridRing(row);
    if (col >= 1) {
        const int p = gridPoint(row, col);
        d.PointHidden[p][ring] = d.PointHidden[p][ring] ? 0 : 1;
        d.AspectPointOff[p][ring] = d.PointHidden[p][ring];
    } else {
        const std::uint8_t value = d.PointHidden[gridPoint(row, 1)][ring] ? 0 : 1;
        for (int c = 1; c <= 24; ++c) {
            d.PointHidden[gridPoint(row, c)][ring] = value;
            d.AspectPointOff[gridPoint(row, c)][ring] = value;
        }
    }
    refreshPointGrids();
}

void TForm701::StringGrid2Click(int x, int y) {
    const int col = std::min(static_cast<int>(astro::Trunc(x / double(kCell))), 24);
    const int row = static_cast<int>(astro::Trunc(y / double(kCell)));
    if (row < 0 || row > 4 || col < 0) return;
    SettingSet& d = DialogSettingSet;
    const int ring = gridRing(row);
    if (col >= 1) {
        const int p = gridPoint(row, col);
        d.AspectPointOff[p][ring] = d.PointHidden[p][ring] ? 1 : (d.AspectPointOff[p][ring] ? 0 : 1);
    } else {
        for (int c = 1; c <= 24; ++c) {
            const int p = gridPoint(row, c);
            d.AspectPointOff[p][ring] = (d.PointHidden[p][ring] == 0 && d.AspectPointOff[p][ring] == 1) ? 0 : 1;
        }
    }
    refreshPointGrids();
}

void TForm701::DisplayButtonClick(int b) {
    SettingSet& d = DialogSettingSet;
    for (int p = 0; p < kPointCount; ++p) {
        const bool standard = (p % 24) <= 11;
        for (int r = 0; r < kRingCount; ++r) {
            switch (b) {
                case 1:
                    d.PointHidden[p][r] = d.AspectPointOff[p][r] = 0;
                    break;
                case 2:
                    d.PointHidden[p][r] = d.AspectPointOff[p][r] = standard ? 0 : 1;
                    break;
                case 3:
                    d.PointHidden[p][r] = d.AspectPointOff[p][r] = 1;
                    break;
                case 4:
                    d.AspectPointOff[p][r] = d.PointHidden[p][r];
                    break;
                case 5:
                    d.AspectPointOff[p][r] = standard ? d.PointHidden[p][r] : 1;
                    break;
                case 6:
                    d.AspectPointOff[p][r] = 1;
                    break;
                default:
                    break;
            }
        }
    }
    refreshPointGrids();
}

void TForm701::UserPointKindClick(int ring) {
    const auto u = static_cast<std::size_t>(ring);
    const int kind = UserPointGroups[u]->ItemIndex();
    DialogSettingSet.UserPointKind[ring] = static_cast<std::uint8_t>(kind);
    for (QWidget* w : std::initializer_list<QWidget*>{SignBoxes[u], DegreeEdits[u], DegreeBars[u], LatitudeEdits[u],
                                                      CoordinateTexts[u]})
        w->setEnabled(kind == 1);
}

void TForm701::UserPoint() {
    SettingSet& d = DialogSettingSet;
    for (int i = 0; i < kUserPointCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        d.UserPointLongitude[i] =
            30.0 * SignBoxes[u]->currentIndex() + astro::StringToFloatN(platform::ss(DegreeEdits[u]->text()));
        d.UserPointLatitude[i] = astro::StringToFloatN(platform::ss(LatitudeEdits[u]->text()));
        double ra = 0, dc = 0;
        astro::LPBPTORADC(d.UserPointLongitude[i], d.UserPointLatitude[i], WorkingSettingSet.FixedEquinoxTime, ra, dc);
        std::string text;
        if (d.NumberStyle == 0) {
            text = runtime::FormatFloat("RA=000.000ﾟ DC=", ra) + runtime::FormatFloat("000.000ﾟ   ", dc);
        } else {
            text = runtime::FormatFloat("RA=00h", astro::Int(ra / 15)) +
                   runtime::FormatFloat("00.0m DC=", (ra - 15.0 * astro::Floor(ra / 15)) * 4) +
                   runtime::FormatFloat("000ﾟ", astro::Int(dc)) +
                   runtime::FormatFloat("00.0''", (std::fabs(dc) - astro::Int(std::fabs(dc))) * 60);
        }
        CoordinateTexts[u]->setText(qs(text));
    }
}

// --- calculation and start-up tabs ------------------------------------------------

void TForm701::setEpochControlsEnabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{StaticText10, ScrollBar4, ScrollBar5, ScrollBar6, Button12, Button27})
        w->setEnabled(on);
}

void TForm701::RadioGroup8Click() {
    MainWindowIface& mw = Form001();
    const int mode = RadioGroup8->ItemIndex();
    DialogSettingSet.PositionMode = static_cast<std::uint8_t>(mode);
    const platform::LocalDateTime now = platform::Now();
    WorkingSettingSet.FixedEquinoxTime = astro::DYDTtoEphmerisTime(now.year * 10000.0 + now.month * 100.0 + 1, 0,
                                                                   mw.BaseSettei().ddu, mw.CalendarFlag());
    setEpochControlsEnabled(mode == kPositionFixedEquinox);
}

void TForm701::EpochScrollChange() {
    MainWindowIface& mw = Form001();
    const double jd = astro::DYDTtoJuliandays(epochDate(), 0, mw.BaseSettei().ddu, mw.CalendarFlag());
    double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::JuliandaystoDYDT(jd, mw.BaseSettei().ddu, mw.CalendarFlag(), y, m, d, h, mi, s, date, time);
    StaticText10->setText(qs(runtime::IntToStr(static_cast<std::int64_t>(y)) + common(420) +
                             runtime::IntToStr(static_cast<std::int64_t>(m)) + common(421) + "1" + common(422)));
}

void TForm701::RadioGroup15Click() {
    const int i = RadioGroup15->ItemIndex();
    if (i >= 0 && i < kOfferedSizeCount) {
        DialogSettingSet.StartWidth = kOfferedSizes[i].width;
        DialogSettingSet.StartHeight = kOfferedSizes[i].height;
    } else if (i == kMaximisedItem) {
        DialogSettingSet.StartWidth = 0;
        DialogSettingSet.StartHeight = 0;
    } else if (i == kPresentSizeItem) {
        DialogSettingSet.StartWidth = Form001().Width();
        DialogSettingSet.StartHeight = Form001().Height();
    }
}

void TForm701::CheckBox3Click() { WorkingSettingSet.TabNameFixed = CheckBox3->isChecked() ? 0 : 1; }

std::string optionAccessCode(const std::string& path) {
    std::string code;
    try {
        for (const std::string& line : runtime::readTextLines(path))
            if (line.rfind("PAS:= ", 0) == 0) code = line.substr(6);
    } catch (const runtime::EInOutError&) {
    }
    return code;
}

void TForm701::TabSheet4MouseUp(Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ShiftModifier) || !(mods & Qt::ControlModifier) || !(mods & Qt::AltModifier)) return;
    MainWindowIface& mw = Form001();
    std::int32_t& counter = mw.SpecialMode();
    ++counter;
    if (counter > 5) {
        const std::string code = optionAccessCode(mw.BaseSettei().SYSTEMDAT + kOptionFile);
        std::string value;
        if (!platform::InputQuery("パスワード入力", "Pass", value) || code.empty() || value != code) counter = 0;
    }
    const bool on = counter > 5;
    CheckBox1->setVisible(on);
    CheckBox2->setVisible(on);
    Button30->setVisible(on);
    Button30->setEnabled(on);
    mw.SetExportButtonsVisible(on);
}

void TForm701::Button30Click() { Form001().WriteAspectData(); }

// --- aspect tab ---------------------------------------------------------------------

void TForm701::StringGrid3Click(int x, int y) {
    const int col = astro::Floor((x - 32) / 19.0);
    const int row = static_cast<int>(astro::Trunc(y / 20.0));
    if (row < 0 || row > 5) return;
    SettingSet& d = DialogSettingSet;
    if (col < 0) {
        for (int a = 0; a < kAspectCount; ++a) d.AspectKindOff[row][a] = 1;
    } else if (col < kAspectCount) {
        d.AspectKindOff[row][col] = d.AspectKindOff[row][col] ? 0 : 1;
    }
    refreshAspectGrid();
}

void TForm701::AspectButtonClick(int b) {
    SettingSet& d = DialogSettingSet;
    for (int pair = 0; pair < kStoredRingPairs; ++pair)
        for (int a = 0; a < kAspectCount; ++a) {
            if (b == 15) d.AspectKindOff[pair][a] = 0;
            if (b == 17) d.AspectKindOff[pair][a] = 1;
            if (b == 16 || b == 18)
                d.AspectKindOff[pair][a] = AspectClass[static_cast<std::size_t>(a)] == kAspectMinor ? 1 : 0;
            if (b == 18 && (a == 1 || a == 11 || a == 13 || a == 23))
                d.AspectKindOff[pair][a] = 0;  // 30, 150, 210, 330
        }
    refreshAspectGrid();
}

void TForm701::OrbButtonClick(int b) {
    SettingSet& d = DialogSettingSet;
    if (b == 34) {
        OrbDefaults();
        Edit8->setText(qs(plain(WorkingSettingSet.SpecialOrbWide)));
        Edit9->setText(qs(plain(WorkingSettingSet.SpecialOrbTight)));
    }
    for (int pair = 0; pair < kStoredRingPairs; ++pair) {
        double* o = d.AspectOrb[pair];
        switch (b) {
            case 19:
                o[1] = o[3] = o[5] = o[7] = 0;
                break;
            case 20:
                o[0] = o[2] = o[4] = o[6] = 0;
                break;
            case 24:
                for (int k : {0, 1, 4, 5}) o[k] = std::max(o[k], 1.0);
                for (int k : {2, 3, 6, 7}) o[k] = 1;
                break;
            case 25:
                for (int k : {0, 1, 4, 5}) o[k] = 1.5;
                break;
            case 26:
                for (int k = 0; k < 8; ++k) o[k] = 1;
                o[8] = o[9] = 0;
                break;
            default:
                break;
        }
    }
    fillOrbCells();
}

void TForm701::StringGrid5SetEditText(int col, int row, const std::string& text) {
    if (col < 1 || col > kOrbKindCount || row < 0 || row >= kStoredRingPairs) return;
    DialogSettingSet.AspectOrb[row][col - 1] = astro::StringToFloatN(text);
}

void TForm701::fillOrbCells() {
    for (int r = 0; r < kStoredRingPairs; ++r) {
        StringGrid5->SetCell(0, r, kPairLabels[r]);
        for (int k = 0; k < kOrbKindCount; ++k) StringGrid5->SetCell(k + 1, r, plain(DialogSettingSet.AspectOrb[r][k]));
    }
    StringGrid5->viewport()->update();
}

// --- colour tab ---------------------------------------------------------------------

void TForm701::StringGrid7MouseMove(int x, int y) {
    const int entry = static_cast<int>(astro::Trunc(x / 16.0)) * 7 + static_cast<int>(astro::Trunc(y / 19.0));
    if (entry >= 0 && entry < kPaletteSize) PointedEntry = entry;
}

void TForm701::StringGrid7StartDrag() { DragColor = ColorPalette[static_cast<std::size_t>(PointedEntry)]; }

void TForm701::StringGrid4DragDrop(const DragItem& item, int x, int y) {
    x = std::min(x, 530);
    const int aspect = astro::Floor((x - 40) / 17.0);
    const int band = y < 114 ? 0 : 1;
    if (y > 240 || aspect > 25) return;
    SettingSet& d = DialogSettingSet;
    auto set = [&](int a, int i) {
        if (item.lineStyle)
            d.AspectLineStyle[a + 1][i] = static_cast<std::uint8_t>(item.style);
        else
            d.AspectLineColor[a + 1][i] = DragColor;
    };
    if (x < 36) {
        for (int a = 0; a < kAspectCount; ++a) {
            if (y < 37) {
                set(a, 0);
                set(a, 1);
            } else
                set(a, band);
        }
    } else if (x > 36) {
        if (y < 37) {
            set(aspect, 0);
            set(aspect, 1);
        } else
            set(aspect, band);
    }
    refreshColourGrids();
}

void TForm701::StringGrid6DragDrop(const DragItem& item, int, int y) {
    if (item.lineStyle) return;
    ChartColorSet& c = DialogSettingSet.ChartColors;
    switch (static_cast<int>(astro::Trunc(y / 27.0))) {
        case 0:
            c.BackColor = DragColor;
            break;
        case 1:
            c.LineColor = DragColor;
            break;
        case 2:
            c.ValueColor = DragColor;
            break;
        case 3:
            c.SignColor = DragColor;
            break;
        case 4:
            c.PointColor = DragColor;
            for (int p = 0; p <= 24; ++p)
                for (int r = 0; r < kRingCount; ++r) c.PointColors[p][r] = c.PointColor;
            break;
        default:
            break;
    }
    refreshColourGrids();
}

void TForm701::Image1DragDrop(const DragItem& item, int x, int y) {
    if (item.lineStyle) return;
    const int col = static_cast<int>(astro::Trunc(x / double(kPanelCell)));
    const int row = static_cast<int>(astro::Trunc(y / double(kPanelCell)));
    if (row < 0 || row > 4 || col < 0 || col > 24) return;
    ChartColorSet& c = DialogSettingSet.ChartColors;
    const int ring = gridRing(row);
    for (int k = 1; k <= 24; ++k)
        if (col == 0 || col == k) c.PointColors[gridPoint(row, k)][ring] = DragColor;
    drawPointColourPanel();
}

void TForm701::ColourButtonClick(int b) {
    ChartColorSet& c = DialogSettingSet.ChartColors;
    std::int32_t* targets[5] = {&c.BackColor, &c.LineColor, &c.ValueColor, &c.SignColor, &c.PointColor};
    std::int32_t* target = targets[b - 7];
    if (auto chosen = platform::dialogs().colour(*target)) *target = *chosen;
    if (b == 11)
        for (int p = 0; p <= 24; ++p)
            for (int r = 0; r < kRingCount; ++r) c.PointColors[p][r] = c.PointColor;
    refreshColourGrids();
}

void TForm701::Button13Click() {
    if (auto chosen = platform::dialogs().colour(ColorPalette[0])) {
        ColorPalette[0] = *chosen;
        StringGrid7->viewport()->update();
    }
}

void TForm701::SchemeButtonClick(int b) {
    const char* names[3] = {"ColorWhite.ikt", "ColorBlue.ikt", "ColorBlack.ikt"};
    StringGrid4->hide();
    ColorSchemeRead(Form001().BaseSettei().SYSTEMDAT + kSettingBaseName + names[b - 21]);
    StringGrid4->show();
    SettingControlsView();
    refreshAspectGrid();
    refreshColourGrids();
}

void TForm701::StyleButtonClick(int b) {
    SettingSet& d = DialogSettingSet;
    for (int a = 0; a < kAspectCount; ++a) {
        const bool hard = b == 28 && AspectHard[static_cast<std::size_t>(a)] == 1;
        d.AspectLineStyle[a + 1][0] = hard ? 4 : 2;
        d.AspectLineStyle[a + 1][1] = hard ? 1 : 0;
    }
    refreshColourGrids();
}

// --- refreshes ------------------------------------------------------------------------

void TForm701::refreshPointGrids() {
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TForm701::refreshAspectGrid() {
    drawPointColourPanel();
    StringGrid3->viewport()->update();
}

void TForm701::refreshColourGrids() {
    StringGrid4->viewport()->update();
    StringGrid6->viewport()->update();
    drawPointColourPanel();
}

void TForm701::drawPointColourPanel() {
    const ChartColorSet& cc = DialogSettingSet.ChartColors;
    platform::Canvas c(Image1->Picture());
    c.Font.Name = "ＭＳ ゴシック";
    c.Font.Height = -12;
    c.Brush.Color = cc.BackColor;
    c.FillRect(QRect(0, 0, 505, 99));
    for (int row = 0; row < 5; ++row) {
        const int y = row * kPanelCell;
        const int ring = gridRing(row);
        c.Font.Color = cc.PointColor;
        c.Brush.Style = platform::BrushStyle::Clear;
        c.TextOut(1, y + 4, kRingLabels[row]);
        for (int p = 0; p < 24; ++p) {
            const int x = kPanelCell + kPanelCell * p;
            c.Brush.Style = platform::BrushStyle::Solid;
            c.Brush.Color = cc.LineColor;
            c.FrameRect(QRect(x, y, kPanelCell, kPanelCell));
            c.Font.Color = cc.PointColors[gridPoint(row, p + 1)][ring];
            c.Brush.Style = platform::BrushStyle::Clear;
            c.TextOut(x + 2, y + 3, glyphText(p));
        }
        c.Brush.Style = platform::BrushStyle::Solid;
    }
    Image1->update();
}

void TForm701::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) CentreOnMainWindow(*this);
    Form::showEvent(event);
}

bool TForm701::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabSheet4 && event->type() == QEvent::MouseButtonRelease)
        TabSheet4MouseUp(static_cast<QMouseEvent*>(event)->modifiers());
    return Form::eventFilter(watched, event);
}

void RunSettingsWindow(MainWindowIface& window) {
    SettingToDialog();
    auto form = std::make_unique<TForm701>();
    Form701 = form.get();
    form->Form701SetCaption();
    SettingControlsView();
    form->Button14->setEnabled(true);
    form->ShowModal();
    Form701 = nullptr;
    form.reset();
    window.ChartViewMode();
    window.ChartWrite();
}

}  // namespace chart3
