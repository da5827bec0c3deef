// The animation: Timer1's tick, the motion commands and the animation
// window TForm201, with one run of the real timer through the window's own
// event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <iostream>
#include <new>

#include "chart3/render/animationstep.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/panedraw.h"
#include "chart3/render/ringtime.h"
#include "chart3/settings/aspecttables.h"
#include "form201.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;

class Animation : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        useTestEphemerisAndCaptions(*form);
        makeTabs(3);
        for (int i = 0; i < 3; ++i) {
            ChartVal& t = ChartTab[i];
            t.NData1[0] = {19870615, 120000, 139.7, 35.7, "N", "", "", 0, true};
            t.NData2[0] = {19900101, 63000, 135.5, 34.7, "N2", "", "", 1, true};
            t.TData = {20000101, 0, 139.7, 35.7, "", "", "", 0, true};
            t.HMN = 1.0;
            t.dhp = 24;
        }
    }
    void TearDown() override {
        Form201 = nullptr;
        window.reset();
        RecordedWindow::TearDown();
    }
    // The animation window as the tick finds it, without a modal run.
    TForm201& openWindow(std::int32_t ring = 1) {
        window = std::make_unique<TForm201>(*form);
        Form201 = window.get();
        AnimationRing = ring;
        return *window;
    }
    std::string own(int n) const { return form->OwnCaption[static_cast<std::size_t>(n)]; }
    void realRunToTheTransitConjunction(const std::string& pictureSuffix);

    std::unique_ptr<TForm201> window;
};

TEST_F(Animation, TheRateSetsTheTimerInterval) {
    TForm201& w = openWindow();
    for (const auto& [rate, interval] : {std::pair{10, 100}, {500, 2}, {1, 1000}, {8, 125}}) {
        w.ScrollBar2->setValue(StepCodeFromRate(rate));
        EXPECT_EQ(AnimationRate, rate);
        EXPECT_EQ(form->Timer1->interval(), interval) << rate;
        EXPECT_EQ(platform::ss(w.StaticText2->text()), std::to_string(rate) + "Hz");
    }
}

TEST_F(Animation, EachTickMovesTheRingByTheStep) {
    struct Case {
        const char* what;
        std::int32_t ring;
        double days, time;
        bool backwards, everyTab;
        double zone;
        double date0, time0;  // the moving record before
        double date1, time1;  // and after one tick
        double otherTabs;     // the transit date of tabs 1 and 2 after it
    };
    const Case cases[] = {
        {"one day", 1, 1, 0, false, false, 9.0 / 24, 20000101, 0, 20000102, 0, 20000101},
        {"backwards", 1, 1, 0, true, false, 9.0 / 24, 20000101, 0, 19991231, 0, 20000101},
        {"every tab's transit", 1, 1, 0, false, true, 9.0 / 24, 20000101, 0, 20000102, 0, 20000102},
        {"the natal ring alone", 2, 0, 10000, false, true, 9.0 / 24, 19870615, 120000, 19870615, 130000, 20000101},
        // A day step keeps the clock time across the inserted second too.
        {"across a leap second", 1, 1, 0, false, false, 0, 20161231, 120000, 20170101, 120000, 20000101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TForm201& w = openWindow(c.ring);
        form->tavoBaseSettei.ddu = c.zone;
        AnimationStepDays = c.days;
        AnimationStepTime = c.time;
        w.CheckBox1->setChecked(c.backwards);
        w.CheckBox4->setChecked(c.everyTab);
        dialogs::NatalDataRecord& moving = c.ring == 1 ? ChartTab[0].TData : ChartTab[0].NData1[0];
        moving.Dymd = c.date0;
        moving.Dhms = c.time0;
        moving.Dnam = "kept";
        form->Timer1Timer();
        EXPECT_EQ(moving.Dymd, c.date1);
        EXPECT_EQ(moving.Dhms, c.time1);
        EXPECT_EQ(moving.Dnam, "kept");
        EXPECT_EQ(platform::ss(w.Edit1->text()), runtime::FloatToStr(c.date1));
        EXPECT_EQ(ChartTab[1].TData.Dymd, c.otherTabs);
        EXPECT_EQ(ChartTab[2].TData.Dymd, c.otherTabs);
        EXPECT_EQ(drawn.back(), std::make_pair(0, 1));
        TearDown();
    }
}

// Day steps over years: the clock time stays to the second while delta T
// grows by whole seconds (no leap second between, before 1972 and after the
// table) and across the leap seconds of 2015 and 2016; the dates follow the
// proleptic Gregorian day count of the standard library.
TEST_F(Animation, DaySteppingKeepsTheClockTimeOverAnyNumberOfTicks) {
    struct Case {
        const char* what;
        int year, month, day;
        bool backwards;
    };
    const Case cases[] = {
        {"1950s", 1955, 1, 1, false},
        {"leap seconds of 2015 and 2016", 2014, 6, 1, false},
        {"after the leap-second table", 2030, 1, 1, false},
        {"backwards over the 2030s", 2039, 12, 31, true},
    };
    constexpr int kTicks = 2000;  // five and a half years of days
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm201& w = openWindow(1);
        AnimationPlaceMode = kAnimateMoment;
        AnimationStepDays = 1;
        AnimationStepTime = 0;
        w.CheckBox1->setChecked(c.backwards);
        w.CheckBox4->setChecked(false);
        dialogs::NatalDataRecord& moving = ChartTab[0].TData;
        moving.Dymd = c.year * 10000 + c.month * 100 + c.day;
        moving.Dhms = 130533;
        std::chrono::sys_days day{std::chrono::year{c.year} / c.month / c.day};
        for (int i = 0; i < kTicks; ++i) {
            form->Timer1Timer();
            day += std::chrono::days{c.backwards ? -1 : 1};
            const std::chrono::year_month_day ymd{day};
            const double date = static_cast<int>(ymd.year()) * 10000 + static_cast<unsigned>(ymd.month()) * 100 +
                                static_cast<unsigned>(ymd.day());
            ASSERT_EQ(moving.Dymd, date) << "tick " << i;
            ASSERT_EQ(moving.Dhms, 130533) << "tick " << i << " on " << date;
        }
        window.reset();
        Form201 = nullptr;
    }
}

