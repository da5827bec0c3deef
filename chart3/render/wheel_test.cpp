// The wheel forms: radii, rotation, spreading and what a hidden point
// leaves; the pane renderer's sizes; pictures of the views.
#include "wheel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "drawing_fixture.h"
#include "panedraw.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_printer.h"

namespace chart3 {
namespace {

void fillRing(int ring, double offset) {
    for (int p = 0; p < 48; ++p) {
        astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(ring)][1];
        d.LP = d.RA = d.HX = std::fmod(29.3 * p + offset, 360.0);
        d.DC = 10;
    }
    for (int i = 0; i <= 24; ++i)
        CuspTable[static_cast<std::size_t>(i)][static_cast<std::size_t>(ring)] = std::fmod(offset + 30 * i, 360.0);
}

class Wheels : public test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        WheelCentreX = 150;
        WheelCentreY = 150;
        WheelRadius = 140;
        for (int r = 0; r < 3; ++r) fillRing(r, 10.0 * r + 3.0);
    }
};

TEST_F(Wheels, RadiiOfTheThreeForms) {
    ChartTab[0].Vgamen = 0;
    TripleWheelDraw(0, 1);
    EXPECT_EQ(RingRadius[22], 130);
    EXPECT_EQ(RingRadius[15], 110);
    EXPECT_EQ(RingRadius[8], 90);
    EXPECT_EQ(RingRadius[0], 24);
    EXPECT_EQ(RingRadius[1], 40);
    EXPECT_EQ(RingRadius[25], 135);
    EXPECT_EQ(RingRadius[2], 75);  // 90 - 14.4
    EXPECT_EQ(RingRadius[3], static_cast<int>(90 - 11.2));
    ChartTab[0].Vgamen = 5;
    DoubleWheelDraw(0, 1);
    EXPECT_EQ(RingRadius[15], 128);
    EXPECT_EQ(RingRadius[22], 128);
    EXPECT_EQ(RingRadius[8], 103);
    EXPECT_EQ(RingRadius[2], 83);
    // The single wheel: circles of 30 and 108, outer scale circle 121, house numbers at 60.
    screen.calls.clear();
    ChartTab[0].Vgamen = 2;
    SingleWheelDraw(0, 1);
    const auto circles = screen.Of(DrawCall::Circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].x2 - circles[0].x1, 60);
    EXPECT_EQ(circles[1].x2 - circles[1].x1, 216);
    EXPECT_EQ(circles[2].x2 - circles[2].x1, 242);
}

TEST_F(Wheels, RotationRules) {
    ChartPoints[10][0][1].LP = 100;  // Ascendant
    ChartPoints[0][0][1].LP = 47;    // Sun
    CuspTable[0][0] = 95;
    CuspTable[0][1] = 200;
    ChartPoints[0][1][1].LP = 222;
    struct Row {
        const char* what;
        int tihouse, gousei, dhp;
        double hmn;
        int coord, hmnt, ring;
        bool single;
        double rotation;
    };
    const Row rows[] = {
        {"Ascendant", 0, 0, 24, 1, 0, 0, 0, false, 100},
        {"composite", 0, 2, 24, 1, 0, 0, 0, false, 95},
        {"SolarSign", 6, 0, 24, 1, 0, 0, 0, false, 30},
        {"Solar to row 0", 7, 0, 24, 1, 0, 0, 0, false, 95},
        {"AsnSign", 10, 0, 24, 1, 0, 0, 0, false, 90},
        {"harmonic", 0, 0, 24, 5, 0, 0, 0, false, 0},
        {"divided harmonic", 0, 0, 3, 1, 0, 0, 0, false, 0},
        {"house coordinates", 0, 0, 24, 1, 4, 0, 0, false, 0},
        {"dial, Solar", 7, 0, 24, 4, 0, 2, 0, false, 0},
        {"single: row 0 of its ring", 0, 0, 24, 1, 0, 0, 1, true, 200},
        {"single SolarSign", 6, 0, 24, 1, 0, 0, 1, true, 210},
        {"single progressed harmonic keeps its rotation", 0, 0, 24, 5, 0, 0, 1, true, 200},
    };
    for (const Row& r : rows) {
        ChartVal& t = ChartTab[0];
        t.TIHOUSE = static_cast<std::uint8_t>(r.tihouse);
        t.Gousei = r.gousei;
        t.dhp = r.dhp;
        t.HMN = r.hmn;
        t.HMNT = r.hmnt;
        CoordSystem = r.coord;
        EXPECT_DOUBLE_EQ(WheelRotationDegrees(0, 1, r.ring, r.single), r.rotation) << r.what;
    }
}

