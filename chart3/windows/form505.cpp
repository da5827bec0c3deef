#include "form505.h"

#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "chart3/analysis/typednumbers.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/windowkeys.h"
#include "runtime/numbers.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 310;
constexpr int kOwnFixedAxes = 311;
constexpr int kOwnAllAxes = 312;
constexpr int kOwnHarmonic = 313;
constexpr int kOwnInputCaption = 314;
constexpr int kOwnInputPrompt = 315;
constexpr int kOwnAxisSuffix = 316;
constexpr int kCommonRings = 406;
constexpr int kCommonClose = 1;
// The list of all pairs is made at least this pitch (pixels) when the
// screen has room.
constexpr double kReadablePitch = 15.0;

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

}  // namespace

TForm505::TForm505() : AnalysisWindow("Form505") {
    SetCaption("Mid Point");
    N1 = AddMenuCommand("N1", "Ｎ", [this] { N1Click(); });
    N2 = AddMenuCommand("N2", "Ｐ", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "Ｔ", [this] { N3Click(); });
    N4 = AddMenuCommand("N4", "４０軸", [this] { N4Click(); });
    N5 = AddMenuCommand("N5", "全軸", [this] { N5Click(); });
    N6 = AddMenuCommand("N6", "ハーモ数", [this] { N6Click(); });
    Exit1 = AddMenuCommand("Exit1", "閉じる", [this] { Exit1Click(); });
    SetPageKeys({1.4142, 0.7071, 300, false});
    SetAreaSize(623, 393);
}

void TForm505::Form505SetCaption() {
    SetCaption(own(kOwnWindow));
    N1->SetCaption(common(kCommonRings));
    N2->SetCaption(common(kCommonRings + 1));
    N3->SetCaption(common(kCommonRings + 2));
    N4->SetCaption(own(kOwnFixedAxes));
    N5->SetCaption(own(kOwnAllAxes));
    N6->SetCaption(own(kOwnHarmonic));
    Exit1->SetCaption(common(kCommonClose));
}

void TForm505::HalfSumWrite(std::int32_t ring, std::int32_t allAxes, double harmonic) {
    ring_ = ring >= 0 && ring <= 2 ? ring : 0;
    allAxes_ = allAxes;
    harmonic_ = harmonic;
    RedrawPicture();
}

void TForm505::DrawPicture(DrawTarget& target) {
    const auto r = static_cast<std::size_t>(ring_);
    SetCaption(own(kOwnWindow) + "　" + common(kCommonRings + ring_) + "  HN=" + runtime::FloatToStr(harmonic_));
    if (UnreadRingNotice(target, {ring_})) {
        entries_.clear();
        return;
    }
    const MainWindowIface& main = Form001();
    HalfSumTexts texts;
    texts.pointNames = main.HalfSumPointNames();
    texts.axisNames = main.HalfSumAxisNames();
    texts.axisSuffix = own(kOwnAxisSuffix);
    std::array<double, kHalfSumPoints> longitudes{};
    for (std::size_t k = 0; k < kHalfSumPoints; ++k) {
        texts.glyphs[k] = PointGlyphText[k];
        longitudes[k] = ChartPoints[k][r][kPaneFirst].LP;
    }
    entries_ = HalfSumEntries(longitudes, allAxes_, harmonic_, texts);
    HalfSumSort(entries_);
    // The unit is the list's own; the caller's comes back afterwards.
    const double saved = DrawUnit;
    const QSize size = Image1->Picture().size();
    DrawUnit = HalfSumUnit(size.width(), size.height());
    const ChartColorSet& c = WorkingSettingSet.ChartColors;
    chart3::HalfSumWrite(target, size.width(), size.height(), DrawUnit, entries_, allAxes_, c.BackColor, c.LineColor,
                         c.ValueColor);
    DrawUnit = saved;
}

void TForm505::drawViewRing() {
    const std::int32_t view = CurrentTab >= 0 ? ChartTab[CurrentTab].Vgamen : 0;
    ring_ = ViewInnerRing(view);
    if (ring_ < 0 || ring_ > 2) ring_ = 0;
    allAxes_ = HalfSumAllAxes;
    harmonic_ = HalfSumHarmonic;
}

void TForm505::resizeEvent(QResizeEvent* event) {
    drawViewRing();
    AnalysisWindow::resizeEvent(event);
}

void TForm505::viewClick(std::int32_t view) {
    if (CurrentTab >= 0) {
        ChartTab[CurrentTab].Vgamen = view;
        // The main chart shows the view it now has at once.
        Form001().ChartWrite();
    }
    HalfSumWrite(ViewInnerRing(view), HalfSumAllAxes, HalfSumHarmonic);
}

void TForm505::N4Click() {
    HalfSumAllAxes = 0;
    drawViewRing();
    RedrawPicture();
}

void TForm505::N5Click() {
    HalfSumAllAxes = 1;
    drawViewRing();
    RedrawPicture();
    FitAllPairs();
}

void TForm505::FitAllPairs() {
    if (HalfSumAllAxes != 1) return;
    const QSize picture = Image1->Picture().size();
    if (HalfSumAllPitch(picture.width(), picture.height()) >= kReadablePitch) return;
    int width = std::max(picture.width(), static_cast<int>(std::ceil(kReadablePitch * kHalfSumAllWidthPitches)));
    int height = std::max(picture.height(), static_cast<int>(std::ceil(kReadablePitch * kHalfSumAllRows)));
    // Within the screen, frame and menu bar included.
    const QScreen* screen = this->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        width = std::min(width, area.width() - frame.width());
        height = std::min(height, area.height() - frame.height() - MenuBarHeight());
    }
    SetAreaSize(width, height);
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QRect outer = frameGeometry();
        move(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
             std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
}

void TForm505::showEvent(QShowEvent* event) {
    AnalysisWindow::showEvent(event);
    if (!event->spontaneous()) FitAllPairs();
}

void TForm505::N6Click() {
    if (!(HalfSumHarmonic > 0.0)) HalfSumHarmonic = kHalfSumDefaultHarmonic;
    const std::string typed =
        platform::InputBox(own(kOwnInputCaption), own(kOwnInputPrompt), runtime::FloatToStr(HalfSumHarmonic));
    // A harmonic the list cannot use changes nothing.
    const std::string& field = own(kOwnHarmonic);
    const TypedNumber harmonic = ReadTypedNumber(TypedKind::Harmonic, field.empty() ? "ハーモ数" : field, typed);
    if (!harmonic.value) {
        platform::ShowMessage(harmonic.message);
        return;
    }
    HalfSumHarmonic = *harmonic.value;
    drawViewRing();
    RedrawPicture();
}

void TForm505::Exit1Click() { SetModalResult(platform::mrOk); }

}  // namespace chart3
