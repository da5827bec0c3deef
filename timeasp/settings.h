// The timing-table program's settings set: what the settings window leaves
// for the search, as plain data. The window fills it from its controls and
// its settings file; the search and the point sets read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/astro/captions.h"
#include "shared/astro/settings.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/natalfiles.h"

namespace timeasp {

using astro::EphmerisTime;
using dialogs::NatalDataRecord;
using dialogs::NatalDataRecordSet1000;

// Rows of the point grid.
enum Row : int { rowN = 0, rowP = 1, rowT = 2, rowRP = 3, rowRT = 4 };
constexpr int rowCount = 5;
// Cells of a point row: the 24 chart points, then the user sensitive point
// (natal row only).
constexpr int pointCells = 25;
constexpr int userPointCell = 24;
constexpr int chartPointCount = 24;
// Pairings of two rows, and the columns of each: 13 aspect angles, the
// parallel and the contra-parallel of declination.
constexpr int pairingCount = 14;
constexpr int aspectColumns = 15;
constexpr int parallelColumn = 13;
constexpr int contraParallelColumn = 14;

// A grid cell holding 0 is selected; any other value is not.
constexpr std::int32_t selected = 0;
constexpr std::int32_t notSelected = 1;

// The hidden precision switch: 6 minutes, 7 seconds, anything else five
// minutes.
constexpr std::uint8_t precisionMinutes = 6;
constexpr std::uint8_t precisionSeconds = 7;

// The composite takes at most this many persons.
constexpr int maxPersons = 201;

struct TimeAspectSettings {
    TimeAspectSettings();

    // Chart points to watch per row (0 = selected).
    std::array<std::array<std::int32_t, pointCells>, rowCount> PointSelect{};
    // Aspects to watch per pairing (0 = selected).
    std::array<std::array<std::int32_t, aspectColumns>, pairingCount> AspectSelect{};
    std::int32_t SignIngressOn = 1;       // 0: sign ingresses are searched
    std::int32_t PositionInfoOn = 1;      // 0: positions follow each event
    std::int32_t FileOutputOn = 1;        // 1: write the timing-table file
    std::int32_t OrbEventsOn = 0;         // 1: orb entries and exits
    double OrbLimit = 0.1;                // orb of those events (degrees)
    std::int32_t AgeInputMode = 0;        // period as dates (0) or ages in years (1)
    std::int32_t ProgMethod = 0;          // progression method 0 to 9
    std::uint8_t EquinoxMode = 2;         // item of the equinox group
    std::uint8_t NodeKind = 0;            // lunar node kind for the reader
    std::int32_t ParallaxOn = 0;          // 1: topocentric positions
    EphmerisTime FixedEquinoxET = 80000;  // fixed-equinox epoch, or today 0:00
    std::int32_t UserPointSign = 0;       // sign 1 to 12 of the user point, 0 none
    double UserPointDegree = 0;           // its degree within the sign
    double HarmonicNumber = 1;            // harmonic number HN
    std::int32_t HarmonicKind = 1;        // 0 K harmonic, 1 A harmonic
    std::int32_t DivHarmonicPoint = -1;   // divided-harmonic point, -1 none
    std::string OutputFileName;           // path of the timing-table file
    std::uint8_t PrecisionMode = 0;       // the hidden precision switch

    // The texts of the period's start and end fields (dates yyyymmdd, or
    // ages in years).
    std::string PeriodStartText = "20000101";
    std::string PeriodEndText = "20001231";

    // Process-wide values of the settings window.
    astro::UtavoBaseSettei BaseSettei;  // EPHEMERIS, BUNTEN, ddu, DTIMENAME ...
    double ZoneDays = 0;                // zone offset (days) of every conversion
    std::string ProgramFolder;
    NatalDataRecordSet1000 BirthSet{};   // handed-over persons, civil time
    std::int32_t PersonCount = -1;       // -1 one person, else the number
    NatalDataRecord NatalShown;          // the first person
    NatalDataRecord TransitPlace;        // Dlon, Dlat: the transit place
    EphmerisTime NatalET = 0;            // moment of NatalShown
    std::array<double, 6> DateParts{};   // year, month, day, hour, minute, second
    astro::CaptionTable CommonCaptions;  // langu\KEB32common.<language>
    astro::CaptionTable OwnCaptions;     // langu\KEB32timeasp.<language>
};

// The six civil fields of a record's date yyyymmdd and time hhnnss. A
// negative date is split on its size and the year negated.
std::array<double, 6> splitDateTime(double dymd, double dhms);

// The moment of a record's civil date and time in the zone (Gregorian).
EphmerisTime recordMoment(const NatalDataRecord& r, double zoneDays);

}  // namespace timeasp
