/*
 * Computes the progressed ring for the first or second chart of a tab. ProgressedRingCompute and
 * ProgressedRing2Compute derive the natal, progressed, angle and month moments and the elapsed
 * years from NatalMoment or Natal2Moment and TransitMoment, then progress runs the tab's TIPROG
 * method. Each method fills the global RingPointsRead, uses an auxiliary buffer for natal or
 * progressed points, and calls HouseCusps or HouseCusps2 so CuspTable holds matching cusps, which
 * the arc methods then shift by their arc. A transit mode above 4 runs the progression backward.
 */
#include "progressions.h"

#include <cmath>

#include "chartmath.h"
#include "chartstate.h"
#include "houses.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wrappers.h"

namespace chart3 {

namespace {

// Everything one progression needs to know about the record it works on.
struct Progression {
    std::int32_t tab = 0;
    bool second = false;  // NData2 and the second chart's rows
    double longitude = 0, latitude = 0;
    astro::EphmerisTime natal = 0;       // N
    astro::EphmerisTime progressed = 0;  // P
    astro::EphmerisTime angle = 0;       // A
    astro::EphmerisTime month = 0;       // M
    // Elapsed years, which the degree methods add directly as degrees.
    double years = 0;                    // Y
    // Buffer for natal or progressed points beside work; turnOnHouseCircle reads the natal points
    // from it, so it must be filled first.
    astro::PlanetPoints* aux = nullptr;
};

void housesAt(const Progression& g, astro::EphmerisTime m) {
    // The house system comes from the tab; the second chart writes through HouseCusps2.
    const std::uint8_t system = ChartTab[g.tab].TIHOUSE;
    if (g.second)
        HouseCusps2(system, 1, g.tab, m, g.longitude, g.latitude);
    else
        HouseCusps(system, 1, g.tab, m, g.longitude, g.latitude);
}

void shiftCusps(const Progression& g, double d) {
    // Each chart owns 24 cusp rows, the second chart's starting at kCuspRows2; only column 1 is
    // shifted, wrapped by DC360.
    const int first = g.second ? kCuspRows2 : 0;
    for (int r = first; r < first + 24; ++r) CuspTable[r][1] = astro::DC360(CuspTable[r][1] + d);
}

void readAt(const Progression& g, astro::EphmerisTime m, astro::PlanetPoints& into) {
    AllPointsRead(m, g.longitude, g.latitude, into);
}

astro::PlanetPointData sunAt(const Progression& g, astro::EphmerisTime m) {
    astro::PlanetPointData sun;
    OnePointRead(0, sun, m, g.longitude, g.latitude, 0);
    return sun;
}

void scaleMotion(astro::PlanetPoints& work, const astro::PlanetPoints& from, double k) {
    // Replaces only DX; work and from may be one buffer, since each point is read before it is
    // written.
    for (int p = 0; p < 24; ++p) work[p].DX = from[p].DX / k;
}

double rightAscension(double lp, double dc, astro::EphmerisTime moment) {
    double ra = 0, bp = 0;
    // Only the right ascension is kept; the second output is discarded.
    astro::LpDcToRaBp(lp, dc, moment, ra, bp);
    return ra;
}

void horizonOf(const Progression& g, double lp, double dc, double& hx, double& hz) {
    double ra = 0, bp = 0;
    // Reads the globals EquinoxEpoch and SiderealTime, so their current values place the house
    // circle.
    astro::LpDcToRaBpHHxHHz(lp, dc, EquinoxEpoch, SiderealTime, g.latitude, ra, bp, hx, hz);
}

// Methods 4 and 7: every natal point turned by `arc` on the house circle.
void turnOnHouseCircle(const Progression& g, astro::PlanetPoints& work, double arc, bool keepDirection) {
    const astro::PlanetPoints& natal = *g.aux;
    for (int p = 0; p < 24; ++p) {
        double hx = 0, hz = 0;
        // Starts from the natal points in aux, not from work, so work's earlier contents survive
        // only in the fields not set here.
        horizonOf(g, natal[p].LP, natal[p].DC, hx, hz);
        double ra = 0, dc = 0, lp = 0, bp = 0;
        astro::HHxHHzToRaDcLpBp(hx + arc, hz, EquinoxEpoch, SiderealTime, g.latitude, ra, dc, lp, bp);
        work[p].DC = dc;
        work[p].LP = astro::DC360(lp);
        // With keepDirection true DR stays as work already held it.
        if (!keepDirection) work[p].DR = 0;
        work[p].DX = natal[p].DX / kYearDays;
    }
}

// The ten methods. `firstChart` selects the order of steps of the first
// record; the second record's routine differs in a few of them.
void progress(const Progression& g) {
    // Every method leaves its results in the global RingPointsRead.
    astro::PlanetPoints& work = RingPointsRead;
    astro::PlanetPoints& aux = *g.aux;
    const std::uint8_t method = ChartTab[g.tab].TIPROG;
    switch (method) {
        case progressTraditional:
            // The second chart sets angles and houses before reading the progressed points; the
            // first reads first.
            if (g.second) {
                chartAngles(g.angle, g.longitude, g.latitude, work);
                housesAt(g, g.angle);
                readAt(g, g.progressed, aux);
            } else {
                readAt(g, g.progressed, aux);
                chartAngles(g.angle, g.longitude, g.latitude, work);
                housesAt(g, g.angle);
            }
            // Indexes 10 to 14 are skipped, so those points keep what chartAngles and the earlier
            // contents left in work.
            for (int p : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23}) work[p] = aux[p];
            scaleMotion(work, aux, kYearDays);
            break;
        case progressDayForAYear:
            if (g.second) {
                housesAt(g, g.progressed);
                readAt(g, g.progressed, work);
            } else {
                readAt(g, g.progressed, work);
                // Only the first chart overwrites the angle points at the progressed moment;
                // calling it after the read keeps the read from replacing them.
                chartAngles(g.progressed, g.longitude, g.latitude, work);
                housesAt(g, g.progressed);
            }
            scaleMotion(work, work, kYearDays);
            break;
        case progressSolarArcLongitude: {
            const astro::PlanetPointData sun = sunAt(g, g.progressed);
            readAt(g, g.natal, aux);
            // Arc is progressed point 0 minus natal point 0, wrapped: 100° and 70° give 30°, so a
            // natal point at 200° moves to 230°.
            const double arc = astro::DC360(sun.LP - aux[0].LP);
            housesAt(g, g.second ? g.natal : g.angle);
            for (int p = 0; p < 24; ++p) {
                double ra = 0, bp = 0, dc = 0;
                // The latitude comes from the position work holds on entry; the declination is
                // then recomputed from the new longitude and that latitude.
                astro::LpDcToRaBp(work[p].LP, work[p].DC, EquinoxEpoch, ra, bp);
                work[p].BP = bp;
                work[p].LP = astro::DC360(aux[p].LP + arc);
                astro::LPBPTORADC(work[p].LP, bp, EquinoxEpoch, ra, dc);
                work[p].DC = dc;
                work[p].DX = aux[p].DX / kYearDays;
            }
            // Cusps turn by the same arc as the points.
            shiftCusps(g, arc);
            break;
        }
        case progressSolarArcRightAscension: {
            const astro::PlanetPointData sun = sunAt(g, g.progressed);
            const double raProgressed = rightAscension(sun.LP, sun.DC, EquinoxEpoch);
            readAt(g, g.natal, aux);
            // Arc in right ascension between progressed and natal point 0.
            const double arc = astro::DC360(raProgressed - rightAscension(aux[0].LP, aux[0].DC, EquinoxEpoch));
            housesAt(g, g.second ? g.natal : g.angle);
            for (int p = 0; p < 24; ++p) {
                const double ra = rightAscension(aux[p].LP, aux[p].DC, EquinoxEpoch) + arc;
                double lp = 0, bp = 0;
                // Converts back with the declination work holds on entry, not the natal one.
                astro::RADCTOLPBP(ra, work[p].DC, EquinoxEpoch, lp, bp);
                work[p].LP = lp;
                work[p].DX = aux[p].DX / kYearDays;
            }
            shiftCusps(g, arc);
            break;
        }
        case progressSolarArcAzimuth: {
            const astro::PlanetPointData sun = sunAt(g, g.progressed);
            double hxProgressed = 0, hxNatal = 0, hz = 0;
            horizonOf(g, sun.LP, sun.DC, hxProgressed, hz);
            readAt(g, g.natal, aux);
            horizonOf(g, aux[0].LP, aux[0].DC, hxNatal, hz);
            // Arc along hx between progressed and natal point 0; hz is overwritten and unused.
            const double arc = astro::DC360(hxProgressed - hxNatal);
            housesAt(g, g.second ? g.natal : g.angle);
            turnOnHouseCircle(g, work, arc, false);
            shiftCusps(g, arc);
            break;
        }
        case progressDegreeLongitude:
            housesAt(g, g.second ? g.natal : g.angle);
            readAt(g, g.natal, aux);
            for (int p = 0; p < 24; ++p) {
                double ra = 0, bp = 0, dc = 0;
                astro::LpDcToRaBp(aux[p].LP, aux[p].DC, g.natal, ra, bp);
                // One degree per year: when delta is 30 × kYearDays × 86400, years is 30 and each
                // longitude gains 30°, the latitude kept by converting at the natal moment.
                work[p].LP = astro::DC360(aux[p].LP + g.years);
                astro::LPBPTORADC(work[p].LP, bp, g.natal, ra, dc);
                work[p].DC = dc;
            }
            shiftCusps(g, g.years);
            scaleMotion(work, aux, kYearDays);
            break;
        case progressDegreeRightAscension:
            housesAt(g, g.second ? g.natal : g.angle);
            readAt(g, g.natal, aux);
            for (int p = 0; p < 24; ++p) {
                work[p].DC = aux[p].DC;
                // Each natal right ascension gains years degrees while the declination stays
                // natal.
                const double ra = rightAscension(aux[p].LP, aux[p].DC, EquinoxEpoch) + g.years;
                double lp = 0, bp = 0;
                astro::RADCTOLPBP(ra, work[p].DC, EquinoxEpoch, lp, bp);
                work[p].LP = lp;
            }
            shiftCusps(g, g.years);
            scaleMotion(work, aux, kYearDays);
            break;
        case progressDegreeAzimuth:
            housesAt(g, g.second ? g.natal : g.angle);
            readAt(g, g.natal, aux);
            // Same turn as the azimuth arc but by years, keeping DR.
            turnOnHouseCircle(g, work, g.years, true);
            shiftCusps(g, g.years);
            break;
        case progressMonthForAYear:
            // Houses and points both come from the month moment.
            housesAt(g, g.month);
            readAt(g, g.month, work);
            scaleMotion(work, work, kMonthDays);
            break;
        case progressCps: {
            // The second chart's angles and houses use the progressed moment, the first chart's
            // the angle moment.
            const astro::EphmerisTime angles = g.second ? g.progressed : g.angle;
            housesAt(g, angles);
            readAt(g, g.progressed, aux);
            readAt(g, g.natal, work);
            chartAngles(angles, g.longitude, g.latitude, work);
            // Points 0 to 3 come whole from the progressed read, replacing the natal read.
            for (int p = 0; p <= 3; ++p) {
                work[p] = aux[p];
                work[p].DX = aux[p].DX / kYearDays;
            }
            // Indexes 10 to 14 are left as the natal read and chartAngles set them.
            for (int p : {4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
                work[p].LP = astro::DC360(work[p].LP + g.years);
                work[p].DX = work[p].DX / kYearDays;
            }
            break;
        }
        default:
            break;  // no such method: the natal points stay
    }
}

}  // namespace

void ProgressedRingCompute(std::int32_t tab) {
    const ChartVal& t = ChartTab[tab];
    // Transit modes above 4 are converse.
    const bool converse = t.TITRAN > 4;
    Progression g;
    g.tab = tab;
    g.longitude = t.NData1[0].Dlon;
    g.latitude = t.NData1[0].Dlat;
    g.natal = NatalMoment;
    const astro::EphmerisTime delta = TransitMoment - NatalMoment;
    // One day of progression per year of life: the elapsed time divided by kYearDays, rounded.
    const std::int64_t days = astro::Round(static_cast<double>(delta) / kYearDays);
    g.progressed = converse ? g.natal - days : g.natal + days;
    // Cps always progresses forward, even when converse.
    if (t.TIPROG == progressCps) g.progressed = g.natal + days;
    // Set before progress runs.
    ProgressedMoment = g.progressed;
    // The angle moment advances delta / (kYearDays × 360), truncated toward zero.
    g.angle = g.natal + astro::Trunc(static_cast<double>(delta) / (kYearDays * 360.0));
    g.years = static_cast<double>(delta) / kYearDays / 86400.0;
    g.month = g.natal + astro::Round(static_cast<double>(delta) / kMonthDays);
    g.aux = &RingPointsAux;
    progress(g);
    // Reflects TransitMoment about NatalMoment after the work and leaves it so: N 100 and T 160
    // give 40.
    if (converse) TransitMoment = 2 * NatalMoment - TransitMoment;
}

void ProgressedRing2Compute(std::int32_t tab) {
    // Static, so the second chart's auxiliary points persist across calls, apart from
    // RingPointsAux.
    static astro::PlanetPoints secondAux{};
    const ChartVal& t = ChartTab[tab];
    const bool converse = t.TITRAN > 4;
    // Converse works here by reflecting TransitMoment first, so delta turns negative and every
    // moment, Cps included, moves backward; the reflection at the end restores TransitMoment.
    if (converse) TransitMoment = 2 * Natal2Moment - TransitMoment;
    Progression g;
    g.tab = tab;
    g.second = true;
    g.longitude = t.NData2[0].Dlon;
    g.latitude = t.NData2[0].Dlat;
    g.natal = Natal2Moment;
    const astro::EphmerisTime delta = TransitMoment - Natal2Moment;
    g.progressed = g.natal + astro::Round(static_cast<double>(delta) / kYearDays);
    Progressed2Moment = g.progressed;
    g.angle = g.natal + astro::Trunc(static_cast<double>(delta) / (kYearDays * 360.0));
    g.years = static_cast<double>(delta) / kYearDays / 86400.0;
    g.month = g.natal + astro::Round(static_cast<double>(delta) / kMonthDays);
    g.aux = &secondAux;
    progress(g);
    if (converse) TransitMoment = 2 * Natal2Moment - TransitMoment;
}

}  // namespace chart3
