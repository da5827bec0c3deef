#include "form510.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "chart3/analysis/sunmoontimes.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/chartwindow.h"
#include "chart3/render/housecusp.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/image.h"
#include "platform/jpeg.h"
#include "platform/outersize.h"
#include "runtime/numbers.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 361;
constexpr int kOwnSolarBlock = 362;
constexpr int kOwnLunarBlock = 363;
constexpr int kCommonSolarReturn = 495;
constexpr std::int32_t kExportMode = 5;  // SpecialMode above this: the export
constexpr std::uint8_t kSolarReturn = 1;
constexpr std::int32_t kNatalInsideReturn = 5;  // the double wheel of the natal ring inside the transit ring
// The export strip above the table: two rows of controls.
constexpr int kStripGap = 6;
constexpr int kStripRow = 28;
constexpr int kStripHeight = kStripGap + 2 * kStripRow;
constexpr int kYearWidth = 64;
constexpr int kButtonWidth = 88;
constexpr int kControlHeight = 24;
constexpr int kJpegQuality = 90;
const platform::PageKeyScale kPageKeys{1.4142, 0.7071, 300, false};
const char* const kCompletion = " complrtion                                           ";

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }

bool exportMode() { return Form001().SpecialMode() > kExportMode; }

// Whether a view code's wheels show the transit ring: the triple wheels,
// the transit wheel and the two double wheels with the transit ring outside.
bool showsTransitRing(std::int32_t view) { return view == 0 || view == 1 || view == 4 || view == 5 || view == 7; }

}  // namespace

std::string ReturnPictureName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '/' || c == '\\') c = '_';
    return out;
}

TForm510::TForm510() : AnalysisWindow("Form510") {
    SetCaption("太陽時刻・月時刻");
    SetPageKeys(kPageKeys);
    Label1 = platform::make<QLabel>(this, "Label1", platform::qs("処理状況"));
    StaticText1 = platform::make<QLabel>(this, "StaticText1", platform::qs("回帰図画像出力　西暦年"));
    Edit1 = platform::make<QLineEdit>(this, "Edit1", platform::qs("2000"));
    Edit2 = platform::make<QLineEdit>(this, "Edit2", platform::qs("2050"));
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("出力開始"));
    showExportControls(false);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    Image1->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, int, int) { FormMouseUp(modifiers); };
    SetClientSize(670, 485);
}

void TForm510::showExportControls(bool shown) {
    // The controls and the progress label stand in a strip of their own
    // above the table, which then fills the client area below it.
    exportShown_ = shown;
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText1, Edit1, Edit2, Button1, Label1}) w->setVisible(shown);
    SetImageFillsClient(QMargins(0, shown ? kStripHeight : 0, 0, 0));
    if (!shown) return;
    const int labelWidth = StaticText1->sizeHint().width();
    int x = 2 * kStripGap;
    const int y1 = kStripGap, y2 = kStripGap + kStripRow;
    StaticText1->setGeometry(x, y1, labelWidth, kControlHeight);
    x += labelWidth + kStripGap;
    Edit1->setGeometry(x, y1, kYearWidth, kControlHeight);
    x += kYearWidth + kStripGap;
    Edit2->setGeometry(x, y1, kYearWidth, kControlHeight);
    Button1->setGeometry(2 * kStripGap, y2, kButtonWidth, kControlHeight);
    const int labelX = 3 * kStripGap + kButtonWidth;
    Label1->setGeometry(labelX, y2, std::max(0, width() - labelX - kStripGap), kControlHeight);
}

void TForm510::fillYears() {
    const double birth = ChartTab[CurrentTab].NData1[0].Dymd;
    Edit1->setText(platform::qs(runtime::IntToStr(static_cast<std::int64_t>(std::trunc(birth / 10000.0)))));
    Edit2->setText(platform::qs(runtime::IntToStr(static_cast<std::int64_t>(std::trunc(birth / 10000.0 + 100.0)))));
}

void TForm510::SunMoonTimeWrite() {
    const bool exporting = exportMode();
    if (exporting) fillYears();
    showExportControls(exporting);
    const std::string caption = own(kOwnWindow);
    SetCaption(caption.empty() ? "太陽時刻・月時刻" : caption);
    RedrawPicture();
}

