// Ephemeris file and point reader: the chart points of a moment, read from
// the suite's binary ephemeris file (layout in ephemeris_format.h) and
// corrected for the position mode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ephemeris_format.h"
#include "timescales.h"

namespace astro {

// One chart point in every frame (degrees unless said otherwise).
struct PlanetPointData {
    double LP = 0;        // ecliptic longitude
    double BP = 0;        // ecliptic latitude
    double RA = 0;        // right ascension
    double DC = 0;        // declination
    double HX = 0;        // position on the prime vertical (house circle)
    double HZ = 0;        // angle from the prime vertical towards the north point
    double DX = 0;        // daily motion in longitude, degrees per day
    double TH = 0;        // kept for the chart programs
    std::int32_t DR = 0;  // direction: 0 direct, 1 retrograde, 2 stationary
    std::int32_t VX = 0;  // kept for the chart programs
    std::int32_t VY = 0;  // kept for the chart programs
};

// Chart points indexed by point number: 0 to 23 one chart, 24 to 47 a second
// chart of the caller's (24 + point number).
constexpr int planetPointCount = 48;
using PlanetPoints = std::array<PlanetPointData, planetPointCount>;

// The template copied over the caller's array at the start of every
// successful PlanetPointDataRead. All zero at load; the library never writes
// it, outside callers may (it is exported as the C data symbol "Plants").
extern PlanetPoints& Plants;

// Chart point numbers.
enum ChartPoint : std::int32_t {
    pointSun = 0,
    pointMoon = 1,
    pointMercury = 2,
    pointVenus = 3,
    pointMars = 4,
    pointJupiter = 5,
    pointSaturn = 6,
    pointUranus = 7,
    pointNeptune = 8,
    pointPluto = 9,
    pointAscendant = 10,
    pointMidheaven = 11,
    pointVertex = 12,
    pointEastPoint = 13,
    pointPartOfFortune = 14,
    pointLunarNode = 15,
    pointLunarApogee = 16,
    pointFurtherFirst = 17,  // first of the seven further bodies of the file
    pointFurtherLast = 23,   // last of them
};

// Position modes (the basic setting BUNTEN); any other value acts as mode 1.
enum PositionMode : std::uint8_t {
    modeTrueGeometric = 0,  // nutation added
    modeMeanGeometric = 1,  // the file's own frame
    modeTrueApparent = 2,   // nutation added, light time subtracted
    modeMeanApparent = 3,   // light time subtracted
    modeFixedEquinox = 4,   // precessed to the epoch, longitudes in -180..180
};

// Sources of the lunar node and apogee (points 15 and 16); any other value
// leaves both as the template holds them.
enum NodeKind : std::uint8_t {
    nodeFromFile = 0,
    nodeTrue = 1,  // analytic Moon
    nodeMean = 2,  // closed mean formulas
};

// Result codes of the readers.
enum EphemerisReadCode : std::int32_t {
    ephemerisReadOk = 0,
    ephemerisFileMissing = 1,
    // The moment is at or before the file's first day, or within its first
    // ten days (the block before the moment's block does not exist).
    ephemerisBeforeRange = 3,
    // The moment lies in the file's last block or beyond it (the block after
    // the moment's block does not exist).
    ephemerisAfterRange = 4,
};

// The series of a chart point stored in the file (0 to 9, 15 to 23);
// perBlock is 0 for any other point.
EphemerisSeries ephemerisSeriesOf(std::int32_t point);

// Four consecutive samples of one body around a moment, degrees, in time
// order, with the moment's time after the first of them.
struct EphemerisSamples {
    std::array<double, 4> lp{};  // ecliptic longitudes
    std::array<double, 4> dc{};  // declinations
    double x = 0;                // days after the first sample
    double step = 0;             // days between samples
};

class EphemerisFileData;

// The three blocks r, r + 1, r + 2 of a file around a moment.
class EphemerisWindow {
public:
    double firstDay = 0;  // F, the file's first day (MJD, terrestrial time)
    double baseDay = 0;   // B = F + 10r, the first day of block r
    double offset = 0;    // p = t - B, days; in [10, 20) for every served moment

