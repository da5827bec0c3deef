/*
 * Finds a tab's transit or return moment by successive approximation. The target longitude of
 * point 0 or 1 is taken either as the natal value or, for the progressed forms, as the point's
 * progressed position, which is recomputed as the moment moves. Each step moves the moment by the
 * remaining arc as a share of the mean period. The search ends at a tolerance or a step bound.
 * Converse modes search about the moment mirrored through birth and mirror the result back. Every
 * reading overwrites RingPointsRead, and the result goes to TransitMoment and the tab's TData.
 */
#include "returns.h"

#include <cmath>

#include "chartmath.h"
#include "chartstate.h"
#include "composites.h"
#include "progressions.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "wrappers.h"

namespace chart3 {

namespace {

constexpr double kSolarPeriod = 31556926.0;  // seconds, 365.2422 days
constexpr double kLunarPeriod = 2360586.0;   // seconds, 27.3216 days
constexpr double kSolarTolerance = 0.00002;  // degrees
constexpr double kLunarTolerance = 0.00006;

// The longitude of a point at a moment, read at the place into RingPointsRead.
double longitudeAt(std::int32_t point, astro::EphmerisTime m, double longitude, double latitude) {
    // Overwrites RingPointsRead on every call, so any point a caller needs from that table must be
    // taken before the first search reading.
    AllPointsRead(m, longitude, latitude, RingPointsRead);
    return RingPointsRead[point].LP;
}

// One step of a search toward the target: the remaining arc as a share of
// the period, to the nearest whole second.
astro::EphmerisTime stepToward(astro::EphmerisTime t, double target, double current, double period) {
    // DC180 makes the step go to the nearest crossing: with a target of 10 and a current value of
    // 350, the arc is +20, and 20/360 of the solar period is about 1753163 seconds, some 20.3 days
    // forward.
    return t + astro::Round(astro::DC180(target - current) / 360.0 * period);
}

bool reached(double current, double target, double tolerance) {
    // Compares across 0 degrees: 359.99999 against 0.00000 differs by 0.00001 and passes the solar
    // tolerance.
    return std::fabs(astro::DC180(current - target)) <= tolerance;
}

void writeTransitRecord(std::int32_t tab, astro::EphmerisTime t) {
    TransitMoment = t;
    double y, mo, d, h, mi, s, date, time;
    // Converted at zoneOffset(), so the tab's date and time give back the moment stored in
    // TransitMoment.
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(t, zoneOffset(), 0, y, mo, d, h, mi, s, date, time);
    ChartTab[tab].TData.Dymd = date;
    ChartTab[tab].TData.Dhms = time;
}

}  // namespace

void TransitMomentCompute(std::int32_t tab) {
    ChartVal& chart = ChartTab[tab];
    astro::EphmerisTime t = momentOfRecord(chart.TData.Dymd, chart.TData.Dhms);
    // Set before the mode check, so transit mode 0 returns the record's own moment and leaves
    // TData unwritten.
    TransitMoment = t;
    const std::uint8_t mode = chart.TITRAN;
    if (mode == 0) return;

    // For example, mode 7 gives kind 2 (the progressed solar return) with converse set.
    const std::uint8_t kind = mode % kConverseOffset;
    const bool converse = mode >= kConverseOffset;
    const std::int32_t point = kind == 3 || kind == 4 ? 1 : 0;
    const bool solar = kind == 1 || kind == 2;
    const double period = solar ? kSolarPeriod : kLunarPeriod;
    const double tolerance = solar ? kSolarTolerance : kLunarTolerance;
    const double lon = chart.NData1[0].Dlon, lat = chart.NData1[0].Dlat;
    const astro::EphmerisTime n = NatalMoment;

    // The natal target is read before the search, since every later reading replaces
    // RingPointsRead.
    const double natalTarget = longitudeAt(point, n, lon, lat);
    double target = natalTarget;
    if (converse) t = 2 * n - t;
    double current = longitudeAt(point, t, lon, lat);

    // Modes above 9 run neither search and keep the moment of the record.
    if (mode <= 9 && (kind == 1 || kind == 3)) {
        for (int i = 0; i < kFixedTargetSteps; ++i) {
            t = stepToward(t, target, current, period);
            current = longitudeAt(point, t, lon, lat);
            if (reached(current, target, tolerance)) break;
        }
        // A final step is always taken, even after the tolerance is met, so the fixed search makes
        // at most 16 steps.
        t = stepToward(t, target, current, period);
    } else if (mode <= 9 && (kind == 2 || kind == 4)) {
        // The progressed target depends on the time elapsed since birth, so it is recomputed on
        // each pass as t moves.
        for (int c = 0;; ++c) {
            const std::uint8_t method = chart.TIPROG;
            const double elapsed = static_cast<double>(t - n);
            if (method == 0 || method == 1 || method == 9) {
                // The day-for-a-year moment: one day after birth for each 365.2422 days elapsed.
                const astro::EphmerisTime pm = n + astro::Round(elapsed / kYearDays);
                target = longitudeAt(point, pm, lon, lat);
            } else if (method >= 2 && method <= 4) {
                const astro::EphmerisTime pm = n + astro::Round(elapsed / kYearDays);
                // The solar arc is always the Sun's (point 0), even when the search is for point
                // 1.
                const double arc = astro::DC180(longitudeAt(0, pm, lon, lat) - longitudeAt(0, n, lon, lat));
                target = astro::DC360(longitudeAt(point, n, lon, lat) + arc);
            } else if (method >= 5 && method <= 7) {
                // One degree for each year of life: elapsed days divided by 365.2422.
                target = astro::DC360(longitudeAt(point, n, lon, lat) + elapsed / 86400.0 / kYearDays);
            } else if (method == 8) {
                const astro::EphmerisTime pm = n + astro::Round(elapsed / kMonthDays);
                target = longitudeAt(point, pm, lon, lat);
            }
            current = longitudeAt(point, t, lon, lat);
            // The test comes before the step, so at most kProgressedTargetSteps steps are taken,
            // and the moment at the bound is accepted as found.
            if (reached(current, target, tolerance) || c >= kProgressedTargetSteps) break;
            t = stepToward(t, target, current, period);
        }
    }
    // Mirrored back: TData keeps the asked side of birth, while the ring was read at 2n minus t.
    if (converse) t = 2 * n - t;
    writeTransitRecord(tab, t);
}

void CompositeTransitMomentCompute(std::int32_t tab) {
    ChartVal& chart = ChartTab[tab];
    astro::EphmerisTime t = momentOfRecord(chart.TData.Dymd, chart.TData.Dhms);
    TransitMoment = t;
    const std::uint8_t mode = chart.TITRAN;
    const bool solar = mode == 1 || mode == 2 || mode == 6 || mode == 7;
    const std::int32_t point = solar ? 0 : 1;
    // The lunar period here is 27.32 days, and both kinds use the solar tolerance.
    const double period = (solar ? kYearDays : 27.32) * 86400.0;
    const double lon = chart.NData1[0].Dlon, lat = chart.NData1[0].Dlat;

    // The composite target must be read from RingPointsRead before longitudeAt overwrites it on
    // the next line.
    double target = RingPointsRead[point].LP;
    if (mode >= kConverseOffset) t = 2 * NatalMoment - t;
    double current = longitudeAt(point, t, lon, lat);

    if (mode == 1 || mode == 3 || mode == 6 || mode == 8) {
        for (int i = 0; i < kFixedTargetSteps; ++i) {
            t = stepToward(t, target, current, period);
            current = longitudeAt(point, t, lon, lat);
            if (reached(current, target, kSolarTolerance)) break;
        }
        // Unlike the single-chart search, the final step is taken only if the loop ended without
        // reaching the target.
        if (!reached(current, target, kSolarTolerance)) t = stepToward(t, target, current, period);
    } else if (mode == 2 || mode == 4 || mode == 7 || mode == 9) {
        for (int c = 0;; ++c) {
            // Each pass sets TransitMoment, the mirrored moment in converse modes, so that
            // CompositeProgressedCompute runs at the current t; the target is then taken from
            // RingPointsRead.
            TransitMoment = t;
            CompositeProgressedCompute(tab);
            target = RingPointsRead[point].LP;
            current = longitudeAt(point, t, lon, lat);
            if (reached(current, target, kSolarTolerance) || c >= kProgressedTargetSteps) break;
            t = stepToward(t, target, current, period);
        }
    }
    if (mode >= kConverseOffset) t = 2 * NatalMoment - t;
    writeTransitRecord(tab, t);
}

}  // namespace chart3
