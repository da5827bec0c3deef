// The event searches of the main chart window: the moments of the Moon's
// phases, the equinoxes and solstices, their personal forms measured from
// the natal Sun, the lunations of the progressed Moon, and the estimates of
// solar and lunar returns that the chart driver then finds exactly.
//
// Every search corrects a moment (terrestrial seconds) by the angular error
// times a fixed number of seconds per degree until the error is small or a
// bound on the passes is reached; none reports failure, each returns the last
// moment it reached. Points are read through AllPointsRead and OnePointRead
// with the program's reader options, or taken from the chart computed last.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "shared/astro/ephemeris.h"

namespace chart3 {

// Seconds per unit of the searches.
inline constexpr std::int64_t kSynodicMonth = 2551443;                       // s
inline constexpr double kSecondsPerElongationDegree = 7087.3408;             // s per degree of the Moon from the Sun
inline constexpr std::int64_t kTropicalYear = 31556926;                      // s
inline constexpr double kTropicalYearExact = 31556926.08;                    // s
inline constexpr double kSecondsPerSolarDegree = 1.0145625 * 86400;          // s per degree of the Sun
inline constexpr std::int64_t kSiderealMonthJump = 2360448;                  // s
inline constexpr double kSecondsPerLunarDegree = 6411.208;                   // s per degree of the Moon
inline constexpr std::int64_t kProgressedLunation = 931894646;               // s
inline constexpr double kSecondsPerProgressedDegree = 2588596.238;           // s per degree of progressed elongation
inline constexpr double kProgressedLunationReset = 29.5 * 365.2422 * 86400;  // 930929319.36 s

// Pass bounds.
inline constexpr int kMoonPhasePasses = 41;
inline constexpr int kSeasonPasses = 11;
inline constexpr int kPersonalPasses = 31;
inline constexpr int kProgressedPasses = 21;

// Writes a moment into the transit ring of the current tab (its civil date
// and time). The searches that work on the computed chart, or leave the
// transit ring at each moment they try, call it.
using TransitWriter = std::function<void(astro::EphmerisTime)>;

// A place of the reads (degrees, east and north positive).
struct SearchPlace {
    double longitude = 0.0;
    double latitude = 0.0;
};

// The angle searches with their reader and bounds as arguments (their own
// unit, anglesearch.cpp, which needs nothing of the chart driver): the
// single-wheel program runs them with its reader and bounds.

// Reads an angle (degrees) at a moment; false when the ephemeris cannot
// serve the moment.
using AngleReader = std::function<bool(astro::EphmerisTime, double&)>;

// Bounds of an angle search: within `startTolerance` degrees of the angle
// that makes a start "on" the event, the start jumps a period; the search
// ends once within `stopTolerance` degrees or after `passes` corrections.
struct AngleSearchBounds {
    double startTolerance = 0.0;
    double stopTolerance = 0.0;
    int passes = 0;
    bool jumpAt360 = false;  // seasons only: 360 on the event goes a year forward
};

// The main window's bounds.
inline constexpr AngleSearchBounds kMainMoonPhaseBounds{0.005, 0.000001, kMoonPhasePasses};
inline constexpr AngleSearchBounds kMainSeasonBounds{0.005, 0.000000001, kSeasonPasses, false};

// Moon phase through `elongation` (the Moon less the Sun): each pass
// corrects by the remaining angle times kSecondsPerElongationDegree, reads
// again and writes its moment. On a new moon (the elongation itself within
// the start tolerance) 0 goes one lunation back and 360 one forward.
// Nothing once a read fails: the search ends at that read.
std::optional<astro::EphmerisTime> MoonPhaseSearch(astro::EphmerisTime start, double target,
                                                   const AngleReader& elongation, const AngleSearchBounds& bounds,
                                                   const TransitWriter& write = {});

// Season through `sun` (the Sun's longitude): each pass reads, corrects by
// the angle times kSecondsPerSolarDegree; one second on when the last
// correction was negative. On the target, 0 goes one year back (and 360 one
// forward when the bounds say so). Nothing once a read fails.
std::optional<astro::EphmerisTime> SeasonSearch(astro::EphmerisTime start, double target, const AngleReader& sun,
                                                const AngleSearchBounds& bounds);

// Moon phase: the moment near `start` at which the Moon stands `target`
// degrees (0, 90, 180, 270 or 360) from the Sun. From a new moon, 0 goes one
// lunation back and 360 one forward. Each pass writes its moment.
astro::EphmerisTime MoonPhaseSearch(astro::EphmerisTime start, double target, SearchPlace place,
                                    const TransitWriter& write);

// Season: the moment near `start` at which the Sun stands at `target`
// degrees of longitude (0, 90, 180, 270 or 360); 0 from that very moment
// goes one year back.
astro::EphmerisTime SeasonSearch(astro::EphmerisTime start, double target, SearchPlace place);

// The spring equinox nearest `start`, or the previous year's when `start`
// is one. `exactYear`: the step back is nearest(31556926.08 s) (the transit
// command) instead of 31556926 s (the natal one).
astro::EphmerisTime SpringEquinoxSearch(astro::EphmerisTime start, SearchPlace place, bool exactYear);

// The next spring equinox after `start`. `exactYear` as above; it also takes
// a result within 1 s of `start` (instead of 0.01 s) as `start` itself.
astro::EphmerisTime NextSpringEquinoxSearch(astro::EphmerisTime start, SearchPlace place, bool exactYear);

// Personal season: the Sun `target` degrees from the natal Sun's longitude
// `natalSun`; from that angle 0 goes one year back and 360 one forward.
astro::EphmerisTime PersonalSeasonSearch(astro::EphmerisTime start, double target, double natalSun, SearchPlace place);

// Personal lunation: the Moon `target` degrees from the natal Sun.
astro::EphmerisTime PersonalLunationSearch(astro::EphmerisTime start, double target, double natalSun,
                                           SearchPlace place);

// Progressed lunation: the transit moment near `start` whose progressed Moon
// stands `target` degrees from the progressed Sun, computed for pane 1 of
// tab `tab` through ChartCompute (each pass writes its moment first); the
// result on a 10-minute mark of civil time (zone `zone`, days) with second 0.
astro::EphmerisTime ProgressedLunationSearch(std::int32_t tab, astro::EphmerisTime start, double target, double zone,
                                             const TransitWriter& write);

// Moon-phase re-set: the previous (`next` false) or next moon phase of the
// natal elongation, read at `natal` and `natalPlace`, from the transit moment
// `start` at the transit place.
astro::EphmerisTime MoonPhaseResetSearch(astro::EphmerisTime start, astro::EphmerisTime natal, SearchPlace natalPlace,
                                         bool next, SearchPlace place, const TransitWriter& write);

// Progressed moon-phase re-set: the last transit moment before `start`
// (backwards) or the first after it (forwards) at which the progressed
// elongation of pane 1 of tab `tab` returns to the natal one (both as the
// chart computed last holds them on entry); standing on it already, the one
// a lunation away. Ends when the reduced difference is at most 0.0001
// degree or after kProgressedPasses passes, at the last moment written.
astro::EphmerisTime ProgressedPhaseResetSearch(std::int32_t tab, astro::EphmerisTime start, bool forwards,
                                               const TransitWriter& write);

// Return estimates.
enum class ReturnBody { Sun, Moon };
struct ReturnEstimateInput {
    ReturnBody body = ReturnBody::Sun;
    bool forwards = true;
    double transit = 0.0;    // the transit body's coordinate, degrees
    double reference = 0.0;  // the natal or progressed body's, degrees
    double shift = 0.0;      // degrees added before the reduction (0.0001 Sun; 0.00004, 0 Moon)
};
// The moment from `start` near which the return lies: one period on when the
// transit body stands on the reference, else the remaining arc back and one
// period forward or back.
astro::EphmerisTime ReturnEstimate(astro::EphmerisTime start, const ReturnEstimateInput& in);

}  // namespace chart3
