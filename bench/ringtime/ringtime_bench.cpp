// The ring steps (a day, a second, a year, each with the leap-second count)
// timed beside the plain conversion of a civil moment to its moment and
// back, on the same civil moments of 1960 to 2040 in Japan time.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "chart3/render/ringtime.h"

namespace {

constexpr double kJst = 9.0 / 24.0;

struct Civil {
    double date, time;
};

const std::vector<Civil>& moments() {
    static const std::vector<Civil> list = [] {
        std::mt19937_64 random(20261214);
        std::uniform_int_distribution<int> year(1960, 2039), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
        std::vector<Civil> out(8192);
        for (Civil& c : out)
            c = {year(random) * 10000.0 + month(random) * 100.0 + day(random),
                 hour(random) * 10000.0 + minute(random) * 100.0 + 30.0};
        return out;
    }();
    return list;
}

// Reference: ring moment and ring write of the same civil moment.
void BM_RingMomentAndBack(benchmark::State& state) {
    const auto& list = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Civil& c = list[i++ & (list.size() - 1)];
        benchmark::DoNotOptimize(chart3::RingCivil(chart3::RingMoment(c.date, c.time, kJst), kJst));
    }
}
BENCHMARK(BM_RingMomentAndBack);

void step(benchmark::State& state, std::int64_t years, std::int64_t days, std::int64_t seconds) {
    const auto& list = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Civil& c = list[i++ & (list.size() - 1)];
        dialogs::NatalDataRecord ring;
        ring.Dymd = c.date;
        ring.Dhms = c.time;
        chart3::StepRing(ring, years, days, seconds, kJst);
        benchmark::DoNotOptimize(ring.Dhms);
    }
}

void BM_StepDay(benchmark::State& state) { step(state, 0, 1, 0); }
void BM_StepSecond(benchmark::State& state) { step(state, 0, 0, 1); }
void BM_StepYear(benchmark::State& state) { step(state, 1, 0, 0); }
BENCHMARK(BM_StepDay);
BENCHMARK(BM_StepSecond);
BENCHMARK(BM_StepYear);

}  // namespace

BENCHMARK_MAIN();