    // The four samples j..j+3 of a stored point for the time x (days after
    // baseDay), j = Floor(x / step - 1) so that x lies between the second
    // and the third. x must lie in [step, 30 - 2 step).
    EphemerisSamples samples(std::int32_t point, double x) const;

private:
    friend std::int32_t ephemerisWindowAt(const std::string&, EphmerisTime, bool, bool, EphemerisWindow&);
    std::shared_ptr<const EphemerisFileData> file_;
    std::array<const EphemerisBlock*, 3> blocks_{};
};

// Finds the three blocks around moment m in the ephemeris file at path (a
// suite path: "\" separators and any letter case are accepted).
//
// Returned (function value): ephemerisReadOk with window filled;
// ephemerisFileMissing when the file does not exist and missingIsCode is
// true; ephemerisBeforeRange or ephemerisAfterRange for a moment the file
// cannot serve (window untouched).
// Throws runtime::EInOutError when the file cannot be opened or read, is
// refused (not a whole number of blocks, or more blocks than the format's
// dates can need), one of the three blocks carries a header that does not
// fit its place (integers 254 and 255), or (missingIsCode false) the file
// does not exist. Only a regular file counts as existing.
//
// Notes:
// 1. The file's blocks are cached in memory per file, keyed by the path,
//    device, inode, size and modification and change times to the
//    nanosecond; the call checks the file's status, so the result is the
//    one a fresh read of the file would give. The cache is thread-safe. (A
//    rewrite that keeps the size and both times, possible only within one
//    tick of the file system's clock, would go unseen.)
// 2. With trustRecentCheck, a check of the same path made on the calling
//    thread less than a millisecond before stands for a new one: the
//    readers below read this way, so that a search stepping through moments
//    pays for one check of the file's status in some thousand reads. A file
//    rewritten or removed is seen by every read starting a millisecond
//    later.
std::int32_t ephemerisWindowAt(const std::string& path, EphmerisTime m, bool missingIsCode, EphemerisWindow& window);
std::int32_t ephemerisWindowAt(const std::string& path, EphmerisTime m, bool missingIsCode, bool trustRecentCheck,
                               EphemerisWindow& window);

// The range of an ephemeris file as its first and last blocks give it: the
// first day and date of block 0 and of the last block (integers 255 and
// 254), read through the reader's cache.
//
// Returned: firstDay, lastDay    modified Julian days (terrestrial time)
//           firstDate, lastDate  yyyymmdd
// Returned (function value): 0 when read; 1 when no regular file is at path
//           (the four values unchanged).
// Throws runtime::EInOutError when the file cannot be read or is refused, or
// its first or last block carries a header that does not fit its place
// (see ephemerisWindowAt).
std::int32_t ephemerisRange(const std::string& path, double& firstDay, double& lastDay, double& firstDate,
                            double& lastDate);

// What is wrong with the ephemeris file at path, in a message that names it
// by its full path ("暦表ファイル … は壊れています…"): a folder or no file, not
// readable, or damaged (refused, or its first or last block out of place).
// Empty when the file is sound (a read it failed was of a moment outside its
// range) or missing, which the readers' own messages name ("無いか範囲外").
// Never throws; a named pipe is never opened.
std::string ephemerisFileProblemText(const std::string& path);

// The same as one short line of a page ("暦表ファイルが壊れています"), empty
// when the file is sound.
std::string ephemerisFileProblemLine(const std::string& path);

// What the ephemeris file at path covers, in the words of a message about a
// moment it could not serve: "暦表ファイル <full path> の範囲は1900年から2100年
// までです。", the whole years of civil time in the zone `ddu` (days, east
// positive) of which every moment is read (where it reads no whole year, the
// dates of its first and last moments read instead); "暦表ファイル <full path>
// が見つかりません。" when no file is there. Empty when the file cannot be
// read (ephemerisFileProblemText names that). Never throws.
std::string ephemerisSpanText(const std::string& path, double ddu);

}  // namespace astro

namespace astro {

// All chart points of a moment.
//
// Given:    moment        terrestrial time (EphmerisTime seconds)
//           longitude     of the place, degrees, east positive
//           latitude      of the place, degrees, north positive
//           ephemeris     path of the ephemeris file (suite path)
//           mode          position mode (PositionMode; other values act as 1)
//           nodeKind      source of points 15 and 16 (NodeKind)
//           topocentric   1: the Moon corrected for the parallax of the place
//           epoch         the fixed equinox (EphmerisTime), mode 4 only
// Returned: points        on success reset to Plants, then 0 to 23 filled
//                         (LP, DC, DR, DX; BP of an analytic apogee);
//                         untouched on any other result
// Returned (function value): EphemerisReadCode: 0 success, 1 the file does
//           not exist, 3 a moment within the file's first ten days or
//           before, 4 a moment in the file's last block or after it.
// Throws runtime::EInOutError when the file exists but cannot be read or is
// damaged (see ephemerisWindowAt).
//
// Notes:
// 1. In modes 2 and 3 the Sun, Moon, planets and points 17 to 23 are
//    interpolated at the moment less their light time (DistanceP); in modes
//    0 and 2 the nutation in longitude is added (not to a mean node or
//    apogee; nutationInLongitude, within 1e-10 degree of PP4); in mode 4
//    every longitude is precessed to the epoch and lies in -180 up to 180.
// 2. Points 10 to 14 come from the chart angles (ASCE).
std::int32_t PlanetPointDataRead(EphmerisTime moment, double longitude, double latitude, const std::string& ephemeris,
                                 std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric, EphmerisTime epoch,
                                 PlanetPoints& points);

// One chart point of a moment, as PlanetPointDataRead would give it at that
// index, except that in modes 2 and 3 only the Sun takes its light time.
//
// Given:    moment to epoch as PlanetPointDataRead
//           point         chart point number 0 to 23
// Returned: code          EphemerisReadCode (never 1: a missing file is the
//                         run time's I/O error)
// Returned (function value): the point (LP, DC, DR and DX where set); not a
//           position when code is not 0.
// Throws runtime::EInOutError when the file is missing or cannot be read.
//
// Notes:
// 1. Points 10 to 13 come from ASCE2 without reading the file; point 14 is
//    made of points 10, 1 and 0 read in this order, the first nonzero code
//    stopping it.
// 2. Points 15 and 16 with a node kind other than 0 to 2 are returned as
//    Plants holds them; a point number outside 0 to 23 gives an all-zero
//    record with code 0, without reading the file.
PlanetPointData PlanetPointDataRead2(EphmerisTime moment, double longitude, double latitude,
                                     const std::string& ephemeris, std::uint8_t mode, std::uint8_t nodeKind,
                                     std::uint8_t topocentric, EphmerisTime epoch, std::int32_t point,
                                     std::int32_t& code);

}  // namespace astro
