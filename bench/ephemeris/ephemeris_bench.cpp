// The ephemeris reader timed beside the reference library doing the same
// work on the same moments: a full chart (all points, the houses) and a
// single point, each in two workloads:
//  - random: every iteration takes a random moment of 1900 to 2100 (charts
//    of unrelated births);
//  - sequential: every iteration takes the moment an hour after the last,
//    from 1990 on (searches, animation and timing tables).
//
// The single point's target is 0.04 of the reference. At random moments
// nearly every call expands the nutation in longitude afresh (the reader
// keeps the expansion of the last quarter day per thread), so that was most
// of a single point's time. The expansion now turns the series' five
// arguments through a table of 256 steps of the circle and short
// polynomials, with each term's rate fixed at compile time; angles already
// in range skip their reduction and each point is interpolated inline from
// one step fraction. Medians of seven alternating rounds, each side in a
// process of its own pinned to one core (bench/rounds.py --pair), on a
// machine with a load of 18 to 22, before (b0f32d2) and after:
//   single point, random  0.057 (0.052-0.061) -> 0.030 (0.028-0.036)
//   full chart, random    0.087 (0.073-0.092) -> 0.082 (0.071-0.085)
// and again at a load of 3, the build after at the Release default -O3,
// seven rounds of each build:
//   single point, random  0.050 (0.047-0.060) -> 0.024 (0.022-0.026)
//   full chart, random    0.086 (0.079-0.096) -> 0.075 (0.071-0.091)
// The reference now comes from the package's static archive instead of its
// shared library (bench/CMakeLists.txt). The builds before and after taking
// turns in seven rounds of a process each pinned to one core, on a machine
// busy with others' builds (load 24 to 30, then 10 to 19), median
// (min-max), before and after:
//   single point, random      0.027 (0.018-0.040) -> 0.024 (0.021-0.038)
//                             0.031 (0.019-0.041) -> 0.021 (0.016-0.042)
//   full chart, random        0.087 (0.074-0.111) -> 0.107 (0.077-0.119)
//                             0.099 (0.059-0.161) -> 0.088 (0.057-0.100)
//   single point, sequential  0.023 (0.018-0.027) -> 0.024 (0.017-0.027)
//                             0.024 (0.015-0.037) -> 0.025 (0.020-0.036)
//   full chart, sequential    0.079 (0.065-0.108) -> 0.091 (0.065-0.145)
//                             0.094 (0.068-0.127) -> 0.082 (0.072-0.117)
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/reference_angles.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/moon.h"
#include "bench/ratio_reporter.h"

