#include "fourpillars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sichu {
namespace {

using eastern::SunLongitudeReader;

// ---------------------------------------------------------------------------
// Hidden stems: each bound of each branch, just below and at it.

struct HiddenCase {
    int branch;
    double days;
    int stem;
};

TEST(HiddenStems, EachBoundSwitchesAtItsDay) {
    const std::vector<HiddenCase> cases = {
        {0, 10.34, 8}, {0, 10.35, 9},                                                              // 子 壬 | 癸
        {1, 9.29, 9},  {1, 9.3, 7},   {1, 12.39, 7},  {1, 12.4, 5},                                // 丑 癸 辛 己
        {2, 7.22, 4},  {2, 7.23, 2},  {2, 14.45, 2},  {2, 14.46, 0},                               // 寅 戊 丙 甲
        {3, 10.34, 0}, {3, 10.35, 1},                                                              // 卯 甲 乙
        {4, 9.29, 1},  {4, 9.3, 9},   {4, 12.39, 9},  {4, 12.4, 4},                                // 辰 乙 癸 戊
        {5, 5.16, 4},  {5, 5.17, 6},  {5, 14.46, 6},  {5, 14.47, 2},                               // 巳 戊 庚 丙
        {6, 10.34, 2}, {6, 10.35, 5}, {6, 19.64, 5},  {6, 19.65, 3},                               // 午 丙 己 丁
        {7, 9.29, 3},  {7, 9.3, 1},   {7, 12.39, 1},  {7, 12.4, 5},                                // 未 丁 乙 己
        {8, 7.19, 5},  {8, 7.2, 4},   {8, 10.29, 4},  {8, 10.3, 8},  {8, 13.39, 8}, {8, 13.4, 6},  // 申
        {9, 10.34, 6}, {9, 10.35, 7},                                                              // 酉 庚 辛
        {10, 9.29, 7}, {10, 9.3, 3},  {10, 12.39, 3}, {10, 12.4, 4},                               // 戌 辛 丁 戊
        {11, 7.22, 4}, {11, 7.23, 0}, {11, 12.39, 0}, {11, 12.4, 8},                               // 亥 戊 甲 壬
        {0, 0.0, 8},   {8, 31.0, 6},
    };
    for (const HiddenCase& c : cases) {
        EXPECT_EQ(HiddenStemByDays(c.branch, c.days), c.stem)
            << eastern::kBranchNames[static_cast<std::size_t>(c.branch)] << " at " << c.days;
    }
}

// ---------------------------------------------------------------------------
// Ten gods and stages against the classical relations.

TEST(TenGods, YangAndYinDayStems) {
    // 甲 (yang wood) day: 甲 比肩, 乙 劫財, 丙 食神, 丁 傷官, 戊 偏財, 己 正財,
    // 庚 偏官, 辛 正官, 壬 偏印, 癸 印綬.
    for (int s = 0; s < 10; ++s) EXPECT_EQ(TenGod(s, 0), s);
    // 乙 (yin wood) day: 乙 比肩, 甲 劫財, 丁 食神, 丙 傷官, 己 偏財, 戊 正財,
    // 辛 偏官, 庚 正官, 癸 偏印, 壬 印綬.
    const int yi[10] = {1, 0, 3, 2, 5, 4, 7, 6, 9, 8};  // god -> stem
    for (int g = 0; g < 10; ++g) EXPECT_EQ(TenGod(yi[g], 1), g) << g;
    // 癸 (yin water) day: 庚 正印, 己 偏官, 丙 正財.
    EXPECT_EQ(TenGod(6, 9), 9);
    EXPECT_EQ(TenGod(5, 9), 6);
    EXPECT_EQ(TenGod(2, 9), 5);
}

TEST(TwelveStages, BirthAndPeakBranchesOfEachStem) {
    // 長生 branches 甲亥 乙午 丙寅 丁酉 戊寅 己酉 庚巳 辛子 壬申 癸卯;
    // 建禄 branches 甲寅 乙卯 丙巳 丁午 戊巳 己午 庚申 辛酉 壬亥 癸子.
    const int birth[10] = {11, 6, 2, 9, 2, 9, 5, 0, 8, 3};
    const int peak[10] = {2, 3, 5, 6, 5, 6, 8, 9, 11, 0};
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(TwelveStage(t, birth[t]), 0) << t;
        EXPECT_EQ(TwelveStage(t, peak[t]), 3) << t;
    }
    // Yang stems run forwards, yin stems backwards: 甲 on 子 is 沐浴, 乙 on 巳 沐浴.
    EXPECT_EQ(TwelveStage(0, 0), 1);
    EXPECT_EQ(TwelveStage(1, 5), 1);
}

