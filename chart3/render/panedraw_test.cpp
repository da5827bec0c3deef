// The pane renderer's frame on a recording target: the header of a time
// midpoint composite, the menu refresh and the animation's stop test, and a
// printed page against the screen's picture.
#include "panedraw.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "pointrows.h"
#include "primitives.h"
#include "wheel.h"

#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "chartdriver.h"
#include "drawing_fixture.h"
#include "platform/fonts.h"
#include "platform/testsupport/printed_pages.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"

namespace chart3 {
namespace {

class PaneFrame : public test::DrawingTest {
protected:
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        DrawingTest::SetUp();
        main.UseJapanTestSettings(KEB32_TEST_EPHEMERIS);
        main.ReadCaptions(KEB32_BUILD_SYSDIR);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19870615, 120000, 139.6917, 35.6895, "山田太郎", "東京都千代田区", "", 0, true};
        t.NData2[0] = {19880923, 211500, 135.5023, 34.6937, "佐藤花子", "大阪府大阪市", "", 1, true};
        t.TData = {20240301, 120000, 139.6917, 35.6895, "経過", "東京", "", 2, true};
    }
    // The texts drawn at a position in size steps (a 510 x 285 pane has a step of 10).
    std::vector<std::string> at(double x, double y) const {
        std::vector<std::string> out;
        for (const DrawCall& c : screen.Of(DrawCall::Text)) {
            if (c.x1 == static_cast<int>(x * 10) && c.y1 == static_cast<int>(y * 10)) out.push_back(c.text);
        }
        return out;
    }
    test::StandInMainWindow main;
};

TEST_F(PaneFrame, ASingleChartsHeaderHoldsDateTimeAndName) {
    test::RecordingChartWindow window(510, 285);
    PaneDraw(0, 1);
    ASSERT_DOUBLE_EQ(DrawUnit, 10.0);
    EXPECT_EQ(at(24, 0), std::vector<std::string>{"N1 19870615 120000"});
    EXPECT_EQ(at(32, 0), std::vector<std::string>{"山田太郎"});
    EXPECT_TRUE(at(1, 0).empty());
}

TEST_F(PaneFrame, ATimeMidpointCompositeShowsItsMeanMomentAndKeepsItsMembers) {
    test::RecordingChartWindow window(510, 285);
    ChartVal& t = ChartTab[0];
    t.Gousei = 1;
    t.Gouseitype = 1;
    // Two days apart, both at noon: the mean moment is the noon between.
    t.NData1[1] = {19870617, 120000, 135.5023, 34.6937, "山田花子", "大阪府大阪市", "", 0, true};
    const dialogs::NatalDataRecord first = t.NData1[0];
    const dialogs::NatalDataRecord second = t.NData1[1];
    PaneDraw(0, 1);
    ASSERT_DOUBLE_EQ(DrawUnit, 10.0);
    EXPECT_EQ(NatalShownDate, 19870616);
    EXPECT_EQ(NatalShownTime, 120000);
    EXPECT_EQ(at(1, 0), std::vector<std::string>{"N 19870616 120000 " + main.own[176]});
    EXPECT_TRUE(at(24, 0).empty());  // no member's header
    // The members keep their moments and places; the first record takes the composite's name.
    EXPECT_EQ(t.NData1[0].Dymd, first.Dymd);
    EXPECT_EQ(t.NData1[0].Dhms, first.Dhms);
    EXPECT_EQ(t.NData1[0].Dnam, main.own[176]);
    EXPECT_EQ(t.NData1[1].Dymd, second.Dymd);
    EXPECT_EQ(t.NData1[1].Dhms, second.Dhms);
    EXPECT_EQ(t.NData1[1].Dnam, second.Dnam);
    // Drawn again, the header still stands for the same moment.
    screen.calls.clear();
    PaneDraw(0, 1);
    EXPECT_EQ(at(1, 0), std::vector<std::string>{"N 19870616 120000 " + main.own[176]});
}

TEST_F(PaneFrame, WindowCallsByTabPaneAndAnimationState) {
    const struct {
        int tab, pane, ring;
        double orb;
        std::vector<std::string> calls;
    } rows[] = {
        {0, 1, 0, 0, {"RefreshMenuChecks"}},
        {1, 2, 0, 0, {}},
        {0, 1, 1, 0, {"RefreshMenuChecks"}},
        {0, 1, 0, 2, {"RefreshMenuChecks"}},
        {0, 1, 1, 2, {"RefreshMenuChecks", "AnimationStopTest 1"}},
        {1, 3, 2, 0.5, {"AnimationStopTest 3"}},
    };
    TabCount = 2;
    ChartTab[1] = ChartTab[0];
    for (const auto& r : rows) {
        test::RecordingChartWindow window(510, 285);
        AnimationRing = r.ring;
        AnimationStopOrb = r.orb;
        PaneDraw(r.tab, r.pane);
        EXPECT_EQ(window.calls, r.calls) << r.tab << " " << r.pane << " " << r.ring << " " << r.orb;
    }
}

