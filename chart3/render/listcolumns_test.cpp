// The list columns: the Sun-Moon rows, the transit column, the calendar
// line, and the five columns of a fixture chart drawn on pane images and on
// a two-page PDF (pictures in the build folder).
#include "listcolumns.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>
#include <string>

#include "canvastarget.h"
#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "drawing_fixture.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_printer.h"

namespace chart3 {
namespace {

// The suffix of the angle line, byte for byte as listcolumns.cpp appends it.
const char* const kDeg = "\xEF\xBE\x9F";

// A chart in pane 1: every point of every ring somewhere, cusps 30 degrees
// apart from an Ascendant, and the three records with their places.
void fixtureChart() {
    // 48 points (two charts of 24) times 3 rings in pane 1, from a fixed formula so the drawn
    // texts are the same on every run.
    for (int p = 0; p < 48; ++p) {
        for (int r = 0; r < 3; ++r) {
            astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][1];
            d.LP = std::fmod(37.77 * p + 101.3 * r + 5.123, 360.0);
            d.RA = std::fmod(d.LP + 2.5, 360.0);
            d.HX = std::fmod(d.LP + 40.25, 360.0);
            d.DC = 23.4 * std::sin(d.LP * 3.14159265358979 / 180.0);
            d.BP = p % 5 - 2.5;
            d.HZ = 45 - p;
            // DR takes the values 1 and 2 for a few points; p % 7 is tested first, so a point such
            // as 38 that meets both tests gets 1.
            d.DR = p % 7 == 3 ? 1 : (p % 11 == 5 ? 2 : 0);
        }
    }
    // Rows 0 to 12 of the first chart and 25 to 37 of the second, each ring 40 degrees on; the
    // second chart's ring 1 cusp 1 is 203.5 + 40 = 243.5.
    for (int i = 0; i <= 12; ++i) {
        for (int r = 0; r < 3; ++r) {
            CuspTable[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] =
                std::fmod(17.25 + 30 * i + 40 * r, 360.0);
            CuspTable[static_cast<std::size_t>(i + 25)][static_cast<std::size_t>(r)] =
                std::fmod(203.5 + 30 * i + 40 * r, 360.0);
        }
    }
    ChartVal& t = ChartTab[0];
    t.NData1[0] = {19850412, 73000, 139.6917, 35.6895, "山田太郎", "東京都千代田区", "", 0, true};
    t.NData2[0] = {19880923, 211500, 135.5023, 34.6937, "佐藤花子", "大阪府大阪市", "", 1, true};
    t.TData = {20240301, 120000, -0.1276, 51.5072, "経過", "London", "", 2, true};
}

class ListColumns : public test::DrawingTest {
protected:
    // Once per suite: the application and the glyph font that the texts are drawn with.
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        DrawingTest::SetUp();
        // Reads the captions so that the titles at 192 + c exist.
        window.ReadCaptions(KEB32_BUILD_SYSDIR);
        window.settings.ddu = 9.0 / 24.0;
        fixtureChart();
    }
    // Point 0 is the Sun and point 1 the Moon of the given ring, in pane 1.
    void sunMoon(int ring, double sun, double moon) {
        ChartPoints[0][static_cast<std::size_t>(ring)][1].LP = sun;
        ChartPoints[1][static_cast<std::size_t>(ring)][1].LP = moon;
    }
    // The texts drawn at a y.
    std::vector<DrawCall> atY(int y) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : screen.Of(DrawCall::Text)) {
            // An exact match of y; with size 1 the tests' rows fall at multiples of 10, so row 28
            // is at 280 and row 29 at 290.
            if (c.y1 == y) out.push_back(c);
        }
        return out;
    }
    test::StandInMainWindow window;
};

TEST_F(ListColumns, SunMoonAngleAndLunarDay) {
    const struct {
        double sun, moon;
        std::string angle, day;
    } rows[] = {
        {350, 10, "020", "02/28"}, {100, 99.5, "359", "28/28"}, {0, 0, "000", "01/28"}, {10, 190, "180", "15/28"}};
    for (const auto& r : rows) {
        screen.calls.clear();
        sunMoon(0, r.sun, r.moon);
        ListColumnShortWrite(0, 0, 1, 0, 0, 1);
        const std::vector<DrawCall> angle = atY(280), day = atY(290);
        ASSERT_EQ(angle.size(), 1u);
        ASSERT_EQ(day.size(), 1u);
        EXPECT_EQ(angle[0].text, glyphText(0) + "-" + glyphText(1) + " " + r.angle + kDeg) << r.sun;
        EXPECT_EQ(angle[0].colour, test::kLine);
        // Height 6 comes from the fixed 0.6 row size, whatever size the column is given.
        EXPECT_EQ(angle[0].fontHeight, 6);
        EXPECT_EQ(day[0].text, r.day) << r.sun;
    }
}

