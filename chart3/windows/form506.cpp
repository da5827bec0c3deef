#include "form506.h"

#include <QImage>
#include <QLabel>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/mapfiles.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 320;
constexpr int kOwnButtons = 321;    // Button1, Button2, then 323 on for Button4 .. Button13
constexpr int kCommonClose = 1;     // Button3
constexpr int kCommonMapNames = 326;  // 10 a page
constexpr int kPages = 7;
constexpr int kMapsAPage = 10;
constexpr double kWindowUnit = 10;
// The labels' cell on the map (pixels): their unit while drawn.
constexpr double kLabelUnit = 14;
constexpr int kCommonRingNames = 406;  // 出生, 進行, 経過
constexpr int kGridColumn = 20;  // a cell of 19 pixels and its grid line
constexpr std::int32_t kStandardLastPoint = 11;

// Cells of the grids: chosen light blue framed black, else grey framed grey.
constexpr platform::TColor kCellOn = 16776960;
constexpr platform::TColor kCellOnFrame = 0;
constexpr platform::TColor kCellOff = 10789024;
constexpr platform::TColor kCellOffFrame = 8421504;

// The picture area and the controls around it (client pixels).
constexpr int kMargin = 4;
constexpr int kPictureWidth = 642;
constexpr int kPictureHeight = 400;
constexpr int kSideLeft = kMargin + kPictureWidth + 10;
constexpr int kSideWidth = 240;  // as wide as ten map names need below
constexpr int kSideButtonWidth = 140;
constexpr int kClientWidth = kSideLeft + kSideWidth + kMargin;
constexpr int kRowMaps = kMargin + kPictureHeight + 6;
constexpr int kMapsHeight = 30;
constexpr int kRowPoints = kRowMaps + kMapsHeight + 8;
constexpr int kRowLines = kRowPoints + 30;
constexpr int kClientHeight = kRowLines + 24 + kMargin + 4;

std::string own(int entry) { return Form001().OwnCaptions()[static_cast<std::size_t>(entry)]; }
std::string common(int entry) { return Form001().CommonCaptions()[static_cast<std::size_t>(entry)]; }

dialogs::MapCalibration heldCalibration() { return {AstroMapX0, AstroMapY0, AstroMapXScale, AstroMapYScale}; }

platform::StringGrid* toggleGrid(platform::Form* form, const char* name, int columns) {
    auto* g = platform::make<platform::StringGrid>(form, name);
    g->setFrameShape(QFrame::NoFrame);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetColCount(columns);
    g->SetRowCount(1);
    g->SetDefaultColWidth(kGridColumn - 1);
    g->SetDefaultRowHeight(kGridColumn - 1);
    g->SetGridLineWidth(1);
    g->SetCurrent(0, 0);
    g->DefaultDrawing = false;
    return g;
}

// One toggle cell: its fill and frame by the flag, the text in the button
// text colour, and once more a pixel on in the highlight text colour while
// the cell has the focus.
void drawToggleCell(platform::Canvas& c, const QRect& rect, bool on, const std::string& text,
                    const platform::CellState& state) {
    const platform::TColor fill = on ? kCellOn : kCellOff;
    c.Brush.Style = platform::BrushStyle::Solid;
    c.Brush.Color = fill;
    c.FillRect(rect);
    c.Brush.Color = on ? kCellOnFrame : kCellOffFrame;
    c.FrameRect(rect);
    c.Font.Name = kChartFace;
    c.Font.Height = rect.height() - 4;
    c.Font.Color = platform::clBtnText;
    c.Brush.Style = platform::BrushStyle::Clear;
    c.TextOut(rect.left() + 1, rect.top() + 1, text);
    if (state.focused) {
        c.Font.Color = platform::clHighlightText;
        c.TextOut(rect.left() + 2, rect.top() + 2, text);
    }
}

// The flag of the grid column under x toggled (mod 2); nothing off the cells.
void toggleColumn(std::span<std::uint8_t> flags, int x) {
    const int col = x / kGridColumn;
    if (x < 0 || col >= static_cast<int>(flags.size())) return;
    std::uint8_t& flag = flags[static_cast<std::size_t>(col)];
    flag = static_cast<std::uint8_t>((flag + 1) % 2);
}

}  // namespace