// A ring set to a moment outside the ephemeris file (before its first day
// or after its last) is drawn without points: no glyph on the wheel, no
// aspect line and no value in its list column; nothing of another ring is
// left in its points. The other rings are drawn as usual.
TEST_F(PaneFrame, ARingOutsideTheEphemerisDrawsNoPointsAndNoTableValues) {
    struct Case {
        const char* what;
        double natal, transit;
        bool unread[3];  // natal, progressed, transit
    };
    const Case cases[] = {
        {"transit before the file", 19870615, 17990101, {false, false, true}},
        {"transit after the file", 19870615, 24000615, {false, false, true}},
        {"natal before the file", 17990101, 20240301, {true, true, false}},
        {"every ring in the file", 19870615, 20240301, {false, false, false}},
    };
    // As in a redraw of the window: failed single-point reads are counted
    // for its one message.
    EphemerisFailuresCollected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartVal& t = ChartTab[0];
        t.NData1[0].Dymd = c.natal;
        t.TData.Dymd = c.transit;
        // Points of another chart left in every table first.
        for (auto& point : ChartPoints)
            for (auto& ring : point) ring[1].LP = 123.0;
        RingPointsAux.fill(astro::PlanetPointData{});
        for (auto& p : RingPointsAux) p.LP = 77.0;

        t.Vgamen = 0;  // triple wheel
        {
            test::RecordingChartWindow window(510, 285);
            PaneDraw(0, 1);
        }
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(RingUnread[k][1], c.unread[k]);
            bool glyphPlaced = false;
            for (int j = 0; j < 24; ++j) glyphPlaced |= GlyphLabelXY[j][k].x != -20;
            EXPECT_EQ(glyphPlaced, !c.unread[k]);
            if (c.unread[k]) {
                for (int j = 0; j < 24; ++j) EXPECT_EQ(ChartPoints[j][k][1].LP, 0.0) << j;
            }
        }

        // The list view: the transit column is the one right of the
        // transit place's name; no sign of a position in it when unread.
        t.Vgamen = 8;
        screen.calls.clear();
        {
            test::RecordingChartWindow window(510, 285);
            PaneDraw(0, 1);
        }
        int placeX = -1;
        for (const DrawCall& d : screen.Of(DrawCall::Text))
            if (d.text == "東京") placeX = d.x1;
        ASSERT_GE(placeX, 0);
        int signs = 0;
        for (const DrawCall& d : screen.Of(DrawCall::Text))
            if (d.x1 >= placeX && std::find(SignGlyphText.begin(), SignGlyphText.end(), d.text) != SignGlyphText.end())
                ++signs;
        if (c.unread[2]) {
            EXPECT_EQ(signs, 0);
        } else {
            EXPECT_GT(signs, 20);
        }
    }
    EphemerisFailuresCollected = false;
}

// The share of the circle of radius r about (cx, cy) that has a pixel far
// from the background within two pixels of it.
double ringDrawn(const QImage& image, double cx, double cy, double r, const QColor& back) {
    int hit = 0;
    for (int i = 0; i < 360; ++i) {
        const double a = i * 3.14159265358979 / 180;
        bool found = false;
        for (int d = -2; d <= 2 && !found; ++d) {
            const int x = static_cast<int>(cx + (r + d) * std::cos(a)),
                      y = static_cast<int>(cy + (r + d) * std::sin(a));
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            const QColor c = image.pixelColor(x, y);
            found =
                std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) >
                120;
        }
        hit += found;
    }
    return hit / 360.0;
}

