// Ring labels and the calendar line of the list columns.
#include "ringlabels.h"

#include <gtest/gtest.h>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "chartstate.h"

namespace chart3 {
namespace {

TEST(RingPointLabel, LabelsByRingKindAndChart) {
    const struct {
        int point, ring;
        const char* label;
    } rows[] = {{23, 0, "n1"}, {24, 0, "n2"}, {0, 1, "p1"}, {47, 1, "p2"}, {3, 2, "t "}, {30, 2, "t "}, {5, 3, "   1"}};
    for (const auto& r : rows) {
        std::string label = "old";
        RingPointLabel(r.point, r.ring, label);
        EXPECT_EQ(label, r.label) << r.point << " " << r.ring;
    }
}

class RingCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 13; ++i) window.common[static_cast<std::size_t>(427 + i)] = "T" + std::to_string(i);
        for (int i = 0; i < 20; ++i) window.common[static_cast<std::size_t>(440 + i)] = "S" + std::to_string(i);
        for (int i = 0; i < 4; ++i) window.common[static_cast<std::size_t>(460 + i)] = "C" + std::to_string(i);
        window.settings.ddu = 9.0 / 24.0;
        resetChartState();
    }
    void TearDown() override { resetChartState(); }

    std::string line(int code, double date, double time = 120000) {
        dialogs::NatalDataRecord& r = code == 0   ? ChartTab[0].NData1[0]
                                      : code == 1 ? ChartTab[0].NData2[0]
                                                  : ChartTab[0].TData;
        r.Dymd = date;
        r.Dhms = time;
        std::string text;
        RingCalendarText(code, text);
        return text;
    }

    test::StandInMainWindow window;
};

TEST_F(RingCalendar, ColourToneAndSealOfTheDate) {
    // 25 July still belongs to the old year; from 26 July the new year counts.
    EXPECT_EQ(line(0, 20130725), "C3T7S3");
    EXPECT_EQ(line(1, 20130726), "C0T8S4");
    EXPECT_EQ(line(4, 20130731), "C1T0S9");
    // A date before 26 July takes the previous year's terms.
    EXPECT_EQ(line(0, 20130301), "C1T4S17");
    EXPECT_EQ(line(0, 20140301), "C2T5S2");
    // 24:00:00 rolls into the next day.
    EXPECT_EQ(line(0, 20130725, 240000), "C0T8S4");
}

TEST_F(RingCalendar, LeavesTheRecordsDateAndTimeInTheWorkingPair) {
    line(4, 20130725, 240000);
    EXPECT_EQ(WorkDate, 20130726);
    EXPECT_EQ(WorkTime, 0);
}

TEST_F(RingCalendar, ProgressedColumnsGive23BlanksAndOtherCodesNothing) {
    EXPECT_EQ(line(0, 20130725).size(), 6u);
    std::string text;
    RingCalendarText(2, text);
    EXPECT_EQ(text, std::string(23, ' '));
    RingCalendarText(3, text);
    EXPECT_EQ(text, std::string(23, ' '));
    RingCalendarText(5, text);
    EXPECT_EQ(text, "");
}

TEST_F(RingCalendar, ANegativeRemainderLeavesItsNameEmpty) {
    // Year -20, 1 January: tone (1 - 11 + 2) mod 13 = -8, no tone name.
    EXPECT_EQ(line(0, -200101), "C1S13");
}

}  // namespace
}  // namespace chart3
