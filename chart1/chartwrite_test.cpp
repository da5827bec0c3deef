/*
 * Tests the single-wheel chart drawing: the layout arithmetic of horoLayout, the degree,
 * coordinate and date texts, the aspect finder, and whole charts drawn by ChartWrite. Whole charts
 * go into a RecordingTarget, whose draw calls can be searched, or into a CanvasTarget over a
 * QImage, whose pixels can be read. The Drawing fixture loads the program-wide state that
 * ChartWrite reads: base settings, captions, house-system and node names, default chart settings,
 * and a fixed moment and place. Each test then edits that global state (Settei, HoroPoints,
 * BaseSettei, HoroData) and checks the recorded calls, the positions ChartWrite leaves behind, or
 * pixels. Some tests also save pictures under testing::picturePath.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/test_support.h"
#include "chart3/render/aspectfind.h"
#include "chart3/render/canvastarget.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/ringtime.h"
#include "chart3/settings/aspecttables.h"
#include "platform/colors.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"

namespace KEB32horon001 {
namespace {

using chart3::DrawCall;
using chart3::RecordingTarget;
using testing::ProgramFolder;

// Degrees to radians. The angles ChartWrite stores in HoroPoints[].TH and uses for lines are
// radians, so expected longitudes given in degrees are scaled by this.
constexpr double kRad = 3.141592653589793 / 180.0;

// True only when some recorded text call carries exactly this string; a text that merely contains
// it does not count.
bool hasText(const RecordingTarget& t, const std::string& text) {
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.text == text) return true;
    return false;
}

TEST(HoroLayout, UnitAndWheelFollowTheTargetAndTheNumberOfPointsShown) {
    // One row per layout: the picture size, the number of points shown, the dov flag, the printer
    // flag, then the expected unit and the integer geometry derived from it.
    struct Case {
        int width, height, shown, dov;
        bool printer;
        double unit;
        int margin, centerX, centerY, inner, main;
    };
    // In each row the expected unit is the smaller quotient. At 800 x 500, 800/47.8 ≈ 16.74 is
    // below 500/28.5 ≈ 17.54, so the width decides; at 1600 x 500, 33.47 exceeds 17.54, so the
    // height decides. On paper the 4000 x 2000 page gives 3600 x 1800, 1800/31 ≈ 58.06 and a
    // margin of 1.5 × 58.06 = 87.1, expected as 87, so the margin is truncated.
    const Case cases[] = {
        // 13 points shown: W / (0.9 x 12 + 37) = 800 / 47.8 against H / 28.5.
        {800, 500, 13, 0, false, 800 / 47.8, 0, 226, 238, 50, 180},
        {1600, 500, 13, 0, false, 500 / 28.5, 0, 237, 250, 52, 189},
        {700, 1000, 13, 0, false, 700 / 47.8, 0, 198, 208, 43, 158},
        // The Sun alone: W / 37.
        {370, 1000, 1, 0, false, 10.0, 0, 136, 143, 30, 108},
        // DOV 1: W / 47 whatever is shown.
        {940, 1000, 1, 1, false, 20.0, 0, 271, 285, 60, 216},
        // Paper: 0.9 of the page, H / 31, a margin of 1.5 U; then W / 47.8.
        {4000, 2000, 13, 0, true, 1800 / 31.0, 87, 784, 825, 174, 627},
        {4000, 3100, 13, 0, true, 3600 / 47.8, 112, 1017, 1070, 225, 813},
    };
    for (const Case& c : cases) {
        // The last three arguments choose the divisor: how many points are shown, dov, and screen
        // or printer.
        const HoroLayout l = horoLayout(c.width, c.height, c.shown, c.dov, c.printer);
        // The unit is a double built from the same quotient, so a tight tolerance is enough; the
        // remaining fields are whole pixels and must match exactly.
        EXPECT_NEAR(l.unit, c.unit, 1e-9) << c.width << "x" << c.height;
        EXPECT_EQ(l.margin, c.margin);
        EXPECT_EQ(l.centerX, c.centerX);
        EXPECT_EQ(l.centerY, c.centerY);
        EXPECT_EQ(l.innerRadius, c.inner);
        EXPECT_EQ(l.mainRadius, c.main);
    }
}

TEST(DegreeTexts, LabelsAndRowsOverDisplayKindAndLayout) {
    struct Case {
        double value;
        int dgt, kind, dov;
        const char *first, *second;
    };
    // With dgt 0 the second part is hundredths, truncated: 123.456 gives 03 within its 30-degree
    // section and 45. With dgt 1 it is minutes: 0.456 × 60 = 27.36 gives 27. Kind 2 with dgt 1 is
    // hours: 123.456 / 15 = 8.2304 gives 08, then 13.824 minutes gives 13.8. The 29.99999 and
    // 359.999 rows expect truncation that never carries into the next degree.
    const Case labels[] = {
        {123.456, 0, 0, 0, "03", "45"},  {123.456, 0, 2, 0, "123", "45"}, {123.456, 0, 4, 0, "03.", "45"},
        {123.456, 1, 0, 0, "03", "27"},  {123.456, 1, 2, 0, "08", "13.8"}, {123.456, 1, 4, 0, "03", "27"},
        {29.99999, 0, 0, 0, "29", "99"}, {29.99999, 0, 0, 1, "29", "99"}, {359.999, 0, 2, 0, "359", "99"},
    };
    for (const Case& c : labels) {
        const DegreeParts p = cuspDegreeParts(c.value, c.dgt, c.kind, c.dov);
        EXPECT_EQ(p.first, c.first) << c.value << " " << c.dgt << c.kind << c.dov;
        EXPECT_EQ(p.second, c.second) << c.value << " " << c.dgt << c.kind << c.dov;
    }

    struct Row {
        double value;
        int dgt, kind;
        const char *degrees, *mark, *fraction;
    };
    // The sign mark expected for kind 0 is the glyph at 0x2F plus the 30-degree section index,
    // which is 4 for 123.456 because 120 ≤ 123.456 < 150.
    const std::string leo = chart3::glyphText(0x2F + 4);
    // Rows expect dgt 0 to put the whole value into the fraction field with no degrees field. With
    // dgt 1 the degrees and the minutes are split, and kind 2 adds the h and m suffixes.
    const Row rows[] = {
        {123.456, 0, 0, "", leo.c_str(), "03.45"},
        {123.456, 0, 2, "", "", "123.45"},
        {123.456, 0, 4, "", "⑤", "03.45"},
        {123.456, 1, 0, "03", leo.c_str(), "27"},
        {123.456, 1, 2, "08h", "", "13.8m"},
        {123.456, 1, 4, "03", "⑤", "27"},
        // 5h59m57s and 23h59m57s: the minutes carry into the hour; 5h59m56s does not.
        {89.98751, 1, 2, "06h", "", "00.0m"},
        {359.98751, 1, 2, "00h", "", "00.0m"},
        {89.98335, 1, 2, "05h", "", "59.9m"},
    };
    // Carry example: 89.98751 / 15 = 5.99917 h, or 5 h 59.95 m. Rounded to tenths that is 60.0 m,
    // so the hour becomes 06 and the minutes 00.0. The 359.98751 row reaches 24 h and wraps to
    // 00h. In the 89.98335 row, 59.93 m rounds to 59.9 and does not carry.
    for (const Row& r : rows) {
        const RowCoordinate c = rowCoordinate(r.value, r.dgt, r.kind, 0);
        EXPECT_EQ(c.degrees, r.degrees) << r.dgt << r.kind;
        EXPECT_EQ(c.mark, r.mark) << r.dgt << r.kind;
        EXPECT_EQ(c.fraction, r.fraction) << r.dgt << r.kind;
    }
    // Unlike the labels, these round: -5.256 gives -05.26. A non-negative value gets a blank sign
    // with dgt 0 and a plus sign with dgt 1.
    EXPECT_EQ(rowSecondCoordinate(-5.256, 0), "-05.26");
    EXPECT_EQ(rowSecondCoordinate(0.001, 0), " 00.00");
    EXPECT_EQ(rowSecondCoordinate(12.5, 1), "+12ﾟ30'");
    // One sign column, then the date padded to eight digits and the time to six: 1234 becomes
    // 001234.
    EXPECT_EQ(dateTimeText(-5000315, 1234), "-05000315 001234");
    EXPECT_EQ(dateTimeText(20240506, 70809), " 20240506 070809");
    // Latitude drops the sign and pads to width with a blank. The third argument picks two
    // decimals (0), four decimals (1: 35.68126 gives 35.6813), or, as the last line expects, an
    // empty text (2).
    EXPECT_EQ(latitudeValueText(-35.68125, 0, 0), " 35.68");
    EXPECT_EQ(latitudeValueText(35.68126, 0, 1), "35.6813");
    EXPECT_EQ(latitudeValueText(35.5, 1, 0), " 35ﾟ30'");
    EXPECT_EQ(longitudeValueText(139.7671, 1, 0), "139ﾟ46'");  // three digits, no blank before them
    // Seconds are truncated too: 0.7671° is 46.026′, giving 46′; the remaining 0.026′ is 1.56″,
    // giving 01″. A longitude of 220 is shown as 140, measured the other way round from 360.
    EXPECT_EQ(longitudeValueText(-139.7671, 1, 1), "139ﾟ46'01\"");
    EXPECT_EQ(longitudeValueText(220.0, 0, 0), "140.00");
    EXPECT_EQ(latitudeValueText(35.5, 0, 2), "");
}

// The gap is 70.5 − 10 = 60.5, half a degree past 60. The Moon, at 13 a day, outruns the Sun at 1
// a day, so the gap is widening, and Aor is expected to be -0.5.
TEST(AspectFinder, TheMoonPassingTheSextileOfTheSunIsSeparatingAndTight) {
    HoroSettei s;
    std::uint8_t bunten = 0;
    // The default settings supply the OTT and ATT tables that AspectFindIn receives below.
    HoroDefaultSettei(s, bunten, 20240506, 0);
    astro::PlanetPointData sun, moon;
    sun.LP = 10;
    sun.DX = 1;
    moon.LP = 70.5;
    moon.DX = 13;
    const astro::Aspects a = chart3::AspectFindIn(sun, moon, kKindEcliptic, s.OTT.data(), s.ATT.data(), 0);
    EXPECT_EQ(a.Asp, 5);
    EXPECT_EQ(a.Ast, 1);
    EXPECT_EQ(a.Aas, 1);
    EXPECT_NEAR(a.Aor, -0.5, 1e-9);
}

// Charts drawn with the state as the program holds it.
struct Drawing : ProgramFolder {
    void SetUp() override {
        ProgramFolder::SetUp();
        // The base settings come first: the caption file name is derived from them, and their ddu
        // is passed to HoroDefaultSettei.
        ASSERT_EQ(astro::TAVOsettei(BaseSettei), 0);
        ASSERT_EQ(astro::LanguageDataRead(astro::captionFileName(BaseSettei, "KEB32common"), CommonCaptions), 0);
        // Copies the 11 house-system and 3 node-kind names from their caption offsets. The header
        // tests look for exactly these texts.
        for (int i = 0; i < 11; ++i) HouseSystemNames[i] = CommonCaptions[kCaptionHouseSystems + i];
        for (int i = 0; i < 3; ++i) NodeKindNames[i] = CommonCaptions[kCaptionNodeKinds + i];
        std::uint8_t bunten = 0;
        // HoroDefaultSettei reports the mode through bunten, which is copied into BaseSettei so
        // that ChartWrite draws with it.
        HoroDefaultSettei(Settei, bunten, 20240506, BaseSettei.ddu);
        BaseSettei.BUNTEN = bunten;
        // A fixed moment and place, so that every picture and expectation is reproducible.
        HoroData.Dymd = 20240506;
        HoroData.Dhms = 70809;
        HoroData.Dlon = 139.7671;
        HoroData.Dlat = 35.6812;
        HoroData.Dnat = "東京";
    }
    // Only these points shown, at these longitudes.
    void only(const std::vector<std::pair<int, double>>& points) {
        // 1 hides a point from the wheel (PLT) and from the aspects (AST). Setting every entry
        // first leaves only the listed points with 0, that is, shown. HoroCalc is not run, so
        // ChartWrite draws the longitudes written here as they stand.
        Settei.PLT.fill(1);
        Settei.AST.fill(1);
        for (auto [k, lp] : points) {
            Settei.PLT[k] = Settei.AST[k] = 0;
            HoroPoints[k].LP = lp;
        }
    }
};

TEST_F(Drawing, CrowdedGlyphsSpreadAroundTheirMeanAndStayInsideTheCircle) {
    struct Case {
        std::vector<double> longitudes, spread;
    };
    // Three glyphs 2° apart spread to 7.8° apart around their mean of 102. The second case crosses
    // 0°, keeps its mean at 0°, and puts the third at 360 − 7.8 = 352.2.
    const Case cases[] = {
        {{0, 100, 102, 104}, {0, 94.2, 102, 109.8}},
        {{0, 2, 358}, {0, 7.8, 352.2}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, double>> points;
        // The index in the list is the point number, so the first longitude belongs to point 0.
        for (std::size_t i = 0; i < c.longitudes.size(); ++i) points.push_back({static_cast<int>(i), c.longitudes[i]});
        only(points);
        RecordingTarget t;
        ChartWrite(t, 800, 500);
        for (std::size_t i = 0; i < c.spread.size(); ++i)
            EXPECT_NEAR(HoroPoints[i].TH, c.spread[i] * kRad, 1e-9) << i;
    }
}

TEST_F(Drawing, APointHiddenButInAspectsGetsItsLinesAtItsOwnAngle) {
    // Point 4 ends hidden from the wheel by only(), but AST[4] = 0 puts it back into the aspects.
    // Its 90.5° from the Sun at 10° is a square with half a degree of orb.
    only({{0, 10}, {1, 200}});
    HoroPoints[4].LP = 100.5;  // Mars, not shown: a square to the Sun
    Settei.AST[4] = 0;
    HoroPoints[0].LP = 10;
    HoroPoints[0].DX = 1;
    HoroPoints[4].DX = 0.5;
    RecordingTarget t;
    ChartWrite(t, 800, 500);
    // A hidden point keeps its own longitude as its angle, and its glyph stays at x = -20, the
    // position the later tests treat as not placed.
    EXPECT_NEAR(HoroPoints[4].TH, 100.5 * kRad, 1e-12);
    EXPECT_EQ(GlyphPos[4].x, -20);
    // The line's end point is recomputed as ChartWrite is expected to place it: radius 7.5 units,
    // angle measured from WheelAngle, x = centre − r cos, y = centre + r sin, truncated to int.
    // Exactly one line in colour CAT[7] may end there.
    const double r = 7.5 * DrawUnit, a = 100.5 * kRad - WheelAngle;
    const int x = static_cast<int>(WheelCenterX - r * std::cos(a)), y = static_cast<int>(WheelCenterY + r * std::sin(a));
    int found = 0;
    // Each matching line adds 1, since the bool converts to int.
    for (const DrawCall& c : t.Of(DrawCall::Line)) found += c.x2 == x && c.y2 == y && c.colour == Settei.CAT[7];
    EXPECT_EQ(found, 1);
}

TEST_F(Drawing, TheHeaderNamesModesFromTheirOwnCaptionsAndEmptyNamesOutOfRange) {
    HoroCalc();
    struct Case {
        std::uint8_t mode;
        const char *first, *second;
    };
    // Modes 0 to 3 pair two captions, one from each of two alternatives. Each mode must show its
    // own pair, the name of the default house system, and the node line.
    for (const Case c : {Case{0, "真", "幾"}, Case{1, "平", "幾"}, Case{2, "真", "視"}, Case{3, "平", "視"}}) {
        BaseSettei.BUNTEN = c.mode;
        RecordingTarget t;
        ChartWrite(t, 800, 500);
        EXPECT_TRUE(hasText(t, c.first)) << int(c.mode);
        EXPECT_TRUE(hasText(t, c.second)) << int(c.mode);
        EXPECT_TRUE(hasText(t, "Placidus"));
        EXPECT_TRUE(hasText(t, chart3::glyphText(0x0F) + chart3::glyphText(0x10) + "=真位置"));
    }
    // 11 is one past the last house-system name, so neither cusps nor a name should appear. NOD =
    // 200 is far past the three node names, so the node line ends at its equals sign.
    Settei.THO = 11;  // no such system: no cusps, no name
    HoroCalc();
    Settei.NOD = 200;
    RecordingTarget t;
    ChartWrite(t, 800, 500);
    EXPECT_TRUE(hasText(t, chart3::glyphText(0x0F) + chart3::glyphText(0x10) + "="));
    for (const std::string& name : HouseSystemNames) EXPECT_FALSE(hasText(t, name));
}

TEST_F(Drawing, AnEpochAYearAfterTheChartShowsItsPrecessionAndItsMonthAndStays) {
    // Mode 4 is the fixed-equinox mode. HoroCalc runs before HoroTime is read, so that the epoch
    // is set one year of 365.25 days (31557600 s) after a valid chart moment.
    BaseSettei.BUNTEN = 4;
    HoroCalc();
    const std::int64_t epoch = HoroTime + 31557600;
    Settei.SYU = epoch;
    RecordingTarget t;
    ChartWrite(t, 800, 500);
    EXPECT_TRUE(hasText(t, "固定春分点"));
    // Δ is expected to show about one year of precession, printed to three decimals.
    EXPECT_TRUE(hasText(t, "Δ=0.013"));
    EXPECT_TRUE(hasText(t, "2025/5/1"));
    EXPECT_EQ(Settei.SYU, epoch);  // the next chart refers to the same equinox
}

// In the fixed-equinox mode every line of the header, the last one (Δ=)
// included, ends inside the picture, whether its height or its width sets
// the unit; so do the mode lines of the other modes.
TEST_F(Drawing, EveryHeaderLineEndsInsideThePicture) {
    // HoroTime must be computed before SYU is derived from it.
    HoroCalc();
    Settei.SYU = HoroTime + 31557600;
    const struct {
        std::uint8_t mode;
        int width, height;
    } cases[] = {{4, 1600, 500}, {4, 800, 500}, {4, 2000, 400}, {0, 1600, 500}, {3, 2000, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        BaseSettei.BUNTEN = c.mode;
        RecordingTarget t;
        ChartWrite(t, c.width, c.height);
        bool delta = false;
        for (const DrawCall& text : t.Of(DrawCall::Text)) {
            // The bottom of each text, its top plus its font height, must not pass the picture's
            // last row.
            EXPECT_LE(text.y1 + text.fontHeight, c.height) << text.text;
            // rfind with position 0 only matches at the start, so this is a starts-with test.
            delta = delta || text.text.rfind("Δ=", 0) == 0;
        }
        EXPECT_EQ(delta, c.mode == 4);
    }
    // The picture where the height sets the unit, kept to look at.
    BaseSettei.BUNTEN = 4;
    // The canvas target's scope ends before the image is saved.
    QImage wide(1600, 500, QImage::Format_RGB32);
    {
        chart3::CanvasTarget target(wide);
        ChartWrite(target, wide.width(), wide.height());
    }
    wide.save(QString::fromStdString(testing::picturePath("chart1-fixed-equinox-header.png")));
}

TEST_F(Drawing, LunationChartsAtEclipsesAreMarked) {
    struct Case {
        double date, time;  // universal time of the lunation
        int name;
        int mark;  // 0 none
    };
    const Case cases[] = {
        {20240408, 182100, kCaptionNewMoon, kCaptionSolarEclipse},  // total
        {20241002, 184900, kCaptionNewMoon, kCaptionSolarEclipse},  // annular
        {20221108, 110200, kCaptionFullMoon, kCaptionLunarEclipse},  // total
        {20250314, 65500, kCaptionFullMoon, kCaptionLunarEclipse},   // total
        {20240111, 115700, kCaptionNewMoon, 0},
        {20240125, 175400, kCaptionFullMoon, 0},
        {20240325, 70000, kCaptionFullMoon, 0},  // penumbral only
    };
    // With ddu 0 the listed times are used as entered, as universal times.
    BaseSettei.ddu = 0;
    for (const Case& c : cases) {
        HoroData.Dymd = c.date;
        HoroData.Dhms = c.time;
        HoroData.Dnam = CommonCaptions[c.name];
        HoroCalc();
        RecordingTarget t;
        ChartWrite(t, 800, 500);
        // At an eclipse, ChartWrite is expected to replace the lunation caption in HoroData.Dnam
        // with the eclipse caption. A penumbral-only full moon keeps its caption.
        EXPECT_EQ(HoroData.Dnam, CommonCaptions[c.mark ? c.mark : c.name]) << c.date;
    }
    // Another name is never tested.
    HoroData.Dymd = 20240408;
    HoroData.Dhms = 182100;
    // An empty title stays empty even at an eclipse; only the lunation captions are replaced.
    HoroData.Dnam = "";
    HoroCalc();
    RecordingTarget t;
    ChartWrite(t, 800, 500);
    EXPECT_EQ(HoroData.Dnam, "");
}

TEST_F(Drawing, TheScreenPictureShowsBackgroundGridAndAspectColours) {
    // The Sun alone: one grid cell.
    only({{0, 10}});
    HoroData.Dnam = "";
    QImage lone(800, 500, QImage::Format_RGB32);
    {
        chart3::CanvasTarget target(lone);
        ChartWrite(target, 800, 500);
    }
    lone.save(QString::fromStdString(testing::picturePath("chart1-lone-sun.png")));
    const double U = DrawUnit;
    // With the Sun alone the unit is the smaller of 800/37 ≈ 21.62 and 500/28.5 ≈ 17.54, so the
    // height decides.
    EXPECT_NEAR(U, 800 / 37.0 < 500 / 28.5 ? 800 / 37.0 : 500 / 28.5, 1e-9);
    EXPECT_EQ(lone.pixelColor(2, 499), platform::toQColor(Settei.CBA));
    // The cell's frame: its right edge in CLI, nothing right of it.
    const int right = static_cast<int>(35.1 * U + 0.9 * U);
    const int middle = static_cast<int>(2 * U + 0.45 * U);
    EXPECT_EQ(lone.pixelColor(right, middle), platform::toQColor(Settei.CLI));
    EXPECT_EQ(lone.pixelColor(right + 3, middle), platform::toQColor(Settei.CBA));

    // A square of the Sun and Mars: its line in the tight square colour.
    only({{0, 10}, {4, 100}});
    HoroPoints[4].DX = 0.5;
    HoroPoints[0].DX = 1;
    // Setting both colour slots makes the check independent of which of the two points is taken as
    // first in the pair.
    Settei.CAT[7] = Settei.CAT[17] = 0x00A0FF;  // the square either way round
    QImage square(800, 500, QImage::Format_RGB32);
    {
        chart3::CanvasTarget target(square);
        ChartWrite(target, 800, 500);
    }
    square.save(QString::fromStdString(testing::picturePath("chart1-square.png")));
    const double r = 7.5 * DrawUnit;
    const double a = HoroPoints[0].TH - WheelAngle, b = HoroPoints[4].TH - WheelAngle;
    // The midpoint of the aspect line between the two points on the 7.5-unit circle. A 3 x 3
    // neighbourhood is searched because the midpoint is truncated and the line is drawn in whole
    // pixels.
    const int mx = static_cast<int>(WheelCenterX - r * (std::cos(a) + std::cos(b)) / 2);
    const int my = static_cast<int>(WheelCenterY + r * (std::sin(a) + std::sin(b)) / 2);
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) found = found || square.pixelColor(mx + dx, my + dy) == platform::toQColor(0x00A0FF);
    EXPECT_TRUE(found) << mx << "," << my;
}

TEST_F(Drawing, ThePresentChartDrawsInEveryKind) {
    HoroCalc();
    // Every coordinate kind crossed with five house systems. Each pass reruns HoroCalc because
    // both CoordKind and THO feed the computation.
    for (const std::int32_t kind : {kKindEcliptic, kKindEquatorial, kKindHouse}) {
        CoordKind = kind;
        for (const std::uint8_t tho : {0, 1, 3, 6, 10}) {
            Settei.THO = tho;
            HoroCalc();
            QImage picture(1200, 700, QImage::Format_RGB32);
            {
                chart3::CanvasTarget target(picture);
                ChartWrite(target, 1200, 700);
            }
            const std::string name = "chart1-kind" + std::to_string(kind) + "-house" + std::to_string(tho) + ".png";
            // Only some combinations are saved; every combination is checked.
            if (tho == 0 || kind == kKindEcliptic) picture.save(QString::fromStdString(testing::picturePath(name)));
            // Every shown glyph has its place; house labels only in kind 0.
            for (int k = 0; k < kHoroPoints; ++k) EXPECT_EQ(GlyphPos[k].x != -20, Settei.PLT[k] == 0) << k;
            EXPECT_EQ(CuspLabelPos[0].x != -20, kind == kKindEcliptic);
        }
    }
    // Degrees and minutes: the place label and the right ascensions.
    Settei.DGT = 1;
    for (const std::int32_t kind : {kKindEcliptic, kKindEquatorial}) {
        CoordKind = kind;
        QImage picture(1200, 700, QImage::Format_RGB32);
        {
            chart3::CanvasTarget target(picture);
            ChartWrite(target, 1200, 700);
        }
        picture.save(QString::fromStdString(
            testing::picturePath("chart1-kind" + std::to_string(kind) + "-degrees-minutes.png")));
    }
}

}  // namespace
}  // namespace KEB32horon001