TEST_F(PaneFrame, APrintedPageShowsTheScreensWheel) {
    if (!platform::test::canRenderPdf()) GTEST_SKIP() << "no PDF rasteriser";
    SetPaneTarget(1, nullptr);
    SetPrinterTarget(nullptr);
    WorkingSettingSet.ChartColors.BackColor = 0xC0E0F0;
    ChartTab[0].Vgamen = 0;  // the triple wheel: its outer circle at the wheel radius
    test::RecordingChartWindow window(640, 400);
    PaneDraw(0, 1);
    const QImage screenImage = window.PaneImage(1);
    screenImage.save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/screen-vs-printed.png"));
    const double sx = WheelCentreX, sy = WheelCentreY, sr = WheelRadius;
    const QColor back = screenImage.pixelColor(2, 2);

    // The page in a folder of this test's own (another process may run it
    // at the same time).
    const runtime::testing::TempDir scratch;
    const std::string pdf = scratch / "printed-vs-screen.pdf";
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    printer.BeginDoc();
    {
        PrinterDrawing drawing(printer);
        Printing = true;
        PaneDraw(0, 1);
        Printing = false;
    }
    const QRect page = printer.qtPrinter().pageRect(QPrinter::DevicePixel).toRect();
    const QRect sheet = printer.qtPrinter().paperRect(QPrinter::DevicePixel).toRect();
    printer.EndDoc();
    const double px = WheelCentreX + PrintMargin + page.x() - sheet.x();
    const double py = WheelCentreY + PrintMargin + page.y() - sheet.y();
    const double pr = WheelRadius;
    const std::vector<QImage> pages =
        platform::test::renderedPages(pdf, 40, "printed-vs-screen", std::string(KEB32_TEST_OUTPUT_DIR));
    ASSERT_EQ(pages.size(), 1u);
    const QImage& printed = pages[0];
    ASSERT_FALSE(printed.isNull());
    const double scale = printed.width() / static_cast<double>(sheet.width());

    // The page is filled with the screen's background, the wheel's centre too.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
    };
    EXPECT_TRUE(near(printed.pixelColor(static_cast<int>(px * scale), static_cast<int>(py * scale)), back));
    EXPECT_TRUE(near(screenImage.pixelColor(static_cast<int>(sx), static_cast<int>(sy)), back));
    // The outer circle of the wheel is drawn nearly all round (a thin line
    // fades in places), alike on screen and on paper.
    const double onScreen = ringDrawn(screenImage, sx, sy, sr, back);
    const double onPaper = ringDrawn(printed, px * scale, py * scale, pr * scale, back);
    EXPECT_GT(onScreen, 0.75);
    EXPECT_GT(onPaper, 0.75);
    EXPECT_NEAR(onScreen, onPaper, 0.1);
    // Halfway out is mostly empty on both.
    EXPECT_LT(ringDrawn(printed, px * scale, py * scale, pr * scale / 4, back), 0.5);
    EXPECT_LT(ringDrawn(screenImage, sx, sy, sr / 4, back), 0.5);
}

// Texts kept shaped between drawings change no pixel of a pane: drawn with
// the kept texts cold, warm, and after the texts, their colours and their
// sizes change, the pane is the one drawn with every text shaped as drawn.
TEST_F(PaneFrame, APaneDrawnFromKeptTextsIsTheOneDrawnWithTextsShapedAsDrawn) {
    SetPaneTarget(1, nullptr);
    ChartTab[0].Vgamen = 0;
    AspectLineMode = 1;
    test::RecordingChartWindow window(960, 540);
    const std::size_t capacity = platform::shapedTextCapacity();
    auto drawn = [&](std::size_t keep) {
        platform::setShapedTextCapacity(keep);
        PaneDraw(0, 1);
        return window.PaneImage(1).copy();
    };
    // The kept texts as they are, then every text shaped as drawn (which
    // lets the kept ones go).
    auto expectSame = [&](const char* step) {
        const QImage kept = drawn(capacity);
        const QImage plain = drawn(0);
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) differing += plain.pixel(x, y) != kept.pixel(x, y);
        EXPECT_EQ(differing, 0) << step;
        if (differing) {
            const std::string out = std::string(KEB32_TEST_OUTPUT_DIR) + "/kept-texts-" + step;
            plain.save(QString::fromStdString(out + "-plain.png"));
            kept.save(QString::fromStdString(out + "-kept.png"));
        }
    };
    platform::setShapedTextCapacity(0);
    expectSame("cold");
    drawn(capacity);
    expectSame("warm");
    drawn(capacity);
    ChartTab[0].NData1[0].Dnam = "鈴木一郎";
    ChartTab[0].TData.Dhms = 134500;
    expectSame("texts");
    drawn(capacity);
    WorkingSettingSet.ChartColors.ValueColor = 0x0000C0;
    WorkingSettingSet.ChartColors.BackColor = 0x203040;
    expectSame("colours");
    drawn(capacity);
    window.SetPaneSize(1, 640, 400);
    expectSame("sizes");
    platform::setShapedTextCapacity(capacity);
}

}  // namespace
}  // namespace chart3