TEST_F(Wheels, AHiddenPointLeavesNoGlyphTickOrLineButGetsItsAngle) {
    ChartTab[0].Vgamen = 2;
    ChartTab[0].VgamenMem = 1;
    for (int p = 0; p < 48; ++p) WorkingSettingSet.PointHidden[static_cast<std::size_t>(p)][0] = p == 0 ? 0 : 1;
    ChartPoints[5][0][1].TH = -1;
    SingleWheelDraw(0, 1);
    int glyphs = 0, connectors = 0;
    for (const DrawCall& c : screen.calls) {
        if (c.kind == DrawCall::Text && c.fontHeight == 7 && c.colour == test::pointColour(0, 0)) ++glyphs;
        if (c.kind == DrawCall::Line && c.colour == WorkingSettingSet.ChartColors.PointColor) ++connectors;
    }
    EXPECT_EQ(glyphs, 1);
    EXPECT_EQ(connectors, 2);
    EXPECT_NE(ChartPoints[5][0][1].TH, -1);
    // The Sun alone stands at its own longitude.
    EXPECT_NEAR(ChartPoints[0][0][1].TH, 3.0 / 57.29577951308232, 1e-12);
    const DrawCall sun = textCall(glyphText(0));
    EXPECT_EQ(GlyphLabelXY[0][0], (LabelXY{sun.x1, sun.y1}));
}

TEST_F(Wheels, TheDialHasAStepADegreeLabelledByItsNumber) {
    ChartTab[0].Vgamen = 0;
    ChartTab[0].HMNT = 2;
    ChartTab[0].HMN = 12;
    TripleWheelDraw(0, 1);
    int labels = 0;
    for (const DrawCall& c : screen.Of(DrawCall::Text)) labels += c.colour == test::kValue && c.fontHeight == 8;
    EXPECT_EQ(labels, 30);
    EXPECT_EQ(WheelRotation, 0.0);
    screen.calls.clear();
    ChartTab[0].HMN = 4;
    TripleWheelDraw(0, 1);
    labels = 0;
    for (const DrawCall& c : screen.Of(DrawCall::Text)) labels += c.colour == test::kValue && c.fontHeight == 8;
    EXPECT_EQ(labels, 18);
    // A harmonic number below 1 is taken as 1: 360 steps, labelled every fifth.
    screen.calls.clear();
    ChartTab[0].HMN = 0;
    TripleWheelDraw(0, 1);
    labels = 0;
    for (const DrawCall& c : screen.Of(DrawCall::Text)) labels += c.colour == test::kValue && c.fontHeight == 8;
    EXPECT_EQ(labels, 72);
}

class PaneRenderer : public test::DrawingTest {
protected:
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        DrawingTest::SetUp();
        SetPaneTarget(1, nullptr);
        main.UseJapanTestSettings(KEB32_TEST_EPHEMERIS);
        main.ReadCaptions(KEB32_BUILD_SYSDIR);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19850412, 73000, 139.6917, 35.6895, "山田太郎", "東京都千代田区", "", 0, true};
        t.NData2[0] = {19880923, 211500, 135.5023, 34.6937, "佐藤花子", "大阪府大阪市", "", 1, true};
        t.TData = {20240301, 120000, 139.6917, 35.6895, "経過", "東京", "", 2, true};
        ChartColorSet& c = WorkingSettingSet.ChartColors;
        c.PointColor = 0x808080;
        for (int p = 0; p < 48; ++p) {
            c.PointColors[p][0] = 0x0000C0;
            c.PointColors[p][1] = 0x008000;
            c.PointColors[p][2] = 0xC00000;
        }
        for (int p = 24; p < 48; ++p) WorkingSettingSet.PointHidden[static_cast<std::size_t>(p)][2] = 1;
    }
    test::StandInMainWindow main;
};

