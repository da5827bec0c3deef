// The ephemeris table, the rise times, the yearly solar return and the
// return picture's JPEG encoding, each timed beside a reference doing the
// same work on the same moments:
//   table:  six points by 21 rows read and written as the clipboard text,
//           beside 126 swe_calc_ut of the same bodies and moments;
//   rises:  the 17 points' rises of a day, beside swe_rise_trans for the
//           same bodies and day (disc centre, no refraction);
//   return: a tab's solar return found from a birthday and its chart
//           computed, beside swe_solcross_ut, 17 swe_calc_ut and
//           swe_houses;
//   jpeg:   a 645 x 400 chart picture encoded into memory at quality 90,
//           beside Qt's JPEG writer into a buffer.
//
// The reference now comes from the package's static archive instead of its
// shared library (bench/CMakeLists.txt). The builds before and after taking
// turns in seven rounds of a process each pinned to one core, on a machine
// busy with others' builds (load 22 to 34, then 9 to 11), median (min-max),
// before and after:
//   table   0.240 (0.203-0.343) -> 0.290 (0.253-0.330)
//           0.241 (0.205-0.274) -> 0.319 (0.247-0.391)
//   rises   0.033 (0.026-0.041) -> 0.032 (0.027-0.049)
//           0.030 (0.024-0.033) -> 0.036 (0.026-0.053)
//   return  0.804 (0.740-1.263) -> 0.898 (0.801-1.054)
//           0.820 (0.601-1.044) -> 0.926 (0.853-1.652)
//   jpeg    0.799 (0.705-1.389) -> 0.812 (0.600-1.012)  (Qt's writer, not
//           0.792 (0.669-1.296) -> 0.786 (0.649-0.883)   the library)
// The reference's return alone, the two builds in turn for nine rounds at
// load 18: 70.8 -> 63.8 us (medians; 0.965 of before per round).
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <QBuffer>
#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "chart3/analysis/ephemeristable.h"
#include "chart3/analysis/risetimes.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/jpeg.h"
#include "shared/astro/timescales.h"

namespace {

constexpr double kZone = 9.0 / 24.0;

struct Place {
    double longitude, latitude;
};

struct Case {
    double date, time;
    Place place;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> list = [] {
        std::mt19937_64 random(20261215);
        std::uniform_int_distribution<int> year(1950, 2050), month(1, 12), day(1, 28), hour(0, 23);
        std::uniform_real_distribution<double> lon(-170, 170), lat(-55, 55);
        std::vector<Case> out(512);
        for (Case& c : out) {
            c.date = year(random) * 10000.0 + month(random) * 100.0 + day(random);
            c.time = hour(random) * 10000.0;
            c.place = {lon(random), lat(random)};
        }
        return out;
    }();
    return list;
}

// The main window's settings as the windows read them: mean geometric
// positions (the reference's TRUEPOS | NONUT), and the program's default
// node kind, the true node and apogee of the analytic Moon, as the
// reference's true node and osculating apogee (the chart state left to
// itself reads them from the file, kind 0, less work than the reference's).
// The rises and the return's chart take the node and apogee; medians of
// seven alternating rounds in processes of their own pinned to one core
// (bench/rounds.py --pair; load 14 to 17), from the file (b0f32d2) and now:
// rises 0.027 (0.026-0.033) -> 0.031 (0.027-0.037), return 0.751
// (0.669-0.808) -> 0.789 (0.744-0.861); the table, which has no node,
// 0.237 (0.226-0.248) -> 0.226 (0.214-0.364).
chart3::test::StandInMainWindow& mainWindow() {
    static chart3::test::StandInMainWindow window;
    window.settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    window.settings.BUNTEN = 1;
    window.settings.ddu = kZone;
    chart3::NodeKind = astro::nodeTrue;
    return window;
}

constexpr int kGeometric = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_TRUEPOS | SEFLG_NONUT;

double julianDayUt(double date, double time) {
    const int y = static_cast<int>(date / 10000), mo = static_cast<int>(date / 100) % 100,
              d = static_cast<int>(date) % 100;
    return swe_julday(y, mo, d, time / 10000.0 - kZone * 24.0, SE_GREG_CAL);
}

// --- The ephemeris table ---------------------------------------------------------------

const std::vector<std::int32_t> kTablePoints = {0, 1, 2, 3, 4, 5};
const int kTableBodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER};

void ephemerisTable(benchmark::State& state) {
    mainWindow();
    const auto& list = cases();
    std::size_t i = 0;
    chart3::EphemerisForm form;
    form.declination = true;
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        const chart3::EphemerisPointReader read =
            chart3::EphemerisTableReader(c.place.longitude, c.place.latitude, form.system);
        const astro::EphmerisTime start = astro::DYDTtoEphmerisTime(c.date, c.time, kZone, 0);
        const auto rows = chart3::EphemerisTableRead(read, kTablePoints, start, 86400, chart3::kEphemerisTextRows);
        benchmark::DoNotOptimize(chart3::EphemerisTableText(rows, kTablePoints, form, kZone, 0));
    }
}
BENCHMARK(ephemerisTable)->Name("table/6 points x 21 rows");

void referenceTable(benchmark::State& state) {
    const auto& list = cases();
    std::size_t i = 0;
    double x[6];
    char err[AS_MAXCH];
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        const double start = julianDayUt(c.date, c.time);
        for (int row = 0; row < chart3::kEphemerisTextRows; ++row)
            for (int body : kTableBodies) {
                swe_calc_ut(start + row, body, kGeometric, x, err);
                benchmark::DoNotOptimize(x);
            }
    }
}
BENCHMARK(referenceTable)->Name("reference/table");