TForm506::TForm506() : AnalysisWindow("Form506") {
    SetCaption("ＭＡＰ");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12));
    SetImageScrolls(QMargins(kMargin, kMargin, kClientWidth - kMargin - kPictureWidth,
                             kClientHeight - kMargin - kPictureHeight),
                    QSize(kPictureWidth, kPictureHeight));
    // FormCreate: the window's own unit while it is open.
    AstroMapSavedUnit = DrawUnit;
    DrawUnit = kWindowUnit;

    const char* design[14] = {"",     "↑",    "↓",        "閉じる",         "無し",   "標準", "全",
                              "表　示", "無し", "IC-MC", "ASC－DSC", "IC-MC＋ASN-DSN", "メジャー", "全座相"};
    for (int i = 1; i <= 13; ++i) {
        const std::string name = "Button" + std::to_string(i);
        Buttons[static_cast<std::size_t>(i)] = platform::make<platform::Button>(this, name.c_str(), platform::qs(design[i]));
    }
    auto place = [this](int i, int x, int y, int w, int h) { Buttons[static_cast<std::size_t>(i)]->setGeometry(x, y, w, h); };
    place(1, kSideLeft, kMargin, 66, 26);
    place(2, kSideLeft + 74, kMargin, 66, 26);
    place(7, kSideLeft, kMargin + kPictureHeight - 90, kSideButtonWidth, 40);
    Label1 = platform::make<QLabel>(this, "Label1");
    Label1->setGeometry(kSideLeft, kMargin + kPictureHeight - 120, kSideWidth, 24);
    place(3, kSideLeft, kMargin + kPictureHeight - 40, kSideButtonWidth, 30);

    RadioGroup1 = platform::make<platform::RadioGroup>(this, "RadioGroup1", QString());
    RadioGroup1->SetColumns(kMapsAPage);
    RadioGroup1->SetItems(std::vector<std::string>(kMapsAPage));
    RadioGroup1->setGeometry(kMargin, kRowMaps, kClientWidth - 2 * kMargin, kMapsHeight);

    StringGrid1 = toggleGrid(this, "StringGrid1", kMapPoints);
    StringGrid1->setGeometry(kMargin, kRowPoints, kMapPoints * kGridColumn, kGridColumn);
    StringGrid3 = toggleGrid(this, "StringGrid3", kMapLineKinds);
    StringGrid3->setGeometry(kMargin, kRowLines, kMapLineKinds * kGridColumn, kGridColumn);
    int x = kMargin + kMapPoints * kGridColumn + 12;
    for (int i : {4, 5, 6}) {
        place(i, x, kRowPoints - 2, 60, 24);
        x += 64;
    }
    x = kMargin + kMapLineKinds * kGridColumn + 12;
    const int widths[] = {0, 0, 0, 0, 0, 0, 0, 0, 52, 64, 84, 128, 72, 66};
    for (int i = 8; i <= 13; ++i) {
        place(i, x, kRowLines - 2, widths[i], 24);
        x += widths[i] + 4;
    }
    SetClientSize(kClientWidth, kClientHeight);
    setFixedSize(size());

    StringGrid1->OnDrawCell = [](platform::Canvas& c, int col, int, const QRect& rect, platform::CellState s) {
        drawToggleCell(c, rect, AstroMapPoints[static_cast<std::size_t>(col)] == 1,
                       PointGlyphText[static_cast<std::size_t>(col)], s);
    };
    StringGrid3->OnDrawCell = [](platform::Canvas& c, int col, int, const QRect& rect, platform::CellState s) {
        drawToggleCell(c, rect, AstroMapLines[static_cast<std::size_t>(col)] == 1,
                       kMapLineLabels[static_cast<std::size_t>(col)], s);
    };
    StringGrid1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int xx, int) {
        if (b == Qt::LeftButton) StringGrid1Click(xx);
    };
    StringGrid3->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int xx, int) {
        if (b == Qt::LeftButton) StringGrid3Click(xx);
    };
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    void (TForm506::*handlers[14])() = {nullptr,
                                        &TForm506::Button1Click,
                                        &TForm506::Button2Click,
                                        &TForm506::Button3Click,
                                        &TForm506::Button4Click,
                                        &TForm506::Button5Click,
                                        &TForm506::Button6Click,
                                        &TForm506::Button7Click,
                                        &TForm506::Button8Click,
                                        &TForm506::Button9Click,
                                        &TForm506::Button10Click,
                                        &TForm506::Button11Click,
                                        &TForm506::Button12Click,
                                        &TForm506::Button13Click};
    for (int i = 1; i <= 13; ++i) {
        on(Buttons[static_cast<std::size_t>(i)], &QPushButton::clicked, [this, h = handlers[i]] { (this->*h)(); });
    }
    // The item of the map chosen last, on the page shown.
    const std::int32_t item = AstroMapNumber - kMapsAPage * AstroMapPage;
    RadioGroup1->SetItemIndex(item >= 0 && item < kMapsAPage ? item : 0);
}

