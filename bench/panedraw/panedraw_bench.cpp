// The pane renderer timed beside its reference: the chart computation of the
// same tab plus a replay of the very calls the pane made (recorded once)
// drawn straight on a QImage of the same size with one QPainter, fonts made
// once per height and the same opaque text cells. The ratio shows what the
// drawing layers add. Also, without a target: four panes, the list view, the
// dial, 48 crowded glyphs spread, one printed page.
//
// Texts: the replay measures and draws every text with QPainter, which
// shapes it on each call, as a program drawing these calls with Qt alone
// does. Our canvas keeps each text shaped per font between drawings, so a
// redraw of the same pane shapes none of its texts again; the reference is
// left as it is on purpose, since it is the plain Qt drawing of the pane's
// output that the ratio is meant to compare with, and both sides still put
// every glyph, cell, line and circle on the picture on every frame. The
// pane redraw with every text shaped as drawn (no texts kept) is shown
// beside it without a target, so a reader sees what the kept texts bring;
// a redraw in which texts change (an animation frame) shapes only the
// changed ones.
//
// Seven rounds of a process each pinned to one core (bench/rounds.py), on a
// machine busy with others' builds (load 20 to 24), median (min-max) of the
// reference: the pane 0.81 (0.71-0.97), target 1; with every text shaped as
// drawn 1.12 (0.90-1.78).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <map>

#include "bench/ratio_reporter.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/glyphspread.h"
#include "chart3/render/panedraw.h"
#include "chart3/render/primitives.h"
#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace {

using namespace chart3;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The chart program's state for a triple-wheel tab with aspect lines.
struct Setup {
    Setup() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        main = std::make_unique<test::StandInMainWindow>();
        main->settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        main->settings.BUNTEN = 2;
        main->settings.ddu = 9.0 / 24.0;
        window = std::make_unique<test::RecordingChartWindow>(kWidth, kHeight);
        resetChartState();
        ChartVal& t = ChartTab[0];
        t.Vgamen = 0;
        t.HMN = 1;
        t.dhp = 24;
        t.NData1[0] = {19850412, 73000, 139.6917, 35.6895, "A", "Tokyo", "", 0, true};
        t.NData2[0] = {19880923, 211500, 135.5023, 34.6937, "B", "Osaka", "", 1, true};
        t.TData = {20240301, 120000, 139.6917, 35.6895, "T", "Tokyo", "", 2, true};
        AspectLineMode = 1;
        SettingSet& w = WorkingSettingSet;
        w.ChartColors.BackColor = platform::clWhite;
        w.ChartColors.PointColor = 0x808080;
        for (int row = 0; row < 8; ++row) {
            const double orbs[10] = {4, 4, 1.5, 1.5, 1, 1, 0.5, 0.5, 0.5, 0.2};
            for (int i = 0; i < 10; ++i) w.AspectOrb[row][i] = orbs[i];
            for (int code = 0; code < 26; ++code)
                w.AspectKindOff[row][code] = AspectClass[static_cast<std::size_t>(code)] == kAspectMinor;
        }
        for (int code = 0; code < 27; ++code) {
            w.AspectLineColor[code][0] = 0xFF8080;
            w.AspectLineColor[code][1] = 0x0000FF;
        }
        for (int p = 24; p < 48; ++p) {
            w.PointHidden[p][2] = 1;
            for (int r = 0; r < 3; ++r) w.AspectPointOff[p][r] = 1;
        }
    }
    std::unique_ptr<test::StandInMainWindow> main;
    std::unique_ptr<test::RecordingChartWindow> window;
};

Setup& setup() {
    static Setup s;
    return s;
}

// The calls of one PaneDraw of the tab, recorded once.
const std::vector<DrawCall>& recordedCalls() {
    static const std::vector<DrawCall> calls = [] {
        setup();
        RecordingTarget recording;
        DrawTarget* previous = SetPaneTarget(1, &recording);
        PaneDraw(0, 1);
        SetPaneTarget(1, previous);
        return recording.calls;
    }();
    return calls;
}

// The calls drawn straight on Qt: one painter, a font per height made once.
void replayOnQt(const std::vector<DrawCall>& calls, QImage& image) {
    static std::map<int, std::pair<QFont, QFontMetricsF>> fonts;
    QPainter painter(&image);
    QColor brush = Qt::white;
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Face:
                break;
            case DrawCall::Brush:
                brush = platform::toQColor(c.colour);
                break;
            case DrawCall::Fill:
                painter.fillRect(QRect(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1), platform::toQColor(c.colour));
                break;
            case DrawCall::Text: {
                auto it = fonts.find(c.fontHeight);
                if (it == fonts.end()) {
                    const QFont f = platform::uiFont(kChartFace, c.fontHeight);
                    it = fonts.emplace(c.fontHeight, std::make_pair(f, QFontMetricsF(f))).first;
                }
                const QString text = QString::fromStdString(c.text);
                painter.setFont(it->second.first);
                const double width = it->second.second.horizontalAdvance(text);
                painter.fillRect(QRectF(c.x1, c.y1, width, c.fontHeight), brush);
                painter.setPen(platform::toQColor(c.colour));
                painter.drawText(QPointF(c.x1, c.y1 + it->second.second.ascent()), text);
                break;
            }
            case DrawCall::Line: {
                QPen pen(platform::toQColor(c.colour));
                pen.setWidth(c.penWidth);
                painter.setPen(pen);
                painter.drawLine(c.x1, c.y1, c.x2, c.y2);
                break;
            }
            case DrawCall::Circle:
                painter.setPen(QPen(platform::toQColor(c.colour), c.penWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QRect(c.x1, c.y1, c.x2 - c.x1 - 1, c.y2 - c.y1 - 1));
                break;
            case DrawCall::FilledCircle:
                painter.setPen(QPen(platform::toQColor(c.colour), c.penWidth));
                painter.setBrush(platform::toQColor(c.fill));
                painter.drawEllipse(QRect(c.x1, c.y1, c.x2 - c.x1 - 1, c.y2 - c.y1 - 1));
                break;
        }
    }
}

