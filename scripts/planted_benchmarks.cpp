// Benchmarks for the check of a benchmark's CTest entry
// (shuffled_tests_test.py): the second of three ends its process with
// status 0, so the third never runs. The executable is built with the
// benchmarks but is no CTest entry of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>

static void Planted_RunsFirst(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(Planted_RunsFirst);

static void Planted_EndsItsProcessWithStatusZero(benchmark::State& state) {
    for (auto _ : state) std::exit(0);
}
BENCHMARK(Planted_EndsItsProcessWithStatusZero);

static void Planted_RunsLast(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(Planted_RunsLast)->Arg(8);

BENCHMARK_MAIN();