TEST(LuckStart, AgesOfBothMenuStates) {
    EXPECT_EQ(LuckStartAge(29.5, true), 10);
    EXPECT_EQ(LuckStartAge(29.5, false), 10);
    EXPECT_EQ(LuckStartAge(1.0, true), 1);
    EXPECT_EQ(LuckStartAge(1.0, false), 0);
    EXPECT_EQ(LuckStartAge(30.0, true), 11);
    EXPECT_EQ(LuckStartAge(0.0, true), 1);
}

// ---------------------------------------------------------------------------
// The whole chart with a uniform Sun.

// A Sun that moves uniformly and stands at `at` degrees at the moment `t0`.
SunLongitudeReader uniformSun(astro::EphmerisTime t0, double at) {
    return [t0, at](astro::EphmerisTime moment, std::int32_t& code) {
        code = 0;
        const double days = static_cast<double>(moment - t0) / 86400.0;
        return std::fmod(at + days * 360.0 / 365.2422 + 36000.0, 360.0);
    };
}

FourPillarsChart chartAt(double sunAtBirth, int sex, bool luckCut, double date = 20000210) {
    FourPillarsInput in;
    const int y = static_cast<int>(date / 10000);
    const int m = static_cast<int>(date / 100) % 100;
    const int d = static_cast<int>(date) % 100;
    in.moment = astro::YYMMDDHHMSSCtoEphmerisTime(y, m, d, 12, 0, 0, in.zone, 0);
    in.sex = sex;
    in.luckCut = luckCut;
    in.chosenYear = 2026;
    FourPillarsChart c;
    ComputeFourPillars(in, uniformSun(in.moment, sunAtBirth), c);
    return c;
}

TEST(Chart, SunAt315CountsTheWholeMonthForwards) {
    // 2000 is a 庚 (yang) year: a man runs forwards, a woman and a neutral
    // subject backwards.
    const FourPillarsChart man = chartAt(315.0, 0, true);
    EXPECT_EQ(man.engine.pillars[eastern::pillarYear].stem, 6);
    EXPECT_DOUBLE_EQ(man.sinceTerm315, 0.0);
    EXPECT_DOUBLE_EQ(man.sinceMonth, 0.0);
    EXPECT_EQ(man.luckDirection, 1);
    EXPECT_EQ(man.startAge, 11);  // floor(30 / 2.956942) + 1
    // Year branch 辰 at 0 days: 乙; month branch 寅 at 0 days: 戊.
    EXPECT_EQ(man.hidden[columnYear], HiddenStemByDays(man.engine.pillars[0].branch, 0.0));
    EXPECT_EQ(man.hidden[columnMonth], HiddenStemByDays(man.engine.pillars[1].branch, 0.0));
    const FourPillarsChart woman = chartAt(315.0, 1, true);
    EXPECT_EQ(woman.luckDirection, -1);
    EXPECT_EQ(woman.startAge, 1);  // 0 degrees back
    EXPECT_EQ(chartAt(315.0, 2, true).luckDirection, -1);
}

struct AgeCase {
    double sun;
    int sex;
    bool luckCut;
    int direction;
    int age;
};

TEST(Chart, StartingAgesAndDirections) {
    // Sun 29.5 degrees into the month (344.5) or 1 degree (316).
    const std::vector<AgeCase> cases = {
        {316.0, 1, true, -1, 1},  {316.0, 1, false, -1, 0},   // 1 degree back
        {344.5, 1, true, -1, 10}, {344.5, 1, false, -1, 10},  // 29.5 back
        {344.5, 0, true, 1, 1},   {344.5, 0, false, 1, 0},    // 0.5 forwards
        {316.0, 0, true, 1, 10},  {316.0, 0, false, 1, 10},   // 29 forwards
        {316.0, 2, true, -1, 1},  {344.5, 2, false, -1, 10},  // neutral: back
    };
    for (const AgeCase& c : cases) {
        const FourPillarsChart ch = chartAt(c.sun, c.sex, c.luckCut);
        EXPECT_EQ(ch.luckDirection, c.direction) << c.sun << " sex " << c.sex;
        EXPECT_EQ(ch.startAge, c.age) << c.sun << " sex " << c.sex << " cut " << c.luckCut;
    }
}

