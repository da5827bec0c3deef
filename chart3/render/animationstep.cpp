/*
 * Turns step settings into seconds, moves a civil date and time by them on the Julian day count,
 * steps a tab's moving latitude or longitude under a house-system limit, and tests a stop aspect
 * between two chosen chart points. The stop test reads the pane's points from the global
 * ChartPoints and runs AspectFind with every aspect allowed. It then hands the found record to
 * StopSelectorMatches, which holds the selector numbering.
 */
#include "animationstep.h"

#include <array>
#include <cmath>

#include "aspectfind.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

// A |stepTime| of 235604 splits into 23 hours, (235604 - 230000) / 100 = 56 minutes and 235604 -
// 2356 * 100 = 4 seconds, 86164 seconds in all with no days.
std::int64_t AnimationStepSeconds(double stepDays, double stepTime, bool backwards) {
    const double t = std::fabs(stepTime);
    const double hours = astro::Int(t / 10000);
    const double minutes = astro::Int((t - hours * 10000) / 100);
    const double seconds = astro::Int(std::fabs(t - astro::Int(t / 100) * 100));
    const std::int64_t step = astro::Trunc(stepDays) * 86400 + astro::Trunc(hours) * 3600 + astro::Trunc(minutes) * 60 +
                              astro::Trunc(seconds);
    return backwards ? -step : step;
}

void AnimationCivilStep(double date, double time, std::int64_t stepSeconds, double zone, double& newDate,
                        double& newTime) {
    // On the universal-time day number the clock moves by the step itself;
    // the moment in terrestrial time would carry delta T's whole seconds.
    constexpr std::int32_t kGregorian = 0;
    // The step enters as a fraction of a day on the Julian day count of the zoned moment. The sum
    // goes back to civil fields in the same zone, and only the packed date and time are kept.
    const double day = astro::DYDTtoJuliandays(date, time, zone, kGregorian) + static_cast<double>(stepSeconds) / 86400.0;
    double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    astro::JuliandaystoDYDT(day, zone, kGregorian, y, m, d, h, mi, s, newDate, newTime);
}

namespace {

// Placidus, Koch and their geodetic forms have no cusps near the poles.
bool quadrantSystem(std::uint8_t system) { return system == 0 || system == 4 || system == 8 || system == 9; }

// The latitude is tested one step further on: 62 + 5 = 67 stops a quadrant system, and any system
// stops past 90 in size.
bool beyond(double latitude, double step, std::uint8_t system) {
    const double size = std::fabs(latitude + step);
    return (size > 66 && quadrantSystem(system)) || size > 90;
}

}  // namespace

bool AnimationPlaceStepApply(ChartVal& tab, dialogs::NatalDataRecord& moving, std::int32_t placeMode,
                             std::int64_t degrees, bool backwards) {
    const double d = static_cast<double>(backwards ? -degrees : degrees);
    if (placeMode == kAnimateLatitude) {
        moving.Dlat = astro::DC180(moving.Dlat + d);
        // When moving is the tab's TData, the transit latitude tested already holds this step.
        // Under Placidus, 60 stepped by 5 becomes 65, and 65 + 5 = 70 undoes it.
        if (beyond(tab.TData.Dlat, d, tab.TIHOUSE) || beyond(tab.NData1[0].Dlat, d, tab.TIHOUSE)) {
            moving.Dlat = astro::DC180(moving.Dlat - d);
            return true;
        }
    } else if (placeMode == kAnimateLongitude) {
        // Longitudes have no limit; 359 + 1 wraps to 0.
        moving.Dlon = astro::DC360(moving.Dlon + d);
    }
    return false;
}

bool StopSelectorMatches(const astro::Aspects& a, std::int32_t selector) {
    auto aspectIn = [&](std::initializer_list<std::int32_t> set) {
        for (std::int32_t s : set)
            if (a.Asp == s) return true;
        return false;
    };
    // Selectors 0 to 23 name one finder aspect index, and 24 to 30 test the parallels or sets of
    // indices. Any other selector never matches.
    if (selector >= 0 && selector < kFinderAspectCount) return a.Asp == selector;
    switch (selector) {
        case kStopParallel:
            return a.Ppp == 24;
        case kStopContraParallel:
            return a.Ppc == 25;
        case kStopDeclinationAny:
            return a.Ppp == 24 || a.Ppc == 25;
        // Indices follow AspectFinderAngles: 8 and 16 are 120 and 240 degrees, 7 and 17 are 90 and
        // 270, 12 is 180, and 5 and 19 are 60 and 300.
        case kStopConjunctionTrine:
            return aspectIn({0, 8, 16});
        case kStopHard:
            return aspectIn({0, 7, 12, 17});
        case kStopConjunctionOpposition:
            return aspectIn({0, 12});
        case kStopMajor:
            return aspectIn({0, 5, 7, 8, 12, 16, 17, 19});
        default:
            return false;
    }
}

bool AnimationStopReached(std::int32_t pane) {
    auto point = [pane](std::int32_t number, std::int32_t ring) -> const astro::PlanetPointData& {
        // Point or ring numbers outside their ranges read point 0 or ring 0 instead.
        const std::int32_t p = number >= 0 && number < 24 ? number : 0;
        const std::int32_t r = ring >= 0 && ring < kRingKindCount ? ring : 0;
        return ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][pane];
    };
    static constexpr std::array<std::uint8_t, 26> everyAspect{};
    const astro::Aspects a =
        AspectFind(point(AnimationStopPoint1, AnimationStopRing1), point(AnimationStopPoint2, AnimationStopRing2),
                   CoordSystem, AnimationStopOrbs.data(), everyAspect.data());
    return StopSelectorMatches(a, AnimationStopAspect);
}

}  // namespace chart3
