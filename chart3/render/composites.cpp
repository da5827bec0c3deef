/*
 * Progresses each member of a mean-position composite to the transit moment by the tab's
 * progression method, then averages the members on the circle. For each member
 * CompositeProgressedCompute reads points into RingPointsRead and writes the progressed longitude
 * and declination into the file-local staging row. It then copies that row into column i of
 * CompositeLongitudes and CompositeDeclinations, and compositeMean folds those columns back into
 * RingPointsRead. The staging row persists across members and calls, so a method without a rule
 * stores whatever the previous member left there. The helpers wrap the astro conversions between
 * ecliptic, right ascension and house-circle coordinates at EquinoxEpoch.
 */
#include "composites.h"

#include <algorithm>
#include <vector>

#include "chartmath.h"
#include "chartstate.h"
#include "progressions.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wrappers.h"

namespace chart3 {

namespace {

constexpr double kAngleYear = kYearDays * kYearDays;  // 133401.8647: the angle moment's divisor

// One member's 24 longitudes and declinations before they are copied into the composite tables.
struct Staging {
    double lp[24] = {};
    double dc[24] = {};
};

// The staging row of the last member: a method without a rule keeps it.
Staging staging;

double rightAscension(double lp, double dc) {
    double ra = 0, bp = 0;
    astro::LpDcToRaBp(lp, dc, EquinoxEpoch, ra, bp);
    return ra;
}

void fromRightAscension(double ra, double dc, double& lp) {
    double bp = 0;
    astro::RADCTOLPBP(ra, dc, EquinoxEpoch, lp, bp);
}

// Returns the house-circle position hx and passes hz back through the reference; both use
// SiderealTime and the given latitude.
double houseCircle(double lp, double dc, double latitude, double& hz) {
    double ra = 0, bp = 0, hx = 0;
    astro::LpDcToRaBpHHxHHz(lp, dc, EquinoxEpoch, SiderealTime, latitude, ra, bp, hx, hz);
    return hx;
}

// Inverse of houseCircle: turns hx and hz back into longitude and declination.
void fromHouseCircle(double hx, double hz, double latitude, double& lp, double& dc) {
    double ra = 0, bp = 0;
    astro::HHxHHzToRaDcLpBp(hx, hz, EquinoxEpoch, SiderealTime, latitude, ra, dc, lp, bp);
}

// For methods whose work array already holds the progressed positions, points 0 to 23 are copied
// unchanged.
void stageAll(const astro::PlanetPoints& points) {
    for (int p = 0; p < 24; ++p) {
        staging.lp[p] = points[p].LP;
        staging.dc[p] = points[p].DC;
    }
}

}  // namespace

std::int32_t compositeMemberCount(std::int32_t tab) {
    // Gousei is clamped into 0 .. kCompositeMemberLimit - 1 and then raised by one, so a negative
    // value gives one member and an oversized one gives the limit; Gousei 3 gives records 0 to 3,
    // four members.
    return std::clamp(ChartTab[tab].Gousei, 0, kCompositeMemberLimit - 1) + 1;
}

void compositeMean(std::int32_t members, astro::PlanetPoints& points) {
    // Scratch columns sized to members, reused for each of the 24 points.
    std::vector<double> longitudes(static_cast<std::size_t>(members));
    std::vector<double> latitudes(static_cast<std::size_t>(members));
    for (int p = 0; p < 24; ++p) {
        for (int i = 0; i < members; ++i) {
            // The conversion is only there for the ecliptic latitude bp; the averaged longitude is
            // the stored one, and ra is discarded.
            double ra = 0, bp = 0;
            astro::LpDcToRaBp(CompositeLongitudes[p][i], CompositeDeclinations[p][i], EquinoxEpoch, ra, bp);
            longitudes[i] = CompositeLongitudes[p][i];
            latitudes[i] = bp;
        }
        // Only the longitude mean goes through DC360; after the back conversion only dc is kept
        // and ra is dropped.
        const double lp = astro::DC360(circularMean(longitudes.data(), members));
        const double bp = circularMean(latitudes.data(), members);
        double ra = 0, dc = 0;
        astro::LPBPTORADC(lp, bp, EquinoxEpoch, ra, dc);
        points[p].LP = lp;
        points[p].DC = dc;
    }
}

void CompositeProgressedCompute(std::int32_t tab) {
    const ChartVal& chart = ChartTab[tab];
    // Every member is progressed at record 0's longitude and latitude, not at its own.
    const double lon = chart.NData1[0].Dlon, lat = chart.NData1[0].Dlat;
    const std::int32_t members = compositeMemberCount(tab);
    astro::PlanetPoints& work = RingPointsRead;
    const astro::EphmerisTime t = TransitMoment;

    for (int i = 0; i < members; ++i) {
        const astro::EphmerisTime n = momentOfRecord(chart.NData1[i].Dymd, chart.NData1[i].Dhms);
        // years is elapsed / kYearDays / 86400, so an elapsed of 30 * kYearDays * 86400 gives
        // years 30 and puts p 30 * 86400 after n; a moves by elapsed / kAngleYear instead.
        const double elapsed = static_cast<double>(t - n);
        const astro::EphmerisTime p = n + astro::Round(elapsed / kYearDays);
        const astro::EphmerisTime a = n + astro::Round(elapsed / kAngleYear);
        const double years = elapsed / kYearDays / 86400.0;
        // These are set for each member before its points are read; setChartObliquity is given
        // DayNumber, not the member's moment.
        NatalMoment = n;
        setChartObliquity(DayNumber);
        ProgressedMoment = p;

        // Every case leaves staging holding this member's progressed row; the default case leaves
        // the previous member's row in place.
        switch (chart.TIPROG) {
            case progressTraditional:
                AllPointsRead(p, lon, lat, work);
                // The angles use moment a, while the planets use p.
                chartAngles(a, lon, lat, work);
                stageAll(work);
                break;
            case progressDayForAYear:
                AllPointsRead(p, lon, lat, work);
                stageAll(work);
                break;
            case progressSolarArcLongitude: {
                astro::PlanetPointData sun;
                // The progressed Sun (point 0) minus the natal Sun gives the arc added to every
                // natal point: a progressed Sun at 100 and a natal Sun at 70 give 30, so a natal
                // point at 200 moves to 230.
                OnePointRead(0, sun, p, lon, lat, 0);
                AllPointsRead(n, lon, lat, work);
                const double arc = astro::DC360(sun.LP - work[0].LP);
                for (int q = 0; q < 24; ++q) {
                    staging.lp[q] = astro::DC360(work[q].LP + arc);
                    staging.dc[q] = work[q].DC;
                }
                break;
            }
            case progressSolarArcRightAscension: {
                astro::PlanetPointData sun;
                OnePointRead(0, sun, p, lon, lat, 0);
                AllPointsRead(n, lon, lat, work);
                const double arc =
                    astro::DC360(rightAscension(sun.LP, sun.DC) - rightAscension(work[0].LP, work[0].DC));
                for (int q = 0; q < 24; ++q) {
                    fromRightAscension(rightAscension(work[q].LP, work[q].DC) + arc, work[q].DC, staging.lp[q]);
                    staging.dc[q] = work[q].DC;
                }
                break;
            }
            case progressSolarArcAzimuth: {
                astro::PlanetPointData sun;
                OnePointRead(0, sun, p, lon, lat, 0);
                AllPointsRead(n, lon, lat, work);
                double hz = 0;
                // The hz filled by these two calls is replaced inside the loop, where each point
                // uses its own hz.
                const double arc =
                    astro::DC360(houseCircle(sun.LP, sun.DC, lat, hz) - houseCircle(work[0].LP, work[0].DC, lat, hz));
                for (int q = 0; q < 24; ++q) {
                    const double hx = houseCircle(work[q].LP, work[q].DC, lat, hz);
                    fromHouseCircle(hx + arc, hz, lat, staging.lp[q], staging.dc[q]);
                }
                break;
            }
            case progressDegreeLongitude:
                AllPointsRead(n, lon, lat, work);
                for (int q = 0; q < 24; ++q) {
                    // One degree per year is added to the natal longitude without DC360: after 30
                    // years a point at 10 moves to 40.
                    staging.lp[q] = work[q].LP + years;
                    staging.dc[q] = work[q].DC;
                }
                break;
            case progressDegreeRightAscension:
                AllPointsRead(n, lon, lat, work);
                for (int q = 0; q < 24; ++q) {
                    fromRightAscension(rightAscension(work[q].LP, work[q].DC) + years, work[q].DC, staging.lp[q]);
                    staging.dc[q] = work[q].DC;
                }
                break;
            case progressDegreeAzimuth:
                AllPointsRead(n, lon, lat, work);
                for (int q = 0; q < 24; ++q) {
                    double hz = 0;
                    const double hx = houseCircle(work[q].LP, work[q].DC, lat, hz);
                    fromHouseCircle(hx + years, hz, lat, staging.lp[q], staging.dc[q]);
                }
                break;
            case progressMonthForAYear:
                // The natal moment is advanced by elapsed / kMonthDays, rounded.
                AllPointsRead(n + astro::Round(elapsed / kMonthDays), lon, lat, work);
                stageAll(work);
                break;
            case progressCps:
                AllPointsRead(n, lon, lat, work);
                // Points 4 to 9 get the degree-per-year shift from the natal positions and a
                // declination fixed at 100.0; the others come from the progression at p, with
                // angles at a.
                for (int q = 4; q <= 9; ++q) {
                    staging.lp[q] = work[q].LP + years;
                    staging.dc[q] = 100.0;
                }
                AllPointsRead(p, lon, lat, work);
                chartAngles(a, lon, lat, work);
                // This lists every point except 4 to 9, so rereading work does not overwrite the
                // rows staged above.
                for (int q : {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
                    staging.lp[q] = work[q].LP;
                    staging.dc[q] = work[q].DC;
                }
                break;
            default:
                break;
        }
        // This member's row goes into column i of the composite tables.
        for (int q = 0; q < 24; ++q) {
            CompositeLongitudes[q][i] = staging.lp[q];
            CompositeDeclinations[q][i] = staging.dc[q];
        }
    }
    // work is RingPointsRead, so the composite mean overwrites the last member's read points
    // there.
    compositeMean(members, work);
}

}  // namespace chart3