TEST(Chart, LuckPillarsStepFromTheBirthMonth) {
    const FourPillarsChart fwd = chartAt(330.0, 0, true);
    const FourPillarsChart back = chartAt(330.0, 1, true);
    const auto& month = fwd.engine.pillars[eastern::pillarMonth];
    for (const FourPillarsChart* c : {&fwd, &back}) {
        EXPECT_EQ(c->luck[0].stem, month.stem);
        EXPECT_EQ(c->luck[0].branch, month.branch);
        EXPECT_EQ(c->luck[0].star, month.star);
        for (int i = 1; i < 12; ++i) {
            const auto& a = c->luck[static_cast<std::size_t>(i - 1)];
            const auto& b = c->luck[static_cast<std::size_t>(i)];
            EXPECT_EQ((b.stem - a.stem + 10) % 10, (c->luckDirection + 10) % 10);
            EXPECT_EQ((b.branch - a.branch + 12) % 12, (c->luckDirection + 12) % 12);
            // Stars run against the pillars.
            EXPECT_EQ((b.star - a.star + 9) % 9, (9 - c->luckDirection) % 9);
        }
    }
}

TEST(Chart, PalacesNeverTheCentre) {
    // Every year star against every centre: a result of 5 moves to 4 or 6.
    for (int ys = 1; ys <= 9; ++ys) {
        EXPECT_EQ(PalaceOn(ys, ys), 5);
    }
    for (double date : {20000210.0, 20000810.0}) {
        for (int day = 0; day < 40; ++day) {
            const FourPillarsChart c = chartAt(320.0, 0, true, date + day % 20);
            EXPECT_NE(c.keishaPalace, 5);
            EXPECT_NE(c.shinPalace, 5);
            if (c.engine.pillars[0].star == c.engine.pillars[2].star) {
                EXPECT_EQ(c.shinPalace, c.engine.direction == 1 ? 4 : 6);
            }
        }
    }
}

TEST(Chart, ChosenYearMovesOnlyTheAnnualAndMonthlyRows) {
    FourPillarsChart a = chartAt(330.0, 0, true);
    const FourPillarsChart before = a;
    ComputeCycleRows(2027, a);
    EXPECT_EQ(a.engine.pillars[0].index, before.engine.pillars[0].index);
    EXPECT_EQ(a.luck[3].stem, before.luck[3].stem);
    // The annual rows shift by one year.
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(a.annual[static_cast<std::size_t>(r)].god, before.annual[static_cast<std::size_t>(r + 1)].god);
        EXPECT_EQ(a.annual[static_cast<std::size_t>(r)].palace, before.annual[static_cast<std::size_t>(r + 1)].palace);
    }
    EXPECT_EQ(a.monthBase, (before.monthBase + 12) % 180);
    // 2026 is 丙午; its 寅 month is 庚寅 (index 26 of the sixty, so E mod 60 = 26).
    EXPECT_EQ(before.monthBase % 60, 26);
    EXPECT_EQ(before.annual[5].stage, TwelveStage(before.engine.pillars[2].stem, 6));
    EXPECT_EQ(before.annual[5].god, TenGod(2, before.engine.pillars[2].stem));
}

TEST(Chart, VoidBranchesAndCycleWords) {
    FourPillarsChart c;
    for (int day = 0; day < 60; ++day) {
        c.sexagenary[eastern::pillarDay] = day;
        c.voidBranch = 10 - 2 * (day / 10);
        // Each decade leaves out the two branches after its tenth day.
        const int last = (day / 10) * 10 + 9;
        EXPECT_EQ(c.voidBranch % 12, (last + 1) % 12) << day;
    }
    // The cycle word ゼロ falls on the void branch of the year branch's parity.
    c.voidBranch = 10;               // 戌 亥
    c.engine.pillars[0].branch = 3;  // 卯, yin: 亥
    EXPECT_EQ(CycleWordOf(c, 11), 0);
    EXPECT_EQ(CycleWordOf(c, 10), 11);
    c.engine.pillars[0].branch = 4;  // 辰, yang: 戌
    EXPECT_EQ(CycleWordOf(c, 10), 0);
    EXPECT_EQ(CycleWordOf(c, 11), 1);
}

// ---------------------------------------------------------------------------
// Pattern colours.

constexpr ColourSet kSet = {1, 2, 3, 4, 5, 6};  // 大吉 1, 大凶 3, line 6
constexpr std::uint32_t G = 1, B = 3, L = 6;