TEST_F(PaneRenderer, SizesOfAPaneAndOfAPrintedPage) {
    const struct {
        int width, height;
        double unit;
        int cx, cy, radius;
    } rows[] = {{640, 400, 640 / 51.0, 182, 179, 175}, {300, 400, 300 / 51.0, 86, 84, 82}};
    for (const auto& r : rows) {
        test::RecordingChartWindow window(r.width, r.height);
        PaneDraw(0, 1);
        EXPECT_DOUBLE_EQ(DrawUnit, r.unit);
        EXPECT_EQ(WheelCentreX, r.cx);
        EXPECT_EQ(WheelCentreY, r.cy);
        EXPECT_EQ(WheelRadius, r.radius);
        EXPECT_EQ(window.calls.front(), "RefreshMenuChecks");
    }
    test::RecordingChartWindow window(640, 400);
    Printing = true;
    PrinterPageWidth = 4960;
    PrinterPageHeight = 7016;
    PaneDraw(0, 1);
    Printing = false;
    EXPECT_NEAR(DrawUnit, 97.2549, 1e-4);
    EXPECT_EQ(PrintMargin, 145);
    EXPECT_EQ(WheelCentreX, 1411);
    EXPECT_EQ(WheelCentreY, 1382);
    EXPECT_FALSE(paper.Of(DrawCall::Circle).empty());
    EXPECT_EQ(paper.Of(DrawCall::Fill).front().x2, 4960);
}

TEST_F(PaneRenderer, ASingleWheelShowingOnlyTheSunPutsItsGlyphWhereItsAngleSays) {
    test::RecordingChartWindow window(640, 400);
    ChartTab[0].Vgamen = 2;
    for (int p = 1; p < 48; ++p) WorkingSettingSet.PointHidden[static_cast<std::size_t>(p)][0] = 1;
    WorkingSettingSet.ChartColors.PointColors[0][0] = 0x00FF00;  // the Sun alone in green
    PaneDraw(0, 1);
    const double u = DrawUnit;
    const double g = ChartPoints[0][0][1].TH - WheelRotation;
    const int x = static_cast<int>(WheelCentreX - std::cos(g) * 8.5 * u - 0.5 * u);
    const int y = static_cast<int>(WheelCentreY + std::sin(g) * 8.5 * u - 0.45 * u);
    const int cell = static_cast<int>(0.75 * u);
    const QImage& image = window.PaneImage(1);
    int inside = 0, outside = 0;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const QColor c = image.pixelColor(px, py);
            if (c.green() < 200 || c.red() > 120 || c.blue() > 120) continue;
            (px >= x && px < x + 2 * cell && py >= y && py < y + cell ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
    // The glyph stands at the Sun's angle from the centre.
    EXPECT_NEAR(std::atan2(y + cell / 2.0 - WheelCentreY, WheelCentreX - (x + cell / 2.0)),
                std::remainder(g, 2 * 3.14159265358979), 0.1);
}

TEST_F(PaneRenderer, EveryTabPrintsOnePageOfItsOwn) {
    const platform::test::LowResolutionPrinter lowResolution;
    test::RecordingChartWindow window(640, 400);
    TabCount = 2;
    ChartTab[1] = ChartTab[0];
    ChartTab[1].Vgamen = 2;
    for (int tab = 0; tab < 2; ++tab) {
        const std::string pdf = std::string(KEB32_TEST_OUTPUT_DIR) + "/printed-tab" + std::to_string(tab) + ".pdf";
        QFile::remove(QString::fromStdString(pdf));
        platform::Printer printer;
        printer.SetPdfOutput(pdf);
        printer.BeginDoc();
        {
            PrinterDrawing drawing(printer);
            Printing = true;
            PaneDraw(tab, 1);
            Printing = false;
        }
        printer.EndDoc();
        QFile file(QString::fromStdString(pdf));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1) << tab;
    }
    EXPECT_EQ(PrintMargin, static_cast<std::int32_t>(1.5 * DrawUnit));
}

TEST_F(PaneRenderer, APaneImagePutOnTheClipboardReadsBackEqual) {
    test::RecordingChartWindow window(640, 400);
    PaneDraw(0, 1);
    platform::clipboardSetImage(window.PaneImage(1));
    const QImage back = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, window.PaneImage(1).convertToFormat(QImage::Format_RGB32));
}

