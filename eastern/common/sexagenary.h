// The sexagenary calendar: the four pillars (year, month, day, hour) of a
// moment with their heavenly stems, earthly branches and nine stars, and the
// search for the moment the Sun reaches a longitude. Shared by the Nine Star
// Ki and Four Pillars programs; plain computation, the Sun read through one
// narrow function.
//
// Conventions:
//  - a pillar's index: year, month and hour 0 to 179 (three sexagenary
//    cycles, which also repeat the nine stars), day 0 to 59 (0 = 甲子);
//  - stem = index mod 10 (甲 .. 癸), branch = index mod 12 (子 .. 亥);
//  - stars 1 (一白) to 9 (九紫); rising star of n = (n mod 9) + 1, falling
//    star of n = 9 - (n mod 9), floor modulo;
//  - the shifted day number d = day number + 0.041666666667 + longitude /
//    360: local mean time an hour ahead, so that a sexagenary day runs from
//    23:00 to 23:00 local mean time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "shared/astro/timescales.h"

namespace eastern {

// The Sun's apparent ecliptic longitude (degrees) at a moment of
// terrestrial time; code 0 when the reading is good, the ephemeris reader's
// code otherwise (the longitude is then no position).
using SunLongitudeReader = std::function<double(astro::EphmerisTime moment, std::int32_t& code)>;

// The programs' Sun: point 0 of the ephemeris file at `ephemeris` in
// position mode `mode` (BUNTEN), geocentric, node kind 0, epoch 0.
// A missing or unreadable file raises runtime::EInOutError at the reading.
SunLongitudeReader ephemerisSunReader(const std::string& ephemeris, std::uint8_t mode);

// The day-number conventions of the two programs.
enum class SexagenaryVariant {
    // Nine Star Ki: moments are modified Julian days of universal time; 1
    // January is read at the moment's own time of day; mode 0 counts from the
    // coming solstice.
    NineStarKi,
    // Four Pillars: moments are EphmerisTime, their day numbers universal
    // days as in Nine Star Ki; 1 January is read at 00:00; mode 0 counts from
    // the solstice that began the half-year; the search works in whole
    // seconds.
    FourPillars,
};

// Calendar modes (the Nine Star Ki menu 暦設定).
enum SexagenaryMode : std::int32_t {
    modeImmediate = 0,    // 即切替: direction changes at the solstice itself
    modeNearestLeap = 1,  // 近方閏有: 甲子 day nearest each solstice, with 閏
    modeNearest = 2,      // 近方閏無: 甲子 day nearest each solstice
    modeAfter = 3,        // 後のみ: the 甲子 day after each solstice
};

// Pillar order of the results.
enum PillarIndex : int { pillarYear = 0, pillarMonth = 1, pillarDay = 2, pillarHour = 3 };

struct SexagenaryInput {
    SexagenaryVariant variant = SexagenaryVariant::NineStarKi;
    std::int32_t mode = modeImmediate;  // Four Pillars: always 0
    double longitude = 135.0;           // degrees, east positive
    double zone = 0.0;                  // civil zone offset `ddu` (days, east positive)
    bool nenshinden = false;            // 年真伝: year star = falling star of (index + 6)
    double dayNumber = 0.0;             // Nine Star Ki: modified Julian day, universal time
    astro::EphmerisTime moment = 0;     // Four Pillars: the moment
};

struct SexagenaryPillar {
    std::int32_t index = 0;   // 0..179 (day 0..59)
    std::int32_t stem = 0;    // 0..9
    std::int32_t branch = 0;  // 0..11
    std::int32_t star = 1;    // 1..9
};

struct SexagenaryResult {
    std::array<SexagenaryPillar, 4> pillars{};  // year, month, day, hour
    std::int32_t direction = 0;                 // 1 while day and hour stars count down (陰遁)
    // 0 when every Sun reading was good; otherwise the first nonzero code of
    // the ephemeris reader (the moment or a solstice lies outside the file)
    // and the pillars are not to be shown.
    std::int32_t code = 0;
};

// SexagenaryStarEngine: the four pillars, their stars and the direction.
//
// Given:    input   variant, calendar mode, longitude, zone, option and the
//                   moment in the variant's form
//           sun     the Sun reader
// Returns:  the pillars; code as described above.
//
// Notes (deliberate departures from the program's first form):
// 1. From 1 January until the Sun reaches 285 degrees the month counts in
//    the previous civil year, so the 子 month keeps its stem and star over
//    the new year (1985-01-03 is 丙子, 七赤).
// 2. Modes 1 to 3 choose the half-year on the shifted day number, for the
//    direction and the star alike, so both change at 23:00 local mean time
//    of the switching day.
// 3. The Four Pillars reference is the start of the 甲子 day on or before
//    the solstice's day (sixty days on when that day is 30 or more days
//    after it), so its day star changes with the day pillar.
// 4. Whole days and double-hours are floors, so moments before 1858-11-17
//    (negative day numbers) count like any other.
// 5. Four Pillars counts days and double-hours in universal time, as Nine
//    Star Ki does: local mean time is universal time plus the longitude, so
//    a boundary falls at 23:00 or an odd hour of the civil clock's local mean
//    time, not delta T earlier.
// 6. Four Pillars keeps the old year only in January and February: its
//    1 January reading is taken at 00:00, a longitude the Sun passes again
//    on 31 December of a leap year.
SexagenaryResult SexagenaryStarEngine(const SexagenaryInput& input, const SunLongitudeReader& sun);

// The moment the Sun reaches a longitude.
struct SolarCrossing {
    // Modified Julian day (universal time).
    double dayNumber = 0.0;
    astro::EphmerisTime moment = 0;  // the same moment
    std::int32_t code = 0;           // first nonzero code of a Sun reading
};

// FindSolarLongitudeTime: the crossing of `target` degrees nearest the
// start (within half a year, forwards or backwards).
//
// Given:    target   ecliptic longitude (degrees)
//           start    the moment to start from
//           variant  Nine Star Ki: day numbers of universal time, the
//                    correction in fractions of a day, done when the Sun
//                    is within 1e-9 degrees; Four Pillars: whole seconds,
//                    11 corrections at most, one second added when the last
//                    correction went back
//           sun      the Sun reader
// Notes:
// 1. Each correction is DC180(λ - target) x 1.0145625 days per degree, at
//    most 12 readings.
// 2. Nine Star Ki reads the start moment twice (the first correction is
//    made twice) and then each estimate in turn.
SolarCrossing FindSolarLongitudeTime(double target, astro::EphmerisTime start, SexagenaryVariant variant,
                                     const SunLongitudeReader& sun);

// The EphmerisTime of a universal-time day number: delta T plus the day
// number in whole seconds; and the day number of a moment.
astro::EphmerisTime ephmerisTimeOfDayNumber(double dayNumber);
double dayNumberOfEphmerisTime(astro::EphmerisTime moment);

// Floor-modulo arithmetic of the calendar.
std::int32_t floorMod(std::int64_t n, std::int32_t m);
inline std::int32_t stemOf(std::int64_t n) { return floorMod(n, 10); }
inline std::int32_t branchOf(std::int64_t n) { return floorMod(n, 12); }
inline std::int32_t risingStar(std::int64_t n) { return floorMod(n, 9) + 1; }
inline std::int32_t fallingStar(std::int64_t n) { return 9 - floorMod(n, 9); }

// The constant of the shifted day number: one hour, written as the programs
// write it.
inline constexpr double kDayShift = 0.041666666667;

// Names.
inline constexpr std::array<const char*, 10> kStemNames = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<const char*, 12> kBranchNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                                             "午", "未", "申", "酉", "戌", "亥"};
// Index 1..9 (0 unused).
inline constexpr std::array<const char*, 10> kStarNames = {"",     "一白", "二黒", "三碧", "四緑",
                                                           "五黄", "六白", "七赤", "八白", "九紫"};

}  // namespace eastern
