// The Zi Wei Dou Shu chart over the shipped lunar-month table.
#include "ziwei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace sibi {
namespace {

const eastern::LunarMonthTable& table() {
    static const eastern::LunarMonthTable t =
        eastern::readLunarMonthTable(std::string(KEB32_LUNAR_TABLES) + "/KTSsmq%b.dat");
    return t;
}

// Modified Julian day of a Gregorian civil date at 0h.
double mjd(int y, int m, int d) {
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    const long jdn = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    return static_cast<double>(jdn) - 2400001.0;
}

// A birth at longitude 0, so local mean time is universal time.
ZiWeiChart chart(int y, int mo, int d, double hours, int sex = kMale, int display = 2024) {
    return ComputeZiWeiChart(0.0, mjd(y, mo, d) + hours / 24.0, sex, display, table());
}

TEST(ZiWeiChart, MjdHelperMatchesKnownDays) {
    EXPECT_EQ(mjd(1858, 11, 17), 0);
    EXPECT_EQ(mjd(2000, 1, 1), 51544);
}

struct BureauCase {
    int y, mo, d;
    double hours;
    int lunarMonth, lunarDay, hour, life, bureau;
};

TEST(ZiWeiChart, LifePalaceAndBureauOfAJiaZiYear) {
    // Lunar new year 1984 (甲子) fell on 2 February.
    const BureauCase cases[] = {
        {1984, 2, 2, 4.0, 1, 1, 3, 1, 2},    // 寅 hour of month 1: life 子, bureau 2
        {1984, 2, 10, 0.5, 1, 9, 1, 3, 6},   // 子 hour: life 寅, bureau 6
        {1984, 2, 10, 12.0, 1, 9, 7, 9, 4},  // 午 hour: life 申
    };
    for (const BureauCase& c : cases) {
        const ZiWeiChart z = chart(c.y, c.mo, c.d, c.hours);
        ASSERT_TRUE(z.valid);
        EXPECT_EQ(z.lunarYear, 1984);
        EXPECT_EQ(z.yearStem, 1);
        EXPECT_EQ(z.yearBranch, 1);
        EXPECT_EQ(z.lunarMonth, c.lunarMonth);
        EXPECT_EQ(z.lunarDay, c.lunarDay);
        EXPECT_EQ(z.hour, c.hour);
        EXPECT_EQ(z.lifeBranch, c.life);
        EXPECT_EQ(z.bureau, c.bureau);
        EXPECT_EQ(z.palaceOf[static_cast<std::size_t>(c.life)], 1);
    }
}

TEST(ZiWeiChart, ZiWeiAndTianFuOfBureauTwoDayOne) {
    const ZiWeiChart z = chart(1984, 2, 2, 4.0);
    ASSERT_EQ(z.bureau, 2);
    ASSERT_EQ(z.lunarDay, 1);
    EXPECT_EQ(z.star[1], 2);   // 丑
    EXPECT_EQ(z.star[7], 4);   // 卯
    EXPECT_EQ(z.star[2], 1);   // 天機 one before 紫微
    EXPECT_EQ(z.star[8], 5);   // 太陰 one after 天府
    EXPECT_EQ(z.star[14], 2);  // 破軍 ten after 天府
    // 紫微 at 丑 is 廟; 天府 at 卯 is 得.
    EXPECT_EQ(z.brightness[1], 1);
    EXPECT_EQ(z.brightness[7], 3);
    // The stems of the branches of a 甲 year: 寅 丙, 卯 丁, .., 子 丙, 丑 丁.
    EXPECT_EQ(z.stemOf[3], 3);
    EXPECT_EQ(z.stemOf[12], 2);
    EXPECT_EQ(z.stemOf[1], 3);
    EXPECT_EQ(z.stemOf[2], 4);
}

TEST(ZiWeiChart, ABirthAt2330IsTheRatHourOfTheNextDay) {
    const ZiWeiChart before = chart(1984, 2, 10, 22.5);
    const ZiWeiChart after = chart(1984, 2, 10, 23.5);
    EXPECT_EQ(before.lunarDay, 9);
    EXPECT_EQ(before.hour, 12);
    EXPECT_EQ(after.lunarDay, 10);
    EXPECT_EQ(after.hour, 1);
    // Local mean time: at 135°E, 23:30 local is 14:30 universal time.
    const ZiWeiChart east = ComputeZiWeiChart(135.0, mjd(1984, 2, 10) + 14.5 / 24.0, kMale, 2024, table());
    EXPECT_EQ(east.lunarDay, 10);
    EXPECT_EQ(east.hour, 1);
}

TEST(ZiWeiChart, AnIntercalaryThirdMonthCountsAsMonthThree) {
    // 1993 had an intercalary third month (22 April to 20 May).
    const ZiWeiChart leap = chart(1993, 5, 1, 12.0);
    ASSERT_TRUE(leap.valid);
    EXPECT_EQ(leap.leap, 1);
    EXPECT_EQ(leap.lunarMonth, 3);
    EXPECT_EQ(leap.lifeBranch, cyc(3 - 7 + 3, 12));
    EXPECT_EQ(leap.star[21], 7);  // 左輔 month + 4
    EXPECT_EQ(leap.star[25], 3);  // 天馬 of month 3
    const ZiWeiChart plain = chart(1993, 4, 10, 12.0);
    EXPECT_EQ(plain.leap, 0);
    EXPECT_EQ(plain.lunarMonth, 3);
    EXPECT_EQ(plain.lifeBranch, leap.lifeBranch);
}

TEST(ZiWeiChart, TransformationsOfTheYearStem) {
    // 1992 壬申: 天梁化禄 紫微化権 左輔化科 武曲化忌.
    const ZiWeiChart ren = chart(1992, 6, 1, 12.0);
    ASSERT_EQ(ren.yearStem, 9);
    EXPECT_EQ(ren.workingName[12], "天梁化禄");
    EXPECT_EQ(ren.workingName[1], "紫微化権");
    EXPECT_EQ(ren.workingName[21], "左輔化科");
    EXPECT_EQ(ren.workingName[4], "武曲化忌");
    EXPECT_EQ(ren.workingName[22], "右弼");
    // 1990 庚午: 太陽化禄 武曲化権 太陰化科 天同化忌.
    const ZiWeiChart geng = chart(1990, 6, 1, 12.0);
    ASSERT_EQ(geng.yearStem, 7);
    EXPECT_EQ(geng.workingName[3], "太陽化禄");
    EXPECT_EQ(geng.workingName[4], "武曲化権");
    EXPECT_EQ(geng.workingName[8], "太陰化科");
    EXPECT_EQ(geng.workingName[5], "天同化忌");
    // 1988 戊辰: 右弼化科.
    EXPECT_EQ(chart(1988, 6, 1, 12.0).workingName[22], "右弼化科");
    // 1993 癸酉: 破軍化禄 巨門化権 太陰化科 貪狼化忌.
    const ZiWeiChart gui = chart(1993, 8, 1, 12.0);
    ASSERT_EQ(gui.yearStem, 10);
    EXPECT_EQ(gui.workingName[14], "破軍化禄");
    EXPECT_EQ(gui.workingName[8], "太陰化科");
    EXPECT_EQ(gui.workingName[9], "貪狼化忌");
}

TEST(ZiWeiChart, StarListsInStarOrderWithBrightness) {
    const ZiWeiChart z = chart(1984, 2, 2, 4.0);
    // 紫微 at 丑 heads the list of 丑 as "廟 紫微".
    ASSERT_FALSE(z.starList[2].empty());
    EXPECT_EQ(z.starList[2].front(), "廟 紫微");
    std::size_t total = 0;
    for (int b = 1; b <= 12; ++b) {
        const auto& list = z.starList[static_cast<std::size_t>(b)];
        EXPECT_LE(list.size(), kStarListCapacity);
        total += list.size();
        // Star-number order: each item's star number rises.
        int last = 0;
        for (const std::string& item : list) {
            const std::string name = item.substr(item.find(' ') + 1, 6);
            int s = 1;
            while (s <= kStarCount && name != kZiWeiStarNames[static_cast<std::size_t>(s)]) ++s;
            ASSERT_LE(s, kStarCount) << item;
            EXPECT_GT(s, last) << item;
            last = s;
        }
    }
    EXPECT_EQ(total, 68u);  // no branch holds more than 15 here
}

TEST(ZiWeiChart, PeriodsBySexAndYearStem) {
    // 1984 甲 is a 陽 year: a man's periods run forward, a woman's backwards;
    // a neutral subject takes the second rule of the ten-year periods and the
    // man's minor periods and 博士 stars.
    const ZiWeiChart man = chart(1984, 2, 10, 0.5, kMale);
    const ZiWeiChart woman = chart(1984, 2, 10, 0.5, kFemale);
    const ZiWeiChart neutral = chart(1984, 2, 10, 0.5, kNeutral);
    const int B = man.lifeBranch, bureau = man.bureau;
    EXPECT_EQ(man.decadeStart[static_cast<std::size_t>(B)], bureau);
    EXPECT_EQ(man.decadeStart[static_cast<std::size_t>(cyc(B + 1, 12))], bureau + 10);
    EXPECT_EQ(woman.decadeStart[static_cast<std::size_t>(B)], bureau);
    EXPECT_EQ(woman.decadeStart[static_cast<std::size_t>(cyc(B - 1, 12))], bureau + 10);
    EXPECT_EQ(neutral.decadeStart, woman.decadeStart);
    EXPECT_EQ(neutral.minorAge, man.minorAge);
    for (int j = 57; j <= 68; ++j)
        EXPECT_EQ(neutral.star[static_cast<std::size_t>(j)], man.star[static_cast<std::size_t>(j)]);
    EXPECT_EQ(man.star[58], cyc(man.star[28] + 1, 12));
    EXPECT_EQ(woman.star[58], cyc(man.star[28] - 1, 12));
    // Minor periods of a 子 year (G = 1): a man is 1 at 戌, a woman 1 at 亥.
    EXPECT_EQ(man.minorAge[11], 1);
    EXPECT_EQ(man.minorAge[12], 2);
    EXPECT_EQ(woman.minorAge[11], 1);
    EXPECT_EQ(woman.minorAge[10], 2);
}

TEST(ZiWeiChart, DisplayYearStars) {
    // 2024 辰 (T = 5, M4 = 1): 将星 at 子, 歳建 at 辰.
    const ZiWeiChart z = chart(1984, 2, 10, 0.5, kMale, 2024);
    EXPECT_EQ(z.yearlyStar[1], 1);
    EXPECT_EQ(z.yearlyStar[13], 5);
    EXPECT_EQ(z.yearlyStar[24], 4);
    // 斗君 = T + H - month = 5 + 1 - 1: 辰 is month 1.
    EXPECT_EQ(z.monthRuler, 5);
    EXPECT_EQ(z.monthOf[5], 1);
    EXPECT_EQ(z.monthOf[4], 12);
    EXPECT_EQ(z.yearlyText[1], "将星　白虎");  // 白虎 is T + 8
    EXPECT_EQ(z.yearlyText[5], "華蓋　歳建");
}

TEST(ZiWeiChart, ABirthIn1850KeepsItsHour) {
    // Before 1858-11-17 the day number is negative: 02:00 is still 丑.
    const ZiWeiChart z = chart(1850, 6, 1, 2.0);
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.hour, 2);
    EXPECT_EQ(z.lunarYear, 1850);
    EXPECT_EQ(chart(1850, 6, 1, 23.5).hour, 1);
    EXPECT_EQ(chart(1850, 6, 1, 10.9).hour, 6);  // 巳 runs 09:00 to 11:00
}

