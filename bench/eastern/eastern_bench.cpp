// The sexagenary engine and its solar-longitude search timed beside the
// reference library's solar crossing for a solstice, on the same starting
// moments: a new moment of 1901 to 2099 every iteration. The reference finds
// the crossing of the Sun the engine reads (apparent: its light time stands
// for the annual aberration) without the light deflection the reader does
// not apply; its files come from memory as the reader's file does
// (bench/reference_files.cpp).
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "eastern/common/sexagenary.h"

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
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) nsPerCall_[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                nsPerCall_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* ours, double target) {
            const char* theirs = "reference/solcross_ut solstice";
            if (!nsPerCall_.count(ours) || !nsPerCall_.count(theirs)) return;
            const double q = nsPerCall_[ours] / nsPerCall_[theirs];
            if (target <= 0) {
                std::printf("%-24s %.3f of the reference\n", ours, q);
                return;
            }
            std::printf("%-24s %.3f of the reference (target at most %.2f)%s\n", ours, q, target,
                        q <= target ? "" : "  NOT MET");
        };
        ratio("engine/solstice search", 0.3);
        ratio("engine/pillars mode 0", 0);
        ratio("engine/pillars mode 1", 2.0);
    }

private:
    std::map<std::string, double> nsPerCall_;
};

}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
