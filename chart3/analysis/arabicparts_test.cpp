// The Arabic parts on longitudes worked by hand, the houses each part is
// computed from against the houses its formula text names, and their table
// on a recording target.
#include "arabicparts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/aspecttables.h"
#include "shared/astro/captions.h"

namespace chart3 {
namespace {

// ASC 100, Sun 10, Moon 50, Venus 20, Mars 300, Jupiter 250, Saturn 280,
// Uranus 200, Neptune 330, Pluto 200; the other points 1 degree apart from
// 60. The 8th house from Capricorn 10 (Saturn rules), the 9th from Scorpio 5
// (Pluto), the 12th from Aries 5 (Mars); the other cusps in signs of their
// own.
ArabicPartInput handChart() {
    ArabicPartInput in;
    for (int k = 0; k < kArabicPartPoints; ++k) in.longitude[static_cast<std::size_t>(k)] = 60.0 + k;
    const double planets[] = {10, 50, 61, 20, 300, 250, 280, 200, 330, 200};
    for (int k = 0; k < 10; ++k) in.longitude[static_cast<std::size_t>(k)] = planets[k];
    in.longitude[10] = 100.0;
    for (int h = 1; h <= kArabicPartHouses; ++h) in.houseCusp[static_cast<std::size_t>(h - 1)] = 100.0 + 30.0 * h;
    in.houseCusp[7] = 280.0;
    in.houseCusp[8] = 215.0;
    in.houseCusp[11] = 5.0;
    in.recordTime = 120000.0;
    return in;
}

TEST(ArabicParts, PartsOfAChartWorkedByHand) {
    ArabicPartInput in = handChart();
    const auto p = ArabicPartsCompute(in);
    const struct {
        int k;
        double expected;
        const char* why;
    } rows[] = {
        {0, 140.0, "ASC + Moon - Sun"},
        {1, 60.0, "ASC + Sun - Moon"},
        {4, 0.0, "2 x 100 + 180 - 20 is 360, shown as 0"},
        {9, 120.0, "ASC + Mars - Saturn"},
        {11, 115.0, "ASC + cusp of the 9th - its ruler Pluto: 100 + 215 - 200"},
        {12, 100.0, "ASC + ruler of the 8th (Saturn) - Saturn"},
        {14, 230.0, "12:00:00 counts as morning: ASC - Sun + part 0"},
        {15, 330.0, "ASC + cusp of the 8th - Moon"},
        {16, 165.0, "ASC + cusp of the 12th - its ruler Mars: 100 + 5 - 300"},
        {17, 60.0, "ASC + Neptune - Sun"},
        {18, 290.0, "ASC + Uranus - Sun"},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(p[static_cast<std::size_t>(r.k)].has_value()) << r.why;
        EXPECT_NEAR(*p[static_cast<std::size_t>(r.k)], r.expected, 1e-9) << r.why;
    }
    in.recordTime = 120001.0;
    EXPECT_NEAR(ArabicPartsCompute(in)[14].value(), 330.0, 1e-9) << "after noon: ASC + Sun - part 0";
}

// The houses whose cusp moves a part: each cusp in turn moved by a degree
// and by a sign (which changes its ruler).
std::set<int> housesMoving(const ArabicPartInput& in, int part) {
    const auto k = static_cast<std::size_t>(part);
    const auto base = ArabicPartsCompute(in)[k];
    std::set<int> houses;
    for (int h = 1; h <= kArabicPartHouses; ++h) {
        for (double step : {1.0, 30.0}) {
            ArabicPartInput moved = in;
            *moved.houseCusp[static_cast<std::size_t>(h - 1)] += step;
            if (ArabicPartsCompute(moved)[k] != base) houses.insert(h);
        }
    }
    return houses;
}

// The house numbers a formula text names ("9室").
std::set<int> housesNamed(const std::string& formula) {
    static const std::regex house("([0-9]+)室");
    std::set<int> houses;
    for (auto it = std::sregex_iterator(formula.begin(), formula.end(), house); it != std::sregex_iterator(); ++it)
        houses.insert(std::stoi((*it)[1].str()));
    return houses;
}

TEST(ArabicParts, EachFormulaTextNamesTheHousesItsPartIsComputedFrom) {
    astro::CaptionTable common;
    ASSERT_EQ(astro::LanguageDataRead(KEB32_BUILD_SYSDIR "/langu/KEB32common.jpn", common), 0);
    const ArabicPartInput in = handChart();
    int houseParts = 0;
    for (int k = 0; k < kArabicPartCount; ++k) {
        const std::string& formula = common[static_cast<std::size_t>(251 + k)];
        SCOPED_TRACE("part " + std::to_string(k) + " " + common[static_cast<std::size_t>(231 + k)] + " " + formula);
        ASSERT_FALSE(formula.empty());
        const std::set<int> used = housesMoving(in, k);
        EXPECT_EQ(housesNamed(formula), used);
        if (!used.empty()) ++houseParts;
    }
    EXPECT_EQ(houseParts, 4) << "parts 11, 12, 15 and 16 take houses";
}

TEST(ArabicParts, WithoutHouseCuspsThePartsOfHousesHaveNoValue) {
    ArabicPartInput in = handChart();
    in.houseCusp = {};
    const ArabicParts p = ArabicPartsCompute(in);
    for (int k = 0; k < kArabicPartCount; ++k) {
        const bool ofHouses = k == 11 || k == 12 || k == 15 || k == 16;
        EXPECT_EQ(p[static_cast<std::size_t>(k)].has_value(), !ofHouses) << k;
    }
}

ArabicPartsView viewOf(const ArabicPartInput& in) {
    ArabicPartsView v;
    for (int k = 0; k < kArabicPartPoints; ++k) {
        v.points[static_cast<std::size_t>(k)].LP = in.longitude[static_cast<std::size_t>(k)];
        v.glyphs[static_cast<std::size_t>(k)] = PointGlyphText[static_cast<std::size_t>(k)];
        v.pointColour[static_cast<std::size_t>(k)] = 0x100 + k;
    }
    v.parts = ArabicPartsCompute(in);
    for (int k = 0; k < kArabicPartCount; ++k) {
        v.names[static_cast<std::size_t>(k)] = "name" + std::to_string(k);
        v.formulas[static_cast<std::size_t>(k)] = "formula" + std::to_string(k);
    }
    v.orbs = {2, 2, 1, 1, 2, 2, 1, 1, 1, 0.5};
    v.back = 0xFFFFFF;
    v.line = 0x111111;
    v.sign = 0x222222;
    v.value = 0x333333;
    for (int a = 0; a <= kAspectCount; ++a) v.aspectColour[static_cast<std::size_t>(a)] = {0x1000 + a, 0x2000 + a};
    return v;
}

const DrawCall* textAt(const RecordingTarget& t, int x, int y) {
    for (const DrawCall& c : t.calls)
        if (c.kind == DrawCall::Text && c.x1 == x && c.y1 == y) return &c;
    return nullptr;
}

TEST(ArabicParts, TheTableShowsEachPartsSignDegreeAndAspects) {
    ArabicPartInput in = handChart();
    in.longitude[2] = 5.0;    // Mercury 225 degrees past part 0 (140)
    in.longitude[12] = 141.5; // point 12 conjunct part 0, outside the tight orb
    ArabicPartsView v = viewOf(in);
    RecordingTarget t;
    const int u = ArabicPartsWrite(t, 628, 407, v);
    ASSERT_EQ(u, 15) << "min(628 / 40, 407 / 24)";
    const int y0 = 18;  // (0 + 1) x 1.2 x 15
    const struct {
        int x;
        std::string text;
        std::int32_t colour;
        const char* what;
    } cells[] = {
        {0, "name0", 0x111111, "name"},
        {60, SignGlyphText[4], 0x222222, "140 is in Leo"},
        {75, "20.00", 0x333333, "degree within the sign"},
        {142, AspectLabels[0][16], 0x2000 + 16, "index 15 (225 degrees) is shown too, tight"},
        {292, AspectLabels[0][1], 0x1000 + 1, "a wide conjunction"},
        {112, "\u3000", 0x1000, "the Sun 130 degrees off: no aspect, an ideographic space"},
        {480, "formula0", 0x111111, "formula"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        const DrawCall* call = textAt(t, c.x, y0);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->text, c.text);
        EXPECT_EQ(call->colour, c.colour);
        EXPECT_EQ(call->fontHeight, 10);
    }
    // Header glyphs in the points' colours, in the middle of the header row
    // (0 to 16) rather than at the picture's edge; 24 + 1 column lines 24
    // rows deep.
    const DrawCall* sunGlyph = textAt(t, 112, 3);
    ASSERT_NE(sunGlyph, nullptr);
    EXPECT_EQ(sunGlyph->colour, 0x100);
    EXPECT_EQ(sunGlyph->fontHeight, 10);
    int columnLines = 0, rowLines = 0;
    for (const DrawCall& c : t.Of(DrawCall::Line)) {
        if (c.x1 == c.x2 && c.y1 == 0 && c.y2 == 360) ++columnLines;
        if (c.y1 == c.y2 && c.x1 == 0 && c.x2 == 675) ++rowLines;
    }
    EXPECT_EQ(columnLines, 25);
    EXPECT_EQ(rowLines, 20);
    // A switched-off aspect leaves the cell blank.
    v.aspectOff[15] = 1;
    RecordingTarget off;
    ArabicPartsWrite(off, 628, 407, v);
    ASSERT_NE(textAt(off, 142, y0), nullptr);
    EXPECT_EQ(textAt(off, 142, y0)->text, "\u3000");
}

TEST(ArabicParts, PartsWithoutAValueLeaveTheirRowBlankAndTheFirstSaysWhy) {
    ArabicPartInput in = handChart();
    in.houseCusp = {};
    ArabicPartsView v = viewOf(in);
    v.noCuspNote = "note";
    RecordingTarget t;
    ArabicPartsWrite(t, 628, 407, v);  // u = 15
    for (int k : {11, 12, 15, 16}) {
        SCOPED_TRACE(k);
        const int y = static_cast<int>((k + 1) * 1.2 * 15);
        ASSERT_NE(textAt(t, 0, y), nullptr);
        EXPECT_EQ(textAt(t, 0, y)->text, "name" + std::to_string(k));
        ASSERT_NE(textAt(t, 480, y), nullptr) << "the formula stays";
        const DrawCall* value = textAt(t, 60, y);
        if (k == 11) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text, "note");
        } else {
            EXPECT_EQ(value, nullptr);
        }
        EXPECT_EQ(textAt(t, 75, y), nullptr) << "no degree";
        EXPECT_EQ(textAt(t, 112, y), nullptr) << "no aspect cells";
    }
    EXPECT_NE(textAt(t, 75, static_cast<int>(14 * 1.2 * 15)), nullptr) << "part 13 keeps its degree";
}

}  // namespace
}  // namespace chart3