TEST(ZiWeiChart, NoChartOutsideTheTable) {
    for (const ZiWeiChart& z : {chart(1500, 1, 1, 12.0), chart(1600, 2, 13, 12.0), chart(2300, 1, 1, 12.0)}) {
        EXPECT_FALSE(z.valid);
        EXPECT_EQ(z.bureau, 0);
        for (int b = 1; b <= 12; ++b) EXPECT_TRUE(z.starList[static_cast<std::size_t>(b)].empty());
    }
    EXPECT_TRUE(chart(1600, 2, 15, 12.0).valid);
}

TEST(ZiWeiChart, InvariantsOverManyBirths) {
    for (double day = mjd(1930, 1, 1); day < mjd(2080, 1, 1); day += 37.3) {
        for (int sex : {kMale, kFemale}) {
            const ZiWeiChart z = ComputeZiWeiChart(139.0, day, sex, 2030, table());
            ASSERT_TRUE(z.valid);
            for (int s = 1; s <= kStarCount; ++s) {
                ASSERT_GE(z.star[static_cast<std::size_t>(s)], 1);
                ASSERT_LE(z.star[static_cast<std::size_t>(s)], 12);
            }
            // 紫微 and 天府 mirror about the 寅-申 axis.
            EXPECT_EQ(cyc(z.star[1] + z.star[7], 12), 6);
            std::set<int> decades, minors;
            for (int b = 1; b <= 12; ++b) {
                decades.insert(z.decadeStart[static_cast<std::size_t>(b)]);
                minors.insert(z.minorAge[static_cast<std::size_t>(b)]);
            }
            EXPECT_EQ(decades.size(), 12u);
            EXPECT_EQ(minors.size(), 12u);
            EXPECT_EQ(*decades.begin(), z.bureau);
        }
    }
}

}  // namespace
}  // namespace sibi
