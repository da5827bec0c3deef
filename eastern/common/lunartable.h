// The lunar-month table of the Eastern programs and the walk that turns a
// day count into a lunar date.
//
// The table: entries from index 0 upwards; a positive entry is the length
// in days of the next lunar month, a 0 marks the entry after it as an
// intercalary month (same number as the month before it). Index 0 is month
// 1 of lunar year 1600; regular months are numbered 1 to 12 and roll into
// the next year.
//
// The day count D is 0 at 1600-02-14 0h: modified Julian day of the moment
// + longitude / 360 + 1/24 + 94509, so that a day runs from 23:00 local mean
// time. Lunar day 1 of month 1 of 1600 is 1 <= D < 2.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eastern {

inline constexpr std::size_t kLunarMonthTableSize = 6686;
using LunarMonthTable = std::array<std::int32_t, kLunarMonthTableSize>;

// The day count D of 1600-02-14 0h is 0: D = modified Julian day + this.
inline constexpr double kLunarDayBase = 94509.0;

// Reads the first 6686 whole numbers (blanks and line breaks between them;
// anything after them is ignored) of a table file (a suite path).
// Throws runtime::EInOutError naming the file when it is missing or cannot
// be read, or holds fewer than 6686 whole numbers before its first other
// text.
LunarMonthTable readLunarMonthTable(const std::string& path);

struct LunarDate {
    // False when D lies before the table's first month or beyond its last:
    // the pages show "no lunar date"; the other fields are then 0.
    bool valid = false;
    std::int32_t year = 0;   // lunar year
    std::int32_t month = 0;  // 1..12
    std::int32_t day = 0;    // 1..the month's length
    std::int32_t leap = 0;   // 1 in an intercalary month
    double offset = 0;       // D less the days before the month; its whole part is the day
};

// LunarDateFromTable: the lunar date of day count D.
//
// Notes:
// 1. Month k, whose earlier months sum to S days, covers S + 1 <= D < S + h + 1
//    and its day n covers S + n <= D < S + n + 1.
// 2. The walk never reads outside the table: a D below 1 or past the month
//    of the last entry, or a table that ends on a marker or holds a length
//    below 1, gives an invalid date.
LunarDate LunarDateFromTable(const LunarMonthTable& table, double D);

// The solar-term table sichuJD.dat: one row a year from 1600, twelve
// sectional-term moments a row, as Julian days in text.
inline constexpr std::size_t kSolarTermTableRows = 552;
inline constexpr std::size_t kSolarTermTableSize = kSolarTermTableRows * 12;

// Reads the first 552 x 12 text numbers of a solar-term table file (a suite
// path) and keeps each as its modified Julian day (the value less
// 2400000.5), row by row. Anything after them is ignored.
// Throws runtime::EInOutError naming the file when it is missing or cannot
// be read, or holds fewer numbers before its first other text.
std::vector<double> readSolarTermTable(const std::string& path);

}  // namespace eastern
