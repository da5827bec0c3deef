// The sexagenary engine and its solar-longitude search timed beside the
// reference library's solar crossing for a solstice, on the same starting
// moments: a new moment of 1901 to 2099 every iteration. The reference finds
// the crossing of the Sun the engine reads (apparent: its light time stands
// for the annual aberration) without the light deflection the reader does
// not apply; its files come from memory as the reader's file does
// (bench/reference_files.cpp).
//
// The reference now comes from the package's static archive instead of its
// shared library (bench/CMakeLists.txt). The builds before and after taking
// turns in seven rounds of a process each pinned to one core, on a machine
// busy with others' builds (load 29 to 32, then 19 to 20), median (min-max),
// before and after:
//   solstice search  0.100 (0.092-0.129) -> 0.132 (0.107-0.144)
//                    0.103 (0.070-0.125) -> 0.098 (0.081-0.136)
//   pillars mode 0   0.137 (0.113-0.182) -> 0.152 (0.124-0.176)
//                    0.129 (0.096-0.140) -> 0.137 (0.101-0.172)
//   pillars mode 1   0.329 (0.287-0.348) -> 0.371 (0.350-0.536)
//                    0.341 (0.279-0.362) -> 0.365 (0.294-0.443)
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "eastern/common/sexagenary.h"
#include "bench/ratio_reporter.h"

namespace {

// Day numbers (universal time) of 1901-01-15 to 2099-12-15, the same
// sequence for every benchmark.
const std::vector<double>& days() {
    static const std::vector<double> list = [] {
        std::mt19937_64 random(20261214);
        std::uniform_real_distribution<double> day(15399.0, 88068.0);
        std::vector<double> out(8192);
        for (auto& d : out) d = day(random);
        return out;
    }();
    return list;
}

const eastern::SunLongitudeReader& sun() {
    static const eastern::SunLongitudeReader reader = eastern::ephemerisSunReader(KEB32_TEST_EPHEMERIS, 2);
    return reader;
}

void search(benchmark::State& state) {
    const auto& list = days();
    std::size_t i = 0;
    for (auto _ : state) {
        const double d = list[i++ % list.size()];
        const eastern::SolarCrossing s = eastern::FindSolarLongitudeTime(270, eastern::ephmerisTimeOfDayNumber(d),
                                                                         eastern::SexagenaryVariant::NineStarKi, sun());
        if (s.code != 0) state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(search)->Name("engine/solstice search");

void engine(benchmark::State& state, std::int32_t mode) {
    const auto& list = days();
    std::size_t i = 0;
    eastern::SexagenaryInput in;
    in.mode = mode;
    in.longitude = 135;
    in.zone = 0.375;
    for (auto _ : state) {
        in.dayNumber = list[i++ % list.size()];
        const eastern::SexagenaryResult r = eastern::SexagenaryStarEngine(in, sun());
        if (r.code != 0) state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(engine, mode0, 0)->Name("engine/pillars mode 0");
BENCHMARK_CAPTURE(engine, mode1, 1)->Name("engine/pillars mode 1");

void reference(benchmark::State& state) {
    const auto& list = days();
    std::size_t i = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double jd = list[i++ % list.size()] + 2400000.5;
        const double t = swe_solcross_ut(270, jd, SEFLG_SWIEPH | SEFLG_NOGDEFL, err);
        if (t < jd) state.SkipWithError(err);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(reference)->Name("reference/solcross_ut solstice");

// Prints the ratios of the engine's times to the reference's after the run.
}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"engine/solstice search", "reference/solcross_ut solstice", 0.3},
                                   {"engine/pillars mode 0", "reference/solcross_ut solstice", 0},
                                   {"engine/pillars mode 1", "reference/solcross_ut solstice", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
