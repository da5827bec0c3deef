// The Four Pillars chart: pillars, hidden stems, ten gods, twelve stages,
// 納音 and own stages, void branches, the 傾斜 and 身 palaces, the twelve
// luck pillars, the annual and monthly rows of a chosen year, the ten gods'
// colours by the chart's pattern, and the special stars of the five columns
// (year, month, day, hour pillars and the life palace 命宮). Plain
// computation over a result record; the Sun is read through the sexagenary
// engine's reader.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "eastern/common/sexagenary.h"
#include "shared/astro/timescales.h"

namespace sichu {

// Colour set: six colours (0x00BBGGRR) in the stored order.
enum ColourSlot : int {
    colourGreatGood = 0,  // 大吉
    colourSmallGood = 1,  // 小吉
    colourGreatBad = 2,   // 大凶
    colourSmallBad = 3,   // 小凶
    colourBackground = 4,
    colourLine = 5,
};
using ColourSet = std::array<std::uint32_t, 6>;
// clRed, clFuchsia, clGreen, clBlue, clWhite, clBlack.
inline constexpr ColourSet kDefaultColours = {0x0000FF, 0xFF00FF, 0x008000, 0xFF0000, 0xFFFFFF, 0x000000};

// Columns of the chart: the four pillars and the life palace.
enum Column : int { columnYear = 0, columnMonth = 1, columnDay = 2, columnHour = 3, columnPalace = 4 };

inline constexpr int kNoGod = 10;  // the day stem's own god (drawn as blanks)

struct FourPillarsInput {
    astro::EphmerisTime moment = 0;  // birth moment
    double longitude = 135.0;        // degrees east
    double zone = 0.375;             // civil zone offset (days)
    std::int32_t sex = 0;            // 0 male, 1 female, 2 neutral
    bool luckCut = true;             // 大運切除: 2.956942 degrees a year
    std::int32_t chosenYear = 2000;  // 流年
    ColourSet colours = kDefaultColours;
};

struct LuckPillar {
    std::int32_t stem = 0, branch = 0, star = 1, god = 0, stage = 0, palace = 1;
};

struct CycleRow {
    std::int32_t god = 0, stage = 0, palace = 1;
};

struct FourPillarsChart {
    eastern::SexagenaryResult engine;  // pillars, direction flag, reader code
    double sunLongitude = 0.0;
    double sinceTerm315 = 0.0;                 // a: degrees since the Sun crossed 315
    double sinceMonth = 0.0;                   // b: degrees into the solar month
    std::int32_t palaceBranch = 0;             // 命宮
    std::array<std::int32_t, 5> hidden{};      // hidden stems by column
    std::array<std::int32_t, 4> stemGod{};     // ten god of each pillar's stem
    std::array<std::int32_t, 5> hiddenGod{};   // ten god of each hidden stem
    std::array<std::int32_t, 5> stage{};       // day stem's stage on each branch
    std::array<std::int32_t, 4> sexagenary{};  // index 0..59 of each pillar
    std::int32_t voidBranch = 0;               // V; the void branches are V, V + 1
    std::int32_t keishaPalace = 1, shinPalace = 1;
    std::int32_t luckDirection = 1;
    std::int32_t startAge = 0;
    std::array<LuckPillar, 12> luck{};
    std::int32_t monthBase = 0;  // E: the 寅 month of the chosen year
    std::array<CycleRow, 12> annual{};
    std::array<CycleRow, 12> monthly{};
    std::array<std::uint32_t, 11> godColour{};
    // Special stars by column; the 命宮 good list always starts with 注受 or 0.
    std::array<std::vector<std::int32_t>, 5> goodStars, badStars;
};

// The stem hidden in `branch` after `days` of its month (31-day scale).
std::int32_t HiddenStemByDays(std::int32_t branch, double days);

// Ten god of stem s against the day stem t.
std::int32_t TenGod(std::int32_t s, std::int32_t dayStem);
// Twelve stage of the day stem t on branch x (0 = 長生).
std::int32_t TwelveStage(std::int32_t dayStem, std::int32_t branch);
// Lo Shu palace of the year star on a board with `centre` in the middle.
inline std::int32_t PalaceOn(std::int32_t yearStar, std::int32_t centre) {
    return eastern::floorMod(yearStar - centre + 4, 9) + 1;
}
// Starting age of the luck pillars from the degrees to count.
std::int32_t LuckStartAge(double degrees, bool luckCut);

// The whole chart; fills `chart` and places the special stars. On a bad Sun
// reading chart.engine.code is nonzero and the rest is not to be shown.
void ComputeFourPillars(const FourPillarsInput& input, const eastern::SunLongitudeReader& sun, FourPillarsChart& chart);

// The annual and monthly rows and the chosen year's base month, alone (the
// chosen year is the only input that moves them).
void ComputeCycleRows(std::int32_t chosenYear, FourPillarsChart& chart);

// The ten gods' colours by the pattern (the month hidden stem's god).
void ComputeGodColours(const ColourSet& colours, FourPillarsChart& chart);

// The special stars of the five columns from the pillars left in `chart`.
void PlaceSpecialStars(FourPillarsChart& chart);

// Names.
extern const std::array<const char*, 11> kTenGodNames;       // 10 = two ideographic spaces
extern const std::array<const char*, 12> kStageNames;        // last seven with a trailing blank
extern const std::array<const char*, 10> kPalaceNames;       // 1..9 坎 .. 離 (0 unused)
extern const std::array<const char*, 10> kStarDigits;        // 1..9 一 .. 九 (0 unused)
extern const std::array<const char*, 30> kNattinNames;       // by sexagenary index / 2
extern const std::array<const char*, 60> kOwnStageWords;     // 自坐 by sexagenary index
extern const std::array<const char*, 58> kSpecialStarNames;  // 0 empty, 1..57
extern const std::array<const char*, 12> kCycleWords;        // from the void branch
extern const std::array<const char*, 4> kPillarLabels;       // 年 月 日 時

// Element of the year pillar's 納音: 0 木, 1 火, 2 土, 3 金, 4 水.
std::int32_t NattinElement(std::int32_t sexagenaryIndex);

// Fixed colours of the page: a stage, a palace and a cycle word.
std::uint32_t StageColour(const ColourSet& colours, std::int32_t stage);
std::uint32_t PalaceColour(const ColourSet& colours, std::int32_t palace);
std::uint32_t CycleWordColour(const ColourSet& colours, std::int32_t word);
// The cycle word of branch x for the chart (index into kCycleWords).
std::int32_t CycleWordOf(const FourPillarsChart& chart, std::int32_t branch);

}  // namespace sichu
