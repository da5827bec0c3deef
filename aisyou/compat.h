// The compatibility program's computation: the comparison settings and
// their two schemes, the five chart slots of persons A and B (natal,
// progressed to the comparison moment, transit), the program's own Placidus
// cusps, the aspect test, the half sums on the harmonic dial and the
// entertainment scores. Plain data in, plain data out: no window, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "shared/astro/captions.h"
#include "shared/astro/ephemeris.h"
#include "shared/dialogs/natalfiles.h"

namespace KEB32aisyou1 {

using astro::EphmerisTime;
using dialogs::NatalDataRecord;

struct EntertainmentValues;

// Chart points a slot holds, and the points of the pages' grids.
inline constexpr int slotPoints = 24;
inline constexpr int gridPoints = 12;
// The seven comparison angles 0, 30, ... 180 degrees; index 15 is "none".
inline constexpr int angleCount = 7;
inline constexpr int noAngle = 15;
inline constexpr std::array<double, angleCount> compareAngles = {0, 30, 60, 90, 120, 150, 180};

// The comparison settings: orbs, harmonic number, half-sum orb and colours
// (Windows colour values, red in the low byte).
struct CompatSettings {
    double OOA = 6;                              // wide orb
    double OOB = 3;                              // tight orb
    double HN = 8;                               // harmonic number of the half-sum dial
    double HOB = 1;                              // half-sum orb
    std::int32_t CBA = 0;                        // background
    std::int32_t CLI = 0;                        // lines, person lines, captions
    std::int32_t CPL = 0;                        // point glyphs and counts
    std::int32_t CSI = 0;                        // sign glyphs
    std::int32_t CVA = 0;                        // numbers
    std::int32_t CBN = 0;                        // good half-sum axes, Venus and Jupiter contacts
    std::int32_t CMA = 0;                        // bad half-sum axes, Saturn and Neptune contacts
    std::array<std::int32_t, angleCount> CAW{};  // angle glyphs within the wide orb
    std::array<std::int32_t, angleCount> CAT{};  // angle glyphs within the tight orb

    bool operator==(const CompatSettings&) const = default;
};

// The dark scheme (the defaults) and the light scheme.
CompatSettings darkScheme();
CompatSettings lightScheme();

// Glyph texts of the suite's glyph font (UTF-8).
std::string pointGlyph(int point);  // chart point 0 to 23
std::string signGlyph(int sign);    // Aries 0 to Pisces 11
std::string angleGlyph(int index);  // comparison angle 0 to 6

// The aspect test of the pages: index 0 to 6 of the last comparison angle
// within the wide orb (and closer than 30 degrees), 15 when none; tight 1
// once a match lay within the tight orb.
void CompatAspectFind(double separation, double wideOrb, double tightOrb, std::int32_t& index, std::int32_t& tight);

// Sidereal angle (radians) of a universal-time day number at an east
// longitude, and the mean obliquity (degrees) of a day number, as this
// program's houses and azimuths take them.
double compatSiderealAngle(double dayNumber, double longitude);
double compatObliquity(double dayNumber);

// Placidus cusps: entry 0 cusp 1 (Ascendant) to entry 11 cusp 12, entry 12
// cusp 1 again, all in [0, 360). Where the Placidus construction does not
// exist (beyond the polar circles) the call gives equal houses from the
// Ascendant.
using Cusps = std::array<double, 13>;
Cusps HouseCusps(std::int32_t system, double latitude, double longitude, double dayNumber);

// The five slots: A's and B's natal charts, their progressed charts and the
// transit chart of the comparison moment.
enum Slot : int { slotNatalA = 0, slotNatalB = 1, slotProgressedA = 2, slotProgressedB = 3, slotTransit = 4 };

// One chart slot: longitudes rounded to 0.001 degree, and for the natal
// slots each point's position on the house circle (HX). A chart the
// ephemeris could not serve is unread: its slot holds zeros, and nothing is
// drawn from it.
struct ChartSlot {
    std::array<double, slotPoints> LP{};
    std::array<double, slotPoints> HX{};
    bool read = false;
    double day = 0;  // the chart's moment, universal-time day number
};

// Longitude, declination and direction of the 24 chart points.
struct PointSet {
    std::array<double, slotPoints> LP{};
    std::array<double, slotPoints> DC{};
    std::array<std::int32_t, slotPoints> DR{};
};

// What the chart computation reads: ephemeris file, position mode, zone.
struct CompatSources {
    std::string ephemeris;
    std::uint8_t BUNTEN = 1;
    double zone = 0;  // days, east positive
};

// The epoch of position mode 4 (modified Julian day 80000 of terrestrial time).
inline constexpr EphmerisTime compatFixedEpoch = 6912000000LL;

// The two persons, the comparison moment and the five slots.
class CompatCharts {
public:
    CompatSources sources;
    NatalDataRecord A, B;
    // The comparison moment: universal-time day number and instant.
    double comparisonDay = 0;
    EphmerisTime comparisonInstant = 0;
    std::array<ChartSlot, 5> chartSlots{};
    // Each person's instant and day number from the last computation.
    EphmerisTime ET_A = 0, ET_B = 0;
    double D_A = 0, D_B = 0;
    PointSet work, save;
    // Runs for each read of a file that cannot be read at all (unreadable,
    // damaged), with the reader's error; fileFailed then stays set until the
    // next computation of the slots.
    std::function<void(const runtime::EInOutError&)> onFileError;
    bool fileFailed = false;
    // The entertainment page's own reads of both natal charts; a failed read
    // leaves them all zero.
    astro::PlanetPoints entertainA{}, entertainB{};

    // The comparison moment at 00:00:00 civil time of a date (yyyymmdd).
    void setComparisonDate(double date);
    // Steps the day number; the instant follows it.
    void stepComparisonDay(double days);

