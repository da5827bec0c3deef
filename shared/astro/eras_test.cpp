/*
 * Tests the Japanese era routine astro::Qgengoi and the old-calendar month table astro::kyuM it
 * reads. Two parameterized suites hold Gregorian yyyymmdd dates with their expected era text and
 * era year, month and day: one checks the whole text, the other only its era prefix. Single tests
 * cover the first day past the last era and the weekday names taken from astro::youbistr. The kyuM
 * tests check the table's totals and first entries, then walk every day from 593-01-01 to
 * 1872-12-31 to check that each old-calendar date follows from the day before.
 */
#include "eras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <ostream>
#include <string>

namespace {

struct EraCase {
    const char* name;
    double date;  // Gregorian yyyymmdd
    const char* text;
    double year, month, day;
};

// Expected texts and numbers: the documented examples of the era line.
const EraCase eraCases[] = {
    {"first day of Meiji", 18681023, "明治元年09月08日　ユリウス暦1868年10月11日 (金)", 1868, 9, 8},
    {"last day of the old calendar", 18721231, "明治5年12月02日　ユリウス暦1872年12月19日 (火)", 1872, 12, 2},
    {"first day of the civil calendar", 18730101, "明治6年01月01日　ユリウス暦1872年12月20日 (水)", 1873, 1, 1},
    {"intercalary fourth month", 18680522, "慶応4年閏04月01日　ユリウス暦1868年05月10日 (金)", 1868, 104, 1},
    {"month after the intercalary month", 18680620, "慶応4年05月01日　ユリウス暦1868年06月08日 (土)", 1868, 5, 1},
    {"last day of Showa", 19890107, "昭和64年01月07日　ユリウス暦1988年12月25日 (土)", 1989, 1, 7},
    {"first day of Heisei", 19890108, "平成元年01月08日　ユリウス暦1988年12月26日 (日)", 1989, 1, 8},
    {"first day of Reiwa", 20190501, "令和元年05月01日　ユリウス暦2019年04月18日 (水)", 2019, 5, 1},
    {"first Gregorian day", 15821015, "天正10年09月19日　ユリウス暦1582年10月05日 (金)", 1582, 9, 19},
    {"first day with an era", 5930209, "推古天皇元年01月01日　ユリウス暦593年02月07日 (土)", 593, 1, 1},
    {"day before the first era", 5930208, "　ユリウス暦593年02月06日 (金)", 0, 0, 0},
    {"negative year without era", -5000101, "　ユリウス暦-500年01月07日 (月)", 0, 0, 0},
};

// gtest finds this overload by argument lookup and prints it when a case fails; the cast shows a
// date such as 18681023 as an integer, not in exponent form.
void PrintTo(const EraCase& c, std::ostream* os) { *os << static_cast<std::int64_t>(c.date); }

class QgengoiExamples : public testing::TestWithParam<EraCase> {};

TEST_P(QgengoiExamples, GivesTheEraLineAndTheEraDate) {
    const EraCase& c = GetParam();
    // Starting at -1, which no case expects, makes any output Qgengoi leaves unset fail.
    double year = -1, month = -1, day = -1;
    EXPECT_EQ(astro::Qgengoi(c.date, year, month, day), c.text) << "date " << c.date;
    EXPECT_EQ(year, c.year) << "date " << c.date;
    EXPECT_EQ(month, c.month) << "date " << c.date;
    EXPECT_EQ(day, c.day) << "date " << c.date;
}

// Test names may hold only letters, digits and underscores, so the spaces in each case name become
// underscores.
INSTANTIATE_TEST_SUITE_P(Eras, QgengoiExamples, testing::ValuesIn(eraCases),
                         [](const testing::TestParamInfo<EraCase>& p) {
                             std::string n = p.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

struct HistoryCase {
    const char* name;
    double date;         // Gregorian yyyymmdd
    const char* prefix;  // era and era date at the start of the text
    double year, month, day;
};

// Well-known dates of Japanese history with their Gregorian equivalents as
// given in standard chronologies (e.g. the Honnō-ji incident, 天正10年6月2日 =
// Julian 1582-06-21), era changes on their first days, and the last day that
// has an era.
const HistoryCase historyCases[] = {
    {"Honnoji incident", 15820701, "天正10年06月02日", 1582, 6, 2},
    {"Ako raid in the twelfth month", 17030130, "元禄15年12月14日", 1702, 12, 14},
    {"Sakuradamon incident", 18600324, "安政7年03月03日", 1860, 3, 3},
    {"last day of Ansei", 18600407, "安政7年03月17日", 1860, 3, 17},
    {"first day of Man'en", 18600408, "万延元年03月18日", 1860, 3, 18},
    {"return of rule to the emperor", 18671109, "慶応3年10月14日", 1867, 10, 14},
    {"last day of Meiji", 19120729, "明治45年07月29日", 1912, 7, 29},
    {"first day of Taisho", 19120730, "大正元年07月30日", 1912, 7, 30},
    {"Reiwa second year", 20200101, "令和2年01月01日", 2020, 1, 1},
    {"last day of the last era", 45961012, "令和2578年10月12日", 4596, 10, 12},
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << static_cast<std::int64_t>(c.date); }

class QgengoiHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(QgengoiHistory, NamesTheEraDateOfHistoricalDays) {
    const HistoryCase& c = GetParam();
    double year = -1, month = -1, day = -1;
    const std::string text = astro::Qgengoi(c.date, year, month, day);
    // Only the start of the text is compared, as long as the prefix, so the Julian date and
    // weekday that follow are not checked here.
    EXPECT_EQ(text.substr(0, std::string(c.prefix).size()), c.prefix) << "date " << c.date;
    EXPECT_EQ(year, c.year) << "date " << c.date;
    EXPECT_EQ(month, c.month) << "date " << c.date;
    EXPECT_EQ(day, c.day) << "date " << c.date;
}

INSTANTIATE_TEST_SUITE_P(Eras, QgengoiHistory, testing::ValuesIn(historyCases),
                         [](const testing::TestParamInfo<HistoryCase>& p) {
                             std::string n = p.param.name;
                             // Apostrophes are replaced as well, because "Man'en" holds one.
                             std::replace_if(
                                 n.begin(), n.end(), [](char ch) { return ch == ' ' || ch == '\''; }, '_');
                             return n;
                         });

TEST(Qgengoi, DayAfterTheLastEraHasOnlyTheJulianPart) {
    double year = -1, month = -1, day = -1;
    const std::string text = astro::Qgengoi(45961013, year, month, day);
    // rfind with start position 0 tests whether the text begins with this string; it gives 0 only
    // on a match.
    EXPECT_EQ(text.rfind("　ユリウス暦4596年", 0), 0u) << text;
    EXPECT_EQ(year, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0);
}

TEST(Qgengoi, WeekdayFollowsTheWeekdayTable) {
    // The weekday of 1868-10-23 is at index 2, so only that entry is swapped for the test. It is
    // put back before the check, so a failing EXPECT cannot leave the shared table changed.
    const std::string saved = astro::youbistr[2];
    astro::youbistr[2] = "Fri";
    double year = 0, month = 0, day = 0;
    const std::string text = astro::Qgengoi(18681023, year, month, day);
    astro::youbistr[2] = saved;
    EXPECT_EQ(text, "明治元年09月08日　ユリウス暦1868年10月11日 (Fri)");
}

// Totals and first entries of the old-calendar table as documented.
TEST(KyuM, HoldsTheDocumentedMonthsAndMarkers) {
    const auto* begin = std::begin(astro::kyuM);
    const auto* end = std::end(astro::kyuM);
    // ASSERT stops the test when the size is wrong, so the indexing below stays inside the table.
    ASSERT_EQ(std::size(astro::kyuM), 16316u);
    EXPECT_EQ(std::count(begin, end, 0), 472);
    EXPECT_EQ(std::count(begin, end, 30), 8407);
    // 472 + 8407 + 7437 = 16316, so every entry is a 0 marker, a 30-day month or a 29-day month.
    EXPECT_EQ(std::count(begin, end, 29), 7437);
    // Days -462312 to 5570.
    EXPECT_EQ(std::accumulate(begin, end, 0), 5570 - (-462312) + 1);
    // The twelve months of 593, then twelve more entries with a 0 marker at index 21.
    const std::int32_t first[] = {29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30,  // 593
                                  30, 29, 30, 29, 30, 29, 30, 29, 30, 0,  29, 30};
    for (std::size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(astro::kyuM[i], first[i]) << "entry " << i;
    }
    // A marker is always followed by a month.
    for (std::size_t i = 0; i < astro::kyuMSize; ++i) {
        if (astro::kyuM[i] == 0) {
            // A marker as the last entry would have no month after it.
            ASSERT_LT(i + 1, astro::kyuMSize);
            EXPECT_NE(astro::kyuM[i + 1], 0) << "entry " << i;
        }
    }
}

// Day by day from the first day of the table to 1872-12-31: each day is the
// next day of its month, or day 1 of the month that follows a month of 29 or
// 30 days (an ordinary month, its intercalary month, or month 1 of the next
// year).
TEST(Qgengoi, EveryOldCalendarDayFollowsItsPredecessor) {
    double py = 0, pm = 0, pd = 0;
    int intercalaryMonths = 0;
    for (std::int32_t g = -462312; g <= 5158; ++g) {
        // The Gregorian date of day g (day 40587 is 1970-01-01).
        const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{g - 40587}}};
        // Builds the yyyymmdd number Qgengoi takes; for example 1868-10-23 gives 18681023.
        const double date = int(ymd.year()) * 10000.0 + unsigned(ymd.month()) * 100.0 + unsigned(ymd.day());
        double year = 0, month = 0, day = 0;
        astro::Qgengoi(date, year, month, day);
        // The table's first day must be day 1 of month 1 of 593.
        if (g == -462312) {
            ASSERT_EQ(year, 593);
            ASSERT_EQ(month, 1);
            ASSERT_EQ(day, 1);
        } else if (day != 1) {
            ASSERT_EQ(year, py) << "day " << g;
            ASSERT_EQ(month, pm) << "day " << g;
            ASSERT_EQ(day, pd + 1) << "day " << g;
        } else {
            // Day 1 is allowed only after a day 29 or 30, which closes a full month.
            ASSERT_TRUE(pd == 29 || pd == 30) << "day " << g << ": month ended after " << pd;
            // An intercalary month is month + 100, so base strips that; for example 104 gives 4.
            const double base = pm > 100 ? pm - 100 : pm;
            // A new intercalary month must follow the ordinary month with the same number in the
            // same year; for example 4 is followed by 104.
            if (month > 100) {
                ++intercalaryMonths;
                ASSERT_LT(pm, 100) << "day " << g;
                ASSERT_EQ(month - 100, pm) << "day " << g;
                ASSERT_EQ(year, py) << "day " << g;
            } else if (base == 12) {
                ASSERT_EQ(month, 1) << "day " << g;
                ASSERT_EQ(year, py + 1) << "day " << g;
            } else {
                // Any other month goes to base + 1, so 104 is followed by 5.
                ASSERT_EQ(month, base + 1) << "day " << g;
                ASSERT_EQ(year, py) << "day " << g;
            }
        }
        ASSERT_LE(day, 30) << "day " << g;
        py = year;
        pm = month;
        pd = day;
    }
    // The walk must end on 1872-12-02, the last date of the old calendar in the examples.
    EXPECT_EQ(py, 1872);
    EXPECT_EQ(pm, 12);
    EXPECT_EQ(pd, 2);
    // 1873 keeps the table's last intercalary month.
    EXPECT_EQ(intercalaryMonths, 471);
}

}  // namespace
