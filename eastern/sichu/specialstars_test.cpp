#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fourpillars.h"

namespace sichu {
namespace {

// A chart from the sexagenary indexes of the four pillars (year, month,
// day, hour: 0..59) and the engine's direction flag.
FourPillarsChart chartOf(int year, int month, int day, int hour, int direction = 0) {
    FourPillarsChart c;
    const int idx[4] = {year, month, day, hour};
    for (std::size_t i = 0; i < 4; ++i) {
        c.engine.pillars[i].index = idx[i];
        c.engine.pillars[i].stem = idx[i] % 10;
        c.engine.pillars[i].branch = idx[i] % 12;
        c.sexagenary[i] = idx[i];
    }
    c.engine.direction = direction;
    c.palaceBranch = eastern::floorMod(5 - c.engine.pillars[1].branch - c.engine.pillars[3].branch, 12);
    PlaceSpecialStars(c);
    return c;
}

bool has(const std::vector<std::int32_t>& list, int star) {
    return std::find(list.begin(), list.end(), star) != list.end();
}

int columnsWith(const FourPillarsChart& c, int star, bool good) {
    int n = 0;
    for (const auto& list : good ? c.goodStars : c.badStars) {
        n += static_cast<int>(std::count(list.begin(), list.end(), star));
    }
    return n;
}

// Index of the sixty with a stem and a branch of the same parity.
int ganzhi(int stem, int branch) {
    for (int i = 0; i < 60; ++i) {
        if (i % 10 == stem && i % 12 == branch) return i;
    }
    ADD_FAILURE() << stem << "/" << branch;
    return 0;
}

TEST(SpecialStars, LifePalaceStartsWithChujuOrTheEmptyName) {
    // Month 寅 with hour 子: 命宮 = (5 - 2 - 0) mod 12 = 卯; 注受 of 寅 is 子: no match.
    const FourPillarsChart a = chartOf(ganzhi(0, 0), ganzhi(2, 2), ganzhi(4, 4), ganzhi(0, 0));
    ASSERT_FALSE(a.goodStars[columnPalace].empty());
    EXPECT_EQ(a.goodStars[columnPalace][0], 0);
    // Month 子 with hour 卯: 命宮 = (5 - 0 - 3) mod 12 = 寅 = 注受 of 子.
    const FourPillarsChart b = chartOf(ganzhi(0, 0), ganzhi(0, 0), ganzhi(4, 4), ganzhi(1, 3));
    EXPECT_EQ(b.goodStars[columnPalace][0], 1);
    EXPECT_EQ(columnsWith(b, 1, true), 1);
}

TEST(SpecialStars, MonthBranchRules) {
    // Month 寅 (丙寅): 天徳貴人 丁 stem, 月徳貴人 丙 stem, 月空 壬 stem.
    // Year 丁卯, day 壬申, hour 丙午.
    const FourPillarsChart c = chartOf(ganzhi(3, 3), ganzhi(2, 2), ganzhi(8, 8), ganzhi(2, 6));
    EXPECT_TRUE(has(c.goodStars[columnYear], 2));   // 丁
    EXPECT_TRUE(has(c.goodStars[columnMonth], 3));  // 丙
    EXPECT_TRUE(has(c.goodStars[columnHour], 3));   // 丙
    EXPECT_TRUE(has(c.goodStars[columnDay], 7));    // 壬
    EXPECT_TRUE(has(c.goodStars[columnDay], 4));    // 天徳合 of 寅 is 壬
    // 白衣 of 寅 is 巳 on year, day, hour, 命宮 but never the month column;
    // 金鎖 of 寅 is 申: the day branch.
    EXPECT_TRUE(has(c.badStars[columnDay], 9));
    EXPECT_FALSE(has(c.badStars[columnHour], 9));  // hour 午; and the hour is no column of 金鎖
    // 暴敗 of 寅 is 未 in all three tables, once per column at most.
    for (const auto& list : c.badStars) EXPECT_LE(std::count(list.begin(), list.end(), 15), 1);
}

TEST(SpecialStars, CardinalMonthsTakeBranchesAndNoTentokugou) {
    // 天徳貴人 of 卯 is the branch 申; 天徳合 is never placed in 子 卯 午 酉.
    for (int m : {0, 3, 6, 9}) {
        for (int stem = 0; stem < 10; ++stem) {
            const int month = ganzhi(m % 2 == 0 ? stem - stem % 2 : stem | 1, m);
            const FourPillarsChart c =
                chartOf(ganzhi(stem, stem % 2), month, ganzhi(stem, 8 + stem % 2), ganzhi(stem, stem % 2 + 4));
            EXPECT_EQ(columnsWith(c, 4, true), 0) << m << " " << stem;
        }
    }
    const FourPillarsChart c = chartOf(ganzhi(0, 0), ganzhi(1, 3), ganzhi(8, 8), ganzhi(0, 0));
    EXPECT_TRUE(has(c.goodStars[columnDay], 2));  // 申 branch
}

TEST(SpecialStars, TaikyokujinOnceInTheYearColumn) {
    // Day stem 戊 with year branch 戌: both 戊 targets 辰 and 戌 tables run, one entry.
    const FourPillarsChart c = chartOf(ganzhi(0, 10), ganzhi(2, 2), ganzhi(4, 4), ganzhi(4, 10));
    EXPECT_EQ(std::count(c.goodStars[columnYear].begin(), c.goodStars[columnYear].end(), 21), 1);
    EXPECT_EQ(columnsWith(c, 21, true), 1);  // never the hour, though its branch is 戌 too
}

TEST(SpecialStars, TenotsuSwitchesWithTheHalfYear) {
    // Day 甲: 未 in the falling half (flag 1), 丑 in the rising half.
    const int year = ganzhi(5, 7);   // 己未
    const int month = ganzhi(2, 2);  // 丙寅
    const int day = ganzhi(0, 0);
    const int hour = ganzhi(1, 1);  // 乙丑
    const FourPillarsChart falling = chartOf(year, month, day, hour, 1);
    const FourPillarsChart rising = chartOf(year, month, day, hour, 0);
    EXPECT_TRUE(has(falling.goodStars[columnYear], 22));
    EXPECT_FALSE(has(falling.goodStars[columnHour], 22));
    EXPECT_TRUE(has(rising.goodStars[columnHour], 22));
    EXPECT_FALSE(has(rising.goodStars[columnYear], 22));
}

TEST(SpecialStars, JinDayWithGaiBranchShowsKanroku) {
    // 壬 day stem, hour 亥 (辛亥): 干禄 (26) on the hour; the 戌 year gets none.
    const FourPillarsChart c = chartOf(ganzhi(4, 10), ganzhi(2, 2), ganzhi(8, 0), ganzhi(7, 11));
    EXPECT_TRUE(has(c.goodStars[columnHour], 26));
    EXPECT_FALSE(has(c.goodStars[columnYear], 26));
    // The other stars of 壬 agree with 亥 as its 建禄 branch: 羊刃 on 子 (the day).
    EXPECT_TRUE(has(c.badStars[columnDay], 32));
}

TEST(SpecialStars, FukuseiTakesToraForKinoeAndHinoe) {
    const FourPillarsChart c = chartOf(ganzhi(0, 2), ganzhi(2, 2), ganzhi(2, 6), ganzhi(2, 2));
    EXPECT_TRUE(has(c.goodStars[columnYear], 24));
    EXPECT_TRUE(has(c.goodStars[columnMonth], 24));
    EXPECT_FALSE(has(c.goodStars[columnHour], 24));  // the hour is no column of 福生貴人
}

TEST(SpecialStars, YearAndDayBranchTablesBothApply) {
    // Year 子 gives 桃花 酉, day 寅 gives 桃花 卯: year 甲子, month 丁卯, day 戊寅, hour 癸酉.
    const FourPillarsChart c = chartOf(0, 3, 14, 9);
    EXPECT_TRUE(has(c.badStars[columnHour], 46));
    EXPECT_TRUE(has(c.badStars[columnMonth], 46));
}

TEST(SpecialStars, IndexListsAndTheirOrder) {
    // Day 戊午 (54): 妨害殺 and 日刃; hour 壬午 (18): 禄馬同郷 and 妨害殺.
    const FourPillarsChart c = chartOf(0, 2, 54, 18);
    EXPECT_TRUE(has(c.badStars[columnDay], 42));
    EXPECT_TRUE(has(c.badStars[columnDay], 57));
    EXPECT_TRUE(has(c.goodStars[columnHour], 41));
    EXPECT_TRUE(has(c.badStars[columnHour], 42));
    const auto& day = c.badStars[columnDay];
    EXPECT_LT(std::find(day.begin(), day.end(), 42), std::find(day.begin(), day.end(), 57));
    // Day 戊戌 (34): 淫欲殺 then 魁ｺｳ.
    const FourPillarsChart k = chartOf(0, 2, 34, 0);
    const auto& kd = k.badStars[columnDay];
    ASSERT_TRUE(has(kd, 39));
    ASSERT_TRUE(has(kd, 40));
    EXPECT_LT(std::find(kd.begin(), kd.end(), 39), std::find(kd.begin(), kd.end(), 40));
    // Day 癸巳 (29): 禄馬同郷 and 日貴; day 戊辰 (4): 日徳.
    EXPECT_TRUE(has(chartOf(0, 2, 29, 0).goodStars[columnDay], 43));
    EXPECT_TRUE(has(chartOf(0, 2, 4, 0).goodStars[columnDay], 44));
}

TEST(SpecialStars, SeitoukaByTheYearsNattinElementComesLast) {
    // Year 甲子 (海中金, metal): targets 巳 and 亥. Month 丁巳? 巳 month: 己巳 (5).
    const FourPillarsChart c = chartOf(0, 5, 14, 0);
    ASSERT_TRUE(has(c.goodStars[columnMonth], 45));
    EXPECT_EQ(c.goodStars[columnMonth].back(), 45);
    EXPECT_EQ(NattinElement(0), 3);   // 海中金
    EXPECT_EQ(NattinElement(12), 4);  // 丙子 澗下水
    EXPECT_EQ(std::string(kNattinNames[59 / 2]), "大海水");
}

TEST(SpecialStars, TablesRunInTheirOrderWithinAColumn) {
    // Every list is in star order up to the year/day-branch block.
    const FourPillarsChart c = chartOf(0, 2, 54, 18);
    for (const auto& list : c.goodStars) {
        std::vector<int> head;
        for (int s : list) {
            if (s >= 39) break;
            head.push_back(s);
        }
        EXPECT_TRUE(std::is_sorted(head.begin(), head.end()));
    }
}

}  // namespace
}  // namespace sichu
