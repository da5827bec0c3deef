// The state that the chart computation, the chart drawing and the main
// window share: the tabs, the view, animation and dial settings, the reader
// options of the ring moments, and the chart computed last (its points,
// cusps, moments and work tables). One instance of each for the whole
// program; the main window owns and writes the tabs and the view state, the
// chart computation writes the computed chart, and both are read by the
// drawing, the tables, the searches and the analysis windows.
//
// Plain data only: this header pulls in no window code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/checkedarray.h"
#include "shared/astro/ephemeris.h"
#include "shared/dialogs/natalfiles.h"

namespace chart3 {

// --- Tabs ------------------------------------------------------------------------

// The records of a natal ring, 0 to 1000, indexed like an array of 1001:
// record 0 (the person, or the composite's title) lives in place; records 1
// to 1000, the members of a composite, come to the heap in one block on the
// first write to any of them. Until then they read as empty records. Most
// tabs never hold a composite, so the 2 x 102 tabs of the program hold four
// records each instead of four thousand. References stay valid until the
// ring is assigned, swapped or reset.
class RingRecords {
public:
    static constexpr std::size_t kCount = std::tuple_size_v<dialogs::NatalDataRecordSet1000>;

    RingRecords() = default;
    RingRecords(const RingRecords& other);
    RingRecords(RingRecords&&) noexcept = default;
    RingRecords& operator=(const RingRecords& other);
    RingRecords& operator=(RingRecords&&) noexcept = default;
    // All 1001 records of a full set.
    RingRecords& operator=(const dialogs::NatalDataRecordSet1000& records);

    static constexpr std::size_t size() { return kCount; }
    dialogs::NatalDataRecord& operator[](std::size_t i) {
        if (i == 0) return first_;
        return members()[i - 1];
    }
    const dialogs::NatalDataRecord& operator[](std::size_t i) const {
        if (i == 0) return first_;
        return members_ ? (*members_)[i - 1] : emptyRecord();
    }
    // True once records 1 to 1000 are held (for the memory tests).
    bool holdsMembers() const { return members_ != nullptr; }

    friend void swap(RingRecords& a, RingRecords& b) noexcept {
        using std::swap;
        swap(a.first_, b.first_);
        swap(a.members_, b.members_);
    }

private:
    using Members = std::array<dialogs::NatalDataRecord, kCount - 1>;
    Members& members();
    static const dialogs::NatalDataRecord& emptyRecord();

