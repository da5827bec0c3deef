// The first print of each program's page beside a second print of the same
// page, in one run: the main chart program's first page (the shown chart)
// and its motion diagram, the single-wheel chart, the compatibility
// program's four pages, and the Nine Star Ki, Four Pillars, lunar-mansion
// and Zi Wei Dou Shu pages. Each page is printed twice to a PDF, as the
// print dialog's "print to file" does: first with nothing of that page's
// fonts found yet, then again, every font and text measure the first print
// made kept; the counter "ratio" is the first print's time over the
// second's. The reference is thus the page's own print once nothing is left
// to find, and the ratio what a first print costs beyond it. Each benchmark
// runs once: a first print happens once per page, and only the first
// benchmark of a process meets no font made before, so measure each in a
// process of its own (bench/rounds.py --each). Target: every page's first
// print at most twice its second.
//
// Both sides are timed in processor time of the process: on a busy machine
// the clock also counts the time other processes hold the core (the same
// main chart picture took 0.34 to 0.75 s by the clock and about 0.2 s of
// processor time). The print waits on nothing but a file of some 30 kB.
//
// The figures that follow were taken with a different reference: drawing
// the same page into a picture of the printer's page size (some 525 MB of
// pixels at the printer's resolution), so that they measured mostly the
// page's area; the second print has replaced that picture.
// A first print measured each text cell at the printer's size (a few
// hundred pixels) by rendering the probe's tallest characters on a
// picture four ems high and some forty wide, filled white first: nearly all
// of the print's time. Cells above the reference size now find their ink on
// two bands of rows an eighth of an em high (platform/fonts.cpp), with the
// same ems and baselines, so the pages are the same to the pixel (each
// page's picture compared whole, before and after). Ratios, seven rounds of
// a process per page pinned to one core, the builds before and after taking
// turns, on a busy machine (load 20 to 24; bench/rounds.py --each), median
// (min-max), before and after:
//   main chart               5.70 (4.24-7.12)    0.49 (0.39-0.58)
//   motion diagram           4.17 (3.53-6.05)    0.38 (0.26-0.61)
//   single wheel             8.43 (6.96-10.46)   0.83 (0.52-1.09)
//   compatibility aspects    4.88 (3.51-6.26)    0.47 (0.41-0.65)
//   compatibility ascendant  3.09 (1.86-4.25)    0.34 (0.31-0.50)
//   compatibility half-sum   3.62 (2.87-4.48)    0.31 (0.27-0.58)
//   compatibility entertain. 4.34 (3.54-6.29)    0.36 (0.28-0.47)
//   Nine Star Ki             7.38 (5.77-9.36)    0.63 (0.58-0.70)
//   Four Pillars             2.19 (1.89-3.67)    0.35 (0.27-0.47)
//   lunar mansions           3.82 (2.71-5.02)    0.86 (0.54-1.07)
//   Zi Wei Dou Shu           1.49 (1.12-2.05)    0.26 (0.19-0.30)
// (The clock and the main chart, Nine Star Ki and lunar-mansion pages in
// one process, as measured before: 6.26, 6.74 and 0.61 on such a machine.)
// Again with five rounds each on a machine at load 6 to 8, after: main
// chart 0.81, motion diagram 0.60, single wheel 1.16 (0.91-1.45),
// compatibility 0.57 to 0.74, Nine Star Ki 0.92, Four Pillars 0.51, lunar
// mansions 1.38 (1.31-1.79), Zi Wei Dou Shu 0.41.
// Against the second print: seven rounds of a process per page pinned to one
// core (bench/rounds.py --each), on a machine kept busy by others' builds
// (load 27 to 32), median (min-max); beside them, the same pages' ratio to
// the picture, the former reference, measured right after (load 30 to 32):
//                            first over second   (over the picture)
//   main chart               2.89 (2.74-2.99)    0.29 (0.27-0.42)
//   motion diagram           2.36 (2.09-3.17)    0.15 (0.14-0.21)
//   single wheel             3.85 (3.10-5.58)    0.31 (0.27-0.42)
//   compatibility aspects    2.81 (2.03-2.93)    0.12 (0.11-0.15)
//   compatibility ascendant  2.51 (2.29-2.69)    0.09 (0.08-0.11)
//   compatibility half-sum   2.49 (2.36-3.02)    0.09 (0.07-0.10)
//   compatibility entertain. 2.64 (2.43-3.19)    0.11 (0.09-0.13)
//   Nine Star Ki             4.09 (3.36-4.37)    0.31 (0.26-0.43)
//   Four Pillars             1.94 (1.58-2.74)    0.12 (0.11-0.13)
//   lunar mansions           3.40 (3.15-4.58)    0.23 (0.21-0.28)
//   Zi Wei Dou Shu           1.94 (1.85-2.03)    0.10 (0.08-0.11)
// Again, first over second, at load 18 to 19: main chart 3.01 (2.84-3.27),
// motion diagram 2.29, single wheel 3.89, compatibility 2.51 to 3.03, Nine
// Star Ki 3.80, Four Pillars 2.02 (1.92-2.31), lunar mansions 3.08, Zi Wei
// Dou Shu 1.97 (1.59-2.12). Only the Four Pillars and Zi Wei Dou Shu pages
// meet the target, and barely: the first print of the others costs 2.3 to
// 4.1 times the second.
// Again on a quieter machine (load 6.1 falling to 5.5), seven rounds, median
// (min-max):
//   main chart               2.99 (2.56-3.70)
//   motion diagram           2.04 (1.98-2.41)
//   single wheel             3.82 (3.75-3.98)
//   compatibility aspects    2.44 (2.28-2.85)
//   compatibility ascendant  2.56 (2.02-2.83)
//   compatibility half-sum   2.51 (2.18-3.17)
//   compatibility entertain. 2.74 (2.38-3.33)
//   Nine Star Ki             3.80 (3.25-4.11)
//   Four Pillars             1.93 (1.86-2.03)
//   lunar mansions           2.92 (2.74-3.30)
//   Zi Wei Dou Shu           2.03 (1.80-2.06)
// Where the first print's time goes beyond the second's, with timers round
// the making of the printer and the measuring of new text cells (processor
// milliseconds, median of five processes a page, load about 4):
//                            first  second  printer  new cells (n)  rest
//   main chart               60.7   20.2    6.7      30.9 (6)       2.8
//   motion diagram           35.6   15.8    6.3      11.6 (2)       1.9
//   single wheel             53.5   14.1    6.0      32.0 (6)       1.4
//   compatibility aspects    41.6   14.1    7.7      16.7 (2)       3.1
//   compatibility ascendant  20.1    7.4    5.0       6.2 (1)       1.5
//   compatibility half-sum   19.9    7.3    5.1       5.7 (1)       1.8
//   compatibility entertain. 17.8    5.7    4.9       5.8 (1)       1.4
//   Nine Star Ki             56.9   16.1    5.9      33.3 (6)       1.7
//   Four Pillars             31.1   14.7    6.1       6.6 (1)       3.7
//   lunar mansions           29.4    8.4    4.8      12.2 (1)       4.0
//   Zi Wei Dou Shu           24.7   12.0    5.0       4.7 (1)       3.1
// Nearly all of it is two things. The first printer of a process loads
// Qt's print support plugin and the libraries behind it (the symbol
// look-ups of the dynamic linker, 5 to 8 ms); the print dialog needs that
// plugin too, so a program pays it once, when it first prints. And each
// text cell at the printer's size is measured (platform/fonts.cpp): two
// ems, each a size no text was drawn at yet, so each makes a font engine
// and its first shaping (0.8 to 1 ms) and loads and renders the probe's 34
// to 37 extreme characters at that size into the engine's glyph cache
// (1.2 to 1.8 ms, some 40 microseconds a character: each loaded from the
// font and rendered whole at that size); the pictures, their filling and
// the search of their rows are a few per cent of it. A face or style the
// window did not use yet adds its measure at the reference size (6 to 7.5
// ms, the Nine Star Ki and lunar-mansion pages). The PDF itself renders no glyph
// at those sizes: the second print finds the cells made. A program keeps
// its cells in its cells file between runs (programstart.cpp), which the
// benchmark, starting from an empty program folder, does not use. Run so
// (a cells file named in the program folder, the event loop let run after
// the prints), three processes one after the other, the first print over
// the second: Nine Star Ki 3.50, 1.62, 1.64; main chart 3.02, 1.64, 1.64;
// single wheel 3.78, 1.72, 1.78. A page printed in an earlier run thus
// meets the target; what is left of its first print is the printer's
// plugin and the first shaping at the printer's sizes. A picture kept for
// the cells of one page (measured one after the other on the same picture
// instead of each on its own) changed none of the ratios beyond their
// spread, and was left out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "aisyou/compatfiles.h"
#include "aisyou/form1.h"
#include "aisyou/pages.h"
#include "chart1/form1.h"
#include "chart3/render/chartstate.h"
#include "chart3/window/form001.h"
#include "chart3/windows/form503.h"
#include "eastern/sangen/sangenwindow.h"
#include "eastern/sibi/sibiwindow.h"
#include "eastern/sichu/sichuwindow.h"
#include "eastern/syuku/syukuwindow.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace {

