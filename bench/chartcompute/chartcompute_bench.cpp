// The chart driver timed beside the reference library doing the same work:
// a triple-wheel tab with both natal records (single chart, transit ring,
// day-for-a-year progression, Placidus, true apparent positions), a
// different birth and transit every iteration; the reference computes the
// 17 bodies of a full chart and the Placidus houses at each of the five
// ring moments. Returns and mean-position composites are timed without a
// target, with the ephemeris reads each takes.
//
// The reference now comes from the package's static archive instead of its
// shared library (bench/CMakeLists.txt). The builds before and after taking
// turns in seven rounds of a process each pinned to one core, on a machine
// busy with others' builds, median (min-max), before and after:
//   triple wheel  0.203 (0.182-0.239) -> 0.223 (0.143-0.304), load 26 to 29
//                 0.182 (0.136-0.282) -> 0.194 (0.151-0.245), load 20 to 23
// The reference's triple wheel alone, the two builds in turn for nine
// rounds at load 18: 498 -> 407 us (medians; 0.91 of before per round).
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"

namespace {

using chart3::ChartTab;

struct Place {
    double longitude, latitude;
};

// Birth, second birth and transit of one iteration.
struct Moments {
    double birthDate, birthTime, secondDate, secondTime, transitDate, transitTime;
    Place birth, second, transit;
};

double dateOf(std::mt19937_64& random, int firstYear, int lastYear) {
    std::uniform_int_distribution<int> year(firstYear, lastYear), month(1, 12), day(1, 28);
    return year(random) * 10000.0 + month(random) * 100.0 + day(random);
}

double timeOf(std::mt19937_64& random) {
    std::uniform_int_distribution<int> hour(0, 23), minute(0, 59);
    return hour(random) * 10000.0 + minute(random) * 100.0;
}

const std::vector<Moments>& moments() {
    static const std::vector<Moments> list = [] {
        std::mt19937_64 random(20261214);
        std::uniform_real_distribution<double> lon(-170, 170), lat(-60, 60);
        std::vector<Moments> out(1024);
        for (auto& m : out) {
            m.birthDate = dateOf(random, 1910, 2000);
            m.birthTime = timeOf(random);
            m.secondDate = dateOf(random, 1910, 2000);
            m.secondTime = timeOf(random);
            m.transitDate = dateOf(random, 2001, 2090);
            m.transitTime = timeOf(random);
            m.birth = {lon(random), lat(random)};
            m.second = {lon(random), lat(random)};
            m.transit = {lon(random), lat(random)};
        }
        return out;
    }();
    return list;
}

// The main window's settings as the chart reads them, with the program's
// default node kind: the true node and apogee from the analytic Moon, which
// the reference computes too (its true node and osculating apogee). The
// chart state left to itself reads them from the file (kind 0), two more
// interpolations, which compared ours with less work than the reference's.
// Both sides compute the Placidus cusps of all five rings (the
// progression's at its angle moment). Triple wheel, medians of seven
// alternating rounds in processes of their own pinned to one core
// (bench/rounds.py --pair; load 14 to 17): the node and apogee from the
// file (b0f32d2) 0.196 (0.178-0.209) of the reference, the analytic Moon's
// now 0.195 (0.175-0.226), the reader's own gains taking up the extra work.
chart3::test::StandInMainWindow& mainWindow() {
    static chart3::test::StandInMainWindow window;
    window.settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    window.settings.BUNTEN = 2;
    window.settings.ddu = 9.0 / 24.0;
    chart3::NodeKind = astro::nodeTrue;
    return window;
}

void setTab(const Moments& m, std::uint8_t transitMode, std::uint8_t progression) {
    chart3::ChartVal& t = ChartTab[0];
    t.Gousei = 0;
    t.NData1[0].Dymd = m.birthDate;
    t.NData1[0].Dhms = m.birthTime;
    t.NData1[0].Dlon = m.birth.longitude;
    t.NData1[0].Dlat = m.birth.latitude;
    t.NData2[0].Dymd = m.secondDate;
    t.NData2[0].Dhms = m.secondTime;
    t.NData2[0].Dlon = m.second.longitude;
    t.NData2[0].Dlat = m.second.latitude;
    t.TData.Dymd = m.transitDate;
    t.TData.Dhms = m.transitTime;
    t.TData.Dlon = m.transit.longitude;
    t.TData.Dlat = m.transit.latitude;
    t.TIHOUSE = 0;
    t.TIPROG = progression;
    t.TITRAN = transitMode;
    t.HMN = 1.0;
    t.dhp = 24;
}

// Reads per iteration, shown beside the time.
void countReads(benchmark::State& state, std::int64_t tables, std::int64_t points) {
    const double n = static_cast<double>(state.iterations());
    state.counters["table reads"] = static_cast<double>(chart3::ephemerisTableReads() - tables) / n;
    state.counters["point reads"] = static_cast<double>(chart3::ephemerisPointReads() - points) / n;
}

void chartTripleWheel(benchmark::State& state) {
    mainWindow();
    const auto& list = moments();
    std::size_t i = 0;
    const std::int64_t tables = chart3::ephemerisTableReads(), points = chart3::ephemerisPointReads();
    for (auto _ : state) {
        setTab(list[i++ % list.size()], 0, 0);
        chart3::ChartCompute(0, 1);
        benchmark::DoNotOptimize(chart3::ChartPoints[0][0][1]);
    }
    countReads(state, tables, points);
}
BENCHMARK(chartTripleWheel)->Name("chart/triple wheel");

void chartReturn(benchmark::State& state, std::uint8_t mode) {
    mainWindow();
    const auto& list = moments();
    std::size_t i = 0;
    const std::int64_t tables = chart3::ephemerisTableReads(), points = chart3::ephemerisPointReads();
    for (auto _ : state) {
        setTab(list[i++ % list.size()], mode, 0);
        chart3::ChartCompute(0, 1);
        benchmark::DoNotOptimize(chart3::TransitMoment);
    }
    countReads(state, tables, points);
}
BENCHMARK_CAPTURE(chartReturn, solar, 1)->Name("chart/solar return");
BENCHMARK_CAPTURE(chartReturn, progressedLunar, 4)->Name("chart/progressed lunar return");

void chartComposite(benchmark::State& state) {
    mainWindow();
    const auto& list = moments();
    const int members = static_cast<int>(state.range(0));
    std::size_t i = 0;
    const std::int64_t tables = chart3::ephemerisTableReads(), points = chart3::ephemerisPointReads();
    for (auto _ : state) {
        state.PauseTiming();
        setTab(list[i % list.size()], 0, 0);
        chart3::ChartVal& t = ChartTab[0];
        t.Gousei = members - 1;
        t.Gouseitype = 0;
        for (int k = 1; k < members; ++k) {
            const Moments& m = list[(i + k) % list.size()];
            t.NData1[k].Dymd = m.birthDate;
            t.NData1[k].Dhms = m.birthTime;
            t.NData1[k].Dlon = m.birth.longitude;
            t.NData1[k].Dlat = m.birth.latitude;
        }
        ++i;
        state.ResumeTiming();
        chart3::ChartCompute(0, 1);
        benchmark::DoNotOptimize(chart3::ChartPoints[0][0][1]);
    }
    countReads(state, tables, points);
}
BENCHMARK(chartComposite)->Name("chart/mean-position composite")->Arg(2)->Arg(20)->Arg(250);

// The reference library: 17 bodies and the houses at each ring moment, the
// work the chart driver does for a ring: the bodies with speeds in the
// reader's true apparent frame (nutation added, light time subtracted;
// no annual aberration or light deflection, which the reader does not
// apply), and the Placidus cusps the tab asks for. Its files come from
// memory as the reader's file does (bench/reference_files.cpp).
constexpr int referenceFlags = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_NOABERR | SEFLG_NOGDEFL;
const int referenceBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                               SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_OSCU_APOG,
                               SE_CERES,  SE_PALLAS, SE_JUNO,    SE_VESTA, SE_CHIRON};

