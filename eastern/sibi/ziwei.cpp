/*
 * Computes a Zi Wei Dou Shu chart from a day number, longitude, sex and display year, with a
 * lunar-month table giving the lunar date. ComputeZiWeiChart finds the lunar date and two-hour
 * branch, then the year's stem and branch, the life palace and the bureau, and places each
 * numbered star on a branch 1..12 through fixed offsets and the tables below. Later stages read
 * earlier placements, so 紫微 comes before its group, 禄存 before 博士..官府, and every placement before
 * brightness and the star lists. The name tables keep an empty entry 0, so star, palace and label
 * numbers index them directly.
 */
#include "ziwei.h"

#include <cmath>

namespace sibi {

const std::array<const char*, kStarCount + 1> kZiWeiStarNames = {
    "",     "紫微", "天機", "太陽", "武曲", "天同", "廉貞", "天府", "太陰", "貪狼", "巨門", "天相", "天梁", "七殺",
    "破軍", "文昌", "文曲", "地劫", "天空", "火星", "鈴星", "左輔", "右弼", "天刑", "天姚", "天馬", "天月", "陰殺",
    "禄存", "羊刃", "陀羅", "天魁", "天鉞", "天哭", "天虚", "紅鸞", "天喜", "天傷", "天使", "台輔", "封誥", "解神",
    "天巫", "三台", "八座", "恩光", "天貴", "天官", "天福", "竜池", "鳳閣", "孤辰", "寡宿", "蜚廉", "破砕", "天才",
    "天壽", "博士", "力士", "青竜", "小耗", "将軍", "奉書", "飛廉", "喜神", "病符", "大耗", "伏兵", "官府"};

const std::array<const char*, 13> kPalaceNames = {"",     "命　", "父母", "福徳", "田宅", "官禄", "奴僕",
                                                  "遷移", "疾厄", "財帛", "子女", "夫妻", "兄弟"};

const std::array<const char*, 5> kTransformationLabels = {"", "化禄", "化権", "化科", "化忌"};

const std::array<const char*, 8> kBrightnessLabels = {"　", "廟", "旺", "得", "利", "平", "不", "陥"};

const std::array<const char*, kYearlyStarCount + 1> kYearlyStarNames = {
    "",     "将星", "攀鞍", "歳駅", "息神", "華蓋", "劫殺", "災殺", "天殺", "指背", "咸池", "月殺", "亡神",
    "歳建", "晦気", "喪門", "貫索", "官符", "小耗", "大耗", "竜徳", "白虎", "天徳", "弔客", "病符"};

// Wraps any integer into 1..n, with floor making negatives work: cyc(0, 12) = 12, cyc(13, 12) = 1,
// cyc(-1, 12) = 11.
int cyc(int x, int n) {
    const int q = static_cast<int>(std::floor(static_cast<double>(x - 1) / n));
    return x - n * q;
}

namespace {

int m12(int x) { return cyc(x, 12); }

// Bureau by stem pair (1 甲己 .. 5 戊癸) and branch pair of the life palace.
constexpr int kBureau[5][6] = {
    {2, 6, 3, 5, 4, 6}, {6, 5, 4, 3, 2, 5}, {5, 3, 2, 4, 6, 3}, {3, 4, 6, 2, 5, 4}, {4, 2, 5, 6, 3, 2}};

// 紫微 by bureau (2..6) and lunar day (1..30).
constexpr int kZiWei[5][30] = {
    {2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 1, 1, 2, 2, 3, 3, 4, 4, 5},
    {5, 2, 3, 6, 3, 4, 7, 4, 5, 8, 5, 6, 9, 6, 7, 10, 7, 8, 11, 8, 9, 12, 9, 10, 1, 10, 11, 2, 11, 12},
    {12, 5, 2, 3, 1, 6, 3, 4, 2, 7, 4, 5, 3, 8, 5, 6, 4, 9, 6, 7, 5, 10, 7, 8, 6, 11, 8, 9, 7, 12},
    {7, 12, 5, 2, 3, 8, 1, 6, 3, 4, 9, 2, 7, 4, 5, 10, 3, 8, 5, 6, 11, 4, 9, 6, 7, 12, 5, 10, 7, 8},
    {10, 7, 12, 5, 2, 3, 11, 8, 1, 6, 3, 4, 12, 9, 2, 7, 4, 5, 1, 10, 3, 8, 5, 6, 2, 11, 4, 9, 6, 7}};

// Stars by lunar month (1..12).
struct MonthStar {
    int star;
    // The branch for each index, read as at[index - 1].
    int at[12];
};
constexpr MonthStar kByMonth[] = {{25, {9, 6, 3, 12, 9, 6, 3, 12, 9, 6, 3, 12}},
                                  {26, {11, 6, 5, 3, 8, 4, 12, 8, 3, 7, 11, 3}},
                                  {27, {3, 1, 11, 9, 7, 5, 3, 1, 11, 9, 7, 5}},
                                  {41, {9, 9, 11, 11, 1, 1, 3, 3, 5, 5, 7, 7}},
                                  {42, {6, 9, 3, 12, 6, 9, 3, 12, 6, 9, 3, 12}}};

// Stars by year stem (1..10).
struct StemStar {
    int star;
    int at[10];
};
constexpr StemStar kByStem[] = {{28, {3, 4, 6, 7, 6, 7, 9, 10, 12, 1}}, {29, {4, 5, 7, 8, 7, 8, 10, 11, 1, 2}},
                                {30, {2, 3, 5, 6, 5, 6, 8, 9, 11, 12}}, {31, {2, 1, 12, 12, 2, 1, 2, 7, 4, 4}},
                                {32, {8, 9, 10, 10, 8, 9, 8, 3, 6, 6}}, {47, {8, 5, 6, 3, 4, 10, 12, 10, 11, 7}},
                                {48, {10, 9, 1, 12, 4, 3, 7, 6, 7, 6}}};

// Stars by year branch (1..12).
constexpr MonthStar kByYearBranch[] = {{51, {3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 3}},
                                       {52, {11, 11, 2, 2, 2, 5, 5, 5, 8, 8, 8, 11}},
                                       {53, {9, 10, 11, 6, 7, 8, 3, 4, 5, 12, 1, 2}},
                                       {54, {6, 2, 10, 6, 2, 10, 6, 2, 10, 6, 2, 10}}};

// The four transformations: star numbers by label (化禄 化権 化科 化忌) and stem.
constexpr int kTransform[4][10] = {{6, 2, 5, 8, 9, 4, 3, 10, 12, 14},
                                   {14, 12, 2, 5, 8, 9, 4, 3, 1, 10},
                                   {4, 1, 15, 2, 22, 12, 8, 16, 21, 8},
                                   {3, 8, 6, 10, 2, 16, 5, 15, 4, 9}};

// Brightness codes by branch 子..亥 of the stars that have them.
struct Brightness {
    int star;
    // Code 0 gives the blank label; 1..7 index kBrightnessLabels.
    int code[12];
};
constexpr Brightness kBrightness[] = {
    {1, {5, 1, 2, 2, 3, 2, 1, 1, 2, 2, 3, 2}},  {2, {1, 7, 3, 2, 4, 5, 1, 7, 3, 2, 4, 5}},
    {3, {7, 6, 2, 1, 2, 2, 2, 3, 3, 5, 6, 7}},  {4, {2, 1, 3, 4, 1, 5, 2, 1, 3, 4, 1, 5}},
    {5, {2, 6, 4, 5, 5, 1, 7, 6, 2, 5, 5, 1}},  {6, {5, 4, 1, 5, 4, 7, 5, 4, 1, 5, 4, 7}},
    {7, {1, 1, 1, 3, 1, 3, 2, 1, 3, 2, 1, 3}},  {8, {1, 1, 2, 7, 7, 7, 6, 6, 4, 2, 2, 1}},
    {9, {2, 1, 5, 4, 1, 7, 2, 1, 5, 4, 1, 7}},  {10, {2, 6, 1, 1, 7, 2, 2, 6, 1, 1, 7, 2}},
    {11, {1, 1, 1, 7, 3, 3, 1, 3, 1, 7, 3, 3}}, {12, {1, 2, 1, 1, 1, 7, 1, 2, 7, 3, 1, 7}},
    {13, {2, 1, 1, 2, 1, 5, 2, 1, 1, 2, 1, 5}}, {14, {1, 2, 3, 7, 2, 5, 1, 2, 3, 7, 2, 5}},
    {15, {3, 1, 7, 4, 3, 1, 7, 4, 3, 1, 7, 4}}, {16, {3, 1, 5, 2, 3, 1, 7, 2, 3, 1, 7, 2}},
    {17, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}}, {18, {7, 1, 1, 7, 7, 1, 1, 7, 7, 1, 0, 7}},
    {19, {7, 3, 1, 4, 7, 3, 1, 4, 7, 3, 1, 4}}, {20, {7, 3, 1, 4, 7, 3, 1, 4, 7, 3, 1, 4}},
    {24, {5, 7, 5, 1, 5, 5, 5, 7, 5, 1, 1, 1}}, {28, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1}},
    {29, {7, 1, 0, 7, 1, 0, 7, 1, 0, 7, 1, 0}}, {30, {0, 1, 7, 0, 1, 7, 0, 1, 7, 0, 1, 7}},
    {33, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}}, {34, {0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
    {35, {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1}}, {36, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {48, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}}, {53, {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
    {56, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}}};

}  // namespace

ZiWeiChart ComputeZiWeiChart(double longitude, double dayNumber, int sex, int displayYear,
                             const eastern::LunarMonthTable& table) {
    ZiWeiChart c;
    for (int s = 1; s <= kStarCount; ++s)
        c.workingName[static_cast<std::size_t>(s)] = kZiWeiStarNames[static_cast<std::size_t>(s)];

    // The day count runs from 23:00 local mean time; an intercalary month
    // counts as the month it follows.
    const double e = dayNumber + longitude / 360.0 + 0.041667;
    // longitude / 360 turns degrees into days, so 135 E adds 0.375 day, and 0.041667 is one hour.
    const eastern::LunarDate ld = eastern::LunarDateFromTable(table, e + eastern::kLunarDayBase);
    c.lunarYear = ld.year;
    c.lunarMonth = ld.month;
    c.lunarDay = ld.day;
    c.leap = ld.leap;
    // frac is x - floor(x), so a negative day number keeps its hour.
    const double frac = e - std::floor(e);
    // Twelve two-hour branches from 23:00: frac 0 gives 1, and frac 0.5 (11:00 local mean time)
    // gives 7; the test below catches a frac so near 1 that the result reaches 13.
    c.hour = static_cast<int>(std::floor(frac * 12 + 1));
    if (c.hour >= 13) c.hour = 1;
    // Without a lunar date (outside the table) there is no chart.
    if (!ld.valid || ld.day < 1 || ld.day > 30 || ld.month < 1 || ld.month > 12) return c;
    c.valid = true;

    const int H = c.hour, m = ld.month, n = ld.day;
    // Lunar year 1924 gives 1, so stem 1 and branch 1; 1984 gives the same.
    c.y60 = cyc(ld.year - 1923, 60);
    c.yearStem = cyc(c.y60, 10);
    c.yearBranch = m12(c.y60);
    const int YS = c.yearStem, YB = c.yearBranch;
    // Stems five apart share a pair: stems 1 and 6 give 1, and stems 5 and 10 give 5.
    const int P = (YS - 1) % 5 + 1;

    // The life palace counts forward by month and back by hour from branch 3: month 1 at hour 1
    // gives 3, and month 5 at hour 7 gives m12(1) = 1.
    const int B = m12(m - H + 3);
    c.lifeBranch = B;
    // Palace 1 sits on B and numbers rise with the branch: for B = 3, branch 4 holds palace 2 and
    // branch 2 holds palace 12.
    for (int k = 1; k <= 12; ++k) c.palaceOf[static_cast<std::size_t>(k)] = cyc(k - B + 1, 12);
    // Branches 3 through 2 of the next cycle get stems in turn: for P = 1, branch 3 gets cyc(13,
    // 10) = 3.
    for (int k = 3; k <= 14; ++k) c.stemOf[static_cast<std::size_t>(m12(k))] = cyc(2 * P + k + 8, 10);
    // Branches pair two to a column: 1-2, 3-4, through 11-12.
    c.bureau = kBureau[P - 1][(B - 1) / 2];

    auto& st = c.star;
    // Each placement wraps into 1..12, so offsets such as Z + 11 or 24 - H need no range test.
    auto at = [&](int s, int x) { st[static_cast<std::size_t>(s)] = m12(x); };
    auto palaceBranch = [&](int p) { return m12(B + p - 1); };

    // The bureau values in kBureau are 2..6 and the day was checked to be 1..30, so both indexes
    // stay inside kZiWei.
    at(1, kZiWei[c.bureau - 2][n - 1]);
    const int Z = st[1];
    at(2, Z + 11);
    at(3, Z + 9);
    at(4, Z + 8);
    at(5, Z + 7);
    at(6, Z + 4);
    // 18 - Z mirrors 紫微: Z = 3 gives 15, wrapped to 3, and Z = 1 gives 17, wrapped to 5.
    at(7, 18 - Z);
    const int F = st[7];
    at(8, F + 1);
    at(9, F + 2);
    at(10, F + 3);
    at(11, F + 4);
    at(12, F + 5);
    at(13, F + 6);
    at(14, F + 10);
    at(15, 24 - H);
    at(16, H + 4);
    at(17, H + 11);
    at(18, 13 - H);
    at(39, H + 6);
    at(40, H + 2);
    static constexpr int kFire[4][2] = {{2, 10}, {3, 10}, {1, 3}, {9, 10}};
    // Year branches four apart share a row of kFire: branches 1, 5 and 9 use the first row.
    const int g = cyc(YB, 4);
    at(19, kFire[g - 1][0] + H);
    at(20, kFire[g - 1][1] + H);
    at(21, m + 4);
    at(22, 24 - m);
    at(23, m + 9);
    at(24, m + 1);
    // These read stars 21, 22, 15 and 16, so they must follow the lines that place those stars.
    at(43, st[21] + n - 1);
    at(44, st[22] - n + 1);
    at(45, st[15] + n - 2);
    at(46, st[16] + n - 2);
    at(33, 20 - YB);
    at(34, YB + 6);
    at(35, 17 - YB);
    at(36, 23 - YB);
    at(49, YB + 4);
    at(50, 12 - YB);
    at(37, palaceBranch(6));
    at(38, palaceBranch(8));
    at(55, B + YB - 1);
    at(56, (m + H + 1) + YB - 1);
    for (const MonthStar& t : kByMonth) at(t.star, t.at[m - 1]);
    for (const StemStar& t : kByStem) at(t.star, t.at[YS - 1]);
    for (const MonthStar& t : kByYearBranch) at(t.star, t.at[YB - 1]);

    // 博士 .. 官府 from 禄存, backwards for a 陰 year of a male or a 陽 year of
    // a female subject.
    const bool yang = YS % 2 == 1;
    const bool backwards = (!yang && sex == kMale) || (yang && sex == kFemale);
    // Stars 57..68 step one branch at a time from 禄存, so this must run after kByStem has placed
    // star 28; yang is an odd stem.
    for (int j = 0; j < 12; ++j) at(57 + j, backwards ? st[28] - j : st[28] + j);

    // The year's transformations, each appended to the plain name: a star
    // named twice keeps the last label.
    for (int label = 0; label < 4; ++label) {
        const int s = kTransform[label][YS - 1];
        // The name is rebuilt from the plain name each time, so a star never carries two labels.
        c.workingName[static_cast<std::size_t>(s)] = std::string(kZiWeiStarNames[static_cast<std::size_t>(s)]) +
                                                     kTransformationLabels[static_cast<std::size_t>(label + 1)];
    }

    // Brightness is looked up by the star's final branch, so every placement must be done before
    // this.
    for (const Brightness& b : kBrightness)
        c.brightness[static_cast<std::size_t>(b.star)] = b.code[st[static_cast<std::size_t>(b.star)] - 1];

    // Ten-year periods.
    const bool forward = (yang && sex == kMale) || (!yang && sex == kFemale);
    for (int k = 1; k <= 12; ++k) {
        const int p = c.palaceOf[static_cast<std::size_t>(k)];
        c.decadeStart[static_cast<std::size_t>(k)] =
            forward ? c.bureau + 10 * (p - 1) : (p == 1 ? c.bureau : c.bureau + 10 * (13 - p));
    }

    // Minor periods.
    const int G = cyc(YB, 4);
    static constexpr int kFemaleStart[4] = {12, 9, 6, 3};
    for (int b = 1; b <= 12; ++b)
        c.minorAge[static_cast<std::size_t>(b)] = sex == kFemale ? m12(kFemaleStart[G - 1] - b) : m12(b + 3 * G - 1);

    // The display year.
    const int T = m12(displayYear - 1899);
    c.monthRuler = m12(T + H - m);
    // Month 1 falls on monthRuler: a ruler of 5 puts month 1 on branch 5 and month 12 on branch 4.
    for (int k = 1; k <= 12; ++k) c.monthOf[static_cast<std::size_t>(k)] = cyc(k - c.monthRuler + 1, 12);
    static constexpr int kYearlyStart[4] = {1, 10, 7, 4};
    const int a = kYearlyStart[cyc(T, 4) - 1];
    for (int j = 1; j <= 12; ++j) c.yearlyStar[static_cast<std::size_t>(j)] = m12(a + j - 1);
    // Yearly stars 13..24 start at T, so the year's own branch holds star 13.
    for (int j = 13; j <= 24; ++j) c.yearlyStar[static_cast<std::size_t>(j)] = m12(T + j - 13);

    // Star lists and yearly-star texts.
    for (int s = 1; s <= kStarCount; ++s) {
        auto& list = c.starList[static_cast<std::size_t>(st[static_cast<std::size_t>(s)])];
        // Once a branch's list is full, later star numbers on that branch are dropped.
        if (list.size() >= kStarListCapacity) continue;
        list.push_back(
            std::string(kBrightnessLabels[static_cast<std::size_t>(c.brightness[static_cast<std::size_t>(s)])]) + " " +
            c.workingName[static_cast<std::size_t>(s)]);
    }
    for (int j = 1; j <= kYearlyStarCount; ++j) {
        std::string& text = c.yearlyText[static_cast<std::size_t>(c.yearlyStar[static_cast<std::size_t>(j)])];
        // Names on one branch are joined with a full-width space, in star-number order.
        if (!text.empty()) text += "　";
        text += kYearlyStarNames[static_cast<std::size_t>(j)];
    }
    return c;
}

}  // namespace sibi
