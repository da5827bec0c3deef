// The table method against independent lunar dates: the Japanese lunisolar
// calendar of the npm package date-chinese 2.1.4 (fixture written once by
// tools/eastern_fixtures/make_fixture.mjs) for days of 1873 to 2100 at
// 12:00 JST, and the month-start addends of the mansion table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eastern/syuku/mansion.h"
#include "shared/astro/timescales.h"

namespace syuku {
namespace {

const eastern::LunarMonthTable& shipped() {
    static const eastern::LunarMonthTable t =
        eastern::readLunarMonthTable(std::string(KEB32_LUNAR_TABLES) + "/KTSQ%b.dat");
    return t;
}

struct LunarDay {
    std::string date;
    int year, month, leap, day;
};

std::vector<LunarDay> fixture() {
    std::ifstream in(std::string(SYUKU_FIXTURE_DIR) + "/lunardays.csv");
    std::vector<LunarDay> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        LunarDay r{};
        std::string f[5];
        for (auto& x : f) std::getline(fields, x, ',');
        r = {f[0], std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
        rows.push_back(r);
    }
    return rows;
}

// The mansion of lunar day n of month m from the month-start addends, the
// day's offset d deciding the three months of the 28 system that change
// their addend part-way.
int expectedMansion(int count, int m, int n, double d) {
    static constexpr int a27[12] = {24, 26, 1, 3, 5, 7, 10, 13, 15, 17, 20, 22};
    static constexpr int a28[12] = {25, 27, 1, 2, 5, 8, 10, 13, 16, 18, 20, 23};
    int add = count == 27 ? a27[m - 1] : a28[m - 1];
    if (count == 28 && m == 5 && d > 17.5) add = 6;
    if (count == 28 && m == 7 && d > 12.5) add = 9;
    if (count == 28 && m == 11 && d > 3.5) add = 21;
    const int x = n + add;
    return x - (x - 1 >= 0 ? (x - 1) / count : -1) * count;
}

// Months (year-month-leap of the fixture) where that calendar and ours
// differ. 1947: both start the months on the same days, but 穀雨 falls on
// 21 April (07:39 JST), the day of the new moon (13:18 JST); date-chinese
// counts the term in the month that begins that day and makes the month
// from 23 March the intercalary second month, our table (the Japanese
// calendar's tabulation) keeps the term in the month before and makes the
// month from 21 April the intercalary third month.
const std::set<std::string> differingMonths = {"1947-2-1"};

TEST(MansionOracle, TableMethodAgreesWithDateChineseJapaneseCalendar) {
    const auto noMoon = [](std::int64_t, double, double, std::int32_t& code) {
        code = 0;
        return 0.0;
    };
    int compared = 0;
    std::set<std::string> differing;
    for (const LunarDay& r : fixture()) {
        const double date = std::stod(r.date.substr(0, 4) + r.date.substr(5, 2) + r.date.substr(8, 2));
        const std::int64_t moment =
            static_cast<std::int64_t>(std::trunc(astro::DYDTtoJuliandays(date, 120000, 9.0 / 24.0, 0) * 86400.0));
        const std::string key = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.leap);
        for (const int count : {27, 28}) {
            const MansionResult got = MansionOfDate(135, 35, moment, kMethodTable, count, shipped(), noMoon);
            ASSERT_TRUE(got.lunar.valid) << r.date;
            const bool same = got.lunar.year == r.year && got.lunar.month == r.month && got.lunar.leap == r.leap &&
                              got.lunar.day == r.day;
            if (!same) {
                differing.insert(key);
                continue;
            }
            EXPECT_EQ(got.mansion, expectedMansion(count, r.month, r.day, got.lunar.offset))
                << r.date << " lunar " << key << "/" << r.day << " count " << count;
            ++compared;
        }
    }
    EXPECT_EQ(differing, differingMonths);
    EXPECT_GT(compared, 2 * 480);
}

}  // namespace
}  // namespace syuku
