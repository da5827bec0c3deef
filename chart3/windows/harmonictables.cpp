/*
 * Two windows over the natal ring of pane 1. TForm406 shows the harmonic table: its radio groups
 * and scroll bar keep the kind, column count, sort item, orb and current column in
 * Form406Settings. Each change runs takeChoices, then HarmonicTableCompute, which fills rows_,
 * then HarmonicTableWrite, which redraws the picture from View(). A side grid lists the first
 * column's points; clicking a row toggles that point in excluded_, which only changes the drawing.
 * TForm407 fills a grid with the divided harmonic counts per point and bin, and draws them as a
 * chart once DividedHarmonicTableWrite has run.
 */
#include "harmonictables.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/shortcut.h"
#include "platform/stringgrid.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

// Caption entries.
constexpr int kCommonClose = 1;
constexpr int kCommonListHeader = 406;
// Captions of RadioGroup4's three items in order; item i selects coordinate i*2.
constexpr int kCommonCoordinates[3] = {409, 411, 413};
constexpr int kOwnHide = 258;
constexpr int kOwnShow = 259;
constexpr int kOwn407Window = 261;
constexpr int kOwnMean = 262;

// Sort angle per RadioGroup2 item; item 0 (無し) gives 0, which leaves the scale text empty.
constexpr double kSortAngles[8] = {0, 360, 180, 120, 90, 60, 45, 30};
// Last column index per RadioGroup3 item; the items show these plus one, so 14, 24 and 100
// columns.
constexpr std::int32_t kLastColumns[3] = {13, 23, 99};
constexpr std::int32_t kDividedLast = 24;
// The divided kind selects count item 1 and uses last column 24 whatever the count item says.
constexpr int kDividedCountItem = 1;  // "24"
constexpr int kVkC = 'C';
// Virtual key codes of the left and right arrows.
constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;
constexpr int kPanelWidth = 290;  // the controls left of the table

const MainWindowIface& mainWindow() { return Form001(); }
std::string own(int entry) { return mainWindow().OwnCaptions()[entry]; }
std::string common(int entry) { return mainWindow().CommonCaptions()[entry]; }

// The natal points' coordinates of pane 1, each within 0 to 360.
PointLongitudes natalLongitudes(std::int32_t coordinate) {
    PointLongitudes out{};
    for (int k = 0; k < kHarmonicPoints; ++k)
        out[static_cast<std::size_t>(k)] = astro::DC360(PointCoordinate(ChartPoints[k][0][kPaneFirst], coordinate));
    return out;
}

// Whether point k of the natal ring is hidden by the point-display settings.
std::array<bool, kHarmonicPoints> hiddenNatalPoints() {
    std::array<bool, kHarmonicPoints> out{};
    // Only the value 1 hides a point; any other value keeps it in.
    for (int k = 0; k < kHarmonicPoints; ++k) out[static_cast<std::size_t>(k)] = WorkingSettingSet.PointHidden[k][0] == 1;
    return out;
}

std::string natalHeading() {
    const dialogs::NatalDataRecord& r = ChartTab[CurrentTab].NData1[0];
    const std::string gap = "  ";
    // The record's fields in order, each pair separated by two spaces; numbers go through
    // FloatToStr.
    return r.Dnam + gap + r.Dnay + gap + runtime::FloatToStr(r.Dymd) + gap + runtime::FloatToStr(r.Dhms) + gap + r.Dnat +
           gap + runtime::FloatToStr(r.Dlat) + gap + runtime::FloatToStr(r.Dlon);
}

platform::RadioGroup* group(QWidget* parent, const char* name, const char* title, std::vector<std::string> items,
                            int columns, QRect where) {
    auto* g = platform::make<platform::RadioGroup>(parent, name, platform::qs(title));
    g->SetItems(items);
    g->SetColumns(columns);
    g->setGeometry(where);
    return g;
}

}  // namespace

// --- TForm406 --------------------------------------------------------------------------

