// A console reporter that, once the runs are done, prints each timed
// benchmark as a share of its reference timed in the same run, beside its
// target ("NOT MET" when it is above the target), or alone where it has none.
// Shares are of processor time, which other work on a busy machine disturbs
// far less than the clock; a benchmark timed by the clock on purpose (real
// or manual time, e.g. one that waits in an event loop) is compared by the
// time it chose.
//
//   RatioReporter reporter({{"ours/name", "reference/name", 0.25}});
//   benchmark::RunSpecifiedBenchmarks(&reporter);
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string ours;
        std::string reference;
        double target;  // the largest share met; 0: a share shown without a target
    };
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean"))
                nsPerCall_[r.run_name.function_name] =
                    r.run_name.time_type.empty() ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios_) {
            if (!nsPerCall_.count(r.ours) || !nsPerCall_.count(r.reference)) continue;
            const double q = nsPerCall_[r.ours] / nsPerCall_[r.reference];
            if (r.target <= 0) {
                std::printf("%-34s %.3f of the reference\n", r.ours.c_str(), q);
                continue;
            }
            std::printf("%-34s %.3f of the reference (target at most %g)%s\n", r.ours.c_str(), q, r.target,
                        q <= r.target ? "" : "  NOT MET");
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> nsPerCall_;
};

}  // namespace bench