namespace fs = std::filesystem;
using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

constexpr const char* kRecord = "19840301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1";
constexpr const char* kSecondPerson = "19751102 214500  141.354  043.062 \"札幌\",\"佐藤一郎\",\"\",0";

// A program folder as the install makes it: the build's system data, the
// lunar tables, basic settings naming the test ephemeris, a handed-over
// record and the compatibility program's two persons. The clock stands
// still, so that the pages that start at the present moment are the same
// in every run.
const fs::path& programFolder() {
    static const fs::path dir = [] {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        const fs::path d = fs::temp_directory_path() / ("keb32-printing-bench-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "nat");
        fs::create_directories(d / "out");
        fs::copy(KEB32_BUILD_SYSDIR, d / "sys", fs::copy_options::recursive);
        fs::copy_file(std::string(KEB32_LUNAR_TABLES) + "/KTSQ%b.dat", d / "sys/KTSQ%b.dat",
                      fs::copy_options::overwrite_existing);
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(d, KEB32_TEST_EPHEMERIS);
        s.NATALDATA = (d / "nat/").string();
        s.OUTPUTDAT = (d / "out/").string();
        astro::testing::writeProgramFolderSettings(s, d);
        runtime::writeTextLines((d / KEB32aisyou1::personFileA).string(), {kRecord});
        runtime::writeTextLines((d / KEB32aisyou1::personFileB).string(), {kSecondPerson});
        platform::setProgramFolder(d.string());
        fs::current_path(d);
        return d;
    }();
    static platform::test::FixedClock clock{{2024, 3, 20, 15, 30, 0, 0}};
    return dir;
}

void handOver() { runtime::writeTextLines((programFolder() / "NatDTemp.tmp").string(), {kRecord}); }

// Processor time of the process, in seconds.
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double secondsOf(const std::function<void()>& f) {
    const double start = processorSeconds();
    f();
    return processorSeconds() - start;
}

// Times `print` through a confirmed print dialog to a PDF, twice: the first
// print, then a second one of the same page.
void firstPrintBesideSecond(benchmark::State& state, const std::string& name, const std::function<void()>& print) {
    const std::string first = (programFolder() / (name + ".pdf")).string();
    const std::string again = (programFolder() / (name + "-second.pdf")).string();
    double printed = 0, second = 0;
    for (auto _ : state) {
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Print).printToFile(first);
            printed = secondsOf(print);
        }
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Print).printToFile(again);
            second = secondsOf(print);
        }
        state.SetIterationTime(printed);
    }
    state.counters["print_s"] = printed;
    state.counters["second_print_s"] = second;
    state.counters["ratio"] = printed / second;
}