// A window released without closing gives the unit back too.
TForm506::~TForm506() { DrawUnit = AstroMapSavedUnit; }

std::int32_t TForm506::ShownRing() const {
    const std::int32_t ring = ViewInnerRing(ChartTab[CurrentTab].Vgamen);
    return ring >= 0 && ring <= 2 ? ring : 0;
}

std::string TForm506::ringName() const {
    static const char* const kDesign[3] = {"出生", "進行", "経過"};
    const std::int32_t ring = ShownRing();
    const std::string name = common(kCommonRingNames + ring);
    return name.empty() ? kDesign[ring] : name;
}

void TForm506::Form506SetCaption() {
    // The caption and the side name the ring whose lines 表示 draws.
    SetCaption(own(kOwnWindow) + "　" + ringName());
    Label1->setText(platform::qs("線を描く円：" + ringName()));
    Buttons[1]->setText(platform::qs(own(kOwnButtons)));
    Buttons[2]->setText(platform::qs(own(kOwnButtons + 1)));
    Buttons[3]->setText(platform::qs(common(kCommonClose)));
    for (int i = 4; i <= 13; ++i) Buttons[static_cast<std::size_t>(i)]->setText(platform::qs(own(kOwnButtons + i - 2)));
}

void TForm506::MapPageTitleView() {
    for (int i = 0; i < kMapsAPage; ++i) RadioGroup1->SetItemText(i, common(kCommonMapNames + kMapsAPage * AstroMapPage + i));
}

bool TForm506::MapPictureRead(std::int32_t n) {
    const std::string stem = dialogs::mapFileStem(Form001().BaseSettei().SYSTEMDAT, n);
    const std::string path = stem + ".BMP";
    const std::filesystem::path file = runtime::hostPath(path);
    if (!std::ifstream(file, std::ios::binary)) return true;
    QImage picture;
    if (!picture.load(QString::fromStdString(file.string())))
        throw runtime::EInOutError(path, EINVAL, "画像ファイルとして読めません: " + path);
    SetBackdrop(picture.convertToFormat(QImage::Format_RGB32));
    drawnCount_ = 0;
    RedrawPicture();
    bool missing = true;
    if (const std::optional<dialogs::MapCalibration> c = dialogs::readMapCalibration(stem)) {
        // A calibration narrower than a pixel a turn could not place a line.
        if (MapCalibrationUsable(*c)) {
            AstroMapX0 = c->x0;
            AstroMapY0 = c->y0;
            AstroMapXScale = c->xScale;
            AstroMapYScale = c->yScale;
            missing = false;
        }
    }
    return missing;
}

