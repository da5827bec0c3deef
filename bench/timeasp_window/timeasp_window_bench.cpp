// The year of the search benchmark (2024, one person born 1990 at Tokyo,
// all 24 points in all five rows, every column of every pairing, sign
// ingresses and positions, the file in a temporary folder) run twice in
// one process: through the result window on Qt's offscreen platform, each
// line added to its list and the list painted between the search's steps,
// and headless, the lines collected in memory. The ratio of the two is
// printed at the end.
//
// Seven rounds of a process each pinned to one core (bench/rounds.py), on a
// machine busy with others' builds (load 17 to 23): through the window 1.54
// (1.09-2.34) of the headless search, median (min-max).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/timeasp/bench_year.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "shared/astro/captions.h"
#include "timeasp/form3.h"
#include "bench/ratio_reporter.h"

namespace {

using namespace timeasp;

// Messages (the list's limit among them) are answered at once.
class AnsweringDialogs final : public platform::DialogService {
public:
    int message(const platform::MessageRequest&) override { return platform::mrOk; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<platform::TColor> colour(platform::TColor) override { return std::nullopt; }
};

void configure(TimeAspectSettings& s, const std::string& file) { timeasp::bench::configureBenchYear(s, file); }

std::string tempFolder() { return timeasp::bench::benchTempFolder("timeasp-window-bench"); }

void headlessYear(benchmark::State& state) {
    TimeAspectSettings s;
    configure(s, tempFolder() + "/headless.asp");
    EphemerisPointSource reader(s);
    std::size_t lines = 0;
    for (auto _ : state) {
        s.FileOutputOn = 1;
        std::vector<std::string> list;
        TimingSearch search(s, reader);
        search.hooks.addLine = [&](const std::string& l) { list.push_back(l); };
        search.hooks.today = [] { return std::array<int, 3>{2026, 12, 14}; };
        search.Listing();
        lines = list.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void windowYear(benchmark::State& state) {
    TimeAspectSettings s;
    configure(s, tempFolder() + "/window.asp");
    std::size_t lines = 0;
    for (auto _ : state) {
        s.FileOutputOn = 1;
        TForm3 w(s, nullptr);
        w.Show();
        w.Listing();
        lines = static_cast<std::size_t>(w.ListBox1->Count());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(headlessYear)->Name("search/headless/2024")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(windowYear)->Name("search/result window/2024")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnsweringDialogs answers;
    platform::setDialogService(&answers);
    benchmark::Initialize(&argc, argv);
    ::bench::RatioReporter reporter({{"search/result window/2024", "search/headless/2024", 0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(tempFolder());
    return 0;
}