// A chart whose month hidden stem has god `pattern` and whose stem and
// hidden-stem gods give the counts `gods` (up to eight gods).
FourPillarsChart patternChart(int pattern, std::vector<int> gods) {
    FourPillarsChart c;
    gods.resize(8, kNoGod);
    // Slot 5 (month hidden stem) carries the pattern; it counts too.
    c.stemGod = {gods[0], gods[1], gods[2], gods[3]};
    c.hiddenGod = {gods[4], pattern, gods[5], gods[6], 0};
    ComputeGodColours(kSet, c);
    return c;
}

struct PatternCase {
    const char* name;
    int pattern;
    std::vector<int> gods;  // besides the pattern itself
    std::vector<std::pair<int, std::uint32_t>> expect;
};

TEST(PatternColours, StepsTripAndMiss) {
    enum { 比肩, 劫財, 食神, 傷官, 偏財, 正財, 偏官, 正官, 偏印, 印綬 };
    const std::vector<PatternCase> cases = {
        {"hiken_plain", 比肩, {}, {{食神, G}, {傷官, B}, {正官, G}, {印綬, B}, {比肩, L}, {偏印, L}}},
        {"hiken_three_with_one_shokujin", 比肩, {比肩, 比肩, 食神}, {{食神, B}, {比肩, G}, {劫財, G}, {傷官, G}}},
        {"hiken_three_shokujin_two_seikan", 比肩, {比肩, 比肩, 食神, 正官, 正官}, {{食神, G}, {比肩, G}}},
        {"hiken_wealth", 比肩, {偏財}, {{印綬, G}, {偏財, G}, {正財, G}}},
        {"gouzai_no_officer", 劫財, {}, {{比肩, B}, {劫財, B}, {傷官, B}, {印綬, B}}},
        {"gouzai_officer", 劫財, {正官}, {{比肩, G}, {劫財, G}, {印綬, G}, {偏官, G}, {正官, G}}},
        {"shokujin_henin", 食神, {偏印}, {{食神, B}, {偏印, B}, {比肩, G}}},
        {"shokujin_henin_henzai", 食神, {偏印, 偏財}, {{食神, G}, {偏財, G}, {偏印, G}}},
        {"shokujin_three", 食神, {食神, 食神}, {{食神, B}, {偏印, B}}},
        {"shoukan_plain", 傷官, {}, {{劫財, B}, {偏財, G}, {印綬, G}}},
        {"shoukan_henkan", 傷官, {偏官}, {{劫財, G}, {偏官, G}}},
        {"henzai_plain", 偏財, {}, {{比肩, B}, {劫財, B}, {食神, G}, {正官, G}}},
        {"henzai_hiken_no_officer", 偏財, {比肩}, {{比肩, B}, {劫財, B}, {偏官, G}}},
        {"henzai_hiken_officer", 偏財, {比肩, 偏官}, {{比肩, G}, {劫財, G}, {偏官, G}, {正官, G}}},
        {"seizai_officer", 正財, {正官}, {{比肩, G}, {劫財, G}}},
        {"seizai_four_wealth", 正財, {偏財, 偏財, 正財}, {{偏財, B}, {正財, B}}},
        {"seizai_three_wealth", 正財, {偏財, 偏財}, {{偏財, L}, {正財, L}}},
        {"henkan_plain", 偏官, {}, {{食神, G}, {印綬, G}, {正財, B}, {正官, B}}},
        {"henkan_four", 偏官, {食神, 食神, 印綬, 印綬}, {{印綬, B}, {食神, G}}},  // 食神 again by the last step
        {"henkan_hiken", 偏官, {比肩}, {{比肩, G}, {劫財, G}, {正財, G}, {食神, G}, {正官, G}}},
        {"seikan_plain", 正官, {}, {{食神, B}, {傷官, B}, {正官, B}, {偏官, B}, {偏財, G}}},
        {"seikan_injyu", 正官, {印綬}, {{食神, G}, {傷官, G}, {偏官, G}, {正官, B}}},
        {"henin_plain", 偏印, {}, {{偏官, B}, {偏印, B}, {傷官, G}}},
        {"henin_shoukan", 偏印, {傷官}, {{偏官, G}}},
        {"injyu_plain", 印綬, {}, {{偏官, G}, {正官, G}, {正財, B}, {比肩, L}}},
        {"injyu_hiken", 印綬, {劫財}, {{正財, G}, {比肩, G}, {劫財, G}}},
        {"injyu_four_officers", 印綬, {偏官, 偏官, 正官, 正官}, {{偏官, B}, {正官, B}}},
    };
    for (const PatternCase& c : cases) {
        const FourPillarsChart ch = patternChart(c.pattern, c.gods);
        for (const auto& [god, colour] : c.expect) {
            EXPECT_EQ(ch.godColour[static_cast<std::size_t>(god)], colour) << c.name << " god " << god;
        }
        EXPECT_EQ(ch.godColour[kNoGod], L) << c.name;
    }
}