void TForm506::MapLinesWrite(std::int32_t point, std::int32_t ring) {
    if (point < 0 || point >= kMapPoints || ring < 0 || ring > 2) return;
    // A ring that could not be read has no lines: the map says so.
    if (RingUnreadShown(ring)) {
        RedrawPicture();
        return;
    }
    platform::WaitCursor busy;
    const ChartVal& tab = ChartTab[CurrentTab];
    const dialogs::NatalDataRecord& moment = ring == 2 ? tab.TData : tab.NData1[0];
    DayNumber = astro::DYDTtoJuliandays(moment.Dymd, moment.Dhms, Form001().BaseSettei().ddu, 0);
    const astro::PlanetPointData& p =
        ChartPoints[static_cast<std::size_t>(point)][static_cast<std::size_t>(ring)][kPaneFirst];
    const double culmination = MapCulminationLongitude(p.RA, DayNumber, tab.NData1[0].Dlon);
    if (drawnCount_ == drawn_.size()) drawn_.emplace_back();
    Drawn& d = drawn_[drawnCount_++];
    MapLineShapes(heldCalibration(), culmination, p.DC, AstroMapLines, kLabelUnit, d.shapes);
    d.glyph = PointGlyphText[static_cast<std::size_t>(point)];
    RedrawPicture();
}

void TForm506::DrawPicture(DrawTarget& target) {
    if (UnreadRingNotice(target, {ShownRing()})) return;
    for (std::size_t i = 0; i < drawnCount_; ++i) MapLinesDraw(target, drawn_[i].shapes, drawn_[i].glyph, kLabelUnit);
}

void TForm506::pageStep(std::int32_t pages) {
    AstroMapPage = (AstroMapPage + pages) % kPages;
    MapPageTitleView();
    AstroMapNumber = kMapsAPage * AstroMapPage + RadioGroup1->ItemIndex();
    MapPictureRead(AstroMapNumber);
}

void TForm506::Button1Click() { pageStep(kPages - 1); }

void TForm506::Button2Click() { pageStep(1); }

void TForm506::RadioGroup1Click() {
    AstroMapNumber = kMapsAPage * AstroMapPage + RadioGroup1->ItemIndex();
    MapPictureRead(AstroMapNumber);
}

void TForm506::Button3Click() {
    DrawUnit = AstroMapSavedUnit;
    SetModalResult(platform::mrOk);
}

void TForm506::FormClose(platform::CloseAction& action) {
    // Escape and the close box give the unit back as 閉じる does.
    DrawUnit = AstroMapSavedUnit;
    AnalysisWindow::FormClose(action);
}

void TForm506::Button7Click() {
    MapPictureRead(AstroMapNumber);
    const std::int32_t ring = ShownRing();
    for (std::int32_t p = 0; p < kMapPoints; ++p) {
        if (AstroMapPoints[static_cast<std::size_t>(p)] == 1) MapLinesWrite(p, ring);
    }
}

void TForm506::setPoints(std::int32_t first, std::int32_t last) {
    for (std::int32_t p = 0; p < kMapPoints; ++p)
        AstroMapPoints[static_cast<std::size_t>(p)] = p >= first && p <= last ? 1 : 0;
    gridsChanged();
}

void TForm506::setLines(std::initializer_list<std::int32_t> kinds) {
    AstroMapLines.fill(0);
    for (std::int32_t k : kinds) AstroMapLines[static_cast<std::size_t>(k)] = 1;
    gridsChanged();
}

void TForm506::gridsChanged() {
    StringGrid1->viewport()->update();
    StringGrid3->viewport()->update();
}

void TForm506::Button4Click() { setPoints(0, -1); }

void TForm506::Button5Click() { setPoints(0, kStandardLastPoint); }

void TForm506::Button6Click() { setPoints(0, kMapPoints - 1); }

void TForm506::Button8Click() { setLines({}); }

void TForm506::Button9Click() { setLines({kMapLineMc, kMapLineIc}); }

void TForm506::Button10Click() { setLines({kMapLineAscDsc}); }

void TForm506::Button11Click() { setLines({kMapLineMc, kMapLineAscDsc, kMapLineIc}); }

void TForm506::Button12Click() { setLines({kMapLineMc, 5, kMapLineAscDsc, 8, kMapLineIc}); }

void TForm506::Button13Click() {
    AstroMapLines.fill(1);
    gridsChanged();
}

void TForm506::StringGrid1Click(int x) {
    toggleColumn(AstroMapPoints, x);
    gridsChanged();
}

void TForm506::StringGrid3Click(int x) {
    toggleColumn(AstroMapLines, x);
    gridsChanged();
}

}  // namespace chart3