TEST_F(ListColumns, TitlePlaceRowsAndHousesOfTheTransitColumn) {
    // With y 24 and size 0.6, rows lie 6 apart: row 1 at 30 and row 3 at 42.
    ListColumnWrite(4, 0, 1, 100, 24, 0.6);
    const auto t = screen.Of(DrawCall::Text);
    EXPECT_EQ(t[0].text, "経過図");
    EXPECT_EQ(t[0].fontHeight, 6);
    EXPECT_EQ(t[1].text, "N  51.51");
    EXPECT_EQ(t[1].y1, 30);
    // A negative longitude prints as W with three integer digits: -0.1276 gives 000.13.
    EXPECT_EQ(t[2].text, "W 000.13");
    EXPECT_EQ(t[3].text, "London");
    EXPECT_EQ(t[3].y1, 42);
    // The Sun's row of the transit ring: its glyph at row 4 in the transit colour.
    EXPECT_EQ(t[4].text, glyphText(0));
    EXPECT_EQ(t[4].y1, 48);
    EXPECT_EQ(t[4].colour, test::pointColour(0, 2));
    // The house column starts at row 30.
    const DrawCall house1 = textCall("1");
    // The house column starts at row 30: 24 + 180.
    EXPECT_EQ(house1.y1, 24 + 30 * 6);
    EXPECT_EQ(house1.x1, 103);
}

TEST_F(ListColumns, SecondChartColumnsShowPoints24To47AndTheSecondCusps) {
    ListColumnHeadWrite(3, 0, 1, 0, 0, 1);
    auto t = texts();
    // The head writer has no point rows, so the four header texts are followed only by the house
    // column's 36 texts.
    ASSERT_EQ(t.size(), 4u + 36u);
    EXPECT_EQ(t[0], "進行図２");
    EXPECT_EQ(t[3], "大阪府大阪市");
    // 243.5 lies 3.50 into the sign at index 8 (240 = 8 times 30), hence glyph 0x2F + 8 and the
    // text 03.50.
    EXPECT_EQ(t[5], glyphText(0x2F + 8));  // cusp 1 of the second chart's progression: 243.5
    EXPECT_EQ(t[6], "03.50");
    screen.calls.clear();
    ListColumnModeWrite(1, 0, 1, 0, 0, 1, 1);
    const auto calls = screen.Of(DrawCall::Text);
    // With mode 1 on column 1, row 4 is point 24, the second chart's Sun, drawn in that point's
    // colour.
    EXPECT_EQ(calls[4].text, glyphText(0));
    EXPECT_EQ(calls[4].colour, test::pointColour(24, 0));
}

TEST_F(ListColumns, WithoutASecondRecordItsColumnsShowTheirTitlesOnly) {
    DreamspellFlag = 1;
    ListColumnWrite(0, 0, 1, 0, 0, 1);
    const std::vector<DrawCall> firstWithSecond = screen.calls;
    // An empty second record means the tab no longer has a second chart.
    ChartTab[0].NData2[0] = {};
    screen.calls.clear();
    ListColumnWrite(0, 0, 1, 0, 0, 1);
    EXPECT_EQ(screen.calls, firstWithSecond);  // the first chart's column keeps every cell
    // Every writer on columns 1 and 3 must now leave only the title.
    for (const int c : {1, 3}) {
        for (int form = 0; form < 4; ++form) {
            screen.calls.clear();
            if (form == 0) ListColumnWrite(c, 0, 1, 0, 0, 1);
            if (form == 1) ListColumnModeWrite(c, 0, 1, 0, 0, 1, 1);
            if (form == 2) ListColumnShortWrite(c, 0, 1, 0, 0, 1);
            if (form == 3) ListColumnHeadWrite(c, 0, 1, 0, 0, 1);
            EXPECT_EQ(texts(), std::vector<std::string>{c == 1 ? "出生図２" : "進行図２"}) << c << " " << form;
        }
    }
}

