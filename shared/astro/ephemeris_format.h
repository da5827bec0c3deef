// The suite's binary ephemeris file: its block layout and the rules a block
// must keep. One description for the reader, the range check of the basic
// settings and the generator (tools/ephgen).
//
// The file: whole 1024-byte blocks of 256 signed little-endian 32-bit
// integers, ten days a block. Block k covers the days F + 10k to F + 10k + 10,
// F being the file's first day (modified Julian day of terrestrial time, at
// 0 h) held in integer 255 of block 0. Samples are pairs (ecliptic longitude
// of the mean equinox of date, declination on the mean equator of date) of
// geometric positions, in units of 1/11,900,000 degree (+-180 degrees just
// fits a signed 32-bit integer; a longitude is stored as its equivalent in
// -180 up to 180):
//
//   integers   0 -   9  Sun, 5 pairs at days 0, 2, 4, 6, 8
//   integers  10 - 129  Moon, 60 pairs every 1/6 day
//   integers 130 - 179  Mercury to Saturn, 5 pairs each at days 0, 2, 4, 6, 8
//   integers 180 - 251  18 slots of 2 pairs at days 0 and 5: Uranus, Neptune,
//                       Pluto, lunar node, lunar apogee, points 17 to 23
//                       (slots 12 to 17 unused, zero)
//   integers 252, 253   unused, zero
//   integer  254        the block's first date as yyyymmdd (Gregorian)
//   integer  255        the block's first day as a modified Julian day
#pragma once

#include <array>
#include <cstdint>

namespace astro {

constexpr int ephemerisBlockInts = 256;                 // integers per block
constexpr int ephemerisBlockBytes = 1024;               // bytes per block
constexpr int ephemerisBlockDays = 10;                  // days per block
constexpr double ephemerisUnitsPerDegree = 11900000.0;  // integer units per degree
constexpr int ephemerisDateInt = 254;                   // yyyymmdd of the block's first day
constexpr int ephemerisDayInt = 255;                    // the block's first day (MJD, TT)

// One ten-day block of the file, as stored (host order is little-endian).
struct EphemerisBlock {
    std::array<std::int32_t, ephemerisBlockInts> v{};
};
static_assert(sizeof(EphemerisBlock) == ephemerisBlockBytes);

// Where a series' samples lie in a block and how far apart they are; the
// first sample of a block is at the block's first day.
struct EphemerisSeries {
    int firstInt = 0;  // integer index of the block's first longitude
    int perBlock = 0;  // samples (pairs) per block
    double step = 0;   // days between samples
};

constexpr EphemerisSeries ephemerisSunSeries{0, 5, 2.0};
constexpr EphemerisSeries ephemerisMoonSeries{10, 60, 1.0 / 6.0};

// Mercury (0), Venus, Mars, Jupiter, Saturn (4): ten integers each.
constexpr EphemerisSeries ephemerisPlanetSeries(int planet) { return {130 + 10 * planet, 5, 2.0}; }

// The slots of the slow series, four integers each from integer 180.
enum EphemerisSlot : int {
    slotUranus = 0,
    slotNeptune = 1,
    slotPluto = 2,
    slotLunarNode = 3,
    slotLunarApogee = 4,
    slotCeres = 5,    // chart point 17
    slotPallas = 6,   // 18
    slotJuno = 7,     // 19
    slotVesta = 8,    // 20
    slotChiron = 9,   // 21
    slotAlbion = 10,  // 22, 1992 QB1 (15760 Albion)
    slotEris = 11,    // 23
};
constexpr int ephemerisSlotsUsed = 12;
constexpr EphemerisSeries ephemerisSlotSeries(int slot) { return {180 + 4 * slot, 2, 5.0}; }

// The Gregorian date of a modified Julian day as integer 254 holds it:
// |year| x 10000 + month x 100 + day, negated for years before year 0
// (astronomical years).
constexpr std::int32_t ephemerisBlockDate(std::int64_t mjd) {
    // Days from 0000-03-01, counted in 400-year eras of 146097 days.
    const std::int64_t z = mjd + 678881;  // MJD 0 is 1858-11-17
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int64_t text = (year < 0 ? -year : year) * 10000 + month * 100 + day;
    return static_cast<std::int32_t>(year < 0 ? -text : text);
}

// The most blocks a file can need: integer 254 holds years up to 214748
// either side of year 0 (400 Gregorian years are 146097 days). A longer
// file is refused rather than read.
constexpr std::int64_t ephemerisMaxBlocks = (2 * 214748LL + 1) * 146097 / 400 / ephemerisBlockDays + 1;

// Whether block k of a file whose first day is firstDay carries the header
// of its place: its first day and that day's date.
constexpr bool ephemerisBlockHeaderFits(const EphemerisBlock& b, std::int64_t k, std::int64_t firstDay) {
    const std::int64_t day = firstDay + static_cast<std::int64_t>(ephemerisBlockDays) * k;
    return b.v[ephemerisDayInt] == day && b.v[ephemerisDateInt] == ephemerisBlockDate(day);
}

}  // namespace astro
