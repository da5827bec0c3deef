/*
 * Implements the main window's event searches. Phases and seasons wrap the reader-based searches
 * in closures over ephemeris reads at one place. The personal, progressed and reset searches run
 * their own loops: each subtracts the angular error times a seconds-per-degree constant, rounded
 * to whole seconds. The progressed searches share state with the chart driver: each pass writes a
 * transit moment, recomputes pane 1 with ChartCompute and reads the progressed points from
 * ChartPoints, so the write must come before the compute. ReturnEstimate only gives a starting
 * moment.
 */
#include "eventsearch.h"

#include <cmath>

#include "chartdriver.h"
#include "chartstate.h"
#include "pointcoordinate.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "wrappers.h"

namespace chart3 {

namespace {

// Indices into the point tables and ChartPoints: body, then ring, then pane.
constexpr std::int32_t kSun = 0;
constexpr std::int32_t kMoon = 1;
constexpr std::int32_t kNatalRing = 0;
constexpr std::int32_t kProgressedRing = 1;
constexpr std::int32_t kPane = 1;

// The moment x seconds away, x rounded to the nearest second.
astro::EphmerisTime nearest(double x) { return astro::Round(x); }

double sunAt(astro::EphmerisTime moment, SearchPlace place) {
    astro::PlanetPointData p;
    OnePointRead(kSun, p, moment, place.longitude, place.latitude);
    return p.LP;
}

double moonAt(astro::EphmerisTime moment, SearchPlace place) {
    astro::PlanetPointData p;
    OnePointRead(kMoon, p, moment, place.longitude, place.latitude);
    return p.LP;
}

// The Moon's longitude less the Sun's, both of one table read.
double elongationAt(astro::EphmerisTime moment, SearchPlace place) {
    // The difference is left unreduced (Moon 5, Sun 355 gives -350).
    astro::PlanetPoints points;
    AllPointsRead(moment, place.longitude, place.latitude, points);
    return points[kMoon].LP - points[kSun].LP;
}

// The progressed Moon less the progressed Sun of pane 1 as computed last.
double progressedElongation() {
    // Valid only after ChartCompute for pane 1, since it reads whatever chart was computed last.
    return PointCoordinate(ChartPoints[kMoon][kProgressedRing][kPane], 0) -
           PointCoordinate(ChartPoints[kSun][kProgressedRing][kPane], 0);
}

void writeTransit(const TransitWriter& write, astro::EphmerisTime moment) {
    // An empty writer leaves the transit ring alone.
    if (write) write(moment);
}

}  // namespace

astro::EphmerisTime MoonPhaseSearch(astro::EphmerisTime start, double target, SearchPlace place,
                                    const TransitWriter& write) {
    const AngleReader elongation = [place](astro::EphmerisTime moment, double& angle) {
        angle = elongationAt(moment, place);
        return true;
    };
    // The reader never fails, so the optional always holds a moment.
    return *MoonPhaseSearch(start, target, elongation, kMainMoonPhaseBounds, write);
}

astro::EphmerisTime SeasonSearch(astro::EphmerisTime start, double target, SearchPlace place) {
    const AngleReader sun = [place](astro::EphmerisTime moment, double& longitude) {
        longitude = sunAt(moment, place);
        return true;
    };
    return *SeasonSearch(start, target, sun, kMainSeasonBounds);
}

astro::EphmerisTime SpringEquinoxSearch(astro::EphmerisTime start, SearchPlace place, bool exactYear) {
    astro::EphmerisTime g = SeasonSearch(start, 0, place);
    // A result equal to start means start was on the equinox: the search restarts a year back,
    // then once more from that result.
    if (g == start) {
        const astro::EphmerisTime back =
            exactYear ? nearest(static_cast<double>(g) - kTropicalYearExact) : g - kTropicalYear;
        g = SeasonSearch(back, 0, place);
        g = SeasonSearch(g, 0, place);
    }
    return g;
}

astro::EphmerisTime NextSpringEquinoxSearch(astro::EphmerisTime start, SearchPlace place, bool exactYear) {
    // Searches 360 from a year ahead. A result within `within` of start (for example g = start + 1
    // with exactYear) means it came back to start, so it jumps another year ahead.
    astro::EphmerisTime g = SeasonSearch(nearest(static_cast<double>(start) + kTropicalYearExact), 360, place);
    // Whole seconds: within 1 s, or the moment itself.
    const astro::EphmerisTime within = exactYear ? 1 : 0;
    if (std::llabs(g - start) <= within) {
        const astro::EphmerisTime ahead =
            exactYear ? nearest(static_cast<double>(g) + kTropicalYearExact) : g + kTropicalYear;
        g = SeasonSearch(ahead, 0, place);
    }
    return g;
}

astro::EphmerisTime PersonalSeasonSearch(astro::EphmerisTime start, double target, double natalSun, SearchPlace place) {
    astro::EphmerisTime e = start;
    double sun = sunAt(e, place);
    // Only targets 0 and 360 jump when the start is already on the natal Sun; other targets search
    // from start.
    if (std::fabs(astro::DC180(sun - natalSun)) < 0.001) {
        if (target == 0) e -= kTropicalYear;
        if (target == 360) e += kTropicalYear;
    }
    double m = 0.0;
    for (int pass = 0; pass < kPersonalPasses; ++pass) {
        // An error of 0.5 degree moves the moment by nearest(0.5 × 87658.2) = 43829 s.
        e -= nearest(astro::DC180(sun - natalSun - target) * kSecondsPerSolarDegree);
        sun = sunAt(e, place);
        m = sun - natalSun - target;
        if (std::fabs(astro::DC180(m)) < 0.000001) break;
    }
    if (m < 0) e += 1;
    return e;
}

astro::EphmerisTime PersonalLunationSearch(astro::EphmerisTime start, double target, double natalSun,
                                           SearchPlace place) {
    astro::EphmerisTime e = start;
    double moon = moonAt(e, place);
    // The start counts as on the natal Sun within 0.01 degree here, a looser tolerance than the
    // season's 0.001.
    if (std::fabs(astro::DC180(moon - natalSun)) < 0.01) {
        if (target == 0) e -= kSiderealMonthJump;
        if (target == 360) e += kSiderealMonthJump;
    }
    // The returned moment takes one more correction from the last read's error without reading
    // again. For example, u = 0.001 degree subtracts nearest(6.4) = 6 s.
    for (int pass = 1;; ++pass) {
        const astro::EphmerisTime tried = e - nearest(astro::DC180(moon - natalSun - target) * kSecondsPerLunarDegree);
        moon = moonAt(tried, place);
        const double u = astro::DC180(moon - natalSun - target);
        if (std::fabs(u) < 0.0001 || pass == kPersonalPasses) return tried - nearest(u * kSecondsPerLunarDegree);
        e = tried;
    }
}

astro::EphmerisTime ProgressedLunationSearch(std::int32_t tab, astro::EphmerisTime start, double target, double zone,
                                             const TransitWriter& write) {
    astro::EphmerisTime e = start;
    // Write, then compute, then read: progressedElongation sees only the chart of the last
    // compute.
    writeTransit(write, e);
    ChartCompute(tab, kPane);
    double elongation = progressedElongation();
    // A start already on the lunation (target 0 or 360) jumps one whole progressed lunation.
    if (std::fabs(astro::DC180(elongation)) < 0.001) {
        if (target == 360) e += kProgressedLunation;
        if (target == 0) e -= kProgressedLunation;
    }
    // One degree of error moves the moment by about 2588596 s (about 30 days).
    e -= nearest(astro::DC180(elongation - target) * kSecondsPerProgressedDegree);
    for (int pass = 0; pass < kProgressedPasses; ++pass) {
        writeTransit(write, e);
        ChartCompute(tab, kPane);
        const double error = astro::DC180(progressedElongation() - target);
        // The correction is applied even on the pass that breaks, so e moves once more after the
        // last compute.
        e -= nearest(error * kSecondsPerProgressedDegree);
        if (std::fabs(error) < 0.000001) break;
    }
    // The ring receives e itself; the returned moment is e's civil minute cut to a 10-minute mark
    // with second 0 (minute 37 becomes 30).
    writeTransit(write, e);
    double year, month, day, hour, minute, second, date, time;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(e, zone, 0, year, month, day, hour, minute, second, date, time);
    return astro::YYMMDDHHMSSCtoEphmerisTime(year, month, day, hour, std::floor(minute / 10) * 10, 0, zone, 0);
}

astro::EphmerisTime MoonPhaseResetSearch(astro::EphmerisTime start, astro::EphmerisTime natal, SearchPlace natalPlace,
                                         bool next, SearchPlace place, const TransitWriter& write) {
    const double natalSun = sunAt(natal, natalPlace);
    const double natalMoon = moonAt(natal, natalPlace);
    // A natal new moon searches 360. For the previous phase this happens only at exactly 0; for
    // the next, within 0.00001 degree.
    double t = astro::DC360(natalMoon - natalSun);
    if (!next && t == 0) t = 360;
    if (next && std::fabs(t) < 0.00001) t = 360;
    const astro::EphmerisTime c = MoonPhaseSearch(start, t, place, write);
    constexpr astro::EphmerisTime kTwentyNineDays = 2505600;
    constexpr astro::EphmerisTime kThirtyDays = 2592000;
    // The first search finds the phase nearest start. Jumping 30 days on or 29 days back from it
    // and searching again reaches the neighbouring lunation's phase.
    return MoonPhaseSearch(next ? c + kThirtyDays : c - kTwentyNineDays, t, place, write);
}

astro::EphmerisTime ProgressedPhaseResetSearch(std::int32_t tab, astro::EphmerisTime start, bool forwards,
                                               const TransitWriter& write) {
    const double natal = astro::DC360(PointCoordinate(ChartPoints[kMoon][kNatalRing][kPane], 0) -
                                      PointCoordinate(ChartPoints[kSun][kNatalRing][kPane], 0));
    const double progressed = astro::DC360(progressedElongation());
    // About 2585914.8 s per degree of progressed elongation.
    constexpr double perDegree = kProgressedLunationReset / 360;
    // The first guess: the arc the progressed elongation still has to go
    // (forwards) or has gone since it stood on the natal one (backwards),
    // or a whole lunation when it stands on it already.
    const double arc = forwards ? astro::DC360(natal - progressed) : astro::DC360(progressed - natal);
    const double on = forwards ? 0.002 : 0.02;
    // Forwards with natal 100 and progressed 99 gives arc 1 and a step of about 2585915 s. An arc
    // of 0.001 is under 0.002, so the step is a whole lunation.
    const double step = arc < on || arc > 360 - on ? kProgressedLunationReset : arc * perDegree;
    astro::EphmerisTime e = astro::Trunc(static_cast<double>(start) + (forwards ? step : -step));
    // The difference is taken reduced: a natal elongation next to 0 or 360
    // degrees is reached from the other side of the circle.
    for (int pass = 0; pass < kProgressedPasses; ++pass) {
        writeTransit(write, e);
        ChartCompute(tab, kPane);
        // Natal 359.99 and progressed 0.01 give a difference of 0.02, not -359.98.
        const double d = astro::DC180(astro::DC360(progressedElongation()) - natal);
        if (std::fabs(d) <= 0.0001) break;
        e -= astro::Trunc(d * perDegree);
    }
    return e;
}

astro::EphmerisTime ReturnEstimate(astro::EphmerisTime start, const ReturnEstimateInput& in) {
    const bool sun = in.body == ReturnBody::Sun;
    // The Moon's period here is 28 days.
    const astro::EphmerisTime period = sun ? kTropicalYear : 2419200;
    const double tolerance = sun ? 0.0001 : 0.0003;
    // On the reference within tolerance, the estimate is one whole period from start.
    if (std::fabs(astro::DC180(in.transit - in.reference)) < tolerance)
        return in.forwards ? start + period : start - period;
    const astro::EphmerisTime k =
        astro::Trunc(astro::DC360(in.transit - in.reference + in.shift) / 360 * static_cast<double>(period));
    return in.forwards ? start - k + period : start - k - period;
}

}  // namespace chart3