TEST_F(ListColumns, TheCalendarLineIsSizedByItsCharacters) {
    DreamspellFlag = 1;
    ListColumnShortWrite(4, 0, 1, 0, 0, 1);  // 1 March 2024: 黄 + 月 + 人
    ListColumnShortWrite(2, 0, 1, 0, 0, 1);  // the progressed column: 23 blanks
    // The head writer has no calendar line, so exactly two texts lie at 425, row 42.5 with q 10.
    ListColumnHeadWrite(0, 0, 1, 0, 0, 1);   // no calendar line
    const std::vector<DrawCall> lines = atY(425);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "黄月人");
    // 3.2 / 3 exceeds 0.7, so the size is capped, giving height 7.
    EXPECT_EQ(lines[0].fontHeight, 7);  // at most 0.7
    EXPECT_EQ(lines[0].colour, test::kLine);
    EXPECT_EQ(lines[1].text, std::string(23, ' '));
    // 3.2 / 23 is about 0.14, drawn 1 high.
    EXPECT_EQ(lines[1].fontHeight, 1);  // 3.2 / 23
}

// The five columns of the list view as the pane renderer places them.
void drawListColumns(std::int32_t pane) {
    const double u = DrawUnit;
    const double d = WorkingSettingSet.PrecisionFlag;
    for (int i = 0; i < 3; ++i)
        ListColumnWrite(2 * i, 0, pane, std::trunc((14 * i + 2 + 1.5 * i * d) * u), 2.4 * u, 0.6);
    for (int i = 0; i < 2; ++i)
        ListColumnWrite(2 * i + 1, 0, pane, std::trunc((14 * i + 9 + (1.5 * i + 0.7) * d) * u), 2.4 * u, 0.6);
}

TEST_F(ListColumns, FiveColumnsOfAFixtureChartOnThePaneAndOnPaper) {
    const platform::test::LowResolutionPrinter lowResolution;
    SetPaneTarget(1, nullptr);
    DreamspellFlag = 1;
    WorkingSettingSet.ChartColors.PointColors[0][0] = 0x0000FF;  // the Sun in red
    for (const auto& [width, height] : {std::pair{645, 400}, std::pair{1920, 1080}}) {
        test::RecordingChartWindow chartWindow(width, height);
        {
            // The drawing lives only inside this block, which closes before the pane image is
            // read.
            PaneDrawing drawing(1);
            ASSERT_NE(drawing.target(), nullptr);
            drawing.target()->Fill(0, 0, width, height, test::kBack);
            // The tighter of 51 units across and 28.5 down: 645 by 400 gives min(12.6, 14.0) =
            // 12.6.
            DrawUnit = std::min(width / 51.0, height / 28.5);
            drawListColumns(1);
        }
        const QImage& image = chartWindow.PaneImage(1);
        const std::string name = std::string(KEB32_TEST_OUTPUT_DIR) + "/listcolumns-" + std::to_string(width) + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(name)));
        // The Sun's glyph of column 0 in its point colour, on row 4.
        bool sunGlyph = false;
        // The Sun's cell: column 0 at 2 units across, row 4 at 2.4 + 4 times 0.6 units down, one
        // 0.6-unit glyph square.
        const int x0 = static_cast<int>(2 * DrawUnit), y0 = static_cast<int>(2.4 * DrawUnit + 4 * 0.6 * DrawUnit);
        for (int y = y0; y < y0 + static_cast<int>(0.6 * DrawUnit); ++y)
            for (int x = x0; x < x0 + static_cast<int>(0.6 * DrawUnit); ++x)
                sunGlyph = sunGlyph || image.pixelColor(x, y).red() > image.pixelColor(x, y).green() + 60;
        EXPECT_TRUE(sunGlyph) << width;
    }

    // Two pages: the normal and the fine number forms.
    const std::string pdf = std::string(KEB32_TEST_OUTPUT_DIR) + "/listcolumns.pdf";
    // Removing the old file keeps a leftover PDF from passing the page count.
    QFile::remove(QString::fromStdString(pdf));
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    printer.BeginDoc();
    {
        PrinterDrawing drawing(printer);
        Printing = true;
        for (int page = 0; page < 2; ++page) {
            if (page == 1) printer.NewPage();
            // Page 0 draws with PrecisionFlag and NumberStyle at 0, and page 1 with both at 1.
            WorkingSettingSet.PrecisionFlag = page;
            WorkingSettingSet.NumberStyle = page;
            DrawUnit = std::min(printer.PageWidth() / 51.0, printer.PageHeight() / 28.5);
            PrintMargin = static_cast<std::int32_t>(1.5 * DrawUnit);
            drawing.target().Fill(0, 0, printer.PageWidth(), printer.PageHeight(), test::kBack);
            drawListColumns(1);
        }
        Printing = false;
    }
    printer.EndDoc();
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counts page objects with any of three following characters; the page-tree object /Type
    // /Pages is not counted, since 's' follows there.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

}  // namespace
}  // namespace chart3
