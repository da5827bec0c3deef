// The angle searches behind the moon-phase and season commands of both
// chart programs: reader and bounds come from the caller.
#include <cmath>

#include "eventsearch.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

// The moment x seconds away, x rounded to the nearest second.
astro::EphmerisTime nearest(double x) { return astro::Round(x); }

}  // namespace

// Reads the elongation at start. Each pass then moves the moment back by the remaining error,
// turned into seconds, and reads again. Any failed read gives nullopt, and the last moment is
// returned even if stopTolerance was never met.
std::optional<astro::EphmerisTime> MoonPhaseSearch(astro::EphmerisTime start, double target,
                                                   const AngleReader& elongation, const AngleSearchBounds& bounds,
                                                   const TransitWriter& write) {
    astro::EphmerisTime e = start;
    double angle = 0.0;
    if (!elongation(e, angle)) return std::nullopt;
    // Starting within startTolerance of zero elongation, a target of 360 moves a synodic month
    // later and a target of 0 a month earlier, so the search leaves the conjunction at the start.
    if (std::fabs(astro::DC180(angle)) < bounds.startTolerance) {
        if (target == 360) e += kSynodicMonth;
        if (target == 0) e -= kSynodicMonth;
    }
    for (int pass = 0; pass < bounds.passes; ++pass) {
        // An angle 2 degrees past the target moves e back by 2 * kSecondsPerElongationDegree,
        // rounded to whole seconds.
        e -= nearest(astro::DC180(angle - target) * kSecondsPerElongationDegree);
        if (!elongation(e, angle)) return std::nullopt;
        if (write) write(e);
        if (std::fabs(astro::DC180(angle - target)) < bounds.stopTolerance) break;
    }
    return e;
}

std::optional<astro::EphmerisTime> SeasonSearch(astro::EphmerisTime start, double target, const AngleReader& sun,
                                                const AngleSearchBounds& bounds) {
    astro::EphmerisTime e = start;
    double longitude = 0.0;
    if (!sun(e, longitude)) return std::nullopt;
    if (std::fabs(astro::DC180(longitude - target)) < bounds.startTolerance) {
        if (target == 0) e -= kTropicalYear;
        // A target of 360 jumps forward a tropical year only when bounds.jumpAt360 is set.
        if (target == 360 && bounds.jumpAt360) e += kTropicalYear;
    }
    double correction = 0.0;
    for (int pass = 0; pass < bounds.passes; ++pass) {
        // The read comes first in each pass, so the correction of the final pass is applied with
        // no later read to check it.
        if (!sun(e, longitude)) return std::nullopt;
        const double error = astro::DC180(longitude - target);
        correction = error * kSecondsPerSolarDegree;
        e -= nearest(correction);
        if (std::fabs(error) < bounds.stopTolerance) break;
    }
    // When the final correction moved the moment later, one more second is added.
    if (correction < 0) e += 1;
    return e;
}

}  // namespace chart3
