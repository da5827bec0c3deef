// The map's lines of 23 points with all 13 line kinds chosen (two meridians,
// the ASC/DSC curve and ten circles of 721 points each), computed as the
// map window's 表示 computes them, timed beside the reference: ERFA's
// horizon conversion (eraHd2ae) called once per vertex, as many times as
// the lines have vertices, its results written into arrays made once before
// the timing. Target: the lines take at most the reference's time.
//
// Earlier figures: the map's lines computed into one list of shapes kept
// from point to point (the form that fills a given list), like the
// reference's arrays made once, while the window made a new list for each
// point at every 表示. Computed into a new list for each point, about 180 kB of vertices
// went back to the system when the list was let go (the allocator gives
// the top of the heap back beyond 128 kB) and came back for the next
// point, so that most of the time went to the kernel's brk calls and page
// faults, not to the lines. Seven rounds of a process each, pinned to one
// core, the two forms taking turns, on a busy machine (load 21 to 24),
// median (min-max): a new list for each point 2.62 (2.33-3.07) of the
// reference (2.88 measured before on a quieter one), the kept list 0.51
// (0.49-0.52). The lines are bit for bit those of a new list
// (Cartography.AListKeptFromPointToPointHoldsTheSameLinesAsANewOne) and of
// the form that made a new list before, over some 15,000 points and
// calibrations. Again on a machine at load 3, seven rounds: a new list for
// each point 1.52 (1.42-2.03), the kept list 0.43 (0.40-0.46).
// Now as the window computes them (a list per point, each kept on the
// picture; the window takes its lists again at the next 表示), beside its
// first 表示 (new lists, kept), and the one list of before, taking turns in
// seven rounds of a process each pinned to one core, on a machine busy with
// others' builds (load 27 to 29), median (min-max): the window's lists 0.44
// (0.38-0.61), its first 表示 0.45 (0.36-0.54), the one list 0.50
// (0.39-0.64) of the reference; again at load 13 to 18: 0.45 (0.28-0.53),
// 0.43 (0.36-0.53) and 0.46 (0.29-0.73). Kept lists cost no more than one list taken
// again: what made a new list for each point slow was its memory going back
// to the system before the next point, which kept lists never do.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <vector>

#include "bench/ratio_reporter.h"
#include "chart3/analysis/cartography.h"

namespace {

const dialogs::MapCalibration kWorld{322, 200, 1.75, 1.75};
constexpr double kUnit = 10;
constexpr double kRad = 57.29577951308232;

// Culmination longitude and declination of 23 points spread over the sky.
struct Point {
    double culmination, declination;
};
std::vector<Point> points() {
    std::vector<Point> out;
    for (int i = 0; i < chart3::kMapPoints; ++i) out.push_back({-170.0 + 15.3 * i, -27.0 + 2.4 * i});
    return out;
}

std::size_t vertexCount() {
    std::array<std::uint8_t, chart3::kMapLineKinds> all{};
    all.fill(1);
    std::size_t n = 0;
    for (const Point& p : points())
        for (const auto& s : chart3::MapLineShapes(kWorld, p.culmination, p.declination, all, kUnit)) n += s.vertices.size();
    return n;
}

// As the map window's 表示 computes them: each point's lines into a list of
// its own, which stays drawn on the picture, and the lists of one 表示 taken
// again by the next.
void BM_MapLines(benchmark::State& state) {
    const std::vector<Point> list = points();
    std::array<std::uint8_t, chart3::kMapLineKinds> all{};
    all.fill(1);
    std::vector<std::vector<chart3::MapLineShape>> drawn(list.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            chart3::MapLineShapes(kWorld, list[i].culmination, list[i].declination, all, kUnit, drawn[i]);
            benchmark::DoNotOptimize(drawn[i].data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["vertices"] = static_cast<double>(vertexCount());
}
BENCHMARK(BM_MapLines)->Name("map/23 points, 13 kinds");

// A window's first 表示: a new list for each point, all kept until the
// picture is loaded again.
void BM_MapLinesFirstShow(benchmark::State& state) {
    const std::vector<Point> list = points();
    std::array<std::uint8_t, chart3::kMapLineKinds> all{};
    all.fill(1);
    for (auto _ : state) {
        std::vector<std::vector<chart3::MapLineShape>> drawn;
        for (const Point& p : list) {
            drawn.push_back(chart3::MapLineShapes(kWorld, p.culmination, p.declination, all, kUnit));
            benchmark::DoNotOptimize(drawn.back().data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_MapLinesFirstShow)->Name("map/23 points, 13 kinds, first show");

// As many eraHd2ae calls as the lines have vertices, each on a place of a
// point's circle of places, with its results kept.
void BM_Hd2ae(benchmark::State& state) {
    const std::size_t n = vertexCount();
    std::vector<double> hourAngle(n), declination(n), latitude(n);
    for (std::size_t i = 0; i < n; ++i) {
        hourAngle[i] = (static_cast<double>(i % 721) / 2.0 - 180.0) / kRad;
        declination[i] = (-27.0 + 2.4 * static_cast<double>(i % 23)) / kRad;
        latitude[i] = (static_cast<double>(i % 157) - 78.0) / kRad;
    }
    std::vector<double> azimuth(n), altitude(n);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) eraHd2ae(hourAngle[i], declination[i], latitude[i], &azimuth[i], &altitude[i]);
        benchmark::DoNotOptimize(azimuth.data());
        benchmark::DoNotOptimize(altitude.data());
    }
    state.counters["vertices"] = static_cast<double>(n);
}
BENCHMARK(BM_Hd2ae)->Name("reference/eraHd2ae a vertex");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"map/23 points, 13 kinds", "reference/eraHd2ae a vertex", 1},
                                   {"map/23 points, 13 kinds, first show", "reference/eraHd2ae a vertex", 0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
