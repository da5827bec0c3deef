/*
 * Checks the chart state globals: the tab arrays indexed from -1 to 100 with bounds checks, the
 * composite record sets that take memory only when written, the values resetChartState restores,
 * and the lifetime of the installed chart window. Every test writes straight into shared globals,
 * so the fixture resets them after each test to keep one test's writes out of the next.
 */
#include "chartstate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chartwindow.h"

namespace chart3 {
namespace {

struct ChartStateTest : ::testing::Test {
    // Runs after every test, since later tests read the same globals this one wrote.
    void TearDown() override { resetChartState(); }
};

TEST_F(ChartStateTest, TabsRunFromTheHoldingRecordToTab100AndCheckTheirIndex) {
    // 102 entries: the holding record at -1 plus tabs 0 to 100.
    EXPECT_EQ(ChartTab.size(), 102u);
    ChartTab[-1].TabName = "holding";
    ChartTab[100].Gousei = 3;
    EXPECT_EQ(ChartTab.begin()->TabName, "holding");
    // Any index outside -1 .. 100 throws std::out_of_range instead of reading past the array.
    EXPECT_THROW(ChartTab[101], std::out_of_range);
    EXPECT_THROW(ChartTab[-2], std::out_of_range);
    EXPECT_EQ(ChartTabCopy.size(), 102u);
    ChartTabCopy[100].TITRAN = 7;
    EXPECT_EQ(ChartTab[100].TITRAN, 0);  // a separate array
    EXPECT_THROW(ChartTabCopy[101], std::out_of_range);
    EXPECT_THROW(ChartPoints[0][0][0], std::out_of_range);  // panes are 1 to 4
    // Indexes at their upper ends are accepted; only the zero indexes above throw.
    EXPECT_NO_THROW(ChartPoints[47][2][4]);
}

// Composite members take memory only in the rings that hold them; every
// other ring reads its members as empty records.
TEST_F(ChartStateTest, RingsHoldCompositeMembersOnlyOnceOneIsWritten) {
    // No tab holds members before any write, so a fresh state costs no memory for its record sets.
    for (const ChartVal& tab : ChartTab) {
        EXPECT_FALSE(tab.NData1.holdsMembers());
        EXPECT_FALSE(tab.NData2.holdsMembers());
    }
    // Reads through a const reference return empty records without allocating, even at index 1000.
    const ChartVal& fresh = ChartTab[3];
    EXPECT_EQ(fresh.NData1[1000].Dymd, 0.0);
    EXPECT_TRUE(fresh.NData2[7].Dnam.empty());
    EXPECT_FALSE(fresh.NData1.holdsMembers());

    ChartVal& tab = ChartTab[3];
    // Writing record 0 alone still leaves holdsMembers false.
    tab.NData1[0].Dnam = "title";
    EXPECT_FALSE(tab.NData1.holdsMembers());
    tab.NData1[1000].Dnam = "last";
    // Keeps the address of record 1000 to show that a later write to another record does not
    // reallocate the storage.
    const dialogs::NatalDataRecord& kept = tab.NData1[1000];
    tab.NData1[2].Dymd = 19900101;
    EXPECT_EQ(&kept, &tab.NData1[1000]);  // a later write moves nothing

    // Copying a ChartVal duplicates the record storage, so writes to the copy leave the original
    // alone.
    ChartVal copy = tab;
    copy.NData1[1000].Dnam = "changed";
    EXPECT_EQ(tab.NData1[1000].Dnam, "last");  // copies are deep
    // Swapping moves record 0 and the members together; the set swapped in holds no members.
    std::swap(tab.NData1, tab.NData2);
    EXPECT_EQ(tab.NData2[0].Dnam, "title");
    EXPECT_EQ(tab.NData2[2].Dymd, 19900101.0);
    EXPECT_FALSE(tab.NData1.holdsMembers());

    // A full set of 1001 records: its members come along when it has any.
    auto set = std::make_unique<dialogs::NatalDataRecordSet1000>();
    (*set)[0].Dnam = "one";
    // A full set whose only written entry is record 0 brings no members; once record 999 is set,
    // the assignment brings the members and record 0 along.
    tab.NData1 = *set;
    EXPECT_FALSE(tab.NData1.holdsMembers());
    (*set)[999].Dsex = 1;
    tab.NData1 = *set;
    EXPECT_EQ(tab.NData1[999].Dsex, 1);
    EXPECT_EQ(tab.NData1[0].Dnam, "one");
    // Assigning a default set drops the members again.
    tab.NData2 = *std::make_unique<dialogs::NatalDataRecordSet1000>();
    EXPECT_FALSE(tab.NData2.holdsMembers());
    EXPECT_TRUE(tab.NData2[2].Dnam.empty());
}

TEST_F(ChartStateTest, ViewAnimationAndDialSettingsStartAtTheirInitialValues) {
    // Changes a few settings first, so the check shows the reset restoring them.
    AspectFilter = 5;
    AnimationStopPoint2 = 7;
    DialPairOff[4] = 0;
    resetChartState();
    EXPECT_EQ(AspectFilter, -1);
    EXPECT_EQ(CoordSystem, 0);
    EXPECT_EQ(AnimationStepDays, 1.0);
    EXPECT_EQ(AnimationRate, 5);
    EXPECT_EQ(AnimationStopPoint1, 0);
    EXPECT_EQ(AnimationStopPoint2, 1);
    EXPECT_EQ(AnimationStopRing1, 2);
    EXPECT_EQ(AnimationStopRing2, 2);
    EXPECT_EQ(DialPairOff, (std::array<std::uint8_t, 9>{0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DialOrb, 1.0);
    EXPECT_EQ(DialTightOrb, 0.5);
    EXPECT_EQ(ChartTab[0].Gousei, 0);
    EXPECT_FALSE(ChartTab[0].Hogo);
}

TEST_F(ChartStateTest, TheRecordingWindowIsTheChartWindowWhileItLives) {
    // Outside a RecordingChartWindow's lifetime nothing is installed.
    EXPECT_EQ(chartWindow(), nullptr);
    {
        // Constructing the recording window installs it; leaving the scope puts nullptr back.
        test::RecordingChartWindow window(300, 200);
        EXPECT_EQ(chartWindow(), &window);
        EXPECT_EQ(chartWindow()->PaneWidth(3), 300);
        chartWindow()->StopAnimationTimer();
        EXPECT_FALSE(window.timerEnabled);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"StopAnimationTimer"}));
    }
    EXPECT_EQ(chartWindow(), nullptr);
}

}  // namespace
}  // namespace chart3
