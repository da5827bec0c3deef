#include "form501.h"

#include <numbers>

#include "chart3/analysis/arrangement.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/wheel.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/windowkeys.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 264;
constexpr int kOwnCount = 265;
constexpr int kCommonClose = 1;
constexpr int kCommonRings = 406;
constexpr int kCommonLabels = 464;  // 464 to 472

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

std::int32_t shownRing() { return ArrangementRing >= 0 && ArrangementRing <= 2 ? ArrangementRing : 0; }

}  // namespace

TForm501::TForm501() : AnalysisWindow("Form501") {
    SetCaption("天体配列");
    N1 = AddMenuCommand("N1", "Ｎ", [this] { N1Click(); });
    N2 = AddMenuCommand("N2", "Ｐ", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "Ｔ", [this] { N3Click(); });
    Exit1 = AddMenuCommand("Exit1", "数", [this] { Exit1Click(); });
    Exit2 = AddMenuCommand("Exit2", "閉じる", [this] { Exit2Click(); });
    SetPageKeys({1.4142, 0.7071, 300, false});
    SetAreaSize(492, 554);
}

void TForm501::Form501SetCaption() {
    Exit1->SetCaption(own(kOwnCount));
    Exit2->SetCaption(common(kCommonClose));
}

void TForm501::TENTAIHAIRETU() { RedrawPicture(); }

void TForm501::DrawPicture(DrawTarget& target) {
    const std::int32_t ring = shownRing();
    SetCaption(own(kOwnWindow) + "  " + common(kCommonRings + ring));
    if (UnreadRingNotice(target, {ring})) return;
    const ChartVal& tab = ChartTab[CurrentTab >= 0 ? CurrentTab : 0];
    // The wheel turns with the natal chart; without it, not at all.
    const double rotation = RingUnreadShown(0)
                                ? 0.0
                                : ArrangementRotation(PointCoordinate(ChartPoints[10][0][kPaneFirst], CoordSystem),
                                                      PointCoordinate(ChartPoints[0][0][kPaneFirst], CoordSystem),
                                                      CuspTable[0][0], tab.TIHOUSE, tab.dhp, tab.HMN, CoordSystem);
    WheelRotation = rotation * std::numbers::pi / 180.0;
    ArrangementView view;
    view.rotation = rotation;
    view.planetsOnly = ArrangementPlanetsOnly == 1;
    for (std::size_t k = 0; k < kArrangementPoints; ++k) {
        view.longitude[k] = ChartPoints[k][static_cast<std::size_t>(ring)][kPaneFirst].LP;
        view.glyphs[k] = PointGlyphText[k];
    }
    for (std::size_t i = 0; i < view.labels.size(); ++i) view.labels[i] = common(kCommonLabels + static_cast<int>(i));
    const ChartColorSet& c = WorkingSettingSet.ChartColors;
    view.back = c.BackColor;
    view.line = c.LineColor;
    view.point = c.PointColor;
    view.sign = c.SignColor;
    view.value = c.ValueColor;
    const QSize size = Image1->Picture().size();
    ArrangementWrite(target, size.width(), size.height(), view);
}

void TForm501::ringClick(std::int32_t ring) {
    ArrangementRing = ring;
    TENTAIHAIRETU();
}

void TForm501::Exit1Click() {
    ArrangementPlanetsOnly = (ArrangementPlanetsOnly + 1) % 2;
    TENTAIHAIRETU();
}

void TForm501::Exit2Click() { SetModalResult(platform::mrOk); }

}  // namespace chart3
