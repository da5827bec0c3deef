/*
 * Builds a Four Pillars chart from a birth moment and a Sun longitude reader, and holds the name
 * tables and colour rules that the displayed chart uses. ComputeFourPillars is the entry point: it
 * clears the chart, runs the sexagenary engine, measures the Sun from 315 degrees, and from the
 * pillars derives hidden stems, ten gods, twelve stages, the void branch, the 傾斜 and 身 palaces and
 * the twelve luck pillars. It then calls ComputeCycleRows, ComputeGodColours and PlaceSpecialStars
 * in that order. Each of those reads the pillars or gods already written into the chart, so they
 * must run after those fields are filled.
 */
#include "fourpillars.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "shared/astro/helpers.h"

namespace sichu {

using eastern::floorMod;

// Entry 10 is the blank that kNoGod selects for the day pillar's own stem.
const std::array<const char*, 11> kTenGodNames = {"比肩", "劫財", "食神", "傷官", "偏財", "正財",
                                                  "偏官", "正官", "偏印", "印綬", "　　"};
const std::array<const char*, 12> kStageNames = {"長生", "沐浴", "冠帯", "建禄", "帝旺", "衰　",
                                                 "病　", "死　", "墓　", "絶　", "胎　", "養　"};
const std::array<const char*, 10> kPalaceNames = {"", "坎", "坤", "震", "巽", "中", "乾", "兌", "艮", "離"};
const std::array<const char*, 10> kStarDigits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Indexed by sexagenary index / 2, so each consecutive pair of the sixty shares one name.
const std::array<const char*, 30> kNattinNames = {
    "海中金", "炉中火", "大林木", "路傍土", "剣鋒金", "山頭火", "澗下水", "城頭土", "白蝋金", "楊柳木",
    "井泉水", "屋上土", "霹靂火", "松柏木", "長流水", "沙中金", "山下火", "平地木", "壁上土", "金箔金",
    "覆燈火", "天河水", "大駅土", "釵釧金", "桑柘木", "大渓水", "沙中土", "天上火", "石榴木", "大海水"};
const std::array<const char*, 60> kOwnStageWords = {
    "死 ", "臨", "生", "敗", "衰", "病 ", "墓", "胎", "旺", "絶", "臨 ", "衰", "絶", "養", "病",
    "死 ", "胎", "生", "死", "墓", "生 ", "敗", "冠", "旺", "墓", "胎 ", "臨", "旺", "臨", "衰",
    "敗 ", "冠", "病", "死", "養", "生 ", "絶", "養", "衰", "墓", "冠 ", "旺", "墓", "胎", "生",
    "敗 ", "養", "病", "敗", "冠", "病 ", "死", "臨", "衰", "絶", "養 ", "絶", "胎", "冠", "旺"};
const std::array<const char*, 58> kSpecialStarNames = {
    "",         "注受",     "天徳貴人", "月徳貴人", "天徳合",   "月徳合",   "華蓋", "月空",     "白衣", "金鎖",
    "断橋",     "血災",     "血刀",     "天耗",     "地耗",     "暴敗",     "下情", "隔角",     "浴盆", "深水",
    "将軍",     "太極人",   "天乙貴人", "天官貴人", "福生貴人", "暗禄",     "干禄", "天厨貴人", "天財", "文星貴人",
    "節度貴人", "金與禄",   "羊刃",     "飛刃",     "紅艶",     "天福貴人", "流霞", "恒城",     "学士", "淫欲殺",
    "魁ｺｳ",     "禄馬同郷", "妨害殺",   "日貴",     "日徳",     "正桃華",   "桃花", "駅馬",     "天喜", "紅鸞",
    "亡神",     "囚獄",     "血刃",     "孤辰",     "寡宿",     "喪門",     "黄磐", "日刃"};
const std::array<const char*, 12> kCycleWords = {"ゼロ", "清算", "開拓", "生長", "決定", "健康",
                                                 "人気", "浮気", "再開", "経済", "充実", "背信"};
const std::array<const char*, 4> kPillarLabels = {"年", "月", "日", "時"};

namespace {

// Hidden-stem bounds (days on a 31-day scale) and stems of each branch.
struct HiddenRule {
    // Because 99 is above any day count up to 31, a rule with fewer than three real bounds repeats
    // its last stem in the remaining stems slots.
    std::array<double, 3> bounds;  // ascending; unused bounds are 99
    std::array<std::int32_t, 4> stems;
};
// stems[3] is each branch's main stem, returned once days reach every real bound; a count of 31
// always lands there.
constexpr std::array<HiddenRule, 12> kHidden = {{
    {{10.35, 99, 99}, {8, 9, 9, 9}},     // 子: 壬 癸
    {{9.3, 12.4, 99}, {9, 7, 5, 5}},     // 丑: 癸 辛 己
    {{7.23, 14.46, 99}, {4, 2, 0, 0}},   // 寅: 戊 丙 甲
    {{10.35, 99, 99}, {0, 1, 1, 1}},     // 卯: 甲 乙
    {{9.3, 12.4, 99}, {1, 9, 4, 4}},     // 辰: 乙 癸 戊
    {{5.17, 14.47, 99}, {4, 6, 2, 2}},   // 巳: 戊 庚 丙
    {{10.35, 19.65, 99}, {2, 5, 3, 3}},  // 午: 丙 己 丁
    {{9.3, 12.4, 99}, {3, 1, 5, 5}},     // 未: 丁 乙 己
    {{7.2, 10.3, 13.4}, {5, 4, 8, 6}},   // 申: 己 戊 壬 庚
    {{10.35, 99, 99}, {6, 7, 7, 7}},     // 酉: 庚 辛
    {{9.3, 12.4, 99}, {7, 3, 4, 4}},     // 戌: 辛 丁 戊
    {{7.23, 12.4, 99}, {4, 0, 8, 8}},    // 亥: 戊 甲 壬
}};

// Maps the offset (stem − day stem) mod 10 to the god for a yin day stem. For example, day 癸 (9)
// with stem 庚 (6) gives k = 7, which maps to 9 (印綬).
constexpr std::array<std::int32_t, 10> kYinGods = {0, 3, 2, 5, 4, 7, 6, 9, 8, 1};
// The start is chosen so that the 長生 branch gives stage 0. For 甲 (w = 1) on 亥 (11), 1 + 11 is 0
// mod 12; for 乙 (w = 6) on 午 (6), 6 − 6 is 0.
constexpr std::array<std::int32_t, 10> kStageStart = {1, 6, 10, 9, 10, 9, 7, 0, 4, 3};
// 納音 elements by sexagenary index / 2 mod 15: 0 木 1 火 2 土 3 金 4 水.
constexpr std::array<std::int32_t, 15> kNattinElements = {3, 1, 0, 2, 3, 1, 4, 2, 3, 0, 4, 2, 1, 0, 4};

}  // namespace

// Returns the stem of the first bound that days falls below, so a day equal to a bound already
// takes the next stem. For example, 子 at 10.34 gives 壬, and at 10.35 gives 癸.
std::int32_t HiddenStemByDays(std::int32_t branch, double days) {
    const HiddenRule& r = kHidden[static_cast<std::size_t>(floorMod(branch, 12))];
    for (std::size_t i = 0; i < r.bounds.size(); ++i) {
        if (days < r.bounds[i]) return r.stems[i];
    }
    return r.stems[3];
}

// A yang day stem uses the offset directly as the god; a yin day stem remaps the offset through
// kYinGods. floorMod keeps the offset in 0..9 even when s < dayStem.
std::int32_t TenGod(std::int32_t s, std::int32_t dayStem) {
    const std::int32_t k = floorMod(s - dayStem, 10);
    return dayStem % 2 == 0 ? k : kYinGods[static_cast<std::size_t>(k)];
}

// A yang day stem counts forward through the branches and a yin day stem counts backward, both
// from the start stored in kStageStart.
std::int32_t TwelveStage(std::int32_t dayStem, std::int32_t branch) {
    const std::int32_t w = kStageStart[static_cast<std::size_t>(floorMod(dayStem, 10))];
    return dayStem % 2 == 0 ? floorMod(w + branch, 12) : floorMod(w - branch, 12);
}

// With luckCut, the count is one year per 2.956942 degrees plus one: 30 degrees gives 11, and 0
// degrees gives 1. Without it, degrees / 3 is rounded: 1 degree gives 0, and 29.5 degrees gives
// 10.
std::int32_t LuckStartAge(double degrees, bool luckCut) {
    if (luckCut) return static_cast<std::int32_t>(std::floor(degrees / 2.956942)) + 1;
    return static_cast<std::int32_t>(std::floor(degrees / 3.0 + 0.5));
}

std::int32_t NattinElement(std::int32_t sexagenaryIndex) {
    return kNattinElements[static_cast<std::size_t>(floorMod(sexagenaryIndex / 2, 15))];
}

// Stages 7, 8, 9 and any value outside 0..11 fall to the great-bad colour.
std::uint32_t StageColour(const ColourSet& c, std::int32_t stage) {
    switch (stage) {
        case 0:
        case 2:
        case 3:
        case 4:
            return c[colourGreatGood];
        case 1:
        case 5:
        case 11:
            return c[colourSmallGood];
        case 6:
        case 10:
            return c[colourSmallBad];
        default:
            return c[colourGreatBad];  // 死 墓 絶
    }
}

// Palaces 1 and 9 and any value outside 1..9 take the great-bad colour.
std::uint32_t PalaceColour(const ColourSet& c, std::int32_t palace) {
    switch (palace) {
        case 3:
        case 4:
            return c[colourGreatGood];  // 震 巽
        case 2:
        case 5:
        case 6:
        case 7:
            return c[colourSmallGood];  // 坤 中 乾 兌
        case 8:
            return c[colourSmallBad];  // 艮
        default:
            return c[colourGreatBad];  // 坎 離
    }
}

// Words that are not listed keep the line colour.
std::uint32_t CycleWordColour(const ColourSet& c, std::int32_t word) {
    switch (word) {
        case 0:
        case 1:
        case 11:
            return c[colourGreatBad];
        case 5:
        case 7:
            return c[colourSmallBad];
        case 6:
        case 10:
            return c[colourGreatGood];
        default:
            return c[colourLine];
    }
}

// A yang (even) year branch puts word 0 (ゼロ) on the void branch V, and a yin year branch puts it
// on V + 1. For example, V = 10 with year 卯 gives z = 11, so branch 10 gives word 11.
std::int32_t CycleWordOf(const FourPillarsChart& chart, std::int32_t branch) {
    const std::int32_t yearBranch = chart.engine.pillars[eastern::pillarYear].branch;
    const std::int32_t z = floorMod(chart.voidBranch + yearBranch % 2, 12);
    return floorMod(branch - z, 12);
}

// Reads only the pillars, so the engine must have filled them first. The annual rows cover
// chosenYear − 5 to chosenYear + 6, with row 5 being the chosen year, and each palace advances one
// step per year.
void ComputeCycleRows(std::int32_t chosenYear, FourPillarsChart& chart) {
    const auto& p = chart.engine.pillars;
    const std::int32_t dayStem = p[eastern::pillarDay].stem;
    const std::int32_t yearStar = p[eastern::pillarYear].star;
    for (std::int32_t c = 0; c < 12; ++c) {
        const std::int64_t y = static_cast<std::int64_t>(chosenYear) - 5 + c;
        CycleRow& a = chart.annual[static_cast<std::size_t>(c)];
        a.god = TenGod(eastern::stemOf(y - 4), dayStem);
        a.stage = TwelveStage(dayStem, eastern::branchOf(y - 4));
        a.palace = floorMod(yearStar + y - 7, 9) + 1;
    }
    // Moves 12 per year and wraps at 180. For 2026, 24312 + 134 = 24446, which is 146 mod 180, and
    // 146 mod 60 = 26 (庚寅).
    chart.monthBase = floorMod(static_cast<std::int64_t>(chosenYear) * 12 + 134, 180);
    for (std::int32_t c = 0; c < 12; ++c) {
        const std::int64_t m = chart.monthBase + c;
        CycleRow& r = chart.monthly[static_cast<std::size_t>(c)];
        r.god = TenGod(eastern::stemOf(m), dayStem);
        r.stage = TwelveStage(dayStem, eastern::branchOf(m));
        r.palace = floorMod(yearStar + m + 3, 9) + 1;
    }
}

// Every god starts with the line colour, and the pattern's rules then overwrite colours in
// sequence, so a later good or bad call replaces an earlier one. A pattern outside 0..9 leaves all
// gods at the line colour.
void ComputeGodColours(const ColourSet& colours, FourPillarsChart& chart) {
    auto& col = chart.godColour;
    col.fill(colours[colourLine]);
    // Counts the four stem gods and the four pillar hidden-stem gods, including the pattern itself
    // but excluding the palace. The day stem's kNoGod lands in slot 10, which is why the array has
    // 11 slots.
    std::array<int, 11> n{};
    for (int i = 0; i < 4; ++i) {
        ++n[static_cast<std::size_t>(chart.stemGod[static_cast<std::size_t>(i)])];
        ++n[static_cast<std::size_t>(chart.hiddenGod[static_cast<std::size_t>(i)])];
    }
    const std::uint32_t goodColour = colours[colourGreatGood];
    const std::uint32_t badColour = colours[colourGreatBad];
    auto good = [&](std::initializer_list<int> gods) {
        for (int g : gods) col[static_cast<std::size_t>(g)] = goodColour;
    };
    auto bad = [&](std::initializer_list<int> gods) {
        for (int g : gods) col[static_cast<std::size_t>(g)] = badColour;
    };
    // The enumerator order matches the god indices 0..9 of kTenGodNames.
    enum { hiken, gouzai, shokujin, shoukan, henzai, seizai, henkan, seikan, henin, injyu };
    switch (chart.hiddenGod[columnMonth]) {
        case hiken:
            good({shokujin});
            if (n[hiken] > 2 && n[shokujin] == 1) {
                bad({shokujin, hiken});
                if (n[seikan] > 1) good({shokujin, hiken});
            }
            bad({shoukan});
            if (n[hiken] + n[gouzai] > 2) good({hiken, gouzai, shoukan});
            good({seikan});
            bad({injyu});
            if (n[henzai] + n[seizai] > 0) good({injyu, henzai, seizai});
            break;
        case gouzai:
            bad({hiken, gouzai});
            if (n[henkan] + n[seikan] > 0) good({hiken, gouzai});
            bad({shoukan});
            if (n[henzai] + n[seizai] > 0) good({shoukan, henzai, seizai});
            bad({injyu});
            if (n[henkan] + n[seikan] > 0) good({injyu, henkan, seikan});
            break;
        case shokujin:
            good({hiken, gouzai});
            bad({henin});
            if (n[henin] > 0) {
                bad({shokujin});
                if (n[henzai] > 0) good({shokujin, henzai, henin});
            }
            if (n[shokujin] > 2) {
                bad({shokujin});
                if (n[henin] > 0) good({shokujin, henin});
            }
            break;
        case shoukan:
            good({henzai, seizai, injyu});
            bad({gouzai});
            if (n[henkan] > 0) good({gouzai, henkan});
            break;
        case henzai:
        case seizai:
            good({shokujin, shoukan, henkan, seikan});
            bad({gouzai, hiken});
            if (n[henkan] + n[seikan] > 0) good({hiken, gouzai});
            // 偏財 and 正財 share the steps above and differ only in this last check.
            if (chart.hiddenGod[columnMonth] == henzai) {
                if (n[hiken] + n[gouzai] > 0) {
                    bad({hiken, gouzai});
                    if (n[henkan] + n[seikan] > 0) good({hiken, gouzai, henkan, seikan});
                }
            } else if (n[henzai] + n[seizai] > 3) {
                bad({henzai, seizai});
            }
            break;
        case henkan:
            good({shokujin, injyu});
            bad({seizai, seikan});
            if (n[shokujin] + n[injyu] > 3) bad({shokujin, injyu});
            if (n[hiken] + n[gouzai] > 0) good({hiken, gouzai, seizai});
            if (n[hiken] + n[shokujin] + n[shoukan] > 0) good({hiken, shokujin, shoukan, seikan});
            break;
        case seikan:
            good({henzai, seizai, injyu});
            bad({shokujin, shoukan, seikan});
            if (n[henzai] + n[seizai] + n[injyu] > 0) good({shokujin, shoukan});
            bad({henkan});
            if (n[injyu] > 0) good({henkan});
            break;
        case henin:
            good({shoukan, henzai, seizai});
            bad({shokujin, henkan, injyu, henin});
            if (n[shoukan] > 0) good({henkan});
            break;
        case injyu:
            good({henkan, seikan});
            bad({seizai});
            if (n[hiken] + n[gouzai] > 0) good({seizai, hiken, gouzai});
            if (n[henkan] + n[seikan] > 3) bad({henkan, seikan});
            break;
        default:
            break;
    }
}

void ComputeFourPillars(const FourPillarsInput& input, const eastern::SunLongitudeReader& sun,
                        FourPillarsChart& chart) {
    // Resets every field, so nothing from a previous chart survives into this one.
    chart = FourPillarsChart{};
    eastern::SexagenaryInput in;
    in.variant = eastern::SexagenaryVariant::FourPillars;
    in.mode = eastern::modeImmediate;
    in.longitude = input.longitude;
    in.zone = input.zone;
    in.moment = input.moment;
    chart.engine = eastern::SexagenaryStarEngine(in, sun);
    std::int32_t code = 0;
    chart.sunLongitude = sun(input.moment, code);
    // The reader's code is stored only when the engine reported none, so the engine's own failure
    // code takes precedence.
    if (chart.engine.code == 0 && code != 0) chart.engine.code = code;
    chart.sinceTerm315 = astro::DC360(chart.sunLongitude - 315.0);
    // Degrees into the current 30-degree solar month. For example, a Sun at 344.5 gives
    // sinceTerm315 = 29.5 and sinceMonth = 29.5.
    chart.sinceMonth = chart.sinceTerm315 - 30.0 * std::floor(chart.sinceTerm315 / 30.0);

    const auto& p = chart.engine.pillars;
    const std::int32_t dayStem = p[eastern::pillarDay].stem;
    // The 命宮 branch is computed as 5 minus the month and hour branches, taken mod 12.
    chart.palaceBranch = floorMod(5 - p[eastern::pillarMonth].branch - p[eastern::pillarHour].branch, 12);
    for (std::size_t i = 0; i < 4; ++i) chart.sexagenary[i] = floorMod(p[i].index, 60);

    // Hidden stems: the year by the whole solar year, the month by its own
    // solar month, the rest their main stems.
    chart.hidden[columnYear] = HiddenStemByDays(p[eastern::pillarYear].branch, chart.sinceTerm315 / 360.0 * 31.0);
    // The year's 360 degrees and the month's 30 degrees are both rescaled to the 31-day scale. The
    // day, hour and palace columns pass 31, which always gives the main stem.
    chart.hidden[columnMonth] = HiddenStemByDays(p[eastern::pillarMonth].branch, chart.sinceMonth / 30.0 * 31.0);
    chart.hidden[columnDay] = HiddenStemByDays(p[eastern::pillarDay].branch, 31.0);
    chart.hidden[columnHour] = HiddenStemByDays(p[eastern::pillarHour].branch, 31.0);
    chart.hidden[columnPalace] = HiddenStemByDays(chart.palaceBranch, 31.0);

    for (std::size_t i = 0; i < 4; ++i) {
        // The day stem measured against itself is shown blank, as kNoGod.
        chart.stemGod[i] = i == eastern::pillarDay ? kNoGod : TenGod(p[i].stem, dayStem);
        chart.stage[i] = TwelveStage(dayStem, p[i].branch);
    }
    chart.stage[columnPalace] = TwelveStage(dayStem, chart.palaceBranch);
    // Covers all five columns, so the palace's hidden-stem god is also set here.
    for (std::size_t i = 0; i < 5; ++i) chart.hiddenGod[i] = TenGod(chart.hidden[i], dayStem);

    // Day indices 0..9 give 10 (戌 and 亥), and indices 50..59 give 0 (子 and 丑).
    chart.voidBranch = 10 - 2 * (chart.sexagenary[eastern::pillarDay] / 10);

    const std::int32_t yearStar = p[eastern::pillarYear].star;
    // The centre palace 5 is replaced by 4 or 6 according to the engine's direction flag, so
    // neither palace is ever 5.
    auto offCentre = [&](std::int32_t palace) {
        if (palace != 5) return palace;
        return chart.engine.direction == 1 ? 4 : 6;
    };
    chart.keishaPalace = offCentre(PalaceOn(yearStar, p[eastern::pillarMonth].star));
    chart.shinPalace = offCentre(PalaceOn(yearStar, p[eastern::pillarDay].star));

    // Luck pillars. A neutral subject runs backwards.
    const bool yangYear = p[eastern::pillarYear].stem % 2 == 0;
    // A yang year with a man, or a yin year with a woman, runs forward; every other case,
    // including sex 2, runs backward.
    chart.luckDirection = ((yangYear && input.sex == 0) || (!yangYear && input.sex == 1)) ? 1 : -1;
    // Forward counts the degrees left in the solar month, and backward counts the degrees already
    // passed.
    const double degrees = chart.luckDirection == 1 ? 30.0 - chart.sinceMonth : chart.sinceMonth;
    chart.startAge = LuckStartAge(degrees, input.luckCut);
    for (std::int32_t c = 0; c < 12; ++c) {
        LuckPillar& l = chart.luck[static_cast<std::size_t>(c)];
        const std::int32_t step = chart.luckDirection * c;
        l.stem = floorMod(p[eastern::pillarMonth].stem + step, 10);
        l.branch = floorMod(p[eastern::pillarMonth].branch + step, 12);
        // The star steps against the pillars and stays within 1..9. For example, going forward
        // from star 1, step 1 gives floorMod(−1, 9) + 1 = 9.
        l.star = floorMod(p[eastern::pillarMonth].star - step - 1, 9) + 1;
        l.god = TenGod(l.stem, dayStem);
        l.stage = TwelveStage(dayStem, l.branch);
        l.palace = PalaceOn(yearStar, l.star);
    }

    // Runs last because the cycle rows, colours and stars read the pillars, the hidden gods and
    // voidBranch that were written above.
    ComputeCycleRows(input.chosenYear, chart);
    ComputeGodColours(input.colours, chart);
    PlaceSpecialStars(chart);
}

}  // namespace sichu