TEST_F(Animation, PlaceTicksStopAtTheLatitudeLimitAndLongitudesWrap) {
    struct Case {
        const char* what;
        std::uint8_t house;
        std::int32_t mode;
        std::int64_t step;
        bool backwards;
        double natalLat, lat0, lon0;
        std::vector<double> afterTicks;  // latitude or longitude after each tick
        bool stops;                      // the last tick shows the message and stops
    };
    const Case cases[] = {
        {"Placidus by 5 from 55", 0, kAnimateLatitude, 5, false, 10, 55, 100, {60, 60}, true},
        {"Koch by 3 under a natal 64", 4, kAnimateLatitude, 3, false, 64, 35, 100, {35}, true},
        {"Regiomontanus by 5 from 55", 2, kAnimateLatitude, 5, false, 10, 55, 100, {60, 65, 70}, false},
        {"longitude on", 0, kAnimateLongitude, 1, false, 10, 35, 358, {359, 0, 1}, false},
        {"longitude back", 0, kAnimateLongitude, 1, true, 10, 35, 1, {0, 359, 358}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TForm201& w = openWindow(1);
        ChartVal& tab = ChartTab[0];
        tab.TIHOUSE = c.house;
        tab.NData1[0].Dlat = c.natalLat;
        tab.TData.Dlat = c.lat0;
        tab.TData.Dlon = c.lon0;
        AnimationPlaceMode = c.mode;
        AnimationPlaceStep = c.step;
        w.CheckBox1->setChecked(c.backwards);
        platform::test::ScriptedDialogs dialogs;
        if (c.stops) dialogs.expect(DialogKind::Plain, own(kCaptionLatitudeLimit));
        form->Timer1->start();
        for (double want : c.afterTicks) {
            form->Timer1Timer();
            EXPECT_EQ(c.mode == kAnimateLatitude ? tab.TData.Dlat : tab.TData.Dlon, want);
        }
        EXPECT_EQ(form->Timer1->isActive(), !c.stops);
        EXPECT_EQ(AnimationPlaceStep, c.stops ? 0 : c.step);
        form->Timer1->stop();
        TearDown();
    }
}

// The transit motion on a return tab shows the plain transit; on a converse
// tab (mode 5 and above) the moment computed last.
TEST_F(Animation, TransitMotionOpensOnThePlainTransitOrTheComputedMoment) {
    struct Case {
        std::uint8_t mode, modeAfter;
        double date, time;  // Edit1, Edit2
    };
    TransitMoment = RingMoment(19990101, 123456, 9.0 / 24);
    for (const Case c : {Case{3, 0, 20000101, 0}, Case{6, 5, 19990101, 123456}}) {
        ChartTab[0].TITRAN = c.mode;
        ChartTab[0].TData.Dnam = "Return";
        AnimationStepDays = 7;
        platform::test::ModalDriver windows;
        windows.expect("Form201", [&](platform::Form& f) {
            auto& w = static_cast<TForm201&>(f);
            EXPECT_EQ(platform::ss(w.Edit1->text()), runtime::FloatToStr(c.date));
            EXPECT_EQ(platform::ss(w.Edit2->text()), runtime::FloatToStr(c.time));
            EXPECT_EQ(AnimationStepDays, 1) << "every opening starts with one day";
            EXPECT_TRUE(w.Presets[0]->isChecked());
            EXPECT_TRUE(w.CheckBox4->isEnabled());
            EXPECT_EQ(AnimationRing, 1);
            EXPECT_EQ(w.Caption(), own(kCaptionAnimationWindow));
            platform::test::clickButton(&w, "Button2");
        });
        form->MenuItemNamed("N301")->Click();
        EXPECT_EQ(ChartTab[0].TITRAN, c.modeAfter);
        EXPECT_EQ(ChartTab[0].TData.Dnam, "");
        EXPECT_EQ(AnimationRing, 0);
    }
    platform::test::ModalDriver windows;
    windows.expect("Form201", [&](platform::Form& f) {
        auto& w = static_cast<TForm201&>(f);
        EXPECT_FALSE(w.CheckBox4->isEnabled());
        EXPECT_EQ(platform::ss(w.Edit1->text()), "19870615");
        EXPECT_EQ(AnimationRing, 2);
        platform::test::closeBox(w);
    });
    form->MenuItemNamed("N201")->Click();
    EXPECT_EQ(AnimationRing, 0) << "closing resets the ring";
}

TEST_F(Animation, PresetsSetTheStepAndTheBarsShowIt) {
    TForm201& w = openWindow();
    struct Case {
        const char* button;
        double days, time;
        int bars[4];
    };
    const Case cases[] = {
        {"RadioButton1", 1, 0, {1, 0, 0, 0}},           {"RadioButton2", 0, 235604, {0, 23, 56, 4}},
        {"RadioButton3", 365, 54846, {365, 5, 48, 46}}, {"RadioButton4", 0, 100, {0, 0, 1, 0}},
        {"RadioButton5", 0, 1000, {0, 0, 10, 0}},       {"RadioButton6", 0, 10000, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        platform::test::clickButton(&w, c.button);
        EXPECT_EQ(AnimationStepDays, c.days);
        EXPECT_EQ(AnimationStepTime, c.time);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(w.StepBars[i]->value(), c.bars[i]);
            EXPECT_EQ(platform::ss(w.StepValues[i]->text()), std::to_string(c.bars[i]));
        }
    }
    // Moving a bar by hand sets the step and clears the presets.
    w.StepBars[2]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(AnimationStepTime, 10100);
    EXPECT_FALSE(w.Presets[5]->isChecked());
}

TEST_F(Animation, TheOrbBoxAndBarAndTheWidestOrbThatStarts) {
    TForm201& w = openWindow();
    platform::test::typeInto(&w, "Edit3", "2.35");
    w.Edit3KeyUp('5');
    EXPECT_EQ(w.ScrollBar1->value(), 23);
    EXPECT_DOUBLE_EQ(AnimationStopOrb, 2.3);
    platform::test::typeInto(&w, "Edit3", "7");
    w.Edit3KeyUp('7');
    EXPECT_EQ(w.ScrollBar1->value(), 23);
    EXPECT_EQ(AnimationStopOrb, 7);
    platform::test::typeInto(&w, "Edit3", "x");
    w.Edit3KeyUp('x');
    EXPECT_EQ(AnimationStopOrb, 0);

    AnimationStopOrb = 8;
    platform::test::clickButton(&w, "Button1");
    EXPECT_TRUE(form->Timer1->isActive()) << "an orb of 8 starts";
    EXPECT_EQ(AnimationStopOrbs[9], 8);
    platform::test::clickButton(&w, "Button3");
    EXPECT_FALSE(form->Timer1->isActive());
    AnimationStopOrb = 8.01;
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, own(kCaptionStopOrbTooWide));
    platform::test::clickButton(&w, "Button1");
    EXPECT_FALSE(form->Timer1->isActive());
}

