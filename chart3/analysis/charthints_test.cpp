#include "charthints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "hinttexts.h"

namespace chart3 {
namespace {

constexpr double kMajorWide = 8.0, kMajorTight = 1.5, kMinorWide = 2.0, kMinorTight = 0.5;
constexpr double kParallelWide = 1.2, kParallelTight = 0.5;

// A chart in pane 1 set by hand: every point at 100 degrees of declination
// (no parallels) and taking no aspects, but for those a test places.
class AspectHintListTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = WorkingSettingSet;
        WorkingSettingSet = SettingSet{};
        resetChartState();
        SettingSet& w = WorkingSettingSet;
        for (auto& row : w.AspectOrb) {
            const double orbs[kOrbKindCount] = {kMajorWide, kMajorWide, kMajorTight, kMajorTight, kMinorWide,
                                                kMinorWide, kMinorTight, kMinorTight, kParallelWide, kParallelTight};
            std::copy(std::begin(orbs), std::end(orbs), row);
        }
        for (int a = 0; a <= kAspectCount; ++a) {
            w.AspectLineColor[a][0] = 0x100 * a;
            w.AspectLineColor[a][1] = 0x100 * a + 1;
        }
        for (int p = 0; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) {
                place(p, r, 200.0 + 3.0 * p, 1.0);
                w.AspectPointOff[p][r] = 1;
            }
        ChartTab[0].Vgamen = 2;
    }
    void TearDown() override {
        resetChartState();
        WorkingSettingSet = saved_;
    }

    // A point of ring r in pane 1 at longitude lp with daily motion dx.
    void place(int p, int r, double lp, double dx, double declination = 100.0) {
        astro::PlanetPointData& d = ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][1];
        d = {};
        d.LP = lp;
        d.DX = dx;
        d.DC = declination;
        WorkingSettingSet.AspectPointOff[p][r] = 0;
    }
    // Every point of every ring on the Sun's longitude: each is conjunct.
    void everyPointConjunct() {
        for (int p = 0; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) place(p, r, 10.0, 1.0);
    }

    static std::vector<std::string> partnerGlyphs(const std::vector<HintLine>& lines) {
        std::vector<std::string> out;
        for (const HintLine& l : lines) out.push_back(l.fields[3]);
        return out;
    }

    AspectTexts noTexts_;

private:
    SettingSet saved_;
};

TEST_F(AspectHintListTest, SortedByOrbWithMarksColoursAndTexts) {
    place(0, 0, 10.0, 1.0);    // Sun
    place(1, 0, 101.0, 13.0);  // Moon past the square, moving away: separating, orb 1 (tight)
    place(2, 0, 72.0, 1.5);    // Mercury past the sextile, faster: separating, orb 2
    place(3, 0, 7.0, 1.2);     // Venus behind the Sun, faster: applying, orb 3
    std::string bytes;
    for (int a = 0; a < 14; ++a)
        for (int b = a + 1; b < 14; ++b) {
            bytes += "h\r\n";
            for (int c = 0; c < 3; ++c)
                bytes += "pre:" + std::to_string(a) + std::to_string(b) + "c" + std::to_string(c) + "\r\n";
        }
    HintTextFile file;
    file.found = true;
    for (std::size_t b = 0, e; b < bytes.size(); b = e + 2) {
        e = bytes.find("\r\n", b);
        file.raw.push_back(bytes.substr(b, e - b));
    }
    const std::vector<HintLine> lines = AspectHintList(0, AspectTexts(file));
    ASSERT_EQ(lines.size(), 3u);
    const std::string sun = PointGlyphText[0];
    EXPECT_EQ(lines[0].fields, (std::array<std::string, 6>{sun, "n", AspectLabels[0][8] + "離", PointGlyphText[1], "n",
                                                           " 1.00 01c2"}));
    EXPECT_EQ(lines[1].fields, (std::array<std::string, 6>{sun, "n", AspectLabels[0][6] + "離", PointGlyphText[2], "n",
                                                           " 2.00 02c1"}));
    EXPECT_EQ(lines[2].fields, (std::array<std::string, 6>{sun, "n", AspectLabels[0][1] + "接", PointGlyphText[3], "n",
                                                           " 3.00 03c0"}));
    // Square tight, sextile and conjunction wide.
    EXPECT_EQ(lines[0].colour, 0x100 * 8 + 1);
    EXPECT_EQ(lines[1].colour, 0x100 * 6);
    EXPECT_EQ(lines[2].colour, 0x100 * 1);
}

