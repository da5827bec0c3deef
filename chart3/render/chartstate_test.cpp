#include "chartstate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "chart3/render/testsupport/recording_chartwindow.h"
#include "chartwindow.h"

namespace chart3 {
namespace {

struct ChartStateTest : ::testing::Test {
    void TearDown() override { resetChartState(); }
};

TEST_F(ChartStateTest, TabsRunFromTheHoldingRecordToTab100AndCheckTheirIndex) {
    EXPECT_EQ(ChartTab.size(), 102u);
    ChartTab[-1].TabName = "holding";
    ChartTab[100].Gousei = 3;
    EXPECT_EQ(ChartTab.begin()->TabName, "holding");
    EXPECT_THROW(ChartTab[101], std::out_of_range);
    EXPECT_THROW(ChartTab[-2], std::out_of_range);
    EXPECT_EQ(ChartTabCopy.size(), 102u);
    ChartTabCopy[100].TITRAN = 7;
    EXPECT_EQ(ChartTab[100].TITRAN, 0);  // a separate array
    EXPECT_THROW(ChartTabCopy[101], std::out_of_range);
    EXPECT_THROW(ChartPoints[0][0][0], std::out_of_range);  // panes are 1 to 4
    EXPECT_NO_THROW(ChartPoints[47][2][4]);
}

TEST_F(ChartStateTest, ViewAnimationAndDialSettingsStartAtTheirInitialValues) {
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
    EXPECT_EQ(chartWindow(), nullptr);
    {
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
