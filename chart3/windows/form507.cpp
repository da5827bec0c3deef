#include "form507.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 340;
constexpr int kOwnColumns = 341;  // 341 黄経, 342 名称, 343 説明
constexpr int kOwnEnlarge = 344;
constexpr int kOwnReduce = 345;
constexpr int kOwnMagnitude = 346;
constexpr int kCommonClose = 1;
constexpr int kCommonDate = 16;
constexpr int kCommonRings = 406;  // 406 natal, 407 progressed, 408 transit
constexpr int kFixedEquinoxMode = 4;
constexpr int kTransitPairRow = 5;  // the switch row ATT
constexpr int kVkPrior = 33;
constexpr int kVkNext = 34;

const platform::PageKeyScale kScale{1.4142, 0.7071, 300, true};

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

std::int32_t shownRing(std::int32_t ring) { return ring >= 0 && ring <= 2 ? ring : 0; }

// The moment whose equinox the stars take: the fixed equinox in the fixed
// equinox mode, else the ring's own moment.
astro::EphmerisTime ringMoment(std::int32_t ring) {
    if (Form001().BaseSettei().BUNTEN == kFixedEquinoxMode) return EquinoxEpoch;
    switch (ring) {
    case 1:
        return ProgressedMoment;
    case 2:
        return TransitMoment;
    default:
        return NatalMoment;
    }
}

// The moment's date in the basic settings' zone as the number yyyymmdd.
std::string dateNumber(astro::EphmerisTime moment) {
    double y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, Form001().BaseSettei().ddu, 0, y, mo, d, h, mi, s, date, time);
    return std::to_string(static_cast<long long>(y * 10000 + mo * 100 + d));
}

}  // namespace

TForm507::TForm507() : AnalysisWindow("Form507") {
    SetCaption("恒星");
    N1 = AddMenuCommand("N1", "Ｎ", [this] { N1Click(); });
    N2 = AddMenuCommand("N2", "Ｐ", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "Ｔ", [this] { N3Click(); });
    N4 = AddMenuCommand("N4", "黄経", [this] { N4Click(); });
    N5 = AddMenuCommand("N5", "名称", [this] { N5Click(); });
    N6 = AddMenuCommand("N6", "説明", [this] { N6Click(); });
    N7 = AddMenuCommand("N7", "拡大", [this] { N7Click(); });
    N8 = AddMenuCommand("N8", "縮小", [this] { N8Click(); });
    Close1 = AddMenuCommand("Close1", "閉じる", [this] { Close1Click(); });
    SetAreaSize(628, 425);
}

void TForm507::Form507SetCaption() {
    SetCaption(own(kOwnWindow));
    N4->SetCaption(own(kOwnColumns));
    N5->SetCaption(own(kOwnColumns + 1));
    N6->SetCaption(own(kOwnColumns + 2));
    N7->SetCaption(own(kOwnEnlarge));
    N8->SetCaption(own(kOwnReduce));
    Close1->SetCaption(common(kCommonClose));
}

void TForm507::SetRing(std::int32_t ring) { ring_ = shownRing(ring); }

void TForm507::FixedStarWrite(std::int32_t ring, std::int32_t column) {
    SetRing(ring);
    FixedStarColumn = column;
    RedrawPicture();
}

void TForm507::DrawPicture(DrawTarget& target) {
    SetCaption(own(kOwnWindow) + "　－　" + common(kCommonRings + ring_));
    if (UnreadRingNotice(target, {ring_})) return;
    const auto r = static_cast<std::size_t>(ring_);
    const SettingSet& s = WorkingSettingSet;
    FixedStarsView view;
    for (std::size_t k = 0; k < kFixedStarPoints; ++k) {
        view.points[k] = ChartPoints[k][r][kPaneFirst];
        view.glyphs[k] = PointGlyphText[k];
    }
    std::copy(std::begin(s.AspectOrb[0]), std::end(s.AspectOrb[0]), view.orbs.begin());
    std::copy(std::begin(s.AspectKindOff[kTransitPairRow]), std::end(s.AspectKindOff[kTransitPairRow]),
              view.aspectOff.begin());
    view.compareMode = AspectCompareMode;
    view.capFlag = s.PrecisionFlag;
    view.column = FixedStarColumn;
    const astro::EphmerisTime moment = ringMoment(ring_);
    moment_ = static_cast<double>(moment);
    view.moment = moment_;
    view.obliquityMoment = EquinoxEpoch;
    view.dateText = common(kCommonDate) + dateNumber(moment);
    view.magnitudeSuffix = own(kOwnMagnitude);
    view.back = s.ChartColors.BackColor;
    view.line = s.ChartColors.LineColor;
    view.sign = s.ChartColors.SignColor;
    view.value = s.ChartColors.ValueColor;
    for (std::size_t a = 0; a < view.aspectColour.size(); ++a)
        view.aspectColour[a] = {s.AspectLineColor[a][0], s.AspectLineColor[a][1]};
    stars_ = ReadFixedStars(Form001().BaseSettei().SYSTEMDAT + kFixedStarFile);
    DrawUnit = FixedStarsWrite(target, Image1->Picture().width(), stars_, view);
}

void TForm507::resizeEvent(QResizeEvent* event) {
    // The picture is as wide as the client beside the vertical scroll bar
    // and as tall as the table.
    const int width = TableWidth(event->size().width());
    SetImageScrolls({}, QSize(width, std::max(1, FixedStarTableHeight(FixedStarUnit(width)))));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AnalysisWindow::resizeEvent(event);
}

int TForm507::TableWidth(int clientWidth) const {
    const int bar = ScrollBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox1);
    return std::max(1, clientWidth - bar);
}

void TForm507::ringClick(std::int32_t ring) { FixedStarWrite(ring, FixedStarColumn); }

void TForm507::columnClick(std::int32_t column) { FixedStarWrite(ring_, column); }

void TForm507::scaleClick(int virtualKey) {
    if (!platform::PageKeySize(virtualKey, frameGeometry().size(), QSize(), kScale)) return;
    // Hidden while it changes size; the modal run goes on.
    hide();
    platform::pageKeyResize(*this, virtualKey, kScale);
    SetCentredOnShow(false);
    show();
    SetCentredOnShow(true);
}

void TForm507::N7Click() { scaleClick(kVkPrior); }

void TForm507::N8Click() { scaleClick(kVkNext); }

void TForm507::AnalysisKeyUp(QKeyEvent& event) {
    const int key = platform::virtualKey(event);
    if (key == kVkPrior || key == kVkNext) scaleClick(key);
}

void TForm507::Close1Click() { SetModalResult(platform::mrOk); }

}  // namespace chart3
