// The first print of a page beside drawing the same page into a picture of
// the printer's page size, in one run: the main chart program's first page
// (the shown chart), the Nine Star Ki page and the lunar-mansion page. Each
// page is printed first (to a PDF, as the print dialog's "print to file"
// does, with nothing of that page's fonts found yet), then drawn into the
// picture; the counter "ratio" is the print's time over the picture's.
// Each benchmark runs once: a first print happens once per page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "chart3/render/chartstate.h"
#include "chart3/window/form001.h"
#include "eastern/sangen/sangenwindow.h"
#include "eastern/syuku/syukuwindow.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"
#include "shared/astro/testsupport/program_folder_settings.h"

namespace {

namespace fs = std::filesystem;
using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

constexpr const char* kRecord = "19840301 030000  139.750  035.683 \"東京\",\"山田花子\",\"\",1";

// A program folder as the install makes it: the build's system data, the
// lunar tables, basic settings naming the test ephemeris and a handed-over
// record.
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
        platform::setProgramFolder(d.string());
        fs::current_path(d);
        return d;
    }();
    return dir;
}

void handOver() { runtime::writeTextLines((programFolder() / "NatDTemp.tmp").string(), {kRecord}); }

double secondsOf(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Times `print` through a confirmed print dialog, first to a PDF, then into
// a picture of the printer's page size.
void firstPrintBesidePicture(benchmark::State& state, const std::string& name, const std::function<void()>& print) {
    QImage page = platform::Printer().pagePicture();
    const std::string pdf = (programFolder() / (name + ".pdf")).string();
    double printed = 0, drawn = 0;
    for (auto _ : state) {
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Print).printToFile(pdf);
            printed = secondsOf(print);
        }
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Print).printToImage(page);
            drawn = secondsOf(print);
        }
        state.SetIterationTime(printed);
    }
    state.counters["print_s"] = printed;
    state.counters["picture_s"] = drawn;
    state.counters["ratio"] = printed / drawn;
    state.counters["page_px"] = static_cast<double>(page.width()) * page.height();
}

void mainChart(benchmark::State& state) {
    programFolder();
    handOver();
    chart3::resetChartState();
    auto form = std::make_unique<chart3::TForm001>();
    form->FormCreate();
    form->showNormal();
    form->resize(1000, 700);
    QApplication::processEvents();
    form->ChartWrite();
    firstPrintBesidePicture(state, "chart", [&] { form->N601Click(); });
}

void nineStarKi(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32sangen1::TForm1 form;
    firstPrintBesidePicture(state, "sangen", [&] { form.Print1->Click(); });
}

void lunarMansions(benchmark::State& state) {
    programFolder();
    handOver();
    KEB32syuku1::TForm1 form;
    firstPrintBesidePicture(state, "syuku", [&] { form.Button3->click(); });
}

BENCHMARK(mainChart)->Name("first print/main chart page")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(nineStarKi)->Name("first print/Nine Star Ki page")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(lunarMansions)
    ->Name("first print/lunar-mansion page")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
