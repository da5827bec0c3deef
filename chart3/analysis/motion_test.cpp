// The motion diagram on samples set by hand: which points the interval
// lets through, the step keys, the sixteen forms of a table row, and what
// the picture draws of the tracks, glyphs, rows and aspect lines (on a
// recording target).
#include "motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "shared/astro/timescales.h"

namespace chart3 {
namespace {

// Set as PointColor in SetUp and used by no other colour, so tracks() can pick the track segments
// out of all drawn lines by this value alone.
constexpr std::int32_t kTrack = 0x00AA00;  // CPL, the tracks' colour only
// The colour the picture is expected to give the rows of points the interval or the display flags
// leave out.
constexpr std::int32_t kGrey = 0x7F7F7F;

// Replaces the global working settings and chart state with known values for each test and puts
// them back afterwards, because the motion code reads and writes globals that would otherwise
// carry over between tests.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = WorkingSettingSet;
        WorkingSettingSet = SettingSet{};
        resetChartState();
        // A zone of nine hours in days (9 / 24 = 0.375); the texts test builds its start moment
        // with it.
        main_.settings.ddu = 9.0 / 24.0;
        main_.common[407] = "進行";
        // The texts test expects this word in the caption when MotionProgressed is 0.
        main_.common[408] = "経過";
        ChartColorSet& c = WorkingSettingSet.ChartColors;
        c.BackColor = 0xFFFFFF;
        c.LineColor = 0x202020;
        c.PointColor = kTrack;
        c.SignColor = 0x008000;
        c.ValueColor = 0x800000;
        // Each point gets its own transit-ring colour (0x0000C0 + p), distinct from kTrack and
        // kGrey, so a glyph's colour tells whether it was greyed.
        for (int p = 0; p < kPointCount; ++p) c.PointColors[p][2] = 0x0000C0 + p;
        CurrentTab = 0;
        MotionStart = 4500000000;
        // 8640 s a sample: 100 samples span 864000 s, which is 10 days.
        MotionInterval = 8640;
        MotionSampleCount = 100;
        MotionLine = 0;
        MotionAspectLines = 0;
        MotionProgressed = 0;
        MotionSampleUnread = {};
        // Every point 0.1 degree further each sample, point p starting at 15 p.
        for (int k = 0; k < kMotionSampleTotal; ++k)
            for (int p = 0; p < kMotionPoints; ++p) {
                astro::PlanetPointData& d = MotionSamples[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)];
                d = {};
                // The points start 15 degrees apart and move 10 degrees over the whole span, so no
                // two tracks meet and no step comes near the 18-degree gap.
                d.LP = 15.0 * p + 0.1 * k;
            }
    }
    void TearDown() override {
        MotionSamples = {};
        MotionSampleUnread = {};
        MotionInterval = 8640;
        MotionLine = 0;
        MotionAspectLines = 0;
        MotionProgressed = 0;
        MotionIntervalCaption.clear();
        resetChartState();
        WorkingSettingSet = saved_;
        // Puts the drawing unit back to 1.0 for whatever runs next.
        DrawUnit = 1.0;
    }
    // The picture at 840 x 600: unit 17.14.
    RecordingTarget draw() {
        RecordingTarget t;
        // Keeps the returned geometry so the helpers and tests can turn radii and angles into
        // expected positions.
        geometry = MoveWrite(t, 840, 600);
        return t;
    }
    static std::vector<DrawCall> tracks(const RecordingTarget& t) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : t.Of(DrawCall::Line))
            if (c.colour == kTrack) out.push_back(c);
        return out;
    }
    // Texts of a point glyph whose cell starts inside the sign ring.
    int wheelGlyphs(const RecordingTarget& t) const {
        int n = 0;
        for (const DrawCall& c : t.Of(DrawCall::Text)) {
            const double dx = c.x1 - geometry.cx, dy = c.y1 - geometry.cy;
            const double r = geometry.r2 + geometry.u;  // a cell's corner may stand out a little
            // The squared distance is compared with the squared radius, which avoids a square
            // root.
            const bool onWheel = dx * dx + dy * dy < r * r;
            for (int p = 0; p < kMotionPoints; ++p)
                if (onWheel && c.text == glyphText(p)) ++n;
        }
        return n;
    }

    test::StandInMainWindow main_;
    MotionGeometry geometry;

private:
    SettingSet saved_;
};