TEST_F(PaneRenderer, ATabBeyondTheCountShowsTheBackgroundOnly) {
    test::RecordingChartWindow window(200, 100);
    WorkingSettingSet.ChartColors.BackColor = 0x203040;
    TabCount = 1;
    PaneDraw(1, 2);
    EXPECT_EQ(window.calls.size(), 0u);  // no menu refresh for tab 1
    const QImage& image = window.PaneImage(2);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0x40, 0x30, 0x20));
    EXPECT_EQ(image.pixelColor(190, 90), QColor(0x40, 0x30, 0x20));
}

// A fingerprint of a drawing's calls (FNV-1a over every field).
std::uint64_t fingerprint(const std::vector<DrawCall>& calls) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const DrawCall& c : calls) {
        for (const std::int64_t v : {std::int64_t{c.kind}, std::int64_t{c.x1}, std::int64_t{c.y1}, std::int64_t{c.x2},
                                     std::int64_t{c.y2}, std::int64_t{c.colour}, std::int64_t{c.fontHeight},
                                     std::int64_t{c.penStyle}, std::int64_t{c.penMode}, std::int64_t{c.penWidth}})
            mix(v);
        for (const char ch : c.text) mix(ch);
        mix(-1);
    }
    return h;
}

// Aspect lines of the major aspects in every row, the pictures' settings.
void majorAspectLines() {
    AspectLineMode = 1;
    for (int row = 0; row < 8; ++row) {
        const double orbs[10] = {4, 4, 1.5, 1.5, 1, 1, 0.5, 0.5, 0.5, 0.2};
        for (int i = 0; i < 10; ++i) WorkingSettingSet.AspectOrb[row][i] = orbs[i];
        for (int code = 0; code < 26; ++code)
            WorkingSettingSet.AspectKindOff[row][code] = AspectClass[static_cast<std::size_t>(code)] == kAspectMinor;
    }
}

// A tab with a second record draws what it drew before the rule that a
// second chart without a date is left out: the fingerprints of every view,
// with aspect lines to the second chart, and of the dial with its midpoint
// pictures, were taken from the drawing without that rule (the dial's again
// once its scale labels were kept inside the pane).
TEST_F(PaneRenderer, ATabWithASecondRecordDrawsAsBefore) {
    majorAspectLines();
    SetPaneTarget(1, &screen);
    const struct {
        int view;
        double harmonic;
        std::int32_t kind, lines;
        std::uint64_t print;
    } rows[] = {
        {0, 1, 0, 1, 16602068912423393479ull}, {1, 1, 0, 1, 6289972315216412914ull},
        {2, 1, 0, 1, 14149436892379463847ull}, {3, 1, 0, 1, 11186588256584988283ull},
        {4, 1, 0, 1, 8405967149958503955ull},  {5, 1, 0, 1, 8619343156756760319ull},
        {6, 1, 0, 1, 9693001116475856451ull},  {7, 1, 0, 1, 4162495696101147311ull},
        {8, 1, 0, 1, 4850399031881512110ull},  {0, 8, 2, 2, 715131788996648509ull},
    };
    for (const auto& r : rows) {
        test::RecordingChartWindow window(640, 400);
        ChartTab[0].Vgamen = r.view;
        ChartTab[0].HMN = r.harmonic;
        ChartTab[0].HMNT = r.kind;
        AspectLineMode = r.lines;
        screen.calls.clear();
        PaneDraw(0, 1);
        EXPECT_EQ(fingerprint(screen.calls), r.print)
            << "view " << r.view << " kind " << r.kind << " calls " << screen.calls.size();
    }
}

