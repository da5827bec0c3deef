// The main window's function menu ("機能"): the openers of the analysis
// windows N501 to N510.
#include <memory>
#include <string>

#include <QComboBox>
#include <QLineEdit>

#include "chart3/render/chartstate.h"
#include "chart3/render/wrappers.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form501.h"
#include "chart3/windows/form502.h"
#include "chart3/windows/form503.h"
#include "chart3/windows/form504.h"
#include "chart3/windows/form505.h"
#include "chart3/windows/form506.h"
#include "chart3/windows/form507.h"
#include "chart3/windows/form508.h"
#include "chart3/windows/form509.h"
#include "chart3/windows/form510.h"
#include "form001.h"
#include "platform/menu.h"
#include "runtime/numbers.h"
#include "showwindow.h"

namespace chart3 {

// Binds the ten function items to their handlers by name; each name must already be in items_ when
// this runs.
void TForm001::connectFunctionMenu() {
    items_.at("N501")->OnClick = [this] { N501Click(); };
    items_.at("N502")->OnClick = [this] { N502Click(); };
    items_.at("N503")->OnClick = [this] { N503Click(); };
    items_.at("N504")->OnClick = [this] { N504Click(); };
    items_.at("N505")->OnClick = [this] { N505Click(); };
    items_.at("N506")->OnClick = [this] { N506Click(); };
    items_.at("N507")->OnClick = [this] { N507Click(); };
    items_.at("N508")->OnClick = [this] { N508Click(); };
    items_.at("N509")->OnClick = [this] { N509Click(); };
    items_.at("N510")->OnClick = [this] { N510Click(); };
}

void TForm001::N501Click() {
    // DrawUnit is saved before the window opens and written back once showAnalysisWindow returns,
    // so the chart keeps its unit; the window's size of 15 by 24 units uses the saved value.
    const double unit = DrawUnit;
    showAnalysisWindow<TForm501>(Form501, [unit](TForm501& f) {
        f.resize(static_cast<int>(15 * unit), static_cast<int>(24 * unit));
        f.Form501SetCaption();
        const std::int32_t view = ChartTab[CurrentTab].Vgamen;
        // Views 2, 3 and 4 map to rings 0, 1 and 2 for the arrangement table, and any other view
        // to ring 0; view 3 gives ring 1.
        ArrangementRing = view >= 2 && view <= 4 ? view - 2 : 0;
        f.TENTAIHAIRETU();
    });
    DrawUnit = unit;
}

void TForm001::N502Click() {
    showAnalysisWindow<TForm502>(Form502, [](TForm502& f) {
        f.Form502SetCaption();
        const ChartVal& tab = ChartTab[CurrentTab];
        const std::int32_t ring = ViewRingIndex(tab.Vgamen);
        // The start from the transit record while the view shows the
        // progressed or transit ring; the place from it on the transit ring.
        const dialogs::NatalDataRecord& moment = ring == 1 || ring == 2 ? tab.TData : tab.NData1[0];
        const dialogs::NatalDataRecord& place = ring == 2 ? tab.TData : tab.NData1[0];
        f.PlaceLongitude = place.Dlon;
        f.PlaceLatitude = place.Dlat;
        // A negative stored choice leaves the combo box at its default index.
        if (EphemerisPointChoice[0] >= 0) f.ComboBoxes[0]->setCurrentIndex(EphemerisPointChoice[0]);
        // Zero-padded to eight digits for the date and six for the time: a Dhms of 90000 shows as
        // 090000.
        f.Edit1->setText(QString::fromStdString(runtime::FormatFloat("00000000", moment.Dymd)));
        f.Edit2->setText(QString::fromStdString(runtime::FormatFloat("000000", moment.Dhms)));
        // The day interval uses the plain float format, while the time part of the interval keeps
        // six digits.
        f.Edit3->setText(QString::fromStdString(runtime::FloatToStr(EphemerisIntervalDays)));
        f.Edit4->setText(QString::fromStdString(runtime::FormatFloat("000000", EphemerisIntervalTime)));
        f.TENMONREKIview();
    });
}

void TForm001::N503Click() {
    // However the diagram closes, the chart's unit comes back.
    struct UnitBack {
        double kept = DrawUnit;
        ~UnitBack() { DrawUnit = kept; }
    } unitBack;
    showAnalysisWindow<TForm503>(Form503, [](TForm503& f) {
        // Only the lowest bit of AspectLineMode counts: 3 gives 1, 2 gives 0.
        MotionAspectLines = AspectLineMode % 2;
        // The globals are set before MotionDataPrepare runs; the interval menu is then checked at
        // the same opening item and the diagram drawn.
        MotionStart = TransitMoment;
        MotionInterval = kMotionIntervalItems[kMotionOpeningItem].seconds;
        MotionLine = 0;
        f.MotionDataPrepare();
        f.IntervalMenuCheck(kMotionOpeningItem);
        f.MoveWrite();
    });
}

void TForm001::N504Click() {
    showAnalysisWindow<TForm504>(Form504, [](TForm504& f) {
        f.Form504SetCaption();
        // The arabic parts are written for the ring the current view shows.
        f.ArabicPartsWrite(ViewRingIndex(ChartTab[CurrentTab].Vgamen));
    });
}

void TForm001::N505Click() {
    showAnalysisWindow<TForm505>(Form505, [](TForm505& f) { f.Form505SetCaption(); });
}

void TForm001::N506Click() {
    showAnalysisWindow<TForm506>(Form506, [](TForm506& f) {
        f.Form506SetCaption();
        f.MapPageTitleView();
        f.MapPictureRead(0);
    });
}

void TForm001::N507Click() {
    showAnalysisWindow<TForm507>(Form507, [](TForm507& f) {
        f.SetRing(ViewRingIndex(ChartTab[CurrentTab].Vgamen));
        f.Form507SetCaption();
        // The unit of the picture's width, left for the main window.
        DrawUnit = f.TableWidth(f.width()) / 40;
    });
}

void TForm001::N508Click() {
    showAnalysisWindow<TForm508>(Form508, [](TForm508& f) { f.ClassicalTableWrite(); });
}

void TForm001::N509Click() {
    const dialogs::NatalDataRecord& natal = ChartTab[CurrentTab].NData1[0];
    // All inputs are copied from the current tab's first natal record, the basic settings and the
    // working colours before the window exists.
    RiseSetInputs in;
    in.topocentric = TopocentricFlag;
    in.nodeKind = NodeKind;
    in.ephemeris = tavoBaseSettei.EPHEMERIS;
    in.mode = tavoBaseSettei.BUNTEN;
    in.zone = tavoBaseSettei.ddu;
    in.epoch = EquinoxEpoch;
    in.latitude = natal.Dlat;
    in.longitude = natal.Dlon;
    in.moment = NatalMoment;
    in.backColor = WorkingSettingSet.ChartColors.BackColor;
    in.textColor = WorkingSettingSet.ChartColors.LineColor;
    // Unlike the other items, this window is modal and owned here: the unique_ptr destroys it when
    // this handler returns, and no global pointer keeps it.
    auto form = std::make_unique<TForm509>();
    form->RiseSetTimeWrite(in);
    form->ShowModal();
}

void TForm001::N510Click() {
    const double unit = DrawUnit;
    // The window is placed by hand against the main window's corner, so centring on show is turned
    // off first; a unit of 20 gives a size of 600 by 580 and an offset of 340 by 100.
    const QPoint corner = pos();
    showAnalysisWindow<TForm510>(Form510, [unit, corner](TForm510& f) {
        f.SetCentredOnShow(false);
        f.resize(static_cast<int>(30 * unit), static_cast<int>(29 * unit));
        f.move(corner.x() + static_cast<int>(17 * unit), corner.y() + static_cast<int>(5 * unit));
        f.SunMoonTimeWrite();
    });
}

}  // namespace chart3