// ---------------------------------------------------------------------------
// The oracle: lunar-javascript's answers for a few hundred birth moments.

std::vector<std::vector<std::string>> readCsv(const std::string& name) {
    std::ifstream in(std::string(EASTERN_FIXTURE_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::string ganzhiOf(const eastern::SexagenaryPillar& p) {
    return std::string(eastern::kStemNames[static_cast<std::size_t>(p.stem)]) +
           eastern::kBranchNames[static_cast<std::size_t>(p.branch)];
}

// The last day of a leap year, late enough that the Sun has passed its
// longitude of 1 January 00:00 again: the chart stays in the civil year, as on
// the day before, with that year's luck direction and year star.
TEST(ChartOracle, LastDayOfALeapYearKeepsItsYear) {
    const SunLongitudeReader sun = eastern::ephemerisSunReader(KEB32_TEST_EPHEMERIS, 2);
    struct Case {
        double y, hour;
        const char* year;
    } cases[] = {{2024, 20, "甲辰"}, {2020, 12, "庚子"}, {1996, 18, "丙子"}, {1904, 20, "甲辰"}};
    for (const Case& k : cases) {
        FourPillarsChart last, before;
        for (const double day : {31.0, 30.0}) {
            FourPillarsInput in;
            in.longitude = 135;
            in.zone = 9.0 / 24.0;
            in.sex = 0;
            in.moment = astro::YYMMDDHHMSSCtoEphmerisTime(k.y, 12, day, k.hour, 0, 0, in.zone, 0);
            ComputeFourPillars(in, sun, day == 31.0 ? last : before);
        }
        ASSERT_EQ(last.engine.code, 0);
        EXPECT_EQ(ganzhiOf(last.engine.pillars[eastern::pillarYear]), k.year) << k.y;
        EXPECT_EQ(ganzhiOf(before.engine.pillars[eastern::pillarYear]), k.year) << k.y;
        EXPECT_EQ(last.engine.pillars[eastern::pillarYear].star, before.engine.pillars[eastern::pillarYear].star);
        EXPECT_EQ(last.luckDirection, before.luckDirection) << k.y;
    }
}

TEST(ChartOracle, AgreesWithLunarJavascript) {
    const SunLongitudeReader sun = eastern::ephemerisSunReader(KEB32_TEST_EPHEMERIS, 2);
    int rows = 0;
    for (const auto& row : readCsv("fourpillars.csv")) {
        ASSERT_EQ(row.size(), 23u);
        const std::string& utc = row[0];
        auto field = [&](std::size_t at, std::size_t n) { return std::stod(utc.substr(at, n)); };
        FourPillarsInput in;
        in.moment = astro::YYMMDDHHMSSCtoEphmerisTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                                                      field(17, 2), 0.0, 0);
        in.longitude = std::stod(row[1]);
        FourPillarsChart c;
        ComputeFourPillars(in, sun, c);
        ASSERT_EQ(c.engine.code, 0) << utc;
        auto n = [&](std::size_t i) { return std::stoi(row[i]); };
        const auto& p = c.engine.pillars;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ganzhiOf(p[i]), row[2 + i]) << utc << " pillar " << i;
        EXPECT_EQ(c.stemGod[columnYear], n(6)) << utc;
        EXPECT_EQ(c.stemGod[columnMonth], n(7)) << utc;
        EXPECT_EQ(c.stemGod[columnHour], n(8)) << utc;
        EXPECT_EQ(c.hidden[columnDay], n(9)) << utc;
        EXPECT_EQ(c.hidden[columnHour], n(10)) << utc;
        EXPECT_EQ(c.hidden[columnPalace], n(11)) << utc;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(c.stage[i], n(12 + i)) << utc << " stage " << i;
        EXPECT_EQ(c.palaceBranch, n(16)) << utc;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(c.sexagenary[i] / 2, n(17 + i)) << utc << " nattin " << i;
        EXPECT_EQ(c.voidBranch % 12, n(21)) << utc;
        EXPECT_EQ((c.voidBranch + 1) % 12, n(22)) << utc;
        ++rows;
    }
    EXPECT_EQ(rows, 300);
}

}  // namespace
}  // namespace sichu
