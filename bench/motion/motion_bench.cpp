// One recompute of the motion diagram (101 samples of the 24 points) timed
// beside the reference library computing the same 101 charts: the 17 bodies
// with speeds in the reader's true apparent frame (nutation added, light
// time subtracted; no annual aberration or light deflection, which the
// reader does not apply) by universal time, the node and apogee among them
// as their true node and osculating apogee, which the program's default
// node kind (1, the analytic Moon) gives on our side too. Ephemeris mode
// samples the transit place: a sample is a full read with the chart angles
// and no house cusps, and the reference takes the same angles without cusps
// (bench/reference_angles.h). The progressed mode computes the tab's
// progressed ring (day for a year, the angles of the angle moment) at each
// sample, Placidus cusps included, and its reference computes the Placidus
// houses at each sample as well. Before, ours read the node and apogee from
// the file (kind 0, left by the chart state) and the ephemeris mode's
// reference computed Placidus cusps ours did not. A different start every
// iteration; both sides read their files from memory
// (bench/reference_files.cpp). Medians of seven alternating rounds in
// processes of their own pinned to one core (bench/rounds.py --pair; load
// 14 to 17), before (b0f32d2) and now:
//   ephemeris mode   0.052 (0.046-0.056), against charts with cusps
//                 -> 0.057 (0.049-0.061), against charts without
//   progressed mode  0.086 (0.067-0.097) -> 0.090 (0.084-0.118)
// The reference now comes from the package's static archive instead of its
// shared library (bench/CMakeLists.txt). The builds before and after taking
// turns in seven rounds of a process each pinned to one core, on a machine
// busy with others' builds (load 30 to 32, then 17 to 19), median
// (min-max), before and after:
//   ephemeris mode   0.062 (0.052-0.074) -> 0.058 (0.048-0.080)
//                    0.056 (0.040-0.099) -> 0.075 (0.054-0.091)
//   progressed mode  0.098 (0.074-0.110) -> 0.112 (0.086-0.139)
//                    0.094 (0.065-0.143) -> 0.094 (0.087-0.158)
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/reference_angles.h"
#include "chart3/analysis/motion.h"
#include "chart3/render/chartstate.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/timescales.h"

namespace {

constexpr double kZone = 9.0 / 24.0;
constexpr double kLongitude = 139.7, kLatitude = 35.7;

// Starts of 1910 to 2080 (each span of 101 days stays inside the file).
const std::vector<astro::EphmerisTime>& starts() {
    static const std::vector<astro::EphmerisTime> list = [] {
        std::mt19937_64 random(20261214);
        std::uniform_real_distribution<double> day(18628.0, 80722.0);
        std::vector<astro::EphmerisTime> out(256);
        for (auto& m : out) m = std::llround(day(random) * 86400);
        return out;
    }();
    return list;
}

chart3::test::StandInMainWindow& mainWindow() {
    static chart3::test::StandInMainWindow window;
    window.settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    window.settings.BUNTEN = 2;
    window.settings.ddu = kZone;
    return window;
}

void setTab() {
    mainWindow();
    chart3::CurrentTab = 0;
    chart3::TabCount = 1;
    chart3::ChartVal& t = chart3::ChartTab[0];
    t.NData1[0] = {19870615, 93000, kLongitude, kLatitude, "", "", "", 0, true};
    t.TData = {20240320, 153000, kLongitude, kLatitude, "", "", "", 0, true};
    t.TIPROG = 0;
    t.TIHOUSE = 0;
    chart3::NatalMoment = astro::DYDTtoEphmerisTime(19870615, 93000, kZone, 0);
    chart3::MotionInterval = 8640;  // "1d"
    chart3::NodeKind = astro::nodeTrue;  // the program's default
}

void recompute(benchmark::State& state, std::int32_t progressed) {
    setTab();
    chart3::MotionProgressed = progressed;
    std::size_t i = 0;
    for (auto _ : state) {
        chart3::MotionStart = starts()[i++ % starts().size()];
        if (chart3::MotionDataPrepare(0) != 0) state.SkipWithError("a sample was not read");
        benchmark::DoNotOptimize(chart3::MotionSamples);
    }
    chart3::MotionProgressed = 0;
}
BENCHMARK_CAPTURE(recompute, ephemeris, 0)->Name("motion/ephemeris recompute")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(recompute, progressed, 1)->Name("motion/progressed recompute")->Unit(benchmark::kMicrosecond);

constexpr int referenceFlags = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_NOABERR | SEFLG_NOGDEFL;
const int referenceBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                               SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_OSCU_APOG,
                               SE_CERES,  SE_PALLAS, SE_JUNO,    SE_VESTA, SE_CHIRON};

// The 101 charts; with the Placidus cusps or with the chart angles alone.
void referenceCharts(benchmark::State& state, bool cusps) {
    std::size_t i = 0;
    double x[6], houses[13], ascmc[10];
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double start = static_cast<double>(starts()[i++ % starts().size()]) / 86400.0 + 2400000.5;
        for (int k = 0; k < chart3::kMotionSampleTotal; ++k) {
            const double tt = start + k * 8640 / 86400.0;
            const double ut = tt - swe_deltat(tt);
            for (int body : referenceBodies)
                if (swe_calc_ut(ut, body, referenceFlags, x, err) < 0) state.SkipWithError(err);
            benchmark::DoNotOptimize(x);
            if (cusps) {
                swe_houses(ut, kLatitude, kLongitude, 'P', houses, ascmc);
                benchmark::DoNotOptimize(houses);
            } else {
                keb32bench::referenceAngles(tt, kLatitude, kLongitude, ascmc);
                benchmark::DoNotOptimize(ascmc);
            }
        }
    }
}
BENCHMARK_CAPTURE(referenceCharts, angles, false)->Name("reference/101 charts")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(referenceCharts, placidus, true)
    ->Name("reference/101 charts with Placidus cusps")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"motion/ephemeris recompute", "reference/101 charts", 0.3},
                                   {"motion/progressed recompute", "reference/101 charts with Placidus cusps", 0.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
