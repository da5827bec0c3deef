// The classical dignities on a chart set by hand (rows worked from the
// tables by hand) and the degree rulers.
#include "classical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chart3/render/drawtarget.h"
#include "chart3/settings/aspecttables.h"

namespace chart3 {
namespace {

std::string g(int point) { return glyphText(point); }

// Sun 200 with the Ascendant 10: a day chart. Moon 340, Mercury 65, Venus
// 100, Mars 22, Jupiter 250, Saturn 95, node 130.
std::array<astro::PlanetPointData, kClassicalPoints> handChart() {
    std::array<astro::PlanetPointData, kClassicalPoints> p{};
    const double l[] = {200, 340, 65, 100, 22, 250, 95};
    for (int k = 0; k < 7; ++k) p[static_cast<std::size_t>(k)].LP = l[k];
    p[10].LP = 10;
    p[14].LP = 45;
    p[15].LP = 130;
    return p;
}

TEST(Classical, RowsOfPlanetsWorkedByHand) {
    const auto points = handChart();
    const struct {
        std::int32_t planet;
        std::array<std::string, 7> cells;
        const char* score;
        const char* why;
    } rows[] = {
        {4, {"<" + g(4) + ">", " " + g(0) + " ", " " + g(0) + " ", "<" + g(4) + ">", " " + g(3) + " ", " " + g(3) + " ",
             " " + g(6) + " "},
         " 7", "Mars at 22 Aries: own sign and own term"},
        {3, {" " + g(1) + " ", " " + g(5) + " ", " " + g(4) + " ", " " + g(5) + "m", " " + g(2) + " ", " " + g(6) + " ",
             " " + g(4) + " "},
         "-5p", "Venus at 10 Cancer: no dignity; Jupiter in Venus's term is a mutual term"},
        {6, {" " + g(1) + " ", " " + g(5) + " ", " " + g(4) + " ", " " + g(4) + " ", " " + g(3) + " ", "<" + g(6) + ">",
             " " + g(4) + " "},
         "-10p", "Saturn at 5 Cancer: only its detriment"},
        {2, {"<" + g(2) + ">", " " + g(15) + " ", " " + g(6) + " ", "<" + g(2) + ">", " " + g(5) + " ", " " + g(5) + " ",
             " \u3000 "},
         " 7", "Mercury at 5 Gemini: the node exalted, Saturn's triplicity by day, its own term"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        const DignityRow row = DignityRowOf(points, r.planet);
        EXPECT_EQ(row.cells, r.cells);
        EXPECT_EQ(row.scoreText, r.score);
    }
}

TEST(Classical, MutualReceptionByDomicileScoresFive) {
    auto points = handChart();
    points[1].LP = 40;   // Moon in Taurus
    points[3].LP = 100;  // Venus in Cancer
    const DignityRow venus = DignityRowOf(points, 3);
    EXPECT_EQ(venus.cells[0], " " + g(1) + "M");
    EXPECT_EQ(venus.scoreText, " 5");
    const DignityRow moon = DignityRowOf(points, 1);
    EXPECT_EQ(moon.cells[0], " " + g(3) + "M");
    EXPECT_EQ(moon.cells[1], "<" + g(1) + ">") << "the Moon exalted in Taurus";
    EXPECT_EQ(moon.scoreText, " 10") << "mutual 5, exalted 4, own face 1";
}

TEST(Classical, RulersAtTheEdgesOfTheTables) {
    EXPECT_EQ(TermRuler(29.99), 6);
    EXPECT_EQ(TermRuler(30.0), 3);
    EXPECT_EQ(TermRuler(359.5), 6);
    EXPECT_EQ(FaceRuler(359.9), 4) << "face 35 starts the cycle again: Mars";
    EXPECT_EQ(DomicileRuler(360.0), -1);
    EXPECT_EQ(FaceRuler(-0.5), -1);
    EXPECT_EQ(ExaltationRuler(130.0), -1);
    EXPECT_TRUE(IsDayChart(190.0, 10.0));
    EXPECT_FALSE(IsDayChart(189.9, 10.0));
    EXPECT_EQ(TriplicityRuler(10.0, 100.0, 5.0), 5) << "night: Jupiter rules the fire signs";
}

TEST(Classical, DegreeRulers) {
    const struct {
        std::int32_t degree;
        bool day;
        std::string text;
    } rows[] = {{199, false, g(2) + g(3) + g(6)}, {199, true, g(6) + "\u3000"}, {10, true, g(0) + "\u3000"},
                {10, false, g(0) + g(4)},         {356, false, g(4) + "\u3000"}, {356, true, g(5) + "\u3000"},
                {360, true, ""},                  {-1, false, ""}};
    for (const auto& r : rows) EXPECT_EQ(DegreeRulerText(r.degree, r.day), r.text) << r.degree << " " << r.day;
}

TEST(Classical, TheTableShowsMotionsCuspsAndTheKindOfChart) {
    ClassicalView v;
    v.points = handChart();
    v.points[2].DX = -0.5;
    v.points[1].DX = 13.25;
    for (int k = 0; k < 12; ++k) v.cusps[static_cast<std::size_t>(k)] = 10.0 + 30.0 * k;
    v.cusps[6] = 199.5;
    v.day = "昼";
    v.night = "夜";
    v.houseMark = "室";
    RecordingTarget t;
    const int u = ClassicalTableWrite(t, 560, 440, v);
    ASSERT_EQ(u, 20) << "min(560 / 28, 440 / 15)";
    std::vector<std::string> texts;
    for (const DrawCall& c : t.Of(DrawCall::Text)) texts.push_back(c.text);
    const auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has(g(2) + "-000ﾟ30'00\"")) << "a slow retrograde motion keeps its sign";
    EXPECT_TRUE(has(g(1) + " 013ﾟ15'00\""));
    EXPECT_TRUE(has("昼"));
    EXPECT_FALSE(has("夜"));
    EXPECT_TRUE(has(" 7室"));
    EXPECT_TRUE(has("12室"));
    EXPECT_TRUE(has(g(6) + "\u3000")) << "199 by day: Saturn alone";
    EXPECT_TRUE(has(g(0x1E))) << "the opposite node";
    EXPECT_TRUE(has("10.00")) << "Venus at 10 Cancer in decimal degrees";
}

TEST(Classical, WithoutHouseCuspsTheHouseRowsHoldOneLineSayingWhy) {
    ClassicalView v;
    v.points = handChart();
    v.houseMark = "室";
    v.noCuspNote = "note";
    RecordingTarget t;
    ASSERT_EQ(ClassicalTableWrite(t, 560, 440, v), 20);
    std::vector<std::string> texts;
    for (const DrawCall& c : t.Of(DrawCall::Text)) {
        texts.push_back(c.text);
        if (c.text == "note") {
            EXPECT_EQ(c.x1, 3);
            EXPECT_EQ(c.y1, 201);
        }
    }
    const auto count = [&](const std::string& s) { return std::count(texts.begin(), texts.end(), s); };
    EXPECT_EQ(count("note"), 1);
    EXPECT_EQ(count(" 1室"), 0);
    EXPECT_EQ(count("12室"), 0);
    EXPECT_EQ(count(g(0x1E)), 1) << "the special points stay";
    // The column lines between the houses do not cross the line of text.
    for (const DrawCall& c : t.Of(DrawCall::Line)) {
        if (c.x1 == c.x2 && c.x1 > 0 && c.x1 < 560 && c.y2 == 280) {
            EXPECT_EQ(c.y1, 260) << "x " << c.x1;
        }
    }

    // With cusps there is no such line.
    for (int k = 0; k < 12; ++k) v.cusps[static_cast<std::size_t>(k)] = 10.0 + 30.0 * k;
    RecordingTarget with;
    ClassicalTableWrite(with, 560, 440, v);
    for (const DrawCall& c : with.Of(DrawCall::Text)) EXPECT_NE(c.text, "note");
}

}  // namespace
}  // namespace chart3
