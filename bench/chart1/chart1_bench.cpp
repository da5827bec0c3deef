// The live-clock redraw of the single-wheel program timed beside the main
// program's natal single wheel (view 2) of the same moment, place and
// picture size. Each iteration of either takes the next second, computes the
// chart and draws it on a picture of the size given.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/state.h"
#include "chart3/render/canvastarget.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/panedraw.h"
#include "chart3/render/primitives.h"
#include "chart3/render/ringtime.h"
#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace {

constexpr double kZone = 9.0 / 24.0;
constexpr double kLongitude = 139.7671, kLatitude = 35.6812;
const astro::EphmerisTime kStart = astro::DYDTtoEphmerisTime(20240506, 70809, kZone, 0);

void application() {
    static const bool ready = [] {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        return true;
    }();
    (void)ready;
}

void BM_LiveClockRedraw(benchmark::State& state) {
    using namespace KEB32horon001;
    application();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BaseSettei = {};
    BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    BaseSettei.ddu = kZone;
    BaseSettei.DTIMENAME = "JST";
    HoroDefaultSettei(Settei, BaseSettei.BUNTEN, 20240506, kZone);
    HoroData = {};
    HoroData.Dlon = kLongitude;
    HoroData.Dlat = kLatitude;
    HoroData.Dnat = "東京";
    QImage picture(w, h, QImage::Format_RGB32);
    astro::EphmerisTime moment = kStart;
    for (auto _ : state) {
        const chart3::CivilMoment civil = chart3::RingCivil(++moment, kZone);
        HoroData.Dymd = civil.date;
        HoroData.Dhms = civil.time;
        HoroCalc();
        chart3::CanvasTarget target(picture);
        ChartWrite(target, w, h);
    }
}
BENCHMARK(BM_LiveClockRedraw)->Args({800, 500})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_MainProgramNatalSingleWheel(benchmark::State& state) {
    using namespace chart3;
    application();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto main = std::make_unique<test::StandInMainWindow>();
    main->settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    main->settings.BUNTEN = 2;
    main->settings.ddu = kZone;
    auto window = std::make_unique<test::RecordingChartWindow>(w, h);
    resetChartState();
    // The node and apogee as the single-wheel program's default reads them
    // (kind 1, the analytic Moon), not from the file as the chart state left
    // to itself would. The live-clock redraw over this one at 800 x 500,
    // medians of seven alternating rounds in processes of their own pinned
    // to one core (bench/rounds.py --pair; load 14 to 17): 1.025
    // (0.784-1.163) with the file's node (b0f32d2), 0.842 (0.708-1.073) now.
    NodeKind = astro::nodeTrue;
    ChartVal& t = ChartTab[0];
    t.Vgamen = 2;
    t.HMN = 1;
    t.dhp = 24;
    t.NData1[0] = {20240506, 70809, kLongitude, kLatitude, "", "東京", "", 0, true};
    t.TData = t.NData1[0];
    AspectLineMode = 1;
    WorkingSettingSet.ChartColors.BackColor = platform::clWhite;
    astro::EphmerisTime moment = kStart;
    for (auto _ : state) {
        RingWrite(++moment, kZone, t.NData1[0]);
        ChartCompute(0, 1);
        PaneDraw(0, 1);
    }
    resetChartState();
}
BENCHMARK(BM_MainProgramNatalSingleWheel)->Args({800, 500})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
