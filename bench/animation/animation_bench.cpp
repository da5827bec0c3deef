// One animation frame timed beside its reference. A frame is what Timer1
// does while the animation window runs: the tick moves the transit ring by
// one day and redraws (pane 1, or the four panes when "全ての経過に適用する"
// is ticked), and the event loop then paints the window, the pane pictures
// put on screen. The frame is timed through the event loop, paint included:
// the tick alone ends in QWidget::update() and would leave the painting out.
// The reference does the same work by hand on the same tabs and panes of
// the same size: the pane renderer (its chart computation included) and one
// copy of each picture onto a surface of the window's size and pixel format,
// as the window's paint does, so the ratio shows what the tick, the window's
// redraw and the event loop add. Last, Timer1 runs at 500 Hz through the
// event loop for a fixed number of ticks: the rate it reaches beside the
// direct frame rate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <ctime>
#include <memory>

#include "bench/smallest_case.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/panedraw.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "chart3/window/form001.h"
#include "chart3/window/form201.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace {

using namespace chart3;

constexpr int kPaneWidth = 900;
constexpr int kPaneHeight = 600;
// Ticks of Timer1 at 500 Hz; a few in the smallest case.
int eventLoopTicks() { return ::bench::smallestCase() ? 5 : 200; }

// The main window with four triple-wheel tabs with aspect lines, and the
// animation window moving the transit ring by a day a tick.
struct Setup {
    Setup() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        resetChartState();
        form = std::make_unique<TForm001>();
        astro::UtavoBaseSettei& s = form->tavoBaseSettei;
        s.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        s.BUNTEN = 2;
        s.ddu = 9.0 / 24.0;
        for (int i = 0; i < 4; ++i) {
            ChartVal& t = ChartTab[i];
            t.Vgamen = 0;
            t.HMN = 1;
            t.dhp = 24;
            t.NData1[0] = {19850412.0 + i, 73000, 139.6917, 35.6895, "A", "Tokyo", "", 0, true};
            t.NData2[0] = {19880923, 211500, 135.5023, 34.6937, "B", "Osaka", "", 1, true};
            t.TData = {20240301, 120000, 139.6917, 35.6895, "", "Tokyo", "", 2, true};
            t.TabName = "T" + std::to_string(i);
        }
        TabCount = 4;
        CurrentTab = 0;
        AspectLineMode = 1;
        SettingSet& w = WorkingSettingSet;
        w.ChartColors.BackColor = platform::clWhite;
        w.ChartColors.PointColor = 0x808080;
        for (int row = 0; row < 8; ++row) {
            const double orbs[10] = {4, 4, 1.5, 1.5, 1, 1, 0.5, 0.5, 0.5, 0.2};
            for (int i = 0; i < 10; ++i) w.AspectOrb[row][i] = orbs[i];
            for (int code = 0; code < 26; ++code)
                w.AspectKindOff[row][code] = AspectClass[static_cast<std::size_t>(code)] == kAspectMinor;
        }
        for (int p = 24; p < 48; ++p) {
            w.PointHidden[p][2] = 1;
            for (int r = 0; r < 3; ++r) w.AspectPointOff[p][r] = 1;
        }
        form->TabSet();
        form->show();
        animation = std::make_unique<TForm201>(*form);
        Form201 = animation.get();
        AnimationRing = 1;
        AnimationPlaceMode = 0;
        AnimationStepDays = 1;
        AnimationStepTime = 0;
        AnimationStopOrb = 0;
    }
    // The screen mode and a window size that gives each pane 900 x 600.
    void layout(int mode, bool everyTransit) {
        WorkingSettingSet.ScreenMode = mode;
        animation->CheckBox4->setChecked(everyTransit);
        const int panes = mode == 1 ? 2 : 1;
        for (int round = 0; round < 3; ++round) {
            form->ChartViewMode();
            QApplication::processEvents();
            const QSize image = form->Images[0]->size();
            form->resize(form->width() + panes * kPaneWidth - panes * image.width(),
                         form->height() + panes * kPaneHeight - panes * image.height());
            QApplication::processEvents();
        }
        form->ChartViewMode();
    }
    std::unique_ptr<TForm001> form;
    std::unique_ptr<TForm201> animation;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Timer1's tick, the timer counted as running (so the redraw's rule for the
// further panes applies), and the event loop's turn that paints the window.
void frames(benchmark::State& state, int mode, bool everyTransit) {
    Setup& s = setup();
    s.layout(mode, everyTransit);
    s.form->Timer1->start(1000000);
    for (auto _ : state) {
        s.form->Timer1Timer();
        QApplication::processEvents();
    }
    s.form->Timer1->stop();
    const QSize image = s.form->Images[0]->size();
    state.counters["pane_w"] = image.width();
    state.counters["pane_h"] = image.height();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The pane renderer on each pane the frame draws, each picture copied to
// its place on a surface of the window's size and pixel format.
void reference(benchmark::State& state, int mode) {
    Setup& s = setup();
    s.layout(mode, true);
    QApplication::processEvents();
    const int panes = mode == 1 ? 4 : 1;
    QImage surface(s.form->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int pane = 1; pane <= panes; ++pane) PaneDraw(pane - 1, pane);
        QPainter painter(&surface);
        for (int pane = 1; pane <= panes; ++pane) {
            const platform::Image& image = *s.form->Images[static_cast<std::size_t>(pane - 1)];
            painter.drawImage(image.mapTo(s.form.get(), QPoint(0, 0)), image.Picture());
        }
    }
}

void BM_FrameOnePane(benchmark::State& state) { frames(state, 0, false); }
void BM_ReferenceOnePane(benchmark::State& state) { reference(state, 0); }
void BM_FrameFourPanesEveryTransit(benchmark::State& state) { frames(state, 1, true); }
void BM_ReferenceFourPanes(benchmark::State& state) { reference(state, 1); }
BENCHMARK(BM_FrameOnePane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOnePane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFourPanesEveryTransit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFourPanes)->Unit(benchmark::kMillisecond);

void BM_ChartComputeAlone(benchmark::State& state) {
    setup().layout(0, false);
    for (auto _ : state) ChartCompute(0, 1);
}
BENCHMARK(BM_ChartComputeAlone)->Unit(benchmark::kMillisecond);

// Timer1 at 500 Hz through the event loop: the ticks per second reached.
void eventLoop(benchmark::State& state, int mode, bool everyTransit) {
    Setup& s = setup();
    s.layout(mode, everyTransit);
    AnimationRate = 500;
    for (auto _ : state) {
        int ticks = 0;
        QEventLoop loop;
        QMetaObject::Connection counter = QObject::connect(s.form->Timer1, &QTimer::timeout, &loop, [&] {
            if (++ticks >= eventLoopTicks()) {
                s.form->Timer1->stop();
                loop.quit();
            }
        });
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuStart = std::clock();
        s.form->Timer1->setInterval(1000 / AnimationRate);
        s.form->Timer1->start();
        loop.exec();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        QObject::disconnect(counter);
        state.SetIterationTime(seconds);
        // The rate against the wall clock, and against the process's own
        // time (the figure that a busy machine does not spoil).
        state.counters["ticks_per_s"] = ticks / seconds;
        state.counters["ticks_per_cpu_s"] = ticks / cpuSeconds;
    }
}
void BM_Timer1At500HzOnePane(benchmark::State& state) { eventLoop(state, 0, false); }
void BM_Timer1At500HzFourPanes(benchmark::State& state) { eventLoop(state, 1, true); }
BENCHMARK(BM_Timer1At500HzOnePane)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timer1At500HzFourPanes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
