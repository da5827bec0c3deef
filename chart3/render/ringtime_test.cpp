// The ring moment, the ring write and the date-time steps.
#include "ringtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chartstate.h"

namespace chart3 {
namespace {

constexpr double kJst = 9.0 / 24.0;

dialogs::NatalDataRecord ringAt(double date, double time) {
    dialogs::NatalDataRecord r;
    r.Dymd = date;
    r.Dhms = time;
    r.Dnam = "名前";
    r.Dlon = 139.75;
    return r;
}

// One step of a ring: start, the step, the zone, the date and time shown after.
struct StepCase {
    const char* name;
    double date, time;
    std::int64_t years, days, seconds;
    double zone;
    double wantDate, wantTime;
};

class RingSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RingSteps, ShowsTheExpectedCivilMoment) {
    const StepCase& c = GetParam();
    dialogs::NatalDataRecord r = ringAt(c.date, c.time);
    StepRing(r, c.years, c.days, c.seconds, c.zone);
    EXPECT_EQ(r.Dymd, c.wantDate) << "from " << c.date << " " << c.time;
    EXPECT_EQ(r.Dhms, c.wantTime) << "from " << c.date << " " << c.time;
    EXPECT_EQ(r.Dnam, "名前");
    EXPECT_EQ(r.Dlon, 139.75);
}

// Leap seconds were inserted at the end of 2016-12-31 and of 2015-06-30
// (IERS Bulletin C 52 and 49).
INSTANTIATE_TEST_SUITE_P(Table, RingSteps,
                         ::testing::Values(
                             // A day across the inserted second keeps the clock time, both ways.
                             StepCase{"DayForwardAcrossLeapSecond", 20161231, 120000, 0, 1, 0, 0.0, 20170101, 120000},
                             StepCase{"DayBackAcrossLeapSecond", 20170101, 120000, 0, -1, 0, 0.0, 20161231, 120000},
                             StepCase{"WeekAcrossLeapSecond", 20161228, 60000, 0, 7, 0, 0.0, 20170104, 60000},
                             StepCase{"HourAcrossLeapSecond", 20161231, 233030, 0, 0, 3600, 0.0, 20170101, 3030},
                             // Seconds run through 23:59:60.
                             StepCase{"SecondOntoLeapSecond", 20161231, 235959, 0, 0, 1, 0.0, 20161231, 235960},
                             StepCase{"SecondOffLeapSecond", 20161231, 235960, 0, 0, 1, 0.0, 20170101, 0},
                             StepCase{"SecondBackOntoLeapSecond", 20170101, 0, 0, 0, -1, 0.0, 20161231, 235960},
                             StepCase{"SecondBackOffLeapSecond", 20161231, 235960, 0, 0, -1, 0.0, 20161231, 235959},
                             // The leap second shows at 08:59:60 in Japan.
                             StepCase{"SecondOntoLeapSecondInJapan", 20170101, 85959, 0, 0, 1, kJst, 20170101, 85960},
                             StepCase{"DayAcrossLeapSecondInJapan", 20170101, 80000, 0, 1, 0, kJst, 20170102, 80000},
                             // The year step goes through the calendar.
                             StepCase{"YearForward", 20160601, 120000, 1, 0, 0, 0.0, 20170601, 120000},
                             StepCase{"YearBack", 20170601, 120000, -1, 0, 0, 0.0, 20160601, 120000},
                             StepCase{"YearFromLeapDay", 20160229, 120000, 1, 0, 0, 0.0, 20170301, 120000},
                             // Negative years: the date is minus (|year| x 10000 + month x 100 + day).
                             StepCase{"NegativeYearDay", -5000315, 120000, 0, 1, 0, 0.0, -5000316, 120000},
                             StepCase{"NegativeYearYear", -5000315, 120000, 1, 0, 0, 0.0, -4990315, 120000},
                             StepCase{"NegativeYearMinute", -5000315, 235930, 0, 0, 60, 0.0, -5000316, 30},
                             // Ordinary steps with no leap second near.
                             StepCase{"Minute", 20240105, 130700, 0, 0, 60, kJst, 20240105, 130800},
                             StepCase{"MinuteBackOverMidnight", 20240301, 30, 0, 0, -60, kJst, 20240229, 235930},
                             StepCase{"WeekBack", 20240105, 130700, 0, -7, 0, kJst, 20231229, 130700}),
                         [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

TEST(RingStep, WithoutTheCorrectionTheClockWouldSlip) {
    // The correction is what keeps noon: the plain sum of 86400 seconds
    // shows 11:59:59 and back 12:00:01.
    const astro::EphmerisTime start = RingMoment(20161231, 120000, 0.0);
    const CivilMoment plain = RingCivil(start + 86400, 0.0);
    EXPECT_EQ(plain.time, 115959);
    const astro::EphmerisTime next = RingMoment(20170101, 120000, 0.0);
    EXPECT_EQ(RingCivil(next - 86400, 0.0).time, 120001);
    EXPECT_EQ(LeapSecondsBetween(start, start + 86400), 1);
    EXPECT_EQ(LeapSecondsBetween(start + 86400, start), 1);
}

TEST(RingStep, LeapSecondRowsCountOnlyStrictlyBetween) {
    const astro::EphmerisTime leap = RingMoment(20161231, 235960, 0.0);
    EXPECT_EQ(LeapSecondsBetween(leap, leap + 5), 0);
    EXPECT_EQ(LeapSecondsBetween(leap - 5, leap), 0);
    EXPECT_EQ(LeapSecondsBetween(leap - 1, leap + 1), 1);
}

TEST(RingWrite, WritesDateAndTimeOnlyAndTheWorkingPair) {
    const double savedDate = WorkDate, savedTime = WorkTime;
    const astro::EphmerisTime m = RingMoment(20240105, 93005, kJst);
    dialogs::NatalDataRecord r = ringAt(0, 0);
    RingWrite(m, kJst, r);
    EXPECT_EQ(r.Dymd, 20240105);
    EXPECT_EQ(r.Dhms, 93005);
    EXPECT_EQ(r.Dnam, "名前");
    // The same moment seen in universal time.
    RingWriteWork(m, 0.0);
    EXPECT_EQ(WorkDate, 20240105);
    EXPECT_EQ(WorkTime, 3005);
    WorkDate = savedDate;
    WorkTime = savedTime;
}

TEST(TransitMode, ConverseModesBecomeFiveOthersZero) {
    const std::uint8_t expected[10] = {0, 0, 0, 0, 0, 5, 5, 5, 5, 5};
    for (std::uint8_t m = 0; m < 10; ++m) EXPECT_EQ(TransitModeAfterChange(m), expected[m]) << int(m);
}

TEST(HourTruncation, CutsMinutesAndSeconds) {
    EXPECT_EQ(HourTruncatedTime(20240105, 104731, kJst), 100000);
    EXPECT_EQ(HourTruncatedTime(20240105, 235959, kJst), 230000);
    EXPECT_EQ(HourTruncatedTime(20240105, 100000, 0.0), 100000);
    EXPECT_EQ(HourTruncatedTime(-5000315, 104731, 0.0), 100000);
}

}  // namespace
}  // namespace chart3
