// The lunar-month and solar-term tables of the Eastern programs, and the
// rule that makes lunisolar months from the reference library's Sun and
// Moon.
//
// The month rule (the Japanese calendar's since 1844, kept by the modern
// calendar): a month starts on the civil day at 135 degrees east (JST) that
// holds the new moon; the month holding the winter solstice (Sun at 270
// degrees) is month 11; when 13 months run from one month 11 up to the next,
// the first of them without a principal term (Sun at a multiple of 30
// degrees) is intercalary and carries the number of the month before it.
// New moons and terms are the reference library's apparent geocentric Sun
// and Moon with its delta T.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lunartables {

// One lunar month.
struct LunarMonth {
    int year = 0;            // lunar year
    int month = 0;           // 1..12
    bool leap = false;       // intercalary
    std::int64_t start = 0;  // chronological Julian day number of day 1 (JST day)
    bool operator==(const LunarMonth&) const = default;
};

// The months of kyureki_JDN.csv of lunar years first..last, in time order,
// with the first month of last + 1 (the close of the last month) when the
// file has it.
std::vector<LunarMonth> monthsFromCsv(const std::string& path, int first, int last);

// The months the rule makes from month 11 of lunar year `first - 1` to the
// last month before month 11 of lunar year `last`, in time order.
std::vector<LunarMonth> monthsByRule(int first, int last);

// The table entries of a run of months (each month's length, a 0 before an
// intercalary month's); `months` must hold one month past the last to close it.
std::vector<std::int32_t> tableEntries(const std::vector<LunarMonth>& months);

// Number of entries of the shipped tables.
inline constexpr std::size_t kTableEntries = 6686;

// The shipped month table: 1600/1 to 2100/12 from the calendar data, then
// the rule's months until it holds kTableEntries entries.
std::vector<std::int32_t> lunarTable(const std::string& csvPath);

// The twelve sectional terms of a civil year, Julian days (universal time):
// Sun at 285, 315, ..., 255 degrees (小寒 to 大雪).
std::array<double, 12> sectionalTerms(int year);

// Moment (Julian day, universal time) the Sun reaches `longitude` at or
// after `startJd`.
double solarTerm(double longitude, double startJd);
// The new moon nearest `jd` (Julian day, universal time).
double newMoonNear(double jd);
// The chronological Julian day number of the JST day holding a moment.
std::int64_t jstDay(double jd);

// Texts of the files: numbers twelve a line, blank-separated, CR LF.
std::string tableText(const std::vector<std::int32_t>& entries);
std::string termsText(int firstYear, int lastYear);

}  // namespace lunartables
