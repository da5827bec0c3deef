// The timing-table search over 2024 for one person born 1990 at Tokyo: all
// 24 points in all five rows, every column of every pairing, sign ingresses
// and positions, the file in a temporary folder, a step of 864 seconds. The
// same search with every row sample from the reference library runs beside
// it; the crossing tests, lines and file are the same code in both runs.
//
// Ours over the reference, like for like (the reference reads no speeds,
// below), medians of alternating rounds, each side in a process of its own
// pinned to one core (bench/rounds.py --pair), on an 8-core machine that
// other builds kept busy (load 7 to 15):
//   before (b0f32d2), the reference with speeds  0.445 (0.363-0.497), 9 rounds
//   before, like for like                        0.502 (0.403-0.590), 9 rounds
//                                                0.528 (0.467-0.591), 9 rounds
//                                                0.463 (0.440-0.552), 9 rounds
//   now                                          0.471 (0.414-0.545), 9 rounds
//                                                0.440 (0.398-0.506), 9 rounds
//                                                0.430 (0.408-0.562), 9 rounds
//   now, the file on ext4 instead of tmpfs       0.425 (0.419-0.496), 7 rounds
// and on the same machine idle (load 2 to 1), the file on ext4, the build
// before at -O2 and the build now at the Release default -O3:
//   before, like for like                        0.465 (0.421-0.488), 7 rounds
//   now                                          0.434 (0.395-0.552), 7 rounds
// Our run went from about 4.1 to 2.9 s, the reference's from 7.8 to 6.5 s:
// both keep the result list and write the file, and the list of 327,660
// lines no longer costs a string of its own per line, nor a page fault per
// 4 kB (its blocks are large pages); our reader interpolates inline and
// reduces only angles out of range. What is left beside the reference's
// reading is mostly processor time in the kernel, the same on both sides
// (some 0.6 to 0.8 s: the 746 MB file and the list's fresh memory, which a
// virtual machine provides slowly); in user time alone ours is about 0.38
// of the reference's.
// The shared search code made lighter (both sides gain; the ratio falls
// because the reference's reading stays): a narrow pair's crossings become
// events where they are found instead of being tested again interval by
// interval, in one loop with fewer branches. What is measured is unchanged.
// Before (main at 68a2a50) and after, alternating in every round as above,
// one core (6, then 7 for the last series), the Release default -O3, the
// file on ext4, on the same machine busy with others' builds and
// benchmarks (load 5 to 6, then 6 to 3, then 3):
//   before                                       0.417 (0.397-0.478), 9 rounds
//   after                                        0.404 (0.384-0.540), 9 rounds
//   before                                       0.429 (0.373-0.543), 11 rounds
//   after                                        0.399 (0.293-0.526), 11 rounds
//   before                                       0.422 (0.393-0.434), 9 rounds
//   after                                        0.394 (0.354-0.553), 9 rounds
// Our run went from a median of 2.51 to 2.14 s and from 2.36 to 2.14 s in
// the last two series (the reference's 5.69 and 5.63 s, 5.71 and 5.44 s);
// the tables have the same bytes. Again on the machine idle (load 0.3 to
// 1), core 5, both builds at -O3:
//   before                                       0.427 (0.422-0.458), 9 rounds
//   after                                        0.405 (0.339-0.429), 9 rounds
//   after, alone                                 0.404 (0.332-0.424), 15 rounds
// so the ratio now stands at 0.40 give or take the machine's spread.
// The lines of several chunks then went to the file in one write of half a
// megabyte or more instead of one write a chunk (some 80 kB): the kernel
// takes larger writes at a lower cost a byte, and both sides gain some
// 0.07 to 0.1 s. What is measured is unchanged. Before (main at 541414a)
// and after, alternating in every round as above, core 5, the machine idle
// (load 1), five series one after the other:
//   before  0.401 (0.390-0.432)  0.401 (0.375-0.406)  0.409 (0.396-0.442)
//           0.403 (0.368-0.462)  0.403 (0.391-0.412), 7 rounds each
//   after   0.394 (0.391-0.513)  0.393 (0.357-0.409)  0.391 (0.359-0.397)
//           0.399 (0.372-0.436)  0.387 (0.379-0.400), 7 rounds each
// Our run's medians went from 1.89-2.13 s to 1.86-2.05 s, the reference's
// from 4.80-5.35 s to 4.64-5.24 s; the tables have the same bytes.
// The reference then came from the package's static archive instead of its
// shared library (bench/CMakeLists.txt), its thread-local state no longer
// reached through __tls_get_addr. The builds before and after, alternating
// in every round as above, core 5, the file on ext4, on the machine busy
// with others' builds (load 27 to 31, 17 to 22, 9 to 20, 13, then 13 to
// 15):
//   before  0.405 (0.339-0.584)  0.424 (0.390-0.547)  0.413 (0.337-0.576)
//           0.466 (0.428-0.521)  0.432 (0.387-0.504), 9 rounds each
//   after   0.442 (0.377-0.606)  0.486 (0.329-0.635)  0.528 (0.444-0.652)
//           0.478 (0.394-0.563)  0.473 (0.443-0.590), 9 rounds each
// The reference's side alone, the two builds in turn (seven rounds, load 12
// to 20): 5.94 s before, 5.75 s after (medians; 0.96 of before per round);
// our side alone, the same code in both builds, placed elsewhere in the
// larger program (nine rounds, load 9 to 10): 2.60 and 2.77 s (1.04). The
// year thus stands above its target of 0.40 now. Cheap whole-build options
// for our side brought nothing: built without position-independent code
// the search's hot functions compile to the same instructions (their
// symbols are hidden, so -fPIC costs them nothing); -fno-plt reaches only
// the calls into the C and maths libraries (atan2 and sincos take some 2% of
// the time); link-time optimisation of the search library stops GCC 12
// with an internal compiler error (lto/lto-partition.cc:152); functions
// aligned to 64 bytes ran 1.15 times as long per round. A profile of our
// year (perf, one core): the narrow pairs' crossings 18%, the kernel copying
// the 746 MB file into the page cache 14%, the position texts 11%, the pair
// tests 6%, every other part 4% or less, the reader's reads some 4% in all.
// The search and the file are the same code on both sides: for 0.40 at the
// reference's new speed they would have to lose about half a second, a
// fifth of our run.
// The position texts looked at again: their numbers are already written
// without the general formatter (linefields.h: whole numbers and a table of
// digit pairs, checked against the formatter at every thousandth up to 100
// and at both its neighbours in linefields_test.cpp). What the profile
// gives them is the arithmetic before the digits (the cubic at the event's
// moment, the sign's division, the scaling to hundredths, each waiting on
// the one before) and the glyphs' copies, a few per cent each at most.
// Tried and dropped: the narrow pairs' crossings loaded two samples across
// two of the caller's stores, a load the processor cannot take from its
// store buffer; two loads and a shuffle instead changed nothing the machine
// shows. Our side's processor time in user mode, twelve alternating runs
// each (load 6 to 16): least 1.86 s before, 1.95 s after, lower quartile
// 2.15 s both, median 2.26 and 2.20 s; the two side by side on cores 5 and
// 6 (swapped each time), twelve pairs (load 10): after over before 0.99
// (0.81-1.14) in user time; the ratio, alternating in every
// round as above, core 5 (load 8 to 6):
//   before  0.461 (0.344-0.627), 7 rounds
//   after   0.459 (0.385-0.616), 7 rounds
// The build before alone, right after (load 16 to 11): 0.472 (0.445-0.494),
// 7 rounds, ours 2.13 s and the reference's 4.54 s (medians). Of our run
// the rows' reading takes some 0.22 s; the rest, some 1.9 s, is the search,
// its lines and the file, the same on both sides, which 0.40 at this
// reference's speed would need at about 1.4 s, a quarter less. The
// kernel's share moves most between runs: 0.24 to 1.36 s of system time in
// the runs above, the copy into the page cache from 7% to 33% of a
// profile's samples, as the other builds take the memory. Counted once:
// the narrow pairs' test runs 8.7 million times in the year and finds 10.4
// million of its 11.7 million events, 1.2 a run (1.4 targets a run, one run
// in seven finds none): its time is mostly that of the events themselves.
// On the idle machine at the end of that work (load 0.9 to 1.1), core 5,
// seven alternating rounds: the search as it was before the reference came
// from its static archive, with the shared reference, 0.459 (0.422-0.517),
// ours 2.26 s and the reference's 4.93 s; the search now, with the static
// reference, 0.484 (0.443-0.558), ours 2.25 s and the reference's 4.48 s.
// Our side is the same; the reference is a tenth faster. The target of
// 0.40 is not met.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/reference_angles.h"
#include "bench/timeasp/bench_year.h"
#include "shared/astro/captions.h"
#include "shared/astro/coords.h"
#include "timeasp/search.h"