void TForm510::DrawPicture(DrawTarget& target) {
    if (CurrentTab < 0) return;
    // Every pairing reads all three rings.
    if (UnreadRingNotice(target, {0, 1, 2})) return;
    const ChartVal& tab = ChartTab[CurrentTab];
    SunMoonView view;
    for (std::size_t p = 0; p < view.longitude.size(); ++p) {
        for (std::size_t r = 0; r < 3; ++r) view.longitude[p][r] = ChartPoints[p][r][kPaneFirst].LP;
        view.glyphs[p] = PointGlyphText[p];
    }
    for (std::size_t row = 0; row < view.cusps.size(); ++row)
        for (std::size_t r = 0; r < 3; ++r) view.cusps[row][r] = CuspTable[row][r];
    view.houseSystem = tab.TIHOUSE;
    view.transitMode = tab.TITRAN;
    view.zone = Form001().BaseSettei().ddu;
    view.start = astro::DYDTtoJuliandays(tab.TData.Dymd, tab.TData.Dhms, view.zone, 0);
    DayNumber = view.start;
    view.lunarTitle = own(kOwnLunarBlock);
    view.solarTitle = own(kOwnSolarBlock);
    view.noCuspNote = kNoHouseCuspsNote;
    view.back = WorkingSettingSet.ChartColors.BackColor;
    view.line = WorkingSettingSet.ChartColors.LineColor;
    const QSize size = Image1->Picture().size();
    SunMoonTimesDraw(target, size.width(), size.height(), view);
}

void TForm510::Button1Click() {
    // Years that are no whole number raise the conversion error here,
    // before anything changes.
    const std::int32_t first = runtime::StrToInt(platform::ss(Edit1->text()));
    const std::int32_t last = runtime::StrToInt(platform::ss(Edit2->text()));
    MainWindowIface& main = Form001();
    ChartVal& tab = ChartTab[CurrentTab];
    const std::string name = ReturnPictureName(tab.NData1[0].Dnam);
    const double monthDay = std::fmod(std::trunc(tab.NData1[0].Dymd), 10000.0);
    // The pictures show the return ring: a view without it gives way to the
    // natal ring inside the return for the export, and comes back after.
    const std::int32_t view = tab.Vgamen;
    const bool viewChanged = first <= last && !showsTransitRing(view);
    if (viewChanged) tab.Vgamen = kNatalInsideReturn;
    const auto restoreView = [&] {
        if (!viewChanged) return;
        tab.Vgamen = view;
        main.ChartWrite();
    };
    try {
        exportYears(first, last, name, monthDay);
    } catch (...) {
        restoreView();
        throw;
    }
    restoreView();
    Label1->setText(platform::qs(kCompletion));
}

void TForm510::exportYears(std::int64_t first, std::int64_t last, const std::string& name, double monthDay) {
    MainWindowIface& main = Form001();
    ChartVal& tab = ChartTab[CurrentTab];
    for (std::int64_t year = first; year <= last; ++year) {
        const std::string file = main.BaseSettei().OUTPUTDAT + name + runtime::IntToStr(year) + "回帰.jpg";
        // The search starts at the year's birthday: the file holds the
        // solar return nearest it.
        tab.TData.Dymd = static_cast<double>(year) * 10000.0 + monthDay;
        tab.TData.Dhms = 0;
        DayNumber = astro::DYDTtoJuliandays(tab.TData.Dymd, 0, main.BaseSettei().ddu, 0);
        tab.TITRAN = kSolarReturn;
        tab.TData.Dnam = main.CommonCaptions()[kCommonSolarReturn];
        main.ChartWrite();
        CreditLineWrite(kCreditText, WorkingSettingSet.ChartColors.LineColor);
        ChartWindow* window = chartWindow();
        if (!window) break;
        runtime::writeFileAtomic(file, platform::encodeJpeg(window->PaneImage(1), kJpegQuality));
        Label1->setText(platform::qs(" output " + file));
        Label1->repaint();
    }
}

void TForm510::FormMouseUp(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((modifiers & all) != all) return;
    std::int32_t& mode = Form001().SpecialMode();
    ++mode;
    if (mode > kExportMode) SunMoonTimeWrite();
}

void TForm510::FormClose(platform::CloseAction&) {
    // The export mode ends with the window: the next opening shows the
    // table alone until the gesture is made again.
    Form001().SpecialMode() = 0;
}

void TForm510::mouseReleaseEvent(QMouseEvent* event) {
    AnalysisWindow::mouseReleaseEvent(event);
    platform::guarded([&] { FormMouseUp(event->modifiers()); });
}

void TForm510::showEvent(QShowEvent* event) {
    AnalysisWindow::showEvent(event);
    if (!event->spontaneous()) platform::keepOnArea(*this);
}

void TForm510::resizeEvent(QResizeEvent* event) {
    platform::Form::resizeEvent(event);
    SunMoonTimeWrite();
}

}  // namespace chart3
