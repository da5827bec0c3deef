// The lunar mansions: the 27- and 28-mansion tables, the relation of a
// day's mansion to the subject's own, and MansionOfDate, which finds the
// mansion of a moment by the lunar date or by the Moon's longitude.
//
// Mansion numbers count from 婁, the mansion that starts at longitude 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "eastern/common/lunartable.h"

namespace syuku {

struct MansionName {
    const char* name;     // one character; pages append "宿"
    const char* reading;  // in hiragana
};

extern const std::array<MansionName, 27> kMansions27;
extern const std::array<MansionName, 28> kMansions28;

// Indexed by the relation number k - 1 (k = 1..27).
extern const std::array<const char*, 27> kRelationNames;
extern const std::array<const char*, 27> kWheelMarks;
extern const std::array<const char*, 27> kCalendarMarks;

// The label of wheel position i (1..28), empty where there is none.
const char* positionLabel(int position);

// The name of mansion m (1..count) of the count's table.
const MansionName& mansionName(int count, int m);

// x wrapped into 1..n: x - floor((x - 1) / n) x n.
int wrapMansion(int x, int n);

// The relation number (1..count) of mansion m to the natal mansion n:
// wrapMansion(m - n + 1, count). With 28 mansions the value 28 has no
// relation text or mark.
int relationOf(int m, int natal, int count);

// Method 0: the mansion of lunar day `day` of lunar month `month` (1..12;
// an intercalary month takes its number's addend); `offset` is the lunar
// date's day offset, which decides the three months of the 28 system whose
// addend changes part-way through.
int mansionOfLunarDay(int count, int month, int day, double offset);

// Method 1: unequal widths on a circle of 366 parts.
int mansionOfUnequalWidths(int count, double moonLongitude);

// Method 2: equal division of the ecliptic.
int mansionOfEqualDivision(int count, double moonLongitude);

// The method numbers as the radio items list them.
enum MansionMethod { kMethodTable = 0, kMethodUnequal = 1, kMethodEqual = 2 };

struct MansionResult {
    int mansion = 0;             // 1..count; 0 when none (method 0 without a lunar date,
                                 // methods 1 and 2 without a good Moon reading)
    eastern::LunarDate lunar;    // the lunar date of the moment at the place
    double moonLongitude = 0.0;  // the Moon's ecliptic longitude in degrees
    std::int32_t moonCode = 0;   // 0 when the Moon was read; the reader's code otherwise
                                 // (the moment lies outside the ephemeris file)
};

// The Moon's ecliptic longitude at a moment (EphmerisTime) and place; code
// 0 when the reading is good, the ephemeris reader's code otherwise.
using MoonLongitudeReader =
    std::function<double(std::int64_t moment, double longitude, double latitude, std::int32_t& code)>;

// The reader of the ephemeris file: point 1 in the given position mode,
// node kind 0, geocentric, the moment as its own epoch. Throws
// runtime::EInOutError when the file is missing.
MoonLongitudeReader ephemerisMoonReader(const std::string& ephemeris, std::uint8_t mode);

// The lunar day count of a moment (EphmerisTime) at a longitude: a day runs
// from 23:00 local mean time, which is universal time plus the longitude.
double lunarDayCount(std::int64_t moment, double longitude);

// MansionOfDate: the mansion of a moment (EphmerisTime: terrestrial
// seconds since modified Julian day 0) at a place (degrees, east and north
// positive) by a method and a count (27 or 28). The Moon is read first in
// every method (a missing file throws) and the lunar date is found in every
// method; method 0 gives no mansion when the moment has no lunar date,
// methods 1 and 2 none when the Moon could not be read. A method other than
// 0, 1, 2 returns `previous` unchanged.
MansionResult MansionOfDate(double longitude, double latitude, std::int64_t moment, int method, int count,
                            const eastern::LunarMonthTable& table, const MoonLongitudeReader& moon,
                            const MansionResult& previous = {});

}  // namespace syuku