TEST_F(AspectHintListTest, APointOutsideTheTextPointsGetsItsLineWithoutText) {
    place(0, 0, 10.0, 1.0);
    place(10, 0, 100.0, 0.0);  // the Ascendant, square
    const std::vector<HintLine> lines = AspectHintList(0, noTexts_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fields[5], " 0.00 ");
}

TEST_F(AspectHintListTest, ParallelsOnlyWithinTheTightOrb) {
    place(0, 0, 10.0, 1.0, 10.0);
    place(1, 0, 175.0, 13.0, 10.3);  // parallel within the tight orb
    place(2, 0, 175.0, 1.5, 11.0);   // within the wide orb only
    place(3, 0, 175.0, 1.2, -10.2);  // contra-parallel, tight
    const std::vector<HintLine> lines = AspectHintList(0, noTexts_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].fields[2], glyphText(0x2D) + "　");
    EXPECT_EQ(lines[0].colour, 0x100 * 26 + 1);
    EXPECT_EQ(lines[1].fields[2], glyphText(0x2C) + "　");
    EXPECT_EQ(lines[1].fields[3], PointGlyphText[1]);
    EXPECT_EQ(lines[1].colour, 0x100 * 25 + 1);
}

TEST_F(AspectHintListTest, PartnersByViewAndFlags) {
    everyPointConjunct();
    // Single wheels: the ring's points but the point itself.
    EXPECT_EQ(AspectHintList(0, noTexts_).size(), 47u);
    // The second chart's points alone: 23 to 47.
    ChartTab[0].VgamenMem = 2;
    std::vector<std::string> second;
    for (int u = 23; u <= 47; ++u) second.push_back(PointGlyphText[static_cast<std::size_t>(u)]);
    EXPECT_EQ(partnerGlyphs(AspectHintList(0, noTexts_)), second);
    ChartTab[0].VgamenMem = 0;
    // A partner whose aspects are off is left out.
    WorkingSettingSet.AspectPointOff[5][0] = 1;
    EXPECT_EQ(AspectHintList(0, noTexts_).size(), 46u);
    // Views 1 and 8 list nothing, nor does a target of no glyph.
    for (int view : {1, 8}) {
        ChartTab[0].Vgamen = view;
        EXPECT_TRUE(AspectHintList(0, noTexts_).empty()) << view;
    }
    ChartTab[0].Vgamen = 2;
    EXPECT_TRUE(AspectHintList(-1, noTexts_).empty());
}

TEST_F(AspectHintListTest, TheTripleWheelLabelsRingsAndStopsAt101Lines) {
    everyPointConjunct();
    ChartTab[0].Vgamen = 0;
    // 47 natal, 48 progressed and 24 transit partners, of which 101 are kept.
    const std::vector<HintLine> lines = AspectHintList(100, noTexts_);  // the progressed Sun
    ASSERT_EQ(lines.size(), kHintLineLimit);
    EXPECT_EQ(lines[0].fields[1], "p1");
    EXPECT_EQ(lines[0].fields[4], "n1");
    EXPECT_EQ(lines[47].fields[4], "n2");
    EXPECT_EQ(lines[48].fields[4], "p1");
    EXPECT_EQ(lines[48].fields[3], PointGlyphText[1]);  // the progressed Sun itself is skipped
}

}  // namespace
}  // namespace chart3
