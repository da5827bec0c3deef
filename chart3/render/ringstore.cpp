#include "ringstore.h"

#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr std::uint8_t kFixedEquinoxMode = 4;

enum UserPointKind : std::uint8_t {
    userPointNone = 0,
    userPointFixed = 1,
    userPointDescendant = 2,
    userPointAntiNode = 3,
    userPointAntiVertex = 4,
};

double rounded(double v) { return astro::Marume(v, 1000000.0); }

// A longitude as stored: in [0, 360) and rounded; 360 after rounding is 0.
double roundedAngle(double v) {
    const double r = rounded(astro::DC360(v));
    return r >= 360.0 ? 0.0 : r;
}

astro::EphmerisTime conversionMoment(std::int32_t ringKind, bool second) {
    if (Form001().BaseSettei().BUNTEN == kFixedEquinoxMode) return EquinoxEpoch;
    switch (ringKind) {
        case 0:
            return second ? Natal2Moment : NatalMoment;
        case 1:
            return second ? Progressed2Moment : ProgressedMoment;
        default:
            return TransitMoment;
    }
}

void horizonOf(astro::PlanetPointData& d, const astro::Obliquity& eps, double latitude, bool withEquator) {
    double ra = 0, bp = 0, hx = 0, hz = 0;
    astro::LpDcToRaBpHHxHHz(d.LP, d.DC, eps, SiderealTime, latitude, ra, bp, hx, hz);
    if (withEquator) {
        d.RA = roundedAngle(ra);
        d.BP = rounded(bp);
    }
    d.HX = roundedAngle(hx);
    d.HZ = rounded(hz);
}

void store(std::int32_t ringKind, std::int32_t pane, const astro::PlanetPoints& sourceTable, ChartPointTable& dest,
           std::int32_t tab, bool second) {
    const astro::PlanetPoints source = sourceTable;  // the caller may pass part of dest's own data
    const int first = second ? 24 : 0;
    const astro::Obliquity eps = astro::obliquityAt(conversionMoment(ringKind, second));
    const double latitude = ChartTab[tab].NData1[0].Dlat;

    for (int p = 0; p < 24; ++p) {
        astro::PlanetPointData& d = dest[first + p][ringKind][pane];
        d.LP = roundedAngle(source[p].LP);
        d.DC = rounded(source[p].DC);
        d.DX = rounded(source[p].DX);
        d.DR = source[p].DR;
        horizonOf(d, eps, latitude, true);
    }

    const int userIndex = ringKind * 2 + (second && ringKind < 2 ? 1 : 0);
    const std::uint8_t kind = WorkingSettingSet.UserPointKind[userIndex];
    if (kind == userPointNone) return;
    double lp = 0.0, bp = 0.0;
    switch (kind) {
        case userPointFixed:
            lp = WorkingSettingSet.UserPointLongitude[userIndex];
            bp = WorkingSettingSet.UserPointLatitude[userIndex];
            break;
        case userPointDescendant:
            lp = astro::DC360(source[10].LP + 180.0);
            break;
        case userPointAntiNode:
            lp = astro::DC360(source[15].LP + 180.0);
            break;
        case userPointAntiVertex:
            lp = astro::DC360(source[12].LP + 180.0);
            break;
        default:
            return;  // no such kind
    }
    double ra = 0.0, dc = 0.0;
    astro::LPBPTORADC(lp, bp, eps, ra, dc);
    astro::PlanetPointData& d = dest[first + 23][ringKind][pane];
    d.LP = roundedAngle(lp);
    d.DC = rounded(dc);
    d.RA = roundedAngle(ra);
    d.BP = rounded(bp);
    horizonOf(d, eps, latitude, false);
    if (kind == userPointFixed) d.DR = 2;
}

}  // namespace

void RingPointsStore(std::int32_t ringKind, std::int32_t pane, const astro::PlanetPoints& source, ChartPointTable& dest,
                     std::int32_t tab) {
    store(ringKind, pane, source, dest, tab, false);
}

void RingPointsStore2(std::int32_t ringKind, std::int32_t pane, const astro::PlanetPoints& source,
                      ChartPointTable& dest, std::int32_t tab) {
    store(ringKind, pane, source, dest, tab, true);
}

}  // namespace chart3