// The main chart program's window showing the handed-over chart.
std::unique_ptr<chart3::TForm001> mainChartWindow() {
    programFolder();
    handOver();
    chart3::resetChartState();
    auto form = std::make_unique<chart3::TForm001>();
    form->FormCreate();
    form->showNormal();
    form->resize(1000, 700);
    QApplication::processEvents();
    form->ChartWrite();
    return form;
}

void mainChart(benchmark::State& state) {
    const auto form = mainChartWindow();
    firstPrintBesideSecond(state, "chart", [&] { form->N601Click(); });
}

// The motion diagram, opened from the main chart program's function menu.
void motionDiagram(benchmark::State& state) {
    const auto form = mainChartWindow();
    platform::test::ModalDriver windows(platform::test::ModalDriver::Loops::Real);
    windows.expect("Form503", [&](platform::Form& f) {
        auto& diagram = static_cast<chart3::TForm503&>(f);
        firstPrintBesideSecond(state, "motion", [&] { diagram.N6->Click(); });
        diagram.N4->Click();
    });
    form->MenuItemNamed("N503")->Click();
}

void singleWheel(benchmark::State& state) {
    programFolder();
    KEB32horon001::TForm1 form;
    form.FormCreate();
    firstPrintBesideSecond(state, "single", [&] { form.Print2Click(); });
}