TForm406::TForm406() : AnalysisWindow("Form406") {
    SetCaption("ハーモニック");
    SetClientSize(1100, 424);
    RadioGroup1 = group(this, "RadioGroup1", "", {"Ａ", "Ｋ", "Ｄ"}, 3, QRect(4, 0, 162, 40));
    // Labels are the column counts, built from kLastColumns so the two never disagree.
    RadioGroup3 = group(this, "RadioGroup3", "", {std::to_string(kLastColumns[0] + 1), std::to_string(kLastColumns[1] + 1),
                                                   std::to_string(kLastColumns[2] + 1)},
                        3, QRect(4, 42, 162, 40));
    RadioGroup2 = group(this, "RadioGroup2", "Sort", {"無し", "360", "180", "120", " 90", " 60", " 45", " 30"}, 2,
                        QRect(4, 84, 162, 110));
    // Blank until HarmonicTablePrepare fills in the coordinate captions.
    RadioGroup4 = group(this, "RadioGroup4", "", {"", "", ""}, 1, QRect(4, 198, 162, 72));
    ScrollBar1 = platform::make<QScrollBar>(this, "ScrollBar1", Qt::Horizontal);
    // Positions are tenths of a degree, so the orb runs from 0 to 6.0 degrees.
    ScrollBar1->setRange(0, 60);
    ScrollBar1->setGeometry(4, 276, 162, 17);
    StaticText1 = platform::make<QLabel>(this, "StaticText1");
    StaticText1->setGeometry(4, 296, 162, 18);
    StaticText2 = platform::make<QLabel>(this, "StaticText2");
    StaticText2->setGeometry(4, 314, 162, 18);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("非表示"));
    Button2->setGeometry(4, 340, 162, 26);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("閉じる"));
    Button1->setGeometry(4, 374, 162, 26);

    StringGrid1 = platform::make<platform::StringGrid>(this, "StringGrid1");
    StringGrid1->SetColCount(1);
    // One header row, then one row per point in the order of the first harmonic column.
    StringGrid1->SetRowCount(kHarmonicPoints + 1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetDefaultColWidth(100);
    StringGrid1->SetDefaultRowHeight(15);
    StringGrid1->Font.Name = kChartFace;
    StringGrid1->Font.Height = 12;
    StringGrid1->DefaultDrawing = false;
    StringGrid1->setGeometry(170, 0, 116, 404);
    StringGrid1->SetCurrent(0, 1);

    // The exclusions come from the point-display settings at each creation.
    excluded_ = hiddenNatalPoints();
    // Saved choices are restored before any handler is attached below, so restoring them runs no
    // recompute or redraw.
    ScrollBar1->setValue(Form406Settings.orbPosition);
    RadioGroup1->SetItemIndex(Form406Settings.kind);
    RadioGroup2->SetItemIndex(Form406Settings.sortItem);
    RadioGroup3->SetItemIndex(Form406Settings.countItem);

    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    RadioGroup2->OnClick = [this] { RadioGroup1Click(); };
    RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
    RadioGroup4->OnClick = [this] { RadioGroup4Click(); };
    on(ScrollBar1, &QScrollBar::valueChanged, [this] { ScrollBar1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    StringGrid1->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& rect, platform::CellState) {
        StringGrid1DrawCell(c, col, row, rect);
    };
    StringGrid1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StringGrid1MouseDown(x, y);
    };
    StringGrid1->OnKeyUp = [this](QKeyEvent&) { StringGrid1KeyUp(); };
    // Sized from last_ as it stands at construction; takeChoices sizes it again from the chosen
    // columns.
    SetImageScrolls(QMargins(kPanelWidth, 0, 0, 0), QSize((last_ + 1) * kHarmonicColumnWidth + 1, kHarmonicTableHeight));
}

// The clamp turns a missing selection (-1) into item 0, no sort.
double TForm406::sortAngle() const { return kSortAngles[std::clamp(RadioGroup2->ItemIndex(), 0, 7)]; }

// Order matters: the kind is read first so the divided kind can force count item 1 before
// countItem is read. With count item 2, last_ is 99; a current column past last_ is pulled back to
// it.
void TForm406::takeChoices() {
    Form406Settings.kind = std::max(0, RadioGroup1->ItemIndex());
    if (Form406Settings.kind == kHarmonicDivided) RadioGroup3->SetItemIndex(kDividedCountItem);
    Form406Settings.countItem = std::clamp(RadioGroup3->ItemIndex(), 0, 2);
    Form406Settings.sortItem = std::clamp(RadioGroup2->ItemIndex(), 0, 7);
    last_ = Form406Settings.kind == kHarmonicDivided ? kDividedLast : kLastColumns[Form406Settings.countItem];
    Form406Settings.currentColumn = std::min(Form406Settings.currentColumn, last_);
    const double m = sortAngle();
    // The span of one 15-pixel row of the scale.
    StaticText2->setText(m > 0.0 ? platform::qs(runtime::FloatToStr(m / 24.0) + "ﾟ") : QString());
    SetImageScrolls(QMargins(kPanelWidth, 0, 0, 0), QSize((last_ + 1) * kHarmonicColumnWidth + 1, kHarmonicTableHeight));
}

