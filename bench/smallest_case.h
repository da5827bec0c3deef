// KEB32_BENCH_SMALLEST set in the environment (the test run of each
// benchmark, bench/CMakeLists.txt): a benchmark whose one iteration is long
// does its smallest case instead, enough to show that it runs to its end;
// its timings then mean nothing.
#pragma once

#include <cstdlib>

namespace bench {

inline bool smallestCase() { return std::getenv("KEB32_BENCH_SMALLEST") != nullptr; }

}  // namespace bench