TEST_F(MotionTest, TheIntervalLimitsWhichPointsAreDrawn) {
    const std::vector<int> fastAndSlow = {5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    std::vector<int> all(24);
    for (int p = 0; p < 24; ++p) all[static_cast<std::size_t>(p)] = p;
    std::vector<int> noMoonNoAngles = {0, 2, 3, 4};
    noMoonNoAngles.insert(noMoonNoAngles.end(), fastAndSlow.begin(), fastAndSlow.end());
    std::vector<int> noAngles = noMoonNoAngles;
    // Inserting at position 1 keeps the list ascending ({0, 1, 2, 3, 4, 5, ...}), the order in
    // which `shown` is built below.
    noAngles.insert(noAngles.begin() + 1, 1);
    const struct {
        const char* item;
        std::vector<int> shown;
    } rows[] = {
        {"10m", all},              {"1h", all},          {"6h", noAngles},   {"1d", noAngles},
        {"7d", noMoonNoAngles},    {"30d", noMoonNoAngles}, {"1y", fastAndSlow}, {"5y", fastAndSlow},
        {"10y", fastAndSlow},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        // Looks the caption up in the interval table, so the test follows whatever seconds the
        // table gives that caption.
        const auto item = std::find_if(kMotionIntervalItems.begin(), kMotionIntervalItems.end(),
                                       [&](const MotionIntervalItem& i) { return std::string(i.caption) == r.item; });
        ASSERT_NE(item, kMotionIntervalItems.end());
        MotionInterval = item->seconds;
        std::vector<int> shown;
        for (int p = 0; p < 24; ++p)
            if (MotionPointShown(p)) shown.push_back(p);
        EXPECT_EQ(shown, r.shown);
    }
}

TEST_F(MotionTest, DisplayFlagsOfTheSampledRingHidePoints) {
    MotionInterval = 360;  // every point passes its limit
    // PointHidden is indexed by point and ring; the mode chooses which ring's flag applies.
    WorkingSettingSet.PointHidden[4][2] = 1;  // Mars hidden in the transit ring
    WorkingSettingSet.PointHidden[6][1] = 1;  // Saturn hidden in the progressed ring
    EXPECT_FALSE(MotionPointShown(4));
    EXPECT_TRUE(MotionPointShown(6));
    MotionProgressed = 1;
    MotionInterval = 6311385;  // no limit in progressed mode
    EXPECT_TRUE(MotionPointShown(4));
    EXPECT_FALSE(MotionPointShown(6));
    // The Moon and point 10, which the long transit intervals hide, stay shown in progressed mode.
    EXPECT_TRUE(MotionPointShown(1));
    EXPECT_TRUE(MotionPointShown(10));
}

// The keys as the window names them (its test types all three forms).
TEST_F(MotionTest, StepKeysMoveTheStartBySeconds) {
    const struct {
        char key;
        std::int64_t seconds;
    } rows[] = {
        {'c', -31556926}, {'z', -604800}, {'a', -86400}, {'q', -3600},  {'1', -60},    {'3', -1},
        {'4', 1},         {'2', 60},      {'w', 3600},   {'s', 86400},  {'x', 604800}, {'v', 31556926},
    };
    // The twelve keys pair up, each with its negative.
    for (const auto& r : rows) EXPECT_EQ(MotionStepSeconds(r.key), r.seconds) << r.key;
    // Keys outside the table give an empty optional, not zero.
    for (char other : {'b', '0', '5', 'e', ' '}) EXPECT_FALSE(MotionStepSeconds(other).has_value()) << other;
}

// A longitude of 217.123456 degrees (Scorpio 7.123456; 217 deg 7' 24.44";
// 14 h 28 m 29.63 s, of which the time form keeps whole seconds): each
// field worked out by hand.
TEST_F(MotionTest, TableRowsInAllSixteenForms) {
    const std::string scorpio = SignGlyphText[7];
    const std::string eighth = HouseSectorText[7];
    const std::string deg = "\xEF\xBE\x9F";
    struct Field {
        std::string text;
        double width;
    };
    // The rows list precision, style and kind first; MotionRowFields takes kind before precision.
    const struct {
        int precision, style, kind, harmonicKind;
        // A field with empty text and width 0 is one the form leaves out.
        Field a, b, c, d;
    } rows[] = {
        {1, 0, 0, 2, {}, {}, {"217.1235", 3.4}, {}},
        {1, 0, 0, 0, {}, {scorpio, 1.6}, {"07.1235", 3.5}, {}},
        {1, 0, 2, 0, {}, {}, {"217.1235", 4.5}, {}},
        {1, 0, 4, 0, {}, {eighth, 1.6}, {"07.1235", 3.5}, {}},
        {1, 1, 0, 2, {"217" + deg, 2}, {}, {"07'", 1.5}, {"24\"", 1.5}},
        {1, 1, 0, 0, {"07", 1.1}, {scorpio, 1}, {"07'", 1.5}, {"24\"", 1.5}},
        {1, 1, 2, 0, {"14h", 1.6}, {}, {"28m", 1.6}, {"29.0s", 2.5}},
        {1, 1, 4, 0, {"07", 1}, {eighth, 1.2}, {"07'", 1.5}, {"24\"", 1.5}},
        {0, 0, 0, 2, {}, {}, {"217.12", 2.9}, {}},
        {0, 0, 0, 0, {}, {scorpio, 1.2}, {"07.12", 2.6}, {}},
        {0, 0, 2, 0, {}, {}, {"217.12", 3.2}, {}},
        {0, 0, 4, 0, {}, {eighth, 1.2}, {"07.12", 2.6}, {}},
        {0, 1, 0, 2, {"217" + deg, 2}, {}, {"07", 1.2}, {}},
        {0, 1, 0, 0, {"07", 1.1}, {scorpio, 1.2}, {"07", 1.2}, {}},
        {0, 1, 2, 0, {"14h", 1.6}, {}, {"28.4m", 2.7}, {}},
        {0, 1, 4, 0, {"07", 1}, {eighth, 1.2}, {"07", 1.2}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "DOV " << r.precision << " DGT " << r.style << " kind " << r.kind
                                        << " HMNT " << r.harmonicKind);
        const std::array<MotionField, 4> f = MotionRowFields(217.123456, r.kind, r.precision, r.style, r.harmonicKind);
        const Field want[4] = {r.a, r.b, r.c, r.d};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(f[static_cast<std::size_t>(k)].text, want[k].text) << "field " << "ABCD"[k];
            // Widths are compared exactly, since layout code places the next field by them.
            EXPECT_DOUBLE_EQ(f[static_cast<std::size_t>(k)].width, want[k].width) << "field " << "ABCD"[k];
        }
    }
    EXPECT_EQ(MotionRowFields(217.123456, 2, 1, 0, 2)[2].text, "217.1235") << "the dial form is the ecliptic's alone";
}