void TForm406::HarmonicTablePrepare() {
    coordinate_ = CoordSystem;
    // Shows the saved orb; rows_ may still be empty here, in which case no redraw happens.
    ScrollBar1Change();
    StringGrid1->SetCell(0, 0, common(kCommonListHeader));
    Button1->setText(platform::qs(common(kCommonClose)));
    Button2->setText(platform::qs(own(Form406Settings.hide ? kOwnShow : kOwnHide)));
    for (int i = 0; i < 3; ++i) RadioGroup4->SetItemText(i, common(kCommonCoordinates[i]));
    takeChoices();
    // Coordinates 0, 2 and 4 map to items 0, 1 and 2.
    RadioGroup4->SetItemIndex(coordinate_ / 2);
}

void TForm406::HarmonicTableCompute() {
    // A natal ring that could not be read has no harmonics.
    rows_.clear();
    if (!RingUnreadShown(0))
        rows_ = chart3::HarmonicTableCompute(natalLongitudes(coordinate_), Form406Settings.kind, last_, sortAngle());
}

HarmonicTableView TForm406::View() const {
    HarmonicTableView v;
    v.kind = Form406Settings.kind;
    v.last = last_;
    v.sortAngle = sortAngle();
    v.coordinate = coordinate_;
    // Tenths to degrees: position 25 gives an orb of 2.5.
    v.orb = Form406Settings.orbPosition / 10.0;
    v.currentColumn = Form406Settings.currentColumn;
    v.hide = Form406Settings.hide;
    v.excluded = excluded_;
    // A grid cursor on the header row still counts as row 1.
    v.selectedRow = std::clamp(StringGrid1->Row(), 1, kHarmonicPoints);
    v.heading = natalHeading();
    v.windowColour = platform::clWindow;
    return v;
}

void TForm406::HarmonicTableWrite() {
    RedrawPicture();
    StringGrid1->viewport()->update();
    // Focus returns to the grid so arrow keys and Ctrl+C reach AnalysisKeyUp.
    StringGrid1->setFocus();
}

void TForm406::DrawPicture(DrawTarget& target) {
    if (UnreadRingNotice(target, {0}) || rows_.empty()) return;
    chart3::HarmonicTableWrite(target, rows_, View());
}

void TForm406::RadioGroup1Click() {
    takeChoices();
    HarmonicTableCompute();
    HarmonicTableWrite();
}

void TForm406::RadioGroup3Click() { RadioGroup1Click(); }

void TForm406::RadioGroup4Click() {
    // A missing selection falls back to coordinate 0; this bypasses takeChoices since the column
    // choices are unchanged.
    coordinate_ = std::max(0, RadioGroup4->ItemIndex()) * 2;
    HarmonicTableCompute();
    HarmonicTableWrite();
}

void TForm406::ScrollBar1Change() {
    Form406Settings.orbPosition = ScrollBar1->value();
    StaticText1->setText(platform::qs(runtime::FloatToStr(Form406Settings.orbPosition / 10.0) + "ﾟ"));
    // Before the first computation only the orb text changes.
    if (!rows_.empty()) HarmonicTableWrite();
}

void TForm406::Button1Click() { SetModalResult(platform::mrOk); }

void TForm406::Button2Click() {
    Form406Settings.hide = !Form406Settings.hide;
    Button2->setText(platform::qs(own(Form406Settings.hide ? kOwnShow : kOwnHide)));
    HarmonicTableWrite();
}

// Row 0 draws the header text. Other rows show the point that the first harmonic column places in
// slot row-1, grey when it is excluded; the selected row is filled aqua.
void TForm406::StringGrid1DrawCell(platform::Canvas& c, int, int row, const QRect& rect) {
    if (row == 0) {
        c.Brush.Color = platform::clBtnFace;
        c.FillRect(rect);
        c.Font.Color = platform::clWindowText;
        c.TextOut(rect.left() + 2, rect.top() + 1, StringGrid1->Cell(0, 0));
        return;
    }
    const bool selected = row == StringGrid1->Row();
    c.Brush.Color = selected ? platform::clAqua : platform::clWindow;
    c.FillRect(rect);
    if (rows_.empty()) return;
    const std::size_t slot = static_cast<std::size_t>(row - 1);
    const std::int32_t point = rows_[0].point[slot];
    c.Font.Color = excluded_[static_cast<std::size_t>(point)] ? platform::clGray : platform::clWindowText;
    c.TextOut(rect.left() + 2, rect.top() + 1, harmonicSlotText(point, rows_[0].position[slot], coordinate_));
}