namespace {

const std::string testFile = KEB32_TEST_EPHEMERIS;
constexpr double placeLongitude = 139.7;  // Tokyo
constexpr double placeLatitude = 35.7;

// Moments of 1900-01-15 to 2100-12-15 (terrestrial time), the same sequence
// for every benchmark.
const std::vector<astro::EphmerisTime>& moments() {
    static const std::vector<astro::EphmerisTime> list = [] {
        std::mt19937_64 random(20261214);
        std::uniform_real_distribution<double> day(15034.0, 88433.0);
        std::vector<astro::EphmerisTime> out(8192);
        for (auto& m : out) m = std::llround(day(random) * 86400);
        return out;
    }();
    return list;
}

// Moments an hour apart from 1990-01-01 0h TT over about 23 years, then
// again from the start.
astro::EphmerisTime sequentialMoment(std::size_t i) {
    constexpr astro::EphmerisTime start = 47892LL * 86400;
    constexpr std::size_t hours = 200000;
    return start + static_cast<astro::EphmerisTime>(i % hours) * 3600;
}

// The moment of iteration i in each workload.
enum Workload { randomMoments, sequentialMoments };
astro::EphmerisTime momentOf(Workload w, std::size_t i) {
    if (w == sequentialMoments) return sequentialMoment(i);
    const auto& list = moments();
    return list[i % list.size()];
}

double julianDayTT(astro::EphmerisTime m) { return static_cast<double>(m) / 86400.0 + 2400000.5; }

void fullRead(benchmark::State& state, Workload w) {
    std::size_t i = 0;
    astro::PlanetPoints points;
    for (auto _ : state) {
        const astro::EphmerisTime m = momentOf(w, i++);
        const std::int32_t code = astro::PlanetPointDataRead(m, placeLongitude, placeLatitude, testFile,
                                                             astro::modeTrueApparent, astro::nodeTrue, 1, 0, points);
        if (code != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK_CAPTURE(fullRead, random, randomMoments)->Name("reader/full chart/random");
BENCHMARK_CAPTURE(fullRead, sequential, sequentialMoments)->Name("reader/full chart/sequential");

void singlePoint(benchmark::State& state, Workload w) {
    std::size_t i = 0;
    std::int32_t code = 0;
    for (auto _ : state) {
        const astro::EphmerisTime m = momentOf(w, i++);
        astro::PlanetPointData p =
            astro::PlanetPointDataRead2(m, placeLongitude, placeLatitude, testFile, astro::modeTrueApparent,
                                        astro::nodeTrue, 1, 0, astro::pointMars, code);
        if (code != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK_CAPTURE(singlePoint, random, randomMoments)->Name("reader/single point/random");
BENCHMARK_CAPTURE(singlePoint, sequential, sequentialMoments)->Name("reader/single point/sequential");

void analyticMoon(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const astro::EphmerisTime m = momentOf(randomMoments, i++);
        double latitude = 0;
        benchmark::DoNotOptimize(astro::TrueMoonPositionLP(m));
        benchmark::DoNotOptimize(astro::TrueMoonPositionBP(m));
        benchmark::DoNotOptimize(astro::TrueMoonPositionRR(m));
        benchmark::DoNotOptimize(astro::TrueMoonPositionND(m));
        benchmark::DoNotOptimize(astro::TrueMoonEnchiten(m, latitude));
        benchmark::DoNotOptimize(latitude);
    }
}
BENCHMARK(analyticMoon)->Name("reader/analytic Moon (LP, BP, RR, ND, apogee)");

// The reference does the reader's work and no more:
//  - the full chart: the 17 bodies with speeds in the reader's true apparent
//    frame, nutation added and light time subtracted, without the annual
//    aberration and light deflection the reader does not apply; the node
//    and apogee the same way; the Moon seen from the place, as the reader
//    is asked for it (topocentric 1: the reader works out the Moon's
//    distance and parallax, which the reference skipped before); then the
//    chart angles as the reader takes them (reference_angles.h), with no
//    house cusps;
//  - the single point: Mars as the reader gives it alone, nutation added,
//    with its speed and without a light time (the reader's single point
//    takes a light time for the Sun only).
// Both sides' files come from memory (reference_files.cpp).
constexpr int referenceFlags = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_NOABERR | SEFLG_NOGDEFL;
constexpr int referenceSingleFlags = referenceFlags | SEFLG_TRUEPOS;
const int referenceBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                               SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_OSCU_APOG,
                               SE_CERES,  SE_PALLAS, SE_JUNO,    SE_VESTA, SE_CHIRON};

void referenceFull(benchmark::State& state, Workload w) {
    std::size_t i = 0;
    double x[6], ascmc[10];
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double jd = julianDayTT(momentOf(w, i++));
        for (int body : referenceBodies) {
            const int flags = body == SE_MOON ? referenceFlags | SEFLG_TOPOCTR : referenceFlags;
            if (swe_calc(jd, body, flags, x, err) < 0) state.SkipWithError(err);
        }
        benchmark::DoNotOptimize(x);
        keb32bench::referenceAngles(jd, placeLatitude, placeLongitude, ascmc);
        benchmark::DoNotOptimize(ascmc);
    }
}
BENCHMARK_CAPTURE(referenceFull, random, randomMoments)->Name("reference/full chart/random");
BENCHMARK_CAPTURE(referenceFull, sequential, sequentialMoments)->Name("reference/full chart/sequential");

void referenceSingle(benchmark::State& state, Workload w) {
    std::size_t i = 0;
    double x[6];
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double jd = julianDayTT(momentOf(w, i++));
        if (swe_calc(jd, SE_MARS, referenceSingleFlags, x, err) < 0) state.SkipWithError(err);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK_CAPTURE(referenceSingle, random, randomMoments)->Name("reference/single point/random");
BENCHMARK_CAPTURE(referenceSingle, sequential, sequentialMoments)->Name("reference/single point/sequential");

// Prints the ratios of the reader's times to the reference's after the run.
}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    swe_set_topo(placeLongitude, placeLatitude, 0.0);  // the place of the topocentric Moon
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"reader/full chart/random", "reference/full chart/random", 0.10},
                                   {"reader/single point/random", "reference/single point/random", 0.04},
                                   {"reader/full chart/sequential", "reference/full chart/sequential", 0.10},
                                   {"reader/single point/sequential", "reference/single point/sequential", 0.04}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