void referenceRing(double jdTT, const Place& place) {
    double x[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    for (int body : referenceBodies) {
        swe_calc(jdTT, body, referenceFlags, x, err);
        benchmark::DoNotOptimize(x);
    }
    swe_houses(jdTT - swe_deltat(jdTT), place.latitude, place.longitude, 'P', cusps, ascmc);
    benchmark::DoNotOptimize(cusps);
}

double julianDayOf(double date, double time) {
    const int y = static_cast<int>(date / 10000), mo = static_cast<int>(date / 100) % 100,
              d = static_cast<int>(date) % 100;
    const int h = static_cast<int>(time / 10000), mi = static_cast<int>(time / 100) % 100;
    const double ut = swe_julday(y, mo, d, h + mi / 60.0 - 9.0, SE_GREG_CAL);
    return ut + swe_deltat(ut);
}

void referenceTripleWheel(benchmark::State& state) {
    const auto& list = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Moments& m = list[i++ % list.size()];
        const double natal = julianDayOf(m.birthDate, m.birthTime);
        const double second = julianDayOf(m.secondDate, m.secondTime);
        const double transit = julianDayOf(m.transitDate, m.transitTime);
        referenceRing(transit, m.transit);
        referenceRing(natal, m.birth);
        referenceRing(natal + (transit - natal) / 365.2422, m.birth);
        referenceRing(second, m.second);
        referenceRing(second + (transit - second) / 365.2422, m.second);
    }
}
BENCHMARK(referenceTripleWheel)->Name("reference/triple wheel");

}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"chart/triple wheel", "reference/triple wheel", 0.25}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