    dialogs::NatalDataRecord first_;
    std::unique_ptr<Members> members_;
};

// One tab: a chart with its birth data, transit data and choices.
struct ChartVal {
    std::int32_t Vgamen = 0;                 // view: 0, 1 triple wheel, 2 natal, 3 progressed,
                                             // 4 transit, 5 N in T, 6 N in P, 7 P in T, 8 list
    std::int32_t VgamenMem = 0;              // point sets shown: 0 both charts, 1 first, 2 second
    RingRecords NData1;                      // first natal ring (0..Gousei for a composite)
    RingRecords NData2;                      // second natal ring (0..Gousei2)
    dialogs::NatalDataRecord TData;          // transit ring
    std::uint8_t TIHOUSE = 0;                // house system 0..10
    std::uint8_t TIPROG = 0;                 // progression method 0..9
    std::uint8_t TITRAN = 0;                 // transit or return mode; 5 and above search backwards
    std::int32_t dhp = 0;                    // divided-harmonic point 0..23; 24 none
    double HMN = 0.0;                        // harmonic number of the natal ring; 1 or less none
    double hnp = 0.0;                        // harmonic number of the progressed ring
    double hnt = 0.0;                        // harmonic number of the transit ring
    std::int32_t HMNT = 0;                   // harmonic kind: 0 K, 1 Addey, 2 Ebertin dial
    std::int32_t chartnumber = 0;
    std::int32_t Gouseitype = 0;  // composite kind of NData1: 0 mean position, else time midpoint
    std::int32_t Gouseitype2 = 0;
    std::int32_t Gousei = 0;  // records of NData1 less one; 0 a single chart
    std::int32_t Gousei2 = 0;
    std::string TabName;
    bool Hogo = false;  // protected
};

inline constexpr int kTabLow = -1;  // the holding record of a tab move
inline constexpr int kTabHigh = 100;
inline constexpr int kTabLimit = 101;  // live tabs at most

using ChartTabArray = runtime::CheckedArray<ChartVal, kTabLow, kTabHigh>;

extern ChartTabArray& ChartTab;
// The settings window's working copies of each tab's TIHOUSE, TIPROG and
// TITRAN, and the harmonic windows' keeping slot of dhp, HMN, HMNT and hnt;
// indexed like ChartTab.
extern ChartTabArray& ChartTabCopy;
extern std::int32_t CurrentTab;  // 0..100; -1 no tab current
extern std::int32_t TabCount;    // live tabs 0..TabCount-1

// --- View state --------------------------------------------------------------------

extern std::int32_t CoordSystem;        // 0 ecliptic, 2 equatorial, 4 house coordinates
extern std::int32_t AspectLineMode;     // 0 none, 1 aspect lines, 2 dial lines
extern std::int32_t DreamspellFlag;     // 1: the list view adds the calendar lines
extern std::int32_t AspectCompareMode;  // 0 real numbers, 1 degree ranges
extern std::int32_t AspectFilter;       // -1 none; 0..12 one aspect family

// --- Animation settings (kept for the run, never stored) -----------------------------

extern std::int32_t AnimationRing;        // 0 none, 1 TData, 2 NData1[0]
extern std::int32_t AnimationPlaceMode;   // 0 moment, 1 latitude, 2 longitude
extern double AnimationStepDays;          // whole days 0..365
extern double AnimationStepTime;          // hhnnss
extern std::int64_t AnimationPlaceStep;   // whole degrees
extern std::int32_t AnimationRate;        // steps per second
extern double AnimationStopOrb;           // degrees; 0 no stop test
extern std::int32_t AnimationStopAspect;  // item 0..30 of the stop aspect list
extern std::int32_t AnimationStopPoint1;
extern std::int32_t AnimationStopPoint2;
extern std::int32_t AnimationStopRing1;  // 0 natal, 1 progressed, 2 transit
extern std::int32_t AnimationStopRing2;
extern std::array<double, 10> AnimationStopOrbs;

// --- Ebertin dial settings -------------------------------------------------------------

// Ring pairs N-N, N-P, N-T, P-N, P-P, P-T, T-N, T-P, T-T; 1 = no dial lines.
extern std::array<std::uint8_t, 9> DialPairOff;
extern double DialOrb;
extern double DialTightOrb;

// --- Reader options and the working moment ------------------------------------------------

// The reader options are the working settings themselves (WorkingSettingSet):
// these names refer to its fields, so that the settings window, the setting-set,
// tab and start-up files and the ephemeris reads all see one value.
extern std::uint8_t& NodeKind;             // setting NOD: lunar node kind handed to the reader
extern std::uint8_t& TopocentricFlag;      // setting SIS: 1 topocentric positions
extern astro::EphmerisTime& EquinoxEpoch;  // setting SYU: the fixed equinox of position mode 4
extern double WorkDate;                    // yyyymmdd
extern double WorkTime;                    // hhnnss

// --- The computed chart ------------------------------------------------------------------

inline constexpr int kChartPointCount = 48;  // 0..23 first chart, 24..47 second natal chart
inline constexpr int kRingKindCount = 3;     // 0 natal, 1 progressed, 2 transit
inline constexpr int kPaneFirst = 1;
inline constexpr int kPaneLast = 4;
inline constexpr int kCuspRows = 50;   // 0..24 first chart, 25..49 second chart
inline constexpr int kCuspRows2 = 25;  // first row of the second chart
// Records a composite ring can carry (NData1[0..1000]).
inline constexpr int kCompositeMemberLimit = 1001;
inline constexpr int kCompositePoints = 24;

// [point 0..47][ring kind 0..2][pane 1..4]
using PanePoints = runtime::CheckedArray<astro::PlanetPointData, kPaneFirst, kPaneLast>;
using ChartPointTable = std::array<std::array<PanePoints, kRingKindCount>, kChartPointCount>;
// [row 0..49][ring kind 0..2], degrees
using CuspRows = std::array<std::array<double, kRingKindCount>, kCuspRows>;
using CompositeTable = std::array<std::array<double, kCompositeMemberLimit>, kCompositePoints>;

extern ChartPointTable& ChartPoints;
extern CuspRows CuspTable;

extern astro::EphmerisTime NatalMoment;
extern astro::EphmerisTime Natal2Moment;
extern astro::EphmerisTime ProgressedMoment;
extern astro::EphmerisTime Progressed2Moment;
extern astro::EphmerisTime TransitMoment;  // the moment the transit ring was read at
extern double SiderealTime;                // radians, 0..2 pi
extern double ObliquitySin;
extern double ObliquityCos;

// Work tables of the ring computation.
extern astro::PlanetPoints RingPointsRead;
extern astro::PlanetPoints RingPointsAux;
extern CompositeTable& CompositeLongitudes;  // [point 0..23][member 0..1000]
extern CompositeTable& CompositeDeclinations;
extern double DayNumber;  // modified Julian day (scratch of the searches)

// HasSecondChart: false for a tab whose second natal ring has no date.
// The chart computation then clears the second chart's natal and progressed
// points (24 to 47 of ring kinds 0 and 1) and its cusps, and the drawing
// leaves them out: no glyph, no aspect line, blank list cells.
bool HasSecondChart(const ChartVal& tab);

// Rings the ephemeris could not serve in the last computation of each pane
// (a moment outside the ephemeris file): [ring kind 0..2][pane 1..4] of the
// first chart in RingUnread, of the second natal chart (kinds 0 and 1) in
// RingUnread2. Their points are cleared and the drawing shows neither
// their glyphs, their aspect lines nor their table values.
using PaneFlags = std::array<bool, kPaneLast + 1>;
extern std::array<PaneFlags, kRingKindCount> RingUnread;
extern std::array<PaneFlags, kRingKindCount> RingUnread2;
// PointUnread: point 0..47 of ring kind 0..2 belongs to an unread ring of
// the pane (points 24..47 of the transit ring count with the transit ring).
bool PointUnread(std::int32_t point, std::int32_t kind, std::int32_t pane);

// Failed ephemeris reads of the wrappers since program start; the main
// window shows one message for a redraw in which the count grew.
extern std::int64_t EphemerisReadFailures;
// While set, a failed single-point read is only counted (the redraw shows
// one message for all); otherwise it shows its own message at once.
extern bool EphemerisFailuresCollected;

// Sets every variable of this header back to its value at program start.
void resetChartState();

}  // namespace chart3