namespace {

using namespace timeasp;

// The reference library giving every row sample in the frame the reader
// reads for this search (position mode 1, the file's own frame), so that
// both sides compute the same quantities and emit the same events (within
// a few in a thousand, from the points below the reference has no body
// for):
//  - the bodies: geometric positions of the mean equinox of the date,
//    without light time, aberration, deflection or nutation, and without
//    speeds: the search takes each point's longitude and declination at the
//    samples and nothing else (its crossings and positions come from the
//    samples alone); asking the reference for speeds, as it once was, made
//    each of its reads cost about half as much again;
//  - the node and apogee: the file holds a smoothed true node and an
//    interpolated apogee, which move as the mean node and mean apogee do
//    without the fortnightly swings; the reference's mean points are the
//    nearest it has, and cost it about what an interpolation costs the
//    reader (its interpolated apogee would cost it many lunar positions);
//  - the chart angles as the reader takes them (reference_angles.h), with
//    no house cusps; the east point on the equator, as the reader has it;
//  - declinations by the reference's own coordinate transformation with
//    the mean obliquity.
// Its files come from memory as the reader's file does (reference_files.cpp).
class ReferenceSource final : public PointSource {
public:
    std::int32_t readAll(EphmerisTime t, double lon, double lat, astro::PlanetPoints& points) override {
        static constexpr int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT;
        static constexpr int bodies[17][2] = {
            {0, SE_SUN},    {1, SE_MOON},    {2, SE_MERCURY}, {3, SE_VENUS},  {4, SE_MARS},       {5, SE_JUPITER},
            {6, SE_SATURN}, {7, SE_URANUS},  {8, SE_NEPTUNE}, {9, SE_PLUTO},  {15, SE_MEAN_NODE}, {16, SE_MEAN_APOG},
            {17, SE_CERES}, {18, SE_PALLAS}, {19, SE_JUNO},   {20, SE_VESTA}, {21, SE_CHIRON}};
        const double jd = static_cast<double>(t) / 86400.0 + 2400000.5;
        const double eps = astro::EA(t) * astro::rad;
        double x[6];
        char err[AS_MAXCH];
        auto put = [&](int point, double l, double b) {
            double in[3] = {l, b, 1}, out[3];
            swe_cotrans(in, out, -eps);
            points[point].LP = l;
            points[point].DC = out[1];
        };
        for (const auto& [point, body] : bodies) {
            if (swe_calc(jd, body, flags, x, err) < 0) return 3;
            put(point, x[0], x[1]);
        }
        // Points 22 and 23, two far bodies our file integrates itself, are
        // not among the reference's bodies: they ride along with Pluto, as
        // slow as they are.
        put(22, std::fmod(points[9].LP + 120, 360), 0);
        put(23, std::fmod(points[9].LP + 240, 360), 0);
        double ascmc[10];
        keb32bench::referenceAngles(jd, lat, lon, ascmc);
        put(10, ascmc[0], 0);
        put(11, ascmc[1], 0);
        put(12, ascmc[3], 0);
        put(13, ascmc[4], 0);
        points[13].DC = 0;  // the east point lies on the equator, as the reader has it
        put(14, std::fmod(ascmc[0] + points[1].LP - points[0].LP + 720, 360), 0);
        return 0;
    }
    astro::PlanetPointData readOne(std::int32_t point, EphmerisTime t, double lon, double lat,
                                   std::int32_t& code) override {
        code = readAll(t, lon, lat, table_);
        return table_[point];
    }

private:
    astro::PlanetPoints table_{};
};

void configure(TimeAspectSettings& s, const std::string& file) { timeasp::bench::configureBenchYear(s, file); }

std::string tempFolder() { return timeasp::bench::benchTempFolder("timeasp-bench"); }

enum class Variant { plain, orbs, composite };

void runSearch(benchmark::State& state, bool reference, Variant variant) {
    TimeAspectSettings s;
    configure(s, tempFolder() + "/timeasp.asp");
    if (variant == Variant::orbs) {
        s.OrbEventsOn = 1;
        s.OrbLimit = 1;
    }
    if (variant == Variant::composite) {
        // 200 persons born in January 1990; the period is one month.
        s.PersonCount = 200;
        for (int p = 0; p < 200; ++p) {
            s.BirthSet[p] = s.NatalShown;
            s.BirthSet[p].Dymd = 19900101 + p % 28;
            s.BirthSet[p].Dhms = 93000 + (p / 28) * 10000;
        }
        s.PeriodEndText = ::bench::smallestCase() ? "20240103" : "20240201";
    }
    EphemerisPointSource reader(s);
    ReferenceSource referenceSource;
    PointSource& source = reference ? static_cast<PointSource&>(referenceSource) : reader;
    SearchStats stats;
    for (auto _ : state) {
        const int fileOutput = s.FileOutputOn;
        TimingSearch search(s, source);
        search.Listing();
        s.FileOutputOn = fileOutput;
        stats = search.stats;
    }
    const double chunks = static_cast<double>(stats.chunks);
    state.counters["events"] = static_cast<double>(stats.events);
    state.counters["most_in_chunk"] = static_cast<double>(stats.mostInChunk);
    state.counters["reads_per_chunk"] = static_cast<double>(stats.reads) / chunks;
    state.counters["read_s"] = stats.readSeconds;
    state.counters["test_s"] = stats.testSeconds;
    state.counters["sort_s"] = stats.sortSeconds;
    state.counters["file_s"] = stats.outputSeconds;
}

void readerYear(benchmark::State& state) { runSearch(state, false, Variant::plain); }
void referenceYear(benchmark::State& state) { runSearch(state, true, Variant::plain); }
void readerYearOrbs(benchmark::State& state) { runSearch(state, false, Variant::orbs); }
void readerCompositeMonth(benchmark::State& state) { runSearch(state, false, Variant::composite); }
BENCHMARK(readerYear)->Name("search/reader/2024")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(referenceYear)->Name("search/reference/2024")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(readerYearOrbs)
    ->Name("search/reader/2024 with orb events")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(readerCompositeMonth)
    ->Name("search/reader/January 2024, composite of 200")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// From the stop command to the search's return, the worst case: the stop
// comes at the start of a chunk.
void stopToReturn(benchmark::State& state) {
    TimeAspectSettings s;
    configure(s, tempFolder() + "/timeasp.asp");
    EphemerisPointSource reader(s);
    double seconds = 0;
    for (auto _ : state) {
        s.FileOutputOn = 1;
        TimingSearch search(s, reader);
        int yields = 0;
        const int stopAt = ::bench::smallestCase() ? 1 : 4 * 20 + 1;
        std::chrono::steady_clock::time_point stopped;
        search.hooks.yield = [&] {
            if (++yields == stopAt) {
                stopped = std::chrono::steady_clock::now();
                search.StopSearch();
            }
        };
        search.Listing();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    }
    state.counters["stop_to_return_ms"] = seconds * 1000;
}
BENCHMARK(stopToReturn)->Name("search/stop to return")->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::bench::RatioReporter reporter({{"search/reader/2024", "search/reference/2024", 0.40}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    if (!std::getenv("TIMEASP_BENCH_KEEP")) std::filesystem::remove_all(tempFolder());
    return 0;
}
