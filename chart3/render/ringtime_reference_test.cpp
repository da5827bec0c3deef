// The date-time steps at every leap second of the built-in table, the table
// itself checked against ERFA's TAI-UTC (eraDat, tests only).
#include <gtest/gtest.h>

#include <erfa.h>

#include <set>
#include <tuple>

#include "ringtime.h"

namespace chart3 {
namespace {

using Day = std::tuple<int, int, int>;

// The last days of the months after which ERFA's TAI-UTC grows by one
// second: the days that end with an inserted second 23:59:60.
std::set<Day> erfaLeapSecondDays() {
    std::set<Day> days;
    for (int year = 1972; year <= 2035; ++year)
        for (int month = 1; month <= 12; ++month) {
            const int nextYear = month == 12 ? year + 1 : year;
            const int nextMonth = month == 12 ? 1 : month + 1;
            double before = 0, after = 0, djm0 = 0, djm = 0;
            if (eraCal2jd(nextYear, nextMonth, 1, &djm0, &djm) != 0) continue;
            int y = 0, m = 0, d = 0;
            double fd = 0;
            // The last day of this month.
            if (eraJd2cal(djm0, djm - 1.0, &y, &m, &d, &fd) != 0) continue;
            if (eraDat(y, m, d, 0.5, &before) < 0) continue;
            if (eraDat(nextYear, nextMonth, 1, 0.5, &after) < 0) continue;
            if (after - before == 1.0) days.insert({y, m, d});
        }
    return days;
}

std::set<Day> tableLeapSecondDays() {
    std::set<Day> days;
    for (const auto& row : astro::UruubyouTDT)
        if (row[0] != 0 && row[6] == 60)
            days.insert({static_cast<int>(row[1]), static_cast<int>(row[2]), static_cast<int>(row[3])});
    return days;
}

double dateOf(const Day& d) { return std::get<0>(d) * 10000.0 + std::get<1>(d) * 100.0 + std::get<2>(d); }

TEST(LeapSecondTable, NamesTheDaysWhereErfaStepsTaiMinusUtc) {
    const std::set<Day> erfa = erfaLeapSecondDays();
    ASSERT_GE(erfa.size(), 27u);
    EXPECT_EQ(tableLeapSecondDays(), erfa);
}

TEST(LeapSecondSteps, KeepTheClockAtEveryInsertedSecond) {
    for (const Day& day : erfaLeapSecondDays()) {
        const double date = dateOf(day);
        SCOPED_TRACE(date);
        dialogs::NatalDataRecord r;
        r.Dymd = date;
        r.Dhms = 120000;
        // "+1d" from noon lands on noon of the next day ...
        StepRing(r, 0, 1, 0, 0.0);
        const double nextDate = r.Dymd;
        EXPECT_EQ(r.Dhms, 120000);
        EXPECT_NE(nextDate, date);
        // ... and "-1d" brings back the start.
        StepRing(r, 0, -1, 0, 0.0);
        EXPECT_EQ(r.Dymd, date);
        EXPECT_EQ(r.Dhms, 120000);
        // "+1s" from 23:59:59 shows 23:59:60, then 00:00:00 of the next day.
        r.Dhms = 235959;
        StepRing(r, 0, 0, 1, 0.0);
        EXPECT_EQ(r.Dymd, date);
        EXPECT_EQ(r.Dhms, 235960);
        StepRing(r, 0, 0, 1, 0.0);
        EXPECT_EQ(r.Dymd, nextDate);
        EXPECT_EQ(r.Dhms, 0);
        // A week step across it and back.
        r.Dymd = date;
        r.Dhms = 60000;
        StepRing(r, 0, -7, 0, 0.0);
        EXPECT_EQ(r.Dhms, 60000);
        StepRing(r, 0, 7, 0, 0.0);
        EXPECT_EQ(r.Dymd, date);
        EXPECT_EQ(r.Dhms, 60000);
    }
}

}  // namespace
}  // namespace chart3