// A tab whose second record has no date draws nothing of a second chart:
// no glyph of points 24 to 47 in any view, no place to point at, the second
// chart's list columns blank under their titles; the first chart's glyphs
// are all there. A picture of the default view is left in the build folder.
TEST_F(PaneRenderer, WithoutASecondRecordNoSecondChartIsDrawn) {
    majorAspectLines();
    constexpr std::int32_t kSecondColour = 0x00C0C0;
    for (int p = 24; p < 48; ++p) {
        for (int r = 0; r < 2; ++r) WorkingSettingSet.ChartColors.PointColors[p][r] = kSecondColour;
        WorkingSettingSet.AspectPointOff[p][2] = 1;  // the transit ring has no points 24 to 47
    }
    {
        test::RecordingChartWindow window(900, 560);
        PaneDraw(0, 1);  // with the second record: its glyphs have places
        ASSERT_GT(GlyphLabelXY[24][0].x, 0);
        ASSERT_TRUE(window.PaneImage(1).save(
            QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/pane-with-second-chart.png")));
        ChartTab[0].NData2[0] = {};
        PaneDraw(0, 1);
        ASSERT_TRUE(window.PaneImage(1).save(
            QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/pane-no-second-chart.png")));
        for (int p = 24; p < 48; ++p)
            for (int r = 0; r < 3; ++r) EXPECT_EQ(GlyphLabelXY[p][r].x, -20) << p << " " << r;
    }
    SetPaneTarget(1, &screen);
    for (int view = 0; view <= 8; ++view) {
        test::RecordingChartWindow window(640, 400);
        ChartTab[0].Vgamen = view;
        screen.calls.clear();
        PaneDraw(0, 1);
        int first = 0, second = 0;
        for (const DrawCall& c : screen.Of(DrawCall::Text)) {
            second += c.colour == kSecondColour;
            first += c.colour == 0x0000C0 || c.colour == 0x008000 || c.colour == 0xC00000;
        }
        EXPECT_EQ(second, 0) << "view " << view;
        EXPECT_GT(first, 0) << "view " << view;
        // The titles of the second chart's columns stand alone: nothing below them.
        for (const std::string title : {"出生図２", "進行図２"}) {
            for (const DrawCall& t : screen.Of(DrawCall::Text)) {
                if (t.text != title) continue;
                for (const DrawCall& c : screen.Of(DrawCall::Text))
                    EXPECT_FALSE(c.x1 == t.x1 && c.y1 > t.y1) << "view " << view << " " << title << " " << c.text;
            }
        }
    }
}

TEST_F(PaneRenderer, PicturesOfTheViews) {
    AspectLineMode = 1;
    for (int row = 0; row < 8; ++row) {
        const double orbs[10] = {4, 4, 1.5, 1.5, 1, 1, 0.5, 0.5, 0.5, 0.2};
        for (int i = 0; i < 10; ++i) WorkingSettingSet.AspectOrb[row][i] = orbs[i];
        for (int code = 0; code < 26; ++code)
            WorkingSettingSet.AspectKindOff[row][code] = AspectClass[static_cast<std::size_t>(code)] == kAspectMinor;
    }
    for (int code = 0; code < 26; ++code) {
        const bool hard = AspectHard[static_cast<std::size_t>(code)] == 1;
        WorkingSettingSet.AspectLineColor[code + 1][0] = hard ? 0x8080FF : 0xFF8080;
        WorkingSettingSet.AspectLineColor[code + 1][1] = hard ? 0x0000FF : 0xFF0000;
        WorkingSettingSet.AspectLineStyle[code + 1][0] = 2;
    }
    for (int p = 24; p < 48; ++p)
        for (int r = 0; r < 3; ++r)
            WorkingSettingSet.AspectPointOff[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] = 1;
    for (const auto& [width, height] : {std::pair{640, 400}, std::pair{1920, 1080}}) {
        for (int view = 0; view <= 8; ++view) {
            test::RecordingChartWindow window(width, height);
            ChartTab[0].Vgamen = view;
            PaneDraw(0, 1);
            const std::string name = std::string(KEB32_TEST_OUTPUT_DIR) + "/pane-view" + std::to_string(view) + "-" +
                                     std::to_string(width) + ".png";
            ASSERT_TRUE(window.PaneImage(1).save(QString::fromStdString(name)));
        }
    }
    ChartTab[0].Vgamen = 0;
    ChartTab[0].HMNT = 2;
    ChartTab[0].HMN = 8;
    test::RecordingChartWindow window(1920, 1080);
    PaneDraw(0, 1);
    ASSERT_TRUE(
        window.PaneImage(1).save(QString::fromStdString(std::string(KEB32_TEST_OUTPUT_DIR) + "/pane-dial-1920.png")));
}

}  // namespace
}  // namespace chart3