TEST_F(MotionTest, ATrackStepOfEighteenDegreesOrMoreLeavesAGap) {
    // Fourteen points shown, each drawn as 100 segments between 101 samples.
    MotionInterval = 3153600;  // "1y": points 5 to 9 and 15 to 23 only
    const struct {
        double step;
        bool drawn;
    } rows[] = {{17.9, true}, {18.0, false}, {-18.0, false}, {-17.9, true}, {342.1, true}, {341.9, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        for (int k = 0; k < kMotionSampleTotal; ++k)
            MotionSamples[static_cast<std::size_t>(k)][5].LP = 100.0 + (k >= 50 ? r.step : 0.0);
        const RecordingTarget t = draw();
        const std::vector<DrawCall> lines = tracks(t);
        // 14 points of 100 segments, less the one at the step when it is a gap.
        EXPECT_EQ(lines.size(), 14u * 100u - (r.drawn ? 0u : 1u));
    }
    // The segment after a gap starts at the sample beyond it.
    for (int k = 0; k < kMotionSampleTotal; ++k) MotionSamples[static_cast<std::size_t>(k)][5].LP = k < 50 ? 0.0 : 90.0;
    const RecordingTarget t = draw();
    const double u = geometry.u;
    // The expected radius of sample k is r1 + k × u / 10. At 90 degrees only y changes, so the y
    // ends identify the segment as pixels.
    const auto at = [&](double r) { return pixelOf(geometry.cy + std::sin(90.0 * 3.141592653589793 / 180) * r); };
    bool found = false;
    for (const DrawCall& c : tracks(t))
        if (c.y1 == at(50 * 10 * u / 100 + geometry.r1) && c.y2 == at(51 * 10 * u / 100 + geometry.r1)) found = true;
    EXPECT_TRUE(found) << "the segment from sample 50 to 51 at 90 degrees";
}

TEST_F(MotionTest, WithoutAPointThatPassesNoGlyphAndNoAspectLine) {
    MotionAspectLines = 1;
    // An 8-degree orb for every pair, so the 60-degree Sun-Moon separation counts as a sextile.
    for (auto& row : WorkingSettingSet.AspectOrb) std::fill(std::begin(row), std::end(row), 8.0);
    // Sun and Moon 60 degrees apart: a sextile with every point shown.
    for (auto& sample : MotionSamples) {
        sample[0].LP = 10.0;
        sample[1].LP = 70.0;
    }
    MotionInterval = 360;
    RecordingTarget t = draw();
    // One wheel glyph for each of the 24 points, all shown at this interval.
    EXPECT_EQ(wheelGlyphs(t), 24);
    const auto aspectLines = [&](const RecordingTarget& r) {
        // No other drawing colour is set to 0x123456, so only aspect lines are counted.
        return std::count_if(r.calls.begin(), r.calls.end(),
                             [](const DrawCall& c) { return c.kind == DrawCall::Line && c.colour == 0x123456; });
    };
    // The sextile's colours, dexter (60) and sinister (300 degrees).
    for (int a : {6, 20})
        for (int tight : {0, 1}) WorkingSettingSet.AspectLineColor[a][tight] = 0x123456;
    t = draw();
    EXPECT_GE(aspectLines(t), 1);

    // Hides every point in the transit ring, the ring sampled when MotionProgressed is 0.
    for (int p = 0; p < kMotionPoints; ++p) WorkingSettingSet.PointHidden[p][2] = 1;
    t = draw();
    EXPECT_EQ(wheelGlyphs(t), 0);
    EXPECT_EQ(aspectLines(t), 0);
    EXPECT_TRUE(tracks(t).empty());
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.text == glyphText(0)) {
            EXPECT_EQ(c.colour, kGrey) << "the table row stays, grey";
        }
}