// The window is built in memory that holds a pattern over its whole size,
// as the address sanitizer fills fresh heap memory: a control the window
// compares or reads while it is still being built is that pattern, which
// the sanitizers report. Once built, the orb box takes its keys.
TEST_F(Animation, TheWindowReadsNoControlBeforeMakingItAndTheOrbBoxTakesKeys) {
    struct Release {
        void operator()(TForm201* w) const {
            w->~TForm201();
            ::operator delete(static_cast<void*>(w));
        }
    };
    void* storage = ::operator new(sizeof(TForm201));
    std::memset(storage, 0xbe, sizeof(TForm201));
    std::unique_ptr<TForm201, Release> w;
    try {
        w.reset(new (storage) TForm201(*form));
    } catch (...) {
        ::operator delete(storage);
        throw;
    }
    Form201 = w.get();
    AnimationRing = 1;

    platform::test::typeInto(w.get(), "Edit3", "2.35");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(w->Edit3, &release);
    EXPECT_EQ(w->ScrollBar1->value(), 23);
    EXPECT_DOUBLE_EQ(AnimationStopOrb, 2.3);
    Form201 = nullptr;
}

TEST_F(Animation, TheStepButtonStepsFromTheStartBoxes) {
    TForm201& w = openWindow(1);
    platform::test::typeInto(&w, "Edit1", "20000101");
    platform::test::typeInto(&w, "Edit2", "0");
    w.CheckBox1->setChecked(true);
    form->Timer1->start();
    platform::test::clickButton(&w, "Button4");
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ChartTab[0].TData.Dymd, 19991231);
    EXPECT_EQ(ChartTab[0].TData.Dhms, 0);
    EXPECT_EQ(platform::ss(w.Edit1->text()), "19991231");
}

