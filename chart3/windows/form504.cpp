#include "form504.h"

#include <QResizeEvent>

#include "chart3/render/chartstate.h"
#include "chart3/render/housecusp.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/windowkeys.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 300;
constexpr int kOwnEnlarge = 296;
constexpr int kOwnReduce = 297;
constexpr int kCommonRings = 406;  // 406 natal, 407 progressed, 408 transit
constexpr int kCommonClose = 418;
constexpr int kVkPrior = 33;
constexpr int kVkNext = 34;
// The aspect switch rows of the rings' own pairs: N-N, P-P, T-T.
constexpr int kOwnPairRow[3] = {0, 3, 5};

const platform::PageKeyScale kScale{1.4142, 0.7071, 636, true};

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

// The birth record time of a ring of the current tab: the transit record's
// for ring 2, the first natal record's otherwise.
double recordTime(std::int32_t ring) {
    const ChartVal& tab = ChartTab[CurrentTab];
    return ring == 2 ? tab.TData.Dhms : tab.NData1[0].Dhms;
}

}  // namespace

TForm504::TForm504() : AnalysisWindow("Form504") {
    SetCaption("アラビックパート");
    N1 = AddMenuCommand("N1", "Ｎ", [this] { N1Click(); });
    P1 = AddMenuCommand("P1", "Ｐ", [this] { P1Click(); });
    T1 = AddMenuCommand("T1", "Ｔ", [this] { T1Click(); });
    N2 = AddMenuCommand("N2", "拡大", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "縮小", [this] { N3Click(); });
    Exit1 = AddMenuCommand("Exit1", "閉じる", [this] { Exit1Click(); });
    SetPageKeys(kScale);
    SetAreaSize(628, 407);
}

void TForm504::Form504SetCaption() {
    SetCaption(own(kOwnWindow));
    N1->SetCaption(common(kCommonRings));
    P1->SetCaption(common(kCommonRings + 1));
    T1->SetCaption(common(kCommonRings + 2));
    N2->SetCaption(own(kOwnEnlarge));
    N3->SetCaption(own(kOwnReduce));
    Exit1->SetCaption(common(kCommonClose));
}

void TForm504::ArabicPartsWrite(std::int32_t ring) {
    if (ring < 0 || ring > 2) return;
    ring_ = ring;
    SetCaption(own(kOwnWindow) + "　" + common(kCommonRings + ring));
    RedrawPicture();
}

void TForm504::DrawPicture(DrawTarget& target) {
    if (ring_ < 0 || ring_ > 2) return;
    if (UnreadRingNotice(target, {ring_})) {
        parts_ = {};
        return;
    }
    const auto r = static_cast<std::size_t>(ring_);
    ArabicPartInput in;
    ArabicPartsView view;
    for (std::size_t k = 0; k < kArabicPartPoints; ++k) {
        view.points[k] = ChartPoints[k][r][kPaneFirst];
        in.longitude[k] = view.points[k].LP;
        view.glyphs[k] = PointGlyphText[k];
        view.pointColour[k] = WorkingSettingSet.ChartColors.PointColors[k][r];
    }
    const std::int32_t system = ChartTab[CurrentTab].TIHOUSE;
    for (std::int32_t h = 1; h <= kArabicPartHouses; ++h)
        in.houseCusp[static_cast<std::size_t>(h - 1)] = HouseCusp(system, ring_, h);
    in.recordTime = recordTime(ring_);
    parts_ = ArabicPartsCompute(in);
    view.parts = parts_;
    view.noCuspNote = kNoHouseCuspsNote;
    const MainWindowIface& main = Form001();
    for (std::size_t k = 0; k < kArabicPartCount; ++k) {
        view.names[k] = main.ArabicPartNames()[k];
        view.formulas[k] = main.ArabicPartFormulas()[k];
    }
    const SettingSet& s = WorkingSettingSet;
    std::copy(std::begin(s.AspectOrb[0]), std::end(s.AspectOrb[0]), view.orbs.begin());
    std::copy(std::begin(s.AspectKindOff[kOwnPairRow[r]]), std::end(s.AspectKindOff[kOwnPairRow[r]]),
              view.aspectOff.begin());
    view.compareMode = AspectCompareMode;
    view.capFlag = s.PrecisionFlag;
    view.back = s.ChartColors.BackColor;
    view.line = s.ChartColors.LineColor;
    view.sign = s.ChartColors.SignColor;
    view.value = s.ChartColors.ValueColor;
    for (std::size_t a = 0; a < view.aspectColour.size(); ++a) view.aspectColour[a] = {s.AspectLineColor[a][0], s.AspectLineColor[a][1]};
    const QSize size = Image1->Picture().size();
    DrawUnit = chart3::ArabicPartsWrite(target, size.width(), size.height(), view);
}

void TForm504::resizeEvent(QResizeEvent* event) {
    // A resize draws the ring the tab's view calls for.
    if (CurrentTab >= 0) {
        ring_ = ViewRingIndex(ChartTab[CurrentTab].Vgamen);
        if (ring_ >= 0 && ring_ <= 2) SetCaption(own(kOwnWindow) + "　" + common(kCommonRings + ring_));
    }
    AnalysisWindow::resizeEvent(event);
}

void TForm504::N2Click() { platform::pageKeyResize(*this, kVkPrior, kScale); }

void TForm504::N3Click() { platform::pageKeyResize(*this, kVkNext, kScale); }

void TForm504::Exit1Click() { SetModalResult(platform::mrOk); }

}  // namespace chart3