TEST_F(MotionTest, TheSevenDayIntervalGreysTheMoonAndTheAnglesRows) {
    // Worked count: points 1 and 10 to 14 are greyed, leaving 24 - 6 = 18 wheel glyphs.
    MotionInterval = 60480;
    const RecordingTarget t = draw();
    for (const DrawCall& c : t.Of(DrawCall::Text)) {
        for (int p : {1, 10, 11, 12, 13, 14})
            if (c.text == glyphText(p)) {
                EXPECT_EQ(c.colour, kGrey) << "point " << p;
            }
        if (c.text == glyphText(0)) {
            EXPECT_EQ(c.colour, WorkingSettingSet.ChartColors.PointColors[0][2]);
        }
    }
    EXPECT_EQ(wheelGlyphs(t), 18);
}

TEST_F(MotionTest, ASampleTheEphemerisCouldNotGiveDrawsNothing) {
    MotionInterval = 360;
    // Measured at the same interval, so the difference counts only the unread samples.
    const std::size_t full = tracks(draw()).size();
    MotionSampleUnread[100] = true;  // the glyphs' sample
    MotionSampleUnread[0] = true;    // the cursor's sample (line 0)
    MotionSampleUnread[40] = true;
    const RecordingTarget t = draw();
    // For each point, sample 0 loses 0→1, sample 100 loses 99→100, and sample 40 loses both 39→40
    // and 40→41. That is 4 segments, times 24 points.
    EXPECT_EQ(tracks(t).size(), full - 24u * 4u) << "no segment into or out of samples 0, 40 and 100";
    EXPECT_EQ(wheelGlyphs(t), 0);
    // The rows keep their glyphs but show no values.
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.y1 >= pixelOf(7.5 * geometry.u)) {
            EXPECT_NE(c.colour, WorkingSettingSet.ChartColors.ValueColor) << c.text;
        }
}

TEST_F(MotionTest, TheTextsNameTheSpanTheModeAndTheCursorMoment) {
    MotionStart = astro::DYDTtoEphmerisTime(20240320, 0, main_.settings.ddu, 0);
    MotionInterval = 8640;
    MotionIntervalCaption = "1d";
    MotionLine = 3;
    const RecordingTarget t = draw();
    std::vector<std::string> texts;
    for (const DrawCall& c : t.Of(DrawCall::Text)) texts.push_back(c.text);
    for (const char* want : {"20240320 000000 ～", "20240330 000000", "経過  1d間隔×10", "Line=3", "20240323 000000"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
}

}  // namespace
}  // namespace chart3
