// The Zi Wei Dou Shu chart: life palace, bureau, 68 stars in the twelve
// palaces with their brightness and the birth year's four transformations,
// the ten-year and minor periods, and for a display year the ruler of months
// and the 24 yearly stars. Pure computation over the lunar-month table.
//
// Numbering: branches 1 子 .. 12 亥, stems 1 甲 .. 10 癸, stars 1 .. 68 and
// yearly stars 1 .. 24 as in the name tables below; index 0 of the arrays
// indexed by those numbers is unused.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eastern/common/lunartable.h"

namespace sibi {

inline constexpr int kStarCount = 68;
inline constexpr int kYearlyStarCount = 24;
// A branch lists at most this many stars; further ones are dropped.
inline constexpr std::size_t kStarListCapacity = 15;

extern const std::array<const char*, kStarCount + 1> kZiWeiStarNames;         // 1..68
extern const std::array<const char*, 13> kPalaceNames;                        // 1..12
extern const std::array<const char*, 5> kTransformationLabels;                // 1..4
extern const std::array<const char*, 8> kBrightnessLabels;                    // 0..7
extern const std::array<const char*, kYearlyStarCount + 1> kYearlyStarNames;  // 1..24

// x reduced to 1..n (M12 etc.).
int cyc(int x, int n);

enum ZiWeiSex { kMale = 0, kFemale = 1, kNeutral = 2 };

struct ZiWeiChart {
    // False when the birth lies outside the lunar-month table: nothing below
    // the lunar date is then filled.
    bool valid = false;
    std::int32_t lunarYear = 0, lunarMonth = 0, lunarDay = 0, leap = 0;
    int hour = 0;  // hour branch H
    int y60 = 0, yearStem = 0, yearBranch = 0;
    int lifeBranch = 0;                            // B
    std::array<int, 13> palaceOf{};                // palace number of each branch
    std::array<int, 13> stemOf{};                  // stem of each branch
    int bureau = 0;                                // 2..6
    std::array<int, kStarCount + 1> star{};        // branch of each star
    std::array<int, kStarCount + 1> brightness{};  // 0..7
    std::array<std::string, kStarCount + 1> workingName{};
    std::array<std::vector<std::string>, 13> starList{};  // per branch
    std::array<int, 13> decadeStart{};                    // ten-year period start age per branch
    std::array<int, 13> minorAge{};                       // minor-period age per branch
    int monthRuler = 0;                                   // 斗君 branch
    std::array<int, 13> monthOf{};                        // month number per branch, display year
    std::array<int, kYearlyStarCount + 1> yearlyStar{};   // branch of each
    std::array<std::string, 13> yearlyText{};             // per branch
};

// The chart of a subject: longitude in degrees east, `dayNumber` the
// modified Julian day of the civil birth moment, sex 0 male, 1 female,
// 2 neutral, the display year, and the lunar-month table.
ZiWeiChart ComputeZiWeiChart(double longitude, double dayNumber, int sex, int displayYear,
                             const eastern::LunarMonthTable& table);

}  // namespace sibi
