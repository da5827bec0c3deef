// The texts of a pane: position-mode words, fixed equinox, harmonic notes,
// ring headers by view and transit mode, side-table columns, composite names
// and names outside their lists.
#include "panetexts.h"

#include <gtest/gtest.h>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "drawing_fixture.h"
#include "shared/astro/timescales.h"

namespace chart3 {
namespace {

// Every test draws pane 1 of tab 0 from one natal record and one transit record, with captions
// read from the build's system directory and the time name UT, so positions and texts below can be
// compared against fixed numbers.
class PaneTexts : public test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        main.ReadCaptions(KEB32_BUILD_SYSDIR);
        main.settings.ddu = 0;
        main.settings.DTIMENAME = "UT";
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19850412, 73000, 139.7, 35.7, "山田", "東京", "", 0, true};
        t.TData = {20240301, 120000, 139.7, 35.7, "経過", "東京", "", 2, true};
        // The moments are set beside the records because the headers and converse tests compare
        // against these ephemeris times, not only the record fields.
        NatalMoment = astro::DYDTtoEphmerisTime(19850412, 73000, 0, 0);
        TransitMoment = astro::DYDTtoEphmerisTime(20240301, 120000, 0, 0);
    }
    // The texts at a position in size steps.
    std::vector<std::string> at(double x, double y) const {
        // Size steps become recorded pixels at ten per step, so at(0, 25.6) matches texts whose
        // drawing started at x 0 and y 256.
        std::vector<std::string> out;
        for (const DrawCall& c : screen.Of(DrawCall::Text)) {
            if (c.x1 == static_cast<int>(x * 10) && c.y1 == static_cast<int>(y * 10)) out.push_back(c.text);
        }
        return out;
    }
    test::StandInMainWindow main;
};

TEST_F(PaneTexts, PositionModeWords) {
    const struct {
        std::uint8_t mode;
        int first, second;
    } rows[] = {{2, 396, 398}, {1, 397, 399}, {0, 396, 399}, {3, 397, 398}};
    for (const auto& r : rows) {
        screen.calls.clear();
        main.settings.BUNTEN = r.mode;
        PaneTextsDraw(0, 1);
        EXPECT_EQ(at(0, 25.6), std::vector<std::string>{main.common[r.first]}) << int(r.mode);
        EXPECT_EQ(at(0, 26.4), std::vector<std::string>{main.common[r.second]}) << int(r.mode);
    }
    screen.calls.clear();
    // Mode 4 is the fixed equinox: its line adds the epoch's date to caption 400, and the
    // time-zone line moves to 27.2.
    main.settings.BUNTEN = 4;
    EquinoxEpoch = astro::DYDTtoEphmerisTime(20200301, 0, 0, 0);
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(0.2, 28), std::vector<std::string>{main.common[400] + "2020/3/1"});
    EXPECT_EQ(at(0.2, 27.2), std::vector<std::string>{"LT=UT"});
}

TEST_F(PaneTexts, HarmonicNotesOnLinesThreeToFive) {
    // With dhp 5, HMN 3 and HMNT 1 the harmonic notes fill lines three to five: the glyph of 5
    // with caption 405, caption 401 with the harmonic padded to four characters, then caption 403.
    ChartTab[0].dhp = 5;
    ChartTab[0].HMN = 3;
    ChartTab[0].HMNT = 1;
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(0.5, 3), std::vector<std::string>{glyphText(5) + main.common[405]});
    EXPECT_EQ(at(0.5, 4), std::vector<std::string>{main.common[401] + "3   "});
    EXPECT_EQ(at(0.5, 5), std::vector<std::string>{main.common[403]});
}

TEST_F(PaneTexts, RingHeadersByViewAndTransitMode) {
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(24, 0), std::vector<std::string>{"N1 19850412 073000"});
    EXPECT_EQ(at(32, 0), std::vector<std::string>{"山田"});
    EXPECT_EQ(at(24, 1.6), std::vector<std::string>{"T  20240301 120000"});
    EXPECT_TRUE(at(1, 1.6).empty());
    // Converse: "T " the transit record's moment, "R" the mirrored one read.
    screen.calls.clear();
    // Converse mode 5: the transit moment is mirrored about the natal one, 2N - T, so the "T"
    // header still shows the record while the "R" line reads the mirrored moment.
    ChartTab[0].TITRAN = 5;
    TransitMoment = 2 * NatalMoment - TransitMoment;
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(24, 1.6), std::vector<std::string>{"T  20240301 120000"});
    ASSERT_EQ(at(1, 1.6).size(), 1u);
    EXPECT_EQ(at(1, 1.6)[0].substr(0, 3), "R 1");
    // View 4: no natal header, the transit column alone; view 2: no transit header.
    screen.calls.clear();
    // View 4 drops both natal headers and leaves only the transit column, captioned own[196], in
    // the side table.
    ChartTab[0].Vgamen = 4;
    PaneTextsDraw(0, 1);
    EXPECT_TRUE(at(24, 0).empty());
    EXPECT_TRUE(at(24, 0.8).empty());
    EXPECT_EQ(at(29, 2.4), std::vector<std::string>{main.own[196]});
    screen.calls.clear();
    ChartTab[0].Vgamen = 2;
    PaneTextsDraw(0, 1);
    EXPECT_TRUE(at(24, 1.6).empty());
}

TEST_F(PaneTexts, FirstChartOnlyGivesThreeFullColumns) {
    // View 0 with VgamenMem 1 shows the first chart alone, so the side table gets three full
    // columns 7 steps apart and no second natal header.
    ChartTab[0].Vgamen = 0;
    ChartTab[0].VgamenMem = 1;
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(29, 2.4), std::vector<std::string>{main.own[192]});
    EXPECT_EQ(at(36, 2.4), std::vector<std::string>{main.own[194]});
    EXPECT_EQ(at(43, 2.4), std::vector<std::string>{main.own[196]});
    EXPECT_TRUE(at(24, 0.8).empty());  // no second natal header
}

TEST_F(PaneTexts, CompositeNameAndNamesOutsideTheirLists) {
    // Composite mode 2 names the chart at the top-left; the house, progression and transit indexes
    // and NodeKind are set past their lists, so those lines keep their caption and "=" with an
    // empty name after it.
    ChartTab[0].Gousei = 2;
    ChartTab[0].Gouseitype = 0;
    ChartTab[0].TIHOUSE = 12;
    ChartTab[0].TIPROG = 10;
    ChartTab[0].TITRAN = 4;
    WorkingSettingSet.NodeKind = 7;
    PaneTextsDraw(0, 1);
    EXPECT_EQ(at(1, 0), std::vector<std::string>{main.own[175]});
    EXPECT_EQ(at(24, 25.4), std::vector<std::string>{""});
    EXPECT_EQ(at(23, 26.1), std::vector<std::string>{main.common[407] + "="});
    EXPECT_EQ(at(23, 26.8), std::vector<std::string>{main.common[408] + "=" + main.common[214]});
    EXPECT_EQ(at(23, 27.5), std::vector<std::string>{glyphText(15) + glyphText(16) + "="});
}

}  // namespace
}  // namespace chart3