// --- The rise times ----------------------------------------------------------------------

const int kRiseBodies[17] = {SE_SUN,    SE_MOON,      SE_MERCURY, SE_VENUS, SE_MARS,   SE_JUPITER,
                             SE_SATURN, SE_URANUS,    SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_OSCU_APOG,
                             SE_CHIRON, SE_CERES,     SE_PALLAS,  SE_JUNO,  SE_VESTA};

void riseFill(benchmark::State& state) {
    mainWindow();
    const auto& list = cases();
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        // The rise window's reader with the program's node kind (above).
        const chart3::RisePointReader read = chart3::EphemerisRiseReader(KEB32_TEST_EPHEMERIS, 1, chart3::NodeKind, 0,
                                                                         0, c.place.longitude, c.place.latitude);
        const astro::EphmerisTime start =
            chart3::RiseSearchStart(astro::DYDTtoEphmerisTime(c.date, c.time, kZone, 0), kZone);
        for (std::int32_t point : chart3::kRisePoints)
            benchmark::DoNotOptimize(
                chart3::RiseMomentFind(read, point, start, c.place.longitude, c.place.latitude));
    }
}
BENCHMARK(riseFill)->Name("rises/17 points");

void referenceRises(benchmark::State& state) {
    const auto& list = cases();
    std::size_t i = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        const double start = julianDayUt(c.date, 0);
        double geo[3] = {c.place.longitude, c.place.latitude, 0.0}, rise = 0.0;
        for (int body : kRiseBodies) {
            swe_rise_trans(start, body, nullptr, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT,
                           SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geo, 0, 0, &rise, err);
            benchmark::DoNotOptimize(rise);
        }
    }
}
BENCHMARK(referenceRises)->Name("reference/rises");

// --- One export year: the solar return and its chart --------------------------------------

void returnYear(benchmark::State& state) {
    mainWindow();
    const auto& list = cases();
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        chart3::ChartVal& t = chart3::ChartTab[0];
        t.Gousei = 0;
        t.NData1[0].Dymd = c.date;
        t.NData1[0].Dhms = c.time;
        t.NData1[0].Dlon = c.place.longitude;
        t.NData1[0].Dlat = c.place.latitude;
        t.TData.Dymd = 2030 * 10000.0 + std::fmod(c.date, 10000.0);
        t.TData.Dhms = 0;
        t.TIHOUSE = 0;
        t.TIPROG = 0;
        t.TITRAN = 1;
        t.HMN = 1.0;
        t.dhp = 24;
        chart3::ChartCompute(0, 1);
        benchmark::DoNotOptimize(chart3::TransitMoment);
    }
}
BENCHMARK(returnYear)->Name("return/year's chart");

void referenceReturn(benchmark::State& state) {
    const auto& list = cases();
    std::size_t i = 0;
    char err[AS_MAXCH];
    double x[6], cusps[13], ascmc[10];
    for (auto _ : state) {
        const Case& c = list[i++ % list.size()];
        const double natal = julianDayUt(c.date, c.time);
        swe_calc_ut(natal, SE_SUN, kGeometric, x, err);
        const double birthday = julianDayUt(2030 * 10000.0 + std::fmod(c.date, 10000.0), 0);
        const double back = swe_solcross_ut(x[0], birthday - 2.0, kGeometric, err);
        for (int body : kRiseBodies) {
            swe_calc_ut(back, body, kGeometric, x, err);
            benchmark::DoNotOptimize(x);
        }
        swe_houses(back, c.place.latitude, c.place.longitude, 'P', cusps, ascmc);
        benchmark::DoNotOptimize(cusps);
    }
}
BENCHMARK(referenceReturn)->Name("reference/return");

// --- The JPEG picture ---------------------------------------------------------------------

const QImage& pane() {
    static const QImage picture = [] {
        QImage p(645, 400, QImage::Format_RGB32);
        p.fill(QColor(255, 255, 240));
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(30, 30, 30), 1));
        for (int r = 60; r <= 190; r += 65) g.drawEllipse(QPoint(200, 200), r, r);
        for (int k = 0; k < 12; ++k) {
            const double a = k * 3.14159265 / 6;
            g.drawLine(QPointF(200 + 60 * std::cos(a), 200 + 60 * std::sin(a)),
                       QPointF(200 + 190 * std::cos(a), 200 + 190 * std::sin(a)));
        }
        g.setPen(QColor(0, 0, 160));
        for (int row = 0; row < 30; ++row) g.drawText(420, 20 + 12 * row, QString("Point %1  12.34  R").arg(row));
        return p;
    }();
    return picture;
}

void jpegEncode(benchmark::State& state) {
    const QImage& picture = pane();
    for (auto _ : state) benchmark::DoNotOptimize(platform::encodeJpeg(picture, 90));
}
BENCHMARK(jpegEncode)->Name("jpeg/645 x 400 pane");

void referenceJpeg(benchmark::State& state) {
    const QImage& picture = pane();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(90);
        writer.write(picture);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(referenceJpeg)->Name("reference/jpeg");

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"table/6 points x 21 rows", "reference/table", 0.5},
                                   {"rises/17 points", "reference/rises", 0.3},
                                   {"return/year's chart", "reference/return", 1.0},
                                   {"jpeg/645 x 400 pane", "reference/jpeg", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    swe_close();
    return 0;
}
