// The animation of the main chart window: the two motion commands that open
// the animation window, and Timer1's tick that moves the chosen ring one
// step and redraws while that window is open.
#include <QTimer>
#include <cmath>
#include <memory>

#include "chart3/render/animationstep.h"
#include "chart3/render/ringtime.h"
#include "form001.h"
#include "form201.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "runtime/numbers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr std::int32_t kTransitRing = 1;
constexpr std::int32_t kNatalRing = 2;

void showNumber(QLineEdit* edit, double value) { edit->setText(platform::qs(runtime::FloatToStr(value))); }

}  // namespace

void TForm001::connectAnimation() {
    Timer1->setInterval(1000 / AnimationRate);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    items_.at("N201")->OnClick = [this] { N201Click(); };
    items_.at("N301")->OnClick = [this] { N301Click(); };
    // The pane renderer's stop test after each pane while the window is open.
    StopTest = [this](int pane) {
        if (AnimationStopReached(pane)) Timer1->stop();
    };
}

// Opens the animation window on the current tab's transit ring (transit) or
// first natal record, shows it modally and redraws once it is closed.
static void openAnimationWindow(TForm001& main, bool transit) {
    ChartVal& tab = ChartTab[CurrentTab];
    const double zone = main.tavoBaseSettei.ddu;
    if (!transit) {
        AnimationStepTime = std::fabs(AnimationStepTime);
        tab.TITRAN = 0;
    }
    auto form = std::make_unique<TForm201>(main);
    Form201 = form.get();
    const char* item = transit ? "N301" : "N201";
    form->SetCaption(main.MenuItemNamed(item)->Caption() + (transit ? "" : " "));
    form->Form201SetCaption();
    form->CheckBox4->setEnabled(transit);
    const QRect frame = form->frameGeometry();
    form->SetBoundsOnScreen(main.x() + main.frameGeometry().width() - frame.width(),
                            main.y() + main.frameGeometry().height() - frame.height(), form->width(), form->height());
    form->RadioButtonClick(0);
    if (transit) {
        AnimationStepDays = std::fabs(AnimationStepDays);
        tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    }
    if (transit && tab.TITRAN == 5) {
        RingWriteWork(TransitMoment, zone);
        showNumber(form->Edit1, WorkDate);
        showNumber(form->Edit2, WorkTime);
    } else {
        const dialogs::NatalDataRecord& ring = transit ? tab.TData : tab.NData1[0];
        showNumber(form->Edit1, ring.Dymd);
        showNumber(form->Edit2, ring.Dhms);
    }
    showNumber(form->Edit3, AnimationStopOrb);
    form->ShowStep();
    {
        // The stored settings as they are: moving the bars here changes none.
        const QSignalBlocker b1(form->ScrollBar1), b2(form->ScrollBar2);
        const std::int32_t values[5] = {AnimationStopPoint1, AnimationStopAspect, AnimationStopPoint2,
                                        AnimationStopRing1, AnimationStopRing2};
        for (std::size_t i = 0; i < 5; ++i) form->ComboBoxes[i]->setCurrentIndex(values[i]);
        form->ScrollBar1->setValue(static_cast<int>(astro::Trunc(AnimationStopOrb * 10)));
        form->ScrollBar2->setValue(StepCodeFromRate(AnimationRate));
        form->CheckBox2->setChecked(AnimationPlaceMode == kAnimateLatitude);
        form->CheckBox3->setChecked(AnimationPlaceMode == kAnimateLongitude);
    }
    main.Timer1->setInterval(static_cast<int>(astro::Trunc(1000.0 / AnimationRate)));
    form->StaticText2->setText(platform::qs(std::to_string(RateFromStepCode(form->ScrollBar2->value())) + "Hz"));
    AnimationRing = transit ? kTransitRing : kNatalRing;
    (transit ? tab.TData : tab.NData1[0]).Dnam.clear();
    form->ShowModal();
    Form201 = nullptr;
    form.reset();
    main.ChartWrite();
}

void TForm001::N201Click() { openAnimationWindow(*this, false); }

void TForm001::N301Click() { openAnimationWindow(*this, true); }

void TForm001::Timer1Timer() {
    if (CurrentTab < 0) return;
    ChartVal& tab = ChartTab[CurrentTab];
    const bool backwards = Form201 && Form201->CheckBox1->isChecked();
    const bool everyTransit = Form201 && Form201->CheckBox4->isChecked();
    AnimationAllPanes = everyTransit;
    dialogs::NatalDataRecord& moving = AnimationRing == kTransitRing ? tab.TData : tab.NData1[0];
    if (AnimationPlaceMode == kAnimateMoment) {
        AnimationStepTime = std::fabs(AnimationStepTime);
        const std::int64_t step = AnimationStepSeconds(AnimationStepDays, AnimationStepTime, backwards);
        if (AnimationRing == kTransitRing || AnimationRing == kNatalRing) {
            AnimationCivilStep(moving.Dymd, moving.Dhms, step, tavoBaseSettei.ddu, WorkDate, WorkTime);
            moving.Dymd = WorkDate;
            moving.Dhms = WorkTime;
            if (AnimationRing == kTransitRing && everyTransit)
                for (std::int32_t i = 0; i < TabCount; ++i) {
                    ChartTab[i].TData.Dymd = WorkDate;
                    ChartTab[i].TData.Dhms = WorkTime;
                }
            if (Form201) {
                showNumber(Form201->Edit1, moving.Dymd);
                showNumber(Form201->Edit2, moving.Dhms);
            }
        }
    } else if (AnimationPlaceStepApply(tab, moving, AnimationPlaceMode, AnimationPlaceStep, backwards)) {
        Timer1->stop();
        AnimationPlaceStep = 0;
        platform::ShowMessage(OwnCaption[kCaptionLatitudeLimit]);
    }
    ChartWrite();
}

}  // namespace chart3
