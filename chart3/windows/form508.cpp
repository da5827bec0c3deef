#include "form508.h"

#include "chart3/analysis/classical.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/housecusp.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/windowkeys.h"

namespace chart3 {

namespace {

constexpr int kOwnHouseMark = 339;
constexpr int kOwnHouses = 347;
constexpr int kOwnWindow = 348;
constexpr int kOwnHeadings = 349;  // 349 to 357
constexpr int kOwnDay = 358;
constexpr int kOwnNight = 359;
constexpr int kCommonRings = 406;
constexpr int kCommonClose = 418;

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

std::int32_t shownRing() { return ClassicalRing >= 0 && ClassicalRing <= 2 ? ClassicalRing : 0; }

}  // namespace

TForm508::TForm508() : AnalysisWindow("Form508") {
    SetCaption("古典メソッド");
    N1 = AddMenuCommand("N1", "Ｎ", [this] { N1Click(); });
    N2 = AddMenuCommand("N2", "Ｐ", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "Ｔ", [this] { N3Click(); });
    Close1 = AddMenuCommand("Close1", "閉じる", [this] { Close1Click(); });
    SetPageKeys({1.4142, 0.7071, 300, true});
    SetAreaSize(560, 440);
}

void TForm508::setCaptions() {
    SetCaption(own(kOwnWindow) + "  " + common(kCommonRings + shownRing()) + "  " + own(kOwnHouses));
    N1->SetCaption(common(kCommonRings));
    N2->SetCaption(common(kCommonRings + 1));
    N3->SetCaption(common(kCommonRings + 2));
    Close1->SetCaption(common(kCommonClose));
}

void TForm508::ClassicalTableWrite() { RedrawPicture(); }

void TForm508::DrawPicture(DrawTarget& target) {
    setCaptions();
    if (UnreadRingNotice(target, {shownRing()})) return;
    const auto r = static_cast<std::size_t>(shownRing());
    ClassicalView view;
    for (std::size_t k = 0; k < kClassicalPoints; ++k) view.points[k] = ChartPoints[k][r][kPaneFirst];
    const std::int32_t system = ChartTab[CurrentTab >= 0 ? CurrentTab : 0].TIHOUSE;
    for (std::int32_t h = 1; h <= 12; ++h)
        view.cusps[static_cast<std::size_t>(h - 1)] = HouseCusp(system, shownRing(), h);
    view.noCuspNote = kNoHouseCuspsNote;
    houseCusps_ = view.cusps;
    const SettingSet& s = WorkingSettingSet;
    view.numberStyle = s.NumberStyle;
    view.capFlag = s.PrecisionFlag;
    view.back = s.ChartColors.BackColor;
    view.line = s.ChartColors.LineColor;
    view.heading = s.ChartColors.PointColor;
    view.sign = s.ChartColors.SignColor;
    view.value = s.ChartColors.ValueColor;
    for (std::size_t i = 0; i < view.headings.size(); ++i) view.headings[i] = own(kOwnHeadings + static_cast<int>(i));
    view.day = own(kOwnDay);
    view.night = own(kOwnNight);
    view.houses = own(kOwnHouses);
    view.houseMark = own(kOwnHouseMark);
    const QSize size = Image1->Picture().size();
    DrawUnit = chart3::ClassicalTableWrite(target, size.width(), size.height(), view);
}

void TForm508::ringClick(std::int32_t ring) {
    ClassicalRing = ring;
    RedrawPicture();
}

void TForm508::Close1Click() { SetModalResult(platform::mrOk); }

}  // namespace chart3