// The real timer through the window's own modal loop, the chart drawn by
// the renderer: the transit Sun-Moon conjunction selector stops the run with
// the two within the orb in the chart drawn last.
TEST_F(Animation, ARealRunStopsAtTheTransitConjunction) { realRunToTheTransitConjunction(""); }

// A new tab's second natal ring has no date: it is not read, so the run goes
// on as with one (a failed read would stop the timer at the first tick).
TEST_F(Animation, ARealRunWithoutASecondNatalRingGoesOnToTheConjunction) {
    for (int i = 0; i < 3; ++i) ChartTab[i].NData2[0] = dialogs::NatalDataRecord{};
    realRunToTheTransitConjunction("-no-second-ring");
}

void Animation::realRunToTheTransitConjunction(const std::string& pictureSuffix) {
    platform::registerGlyphFont(KEB32_GLYPH_FONT);
    form->PaneDrawer = [](std::int32_t tab, std::int32_t pane) { PaneDraw(tab, pane); };
    ChartColorSet& colours = WorkingSettingSet.ChartColors;
    colours.BackColor = 0xFFFFFF;
    colours.LineColor = 0x000000;
    colours.SignColor = 0x800000;
    colours.ValueColor = 0x404040;
    for (auto& ring : colours.PointColors) ring[0] = ring[1] = ring[2] = 0x0000C0;
    form->resize(900, 640);
    form->show();
    form->ChartViewMode();
    ChartTab[0].TData.Dymd = 20240110;
    ChartTab[0].TData.Dhms = 0;
    form->ChartWrite();
    AnimationStopOrb = 1;
    AnimationStopAspect = 0;
    AnimationRate = 500;
    int ticks = 0;
    QElapsedTimer clock;
    platform::test::ModalDriver windows(platform::test::ModalDriver::Loops::Real);
    windows.expect("Form201", [&](platform::Form& f) {
        auto& w = static_cast<TForm201&>(f);
        platform::test::clickButton(&w, "RadioButton6");  // one hour a tick
        ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / ("form201" + pictureSuffix + ".png")).string())));
        QObject::connect(form->Timer1, &QTimer::timeout, &w, [&] { ++ticks; });
        clock.start();
        platform::test::clickButton(&w, "Button1");
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&w, this, poll] {
            if (form->Timer1->isActive()) return;
            poll->stop();
            platform::test::clickButton(&w, "Button2");
        });
        poll->start(5);
    });
    form->MenuItemNamed("N301")->Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_GT(ticks, 10) << "the new moon lies about 45 hours on";
    const double separation = astro::DC180(ChartPoints[1][2][1].LP - ChartPoints[0][2][1].LP);
    EXPECT_LE(std::fabs(separation), 1.0);
    EXPECT_GT(std::fabs(separation), 0.3) << "it stopped at the first tick within the orb";
    EXPECT_NEAR(static_cast<double>(RingMoment(ChartTab[0].TData, 9.0 / 24) - RingMoment(20240111, 205700, 9.0 / 24)),
                0.0, 3 * 3600.0);
    std::cout << ticks << " ticks in " << clock.elapsed() << " ms at 500 Hz\n";
    ASSERT_TRUE(form->grab().save(
        QString::fromStdString((outputDir / ("animation-stopped" + pictureSuffix + ".png")).string())));
}

}  // namespace
}  // namespace chart3::test