void BM_PaneDraw(benchmark::State& state) {
    setup();
    ChartTab[0].Vgamen = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) PaneDraw(0, 1);
    state.counters["texts_kept"] = static_cast<double>(platform::shapedTextsKept());
    ChartTab[0].Vgamen = 0;
}
BENCHMARK(BM_PaneDraw)->Arg(0)->Unit(benchmark::kMillisecond);

// The pane redraw with no texts kept: each text shaped where drawn.
void BM_PaneDrawTextsShapedAsDrawn(benchmark::State& state) {
    setup();
    const std::size_t capacity = platform::shapedTextCapacity();
    platform::setShapedTextCapacity(0);
    for (auto _ : state) PaneDraw(0, 1);
    platform::setShapedTextCapacity(capacity);
}
BENCHMARK(BM_PaneDrawTextsShapedAsDrawn)->Unit(benchmark::kMillisecond);

void BM_ChartComputeOfThatTab(benchmark::State& state) {
    setup();
    for (auto _ : state) ChartCompute(0, 1);
}
BENCHMARK(BM_ChartComputeOfThatTab)->Unit(benchmark::kMillisecond);

void BM_ReplayOnQt(benchmark::State& state) {
    const std::vector<DrawCall>& calls = recordedCalls();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) replayOnQt(calls, image);
    state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_ReplayOnQt)->Unit(benchmark::kMillisecond);

// The reference of a pane redraw: the tab's computation and the replay.
void BM_ComputeAndReplayOnQt(benchmark::State& state) {
    const std::vector<DrawCall>& calls = recordedCalls();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        ChartCompute(0, 1);
        replayOnQt(calls, image);
    }
}
BENCHMARK(BM_ComputeAndReplayOnQt)->Unit(benchmark::kMillisecond);

// Without targets.
void BM_FourPanes(benchmark::State& state) {
    setup();
    TabCount = 4;
    for (auto _ : state)
        for (int pane = 1; pane <= 4; ++pane) PaneDraw(0, pane);
    TabCount = 1;
}
BENCHMARK(BM_FourPanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneDraw)->Name("BM_PaneDraw/view")->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_DialWith48PointsARing(benchmark::State& state) {
    setup();
    ChartVal& t = ChartTab[0];
    t.HMNT = 2;
    t.HMN = 4;
    AspectLineMode = 2;
    for (int p = 24; p < 48; ++p)
        for (int r = 0; r < 2; ++r) WorkingSettingSet.AspectPointOff[p][r] = 0;
    for (auto _ : state) PaneDraw(0, 1);
    t.HMNT = 0;
    t.HMN = 1;
    AspectLineMode = 1;
    for (int p = 24; p < 48; ++p)
        for (int r = 0; r < 2; ++r) WorkingSettingSet.AspectPointOff[p][r] = 1;
}
BENCHMARK(BM_DialWith48PointsARing)->Unit(benchmark::kMillisecond);

void BM_Spread48CrowdedGlyphs(benchmark::State& state) {
    for (auto _ : state) {
        for (int k = 0; k < 48; ++k) {
            SpreadLongitude[static_cast<std::size_t>(k)] = 100.0 + 0.02 * k;
            SpreadOrder[static_cast<std::size_t>(k)] = k;
        }
        GlyphSpread(47, 4.5);
        benchmark::DoNotOptimize(SpreadLongitude[0]);
    }
}
BENCHMARK(BM_Spread48CrowdedGlyphs)->Unit(benchmark::kMicrosecond);

void BM_OnePrintedPage(benchmark::State& state) {
    setup();
    const std::string pdf = "/tmp/panedraw_bench.pdf";
    for (auto _ : state) {
        platform::Printer printer;
        printer.SetPdfOutput(pdf);
        printer.BeginDoc();
        {
            PrinterDrawing drawing(printer);
            Printing = true;
            PaneDraw(0, 1);
            Printing = false;
        }
        printer.EndDoc();
    }
}
BENCHMARK(BM_OnePrintedPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"BM_PaneDraw", "BM_ComputeAndReplayOnQt", 1.0},
                                   {"BM_PaneDrawTextsShapedAsDrawn", "BM_ComputeAndReplayOnQt", 0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