void compatibility(benchmark::State& state, int page) {
    programFolder();
    KEB32aisyou1::TForm1 form;
    form.PageControl1->setCurrentIndex(page);
    firstPrintBesideSecond(state, "aisyou" + std::to_string(page), [&] { form.Button3->click(); });
}

void nineStarKi(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32sangen1::TForm1 form;
    firstPrintBesideSecond(state, "sangen", [&] { form.Print1->Click(); });
}

void fourPillars(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32sichu1::TForm1 form;
    firstPrintBesideSecond(state, "sichu", [&] { form.Print1->Click(); });
}

void lunarMansions(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32syuku1::TForm1 form;
    firstPrintBesideSecond(state, "syuku", [&] { form.Button3->click(); });
}

void ziWeiDouShu(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32sibi1::TForm1 form;
    firstPrintBesideSecond(state, "sibi", [&] { form.Button3->click(); });
}

void once(benchmark::internal::Benchmark* b) { b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond); }

BENCHMARK(mainChart)->Name("first print/main chart page")->Apply(once);
BENCHMARK(motionDiagram)->Name("first print/motion diagram page")->Apply(once);
BENCHMARK(singleWheel)->Name("first print/single-wheel page")->Apply(once);
BENCHMARK_CAPTURE(compatibility, aspects, KEB32aisyou1::pageAspects)
    ->Name("first print/compatibility aspects page")
    ->Apply(once);
BENCHMARK_CAPTURE(compatibility, ascendant, KEB32aisyou1::pageAscendant)
    ->Name("first print/compatibility ascendant page")
    ->Apply(once);
BENCHMARK_CAPTURE(compatibility, halfSum, KEB32aisyou1::pageHalfSum)
    ->Name("first print/compatibility half-sum page")
    ->Apply(once);
BENCHMARK_CAPTURE(compatibility, entertainment, KEB32aisyou1::pageEntertainment)
    ->Name("first print/compatibility entertainment page")
    ->Apply(once);
BENCHMARK(nineStarKi)->Name("first print/Nine Star Ki page")->Apply(once);
BENCHMARK(fourPillars)->Name("first print/Four Pillars page")->Apply(once);
BENCHMARK(lunarMansions)->Name("first print/lunar-mansion page")->Apply(once);
BENCHMARK(ziWeiDouShu)->Name("first print/Zi Wei Dou Shu page")->Apply(once);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program folder with its printed files goes (each run makes one).
    const fs::path folder = fs::temp_directory_path() / ("keb32-printing-bench-" + std::to_string(::getpid()));
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