void TForm406::StringGrid1MouseDown(int x, int y) {
    int col = 0, row = 0;
    // Clicks on the header, outside the cells or before any computation are ignored.
    if (!StringGrid1->MouseToCell(x, y, col, row) || row < 1 || row > kHarmonicPoints || rows_.empty()) return;
    const std::size_t point = static_cast<std::size_t>(rows_[0].point[static_cast<std::size_t>(row - 1)]);
    // Exclusion is toggled without recomputing; it reaches only the drawing through View() and the
    // grid's grey text.
    excluded_[point] = !excluded_[point];
    HarmonicTableWrite();
}

void TForm406::StringGrid1KeyUp() { HarmonicTableWrite(); }

void TForm406::AnalysisKeyUp(QKeyEvent& event) {
    const int key = platform::virtualKey(event);
    std::int32_t& column = Form406Settings.currentColumn;
    if (key == kVkRight) {
        // Right past last_ wraps to column 0 and Left before 0 wraps to last_; with last_ 13, Left
        // at 0 gives 13.
        column = column >= last_ ? 0 : column + 1;
    } else if (key == kVkLeft) {
        column = column <= 0 ? last_ : column - 1;
    } else if (key == kVkC && (event.modifiers() & Qt::ControlModifier)) {
        // Ctrl+C copies the picture and returns without redrawing; every other key is ignored.
        CopyPictureToClipboard();
        return;
    } else {
        return;
    }
    HarmonicTableWrite();
}

// --- TForm407 --------------------------------------------------------------------------

TForm407::TForm407() : AnalysisWindow("Form407") {
    SetCaption("分割調波振動表");
    SetClientSize(612, 478);
    StringGrid1 = platform::make<platform::StringGrid>(this, "StringGrid1");
    // Column 0 holds the bin labels, columns 1 to 24 the points, and column 25 the totals; row 0
    // is the header, and rows 1 to 30 hold the bins.
    StringGrid1->SetColCount(26);
    StringGrid1->SetRowCount(31);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetDefaultColWidth(16);
    StringGrid1->SetColWidth(0, 20);
    StringGrid1->SetColWidth(25, 26);
    StringGrid1->SetDefaultRowHeight(13);
    StringGrid1->Font.Name = kChartFace;
    StringGrid1->Font.Height = 12;
    StringGrid1->setGeometry(0, 0, 474, 478);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("閉じる"));
    Button1->setGeometry(500, 446, 90, 26);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    SetImageScrolls(QMargins(477, 1, 5, 39), QSize(130, 438));
}

void TForm407::DividedHarmonicTableWrite() {
    // Captions are read at each write, so they follow the main window's current caption set.
    SetCaption(own(kOwn407Window));
    Button1->setText(platform::qs(common(kCommonClose)));
    meanCaption_ = own(kOwnMean);
    // Set before the counts so that DrawPicture draws only once this method has run.
    written_ = true;
    // A natal ring that could not be read counts nothing.
    counts_ =
        RingUnreadShown(0) ? DividedHarmonicCounts{} : DividedHarmonicCount(natalLongitudes(0), hiddenNatalPoints());
    for (int c = 1; c <= kHarmonicPoints; ++c) {
        // Each point's header is one code point from U+E000 onward, in the grid's chart face.
        const unsigned code = 0xE000u + static_cast<unsigned>(c - 1);
        StringGrid1->SetCell(c, 0, platform::ss(QString(QChar(char16_t(code)))));
    }
    for (int r = 1; r <= 30; ++r) StringGrid1->SetCell(0, r, std::to_string(r - 1));
    // Zero counts are left blank so that the grid shows only occupied bins.
    auto shown = [](std::int32_t n) { return n == 0 ? std::string() : std::to_string(n); };
    for (int b = 0; b < 30; ++b) {
        for (int j = 0; j < kHarmonicPoints; ++j)
            StringGrid1->SetCell(j + 1, b + 1, shown(counts_.count[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)]));
        StringGrid1->SetCell(25, b + 1, shown(counts_.total[static_cast<std::size_t>(b)]));
    }
    RedrawPicture();
}

void TForm407::Button1Click() { SetModalResult(platform::mrOk); }

void TForm407::DrawPicture(DrawTarget& target) {
    // Before the first write, or with an unreadable ring (whose notice takes the picture), no
    // chart is drawn.
    if (!written_ || UnreadRingNotice(target, {0})) return;
    DividedHarmonicChartWrite(target, counts_, meanCaption_);
}

}  // namespace chart3