    // Fills the five slots; a chart whose read failed leaves its slot unread.
    void CompatChartsCompute();
    // False when the read failed (the working points keep their values).
    bool CompatPointsRead(EphmerisTime instant, double longitude, double latitude);
    // False when the read failed (the save area is not a chart then).
    bool CompatProgressedSet(double momentDay, double natalDay, double longitude, double latitude);
    // Copies the working points into a slot, which is read from then on.
    void CompatSlotFill(int slot);

    // The charts the last computation could not read, in slot order: the
    // unread slots, and a natal chart the entertainment page `e` could not
    // read either.
    std::vector<int> unreadCharts(const EntertainmentValues& e) const;
    // The message naming them ("天文暦の範囲外です。" with each chart and its
    // moment in civil time, then what the ephemeris file covers), and what
    // tells one such set of charts from another for the message shown once:
    // each chart with its person's birth data, not with its moment, so that a
    // step of the comparison moment does not name the same charts again.
    std::string unreadChartsMessage(const std::vector<int>& charts) const;
    std::string unreadChartsKey(const std::vector<int>& charts) const;

    // The entertainment page's values from its own reads of A's and B's
    // natal charts and their Placidus cusps (day numbers of the last
    // computation of the slots).
    EntertainmentValues CompatEntertainment(const astro::CaptionTable& captions, double wideOrb, double tightOrb);

private:
    void natal(const NatalDataRecord& p, EphmerisTime& et, double& day);
};

// The instant of a universal-time day number: day x 86400 plus delta T.
EphmerisTime instantOfDay(double dayNumber);
// The progressed day of a natal day number for a moment, a day for a year.
double progressedDay(double momentDay, double natalDay);

// ---- Pages 0 and 1: cross-aspect grids ----

struct AspectHit {
    std::int32_t index = noAngle;
    std::int32_t tight = 0;
    bool found() const { return index != noAngle; }
};

struct CrossGrids {
    AspectHit first[gridPoints][gridPoints];   // [A point j][B point k]
    AspectHit second[gridPoints][gridPoints];  // whole signs (page 0) or house-circle signs (page 1)
    std::array<int, 16> firstCount{};          // by angle index, misses under 15
    std::array<int, 16> secondCount{};
};

struct AspectPageValues {
    CrossGrids grids;
    AspectHit progressed[5];  // A's and B's progressed Sun to Mars
    AspectHit venusA[22];     // A's points with A's Venus (entry 3 unused)
    AspectHit venusB[22];
};

AspectPageValues computeAspectPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s);
CrossGrids computeAscendantPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s);

// ---- Page 2: half sums ----

struct HalfSumAxis {
    const char* word;
    int first, second;
    bool bad;
};
extern const std::array<HalfSumAxis, 14> halfSumAxes;
// Name text of an axis: its word, then the glyphs of its points with "/".
std::string halfSumName(int row);

struct HalfSum {
    double h = 0;
    int row = 0;  // axis of halfSumAxes
    bool bad = false;
};

struct HalfSumContact {
    int point = 0;
    char suffix = 'n';  // "n" natal, "p" progressed, "t" transit
    int group = 0;      // 0 A's own, 1 A against B, 2 B's own, 3 B against A
};

struct HalfSumPageValues {
    double harmonic = 8;              // the dial's harmonic (1 where HN is 0)
    bool readA = true, readB = true;  // natal charts read; an unread one has no half sums
    std::array<HalfSum, 14> a, b;     // sorted ascending by h
    std::array<std::vector<HalfSumContact>, 14> contacts;
};

// The dial's harmonic: HN, or 1 where HN is 0 (no dial of zero).
double dialHarmonic(double HN);
// The 14 half sums of one natal slot on the dial, in table order.
std::array<HalfSum, 14> halfSums(const ChartSlot& natal, double HN);
// Selection sort ascending by h (the first of equal values taken, swapped
// into place).
void sortHalfSums(std::array<HalfSum, 14>& list);
HalfSumPageValues computeHalfSumPage(const std::array<ChartSlot, 5>& chartSlots, const CompatSettings& s);

// ---- Page 3: entertainment ----

std::int32_t WholeSignDistance(double a, double b);
std::string RightAlignedNumber(std::int32_t n);
// House 1 to 12 of a longitude (0: within 5 degrees before a cusp edge).
int compatHouseOf(double x, const Cusps& cusps);
// The second- and eighth-house scores of a chart (longitudes of points 0 to 15).
void CompatScore(const std::array<double, 16>& points, const Cusps& cusps, std::int32_t& second, std::int32_t& eighth);

struct EntertainmentContact {
    int label = 118;  // caption number of the label
    std::string text;
};

struct EntertainmentValues {
    // Natal charts read. An unread one has no scores; the values of both
    // persons together (W, L, D, E, texts and contacts) need both.
    bool readA = true, readB = true;
    std::array<double, 16> A{}, B{};
    Cusps cuspsA{}, cuspsB{};
    std::int32_t S2A = 0, S8A = 0, S2B = 0, S8B = 0;
    std::int32_t W[11][11]{};
    std::int32_t L = 0, D = 0, E = 0;
    std::string listL, listD, listE;
    std::string arrow;
    std::string ascendant;
    std::vector<EntertainmentContact> contacts;
};

// The page's values from both charts' longitudes and cusps; captions of the
// program's caption file give the Ascendant text's parts and the labels.
// The contact lines use the wide and the tight orb given.
EntertainmentValues computeEntertainment(const std::array<double, 16>& A, const std::array<double, 16>& B,
                                         const Cusps& cuspsA, const Cusps& cuspsB, const astro::CaptionTable& captions,
                                         double wideOrb, double tightOrb);

}  // namespace KEB32aisyou1
