// The chart against iztro 2.6.1 (fixture written once by
// tools/eastern_fixtures/make_fixture.mjs): its byLunar, fixLeap off, fed
// lunar dates of 1930 to 2079 and every hour, male and female, ordinary
// and intercalary months. Each lunar date is found in our table and the
// chart cast at the middle of the hour at longitude 135 (local mean time
// is JST there).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ziwei.h"

namespace sibi {
namespace {

const eastern::LunarMonthTable& table() {
    static const eastern::LunarMonthTable t =
        eastern::readLunarMonthTable(std::string(KEB32_LUNAR_TABLES) + "/KTSsmq%b.dat");
    return t;
}

// The fixture's rows as column name to value.
std::vector<std::map<std::string, int>> fixture() {
    std::ifstream in(std::string(SIBI_FIXTURE_DIR) + "/iztro.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    for (std::stringstream h(line); std::getline(h, line, ',');) names.push_back(line);
    std::vector<std::map<std::string, int>> rows;
    while (std::getline(in, line)) {
        std::map<std::string, int> row;
        std::stringstream f(line);
        for (const std::string& name : names) {
            std::string v;
            std::getline(f, v, ',');
            row[name] = std::stoi(v);
        }
        rows.push_back(row);
    }
    return rows;
}

// The first day count of a lunar date in our table, or -1.
double lunarDayStart(int year, int month, int leap, int day) {
    const double guess = (year - 1600) * 365.2422 + (month - 1) * 29.53 + day + 15;
    for (double D = std::floor(guess) - 80.5; D < guess + 80; D += 1) {
        const eastern::LunarDate l = eastern::LunarDateFromTable(table(), D);
        if (l.valid && l.year == year && l.month == month && l.leap == leap && l.day == day) return std::floor(D);
    }
    return -1;
}

std::string key(const std::map<std::string, int>& r) {
    return std::to_string(r.at("year")) + "-" + (r.at("leap") ? "閏" : "") + std::to_string(r.at("month")) + "-" +
           std::to_string(r.at("day")) + " H" + std::to_string(r.at("hour")) + (r.at("sex") ? " F" : " M");
}

// Intercalary months of iztro's calendar (the Chinese one) that ours (the
// Japanese one) places elsewhere: 2017 has its intercalary month after the
// sixth month there, after the fifth here.
const std::set<std::string> monthsNotInOurTable = {"2017-閏6"};

// The four transformations of the year stems where iztro and we differ, by
// stem and label (1 化禄 .. 4 化忌): none (iztro 2.6.1 follows the same
// table for 戊, 庚 and 壬).
const std::set<std::pair<int, int>> differingTransformations = {};

TEST(ZiWeiOracle, ChartsAgreeWithIztro) {
    constexpr double longitude = 135;
    int compared = 0, intercalary = 0, missing = 0;
    std::set<int> stems, hours, sexes;
    std::set<std::pair<int, int>> differing;
    for (const auto& r : fixture()) {
        const double D0 = lunarDayStart(r.at("year"), r.at("month"), r.at("leap"), r.at("day"));
        if (D0 < 0) {
            // Only the intercalary months that iztro's calendar has and ours
            // has not may be missing.
            const std::string month =
                std::to_string(r.at("year")) + "-" + (r.at("leap") ? "閏" : "") + std::to_string(r.at("month"));
            EXPECT_TRUE(monthsNotInOurTable.count(month)) << "no such lunar date in our table: " << key(r);
            ++missing;
            continue;
        }
        // The middle of the hour: frac(e) x 12 + 1 = H + 0.5.
        const double e = D0 - eastern::kLunarDayBase + (r.at("hour") - 0.5) / 12.0;
        const double dayNumber = e - longitude / 360.0 - 0.041667;
        const ZiWeiChart c = ComputeZiWeiChart(longitude, dayNumber, r.at("sex"), r.at("year"), table());
        const std::string k = key(r);
        ASSERT_TRUE(c.valid) << k;
        ASSERT_EQ(c.lunarYear, r.at("year")) << k;
        ASSERT_EQ(c.lunarMonth, r.at("month")) << k;
        ASSERT_EQ(c.leap, r.at("leap")) << k;
        ASSERT_EQ(c.lunarDay, r.at("day")) << k;
        ASSERT_EQ(c.hour, r.at("hour")) << k;

        EXPECT_EQ(c.bureau, r.at("bureau")) << k;
        EXPECT_EQ(c.lifeBranch, r.at("life")) << k;
        for (int s = 1; s <= kStarCount; ++s) {
            if (s == 25) continue;  // 天馬: by lunar month here, by year branch in iztro
            EXPECT_EQ(c.star[static_cast<std::size_t>(s)], r.at("s" + std::to_string(s)))
                << k << " star " << s << " " << kZiWeiStarNames[static_cast<std::size_t>(s)];
        }
        for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 29, 30})
            EXPECT_EQ(c.brightness[static_cast<std::size_t>(s)], r.at("b" + std::to_string(s)))
                << k << " brightness of " << kZiWeiStarNames[static_cast<std::size_t>(s)];
        const char* labels[] = {"lu", "quan", "ke", "ji"};
        for (int label = 1; label <= 4; ++label) {
            const int s = r.at(labels[label - 1]);
            const std::string want = std::string(kZiWeiStarNames[static_cast<std::size_t>(s)]) +
                                     kTransformationLabels[static_cast<std::size_t>(label)];
            if (c.workingName[static_cast<std::size_t>(s)] != want) differing.insert({c.yearStem, label});
        }
        for (int b = 1; b <= 12; ++b) {
            EXPECT_EQ(c.decadeStart[static_cast<std::size_t>(b)], r.at("dec" + std::to_string(b)))
                << k << " branch " << b;
            EXPECT_EQ(c.minorAge[static_cast<std::size_t>(b)], r.at("age" + std::to_string(b))) << k << " branch " << b;
        }
        for (int y = 1; y <= kYearlyStarCount; ++y)
            EXPECT_EQ(c.yearlyStar[static_cast<std::size_t>(y)], r.at("y" + std::to_string(y)))
                << k << " yearly star " << kYearlyStarNames[static_cast<std::size_t>(y)];
        ++compared;
        intercalary += r.at("leap");
        stems.insert(c.yearStem);
        hours.insert(c.hour);
        sexes.insert(r.at("sex"));
    }
    EXPECT_EQ(differing, differingTransformations);
    EXPECT_EQ(compared + missing, 300);
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(intercalary, 57);
    EXPECT_EQ(stems.size(), 10u);
    EXPECT_EQ(hours.size(), 12u);
    EXPECT_EQ(sexes.size(), 2u);
}

}  // namespace
}  // namespace sibi
