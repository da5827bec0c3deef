/*
 * Computes the points and cusps of a pane's natal, progressed and transit rings (rings 0, 1 and
 * 2), plus a second chart's natal and progressed rings, into ChartPoints and CuspTable through the
 * shared work table RingPointsRead. ChartCompute takes the moments from the tab's first records
 * and then picks a plain chart, a mean-position composite or a time-midpoint composite. Most rings
 * run the same steps: read into RingPointsRead, compute cusps, store, transform, then mark the
 * ring unread when EphemerisReadFailures has grown since the count taken at its start. The order
 * matters, because progressions start from what the work table holds and SiderealTime and the
 * chart obliquity are globals that are set before the reads.
 */
#include "chartdriver.h"

#include <cmath>
#include <vector>

#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "chartmath.h"
#include "composites.h"
#include "houses.h"
#include "pointcoordinate.h"
#include "progressions.h"
#include "returns.h"
#include "ringstore.h"
#include "ringtime.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "wrappers.h"

namespace chart3 {

// The natal date and time to show; the time-midpoint composite overwrites them with those of its
// mean moment.
double NatalShownDate = 0.0;
double NatalShownTime = 0.0;

namespace {

// A dhp equal to this skips the divided harmonic in transformsOfNatalNumber.
constexpr std::int32_t kNoDividedHarmonic = 24;
constexpr double kSiderealDegreesPerDay = 360.98564724;
// The search stops once the midheaven is this close to its target.
constexpr double kMidheavenTolerance = 0.0001;  // degrees
// The midheaven search converges in a handful of steps; the bound keeps a
// degenerate obliquity from looping on.
constexpr int kMidheavenSearchLimit = 100;

// The coordinate a transform acts on and its companion, by CoordSystem.
bool coordinatePair(astro::PlanetPointData& p, double*& value, double*& companion) {
    // CoordSystem 0 transforms LP with DC as companion, 2 transforms RA with BP, and 4 transforms
    // HX with HZ; any other system returns false and the callers stop without changing any point.
    switch (CoordSystem) {
        case 0:
            value = &p.LP;
            companion = &p.DC;
            return true;
        case 2:
            value = &p.RA;
            companion = &p.BP;
            return true;
        case 4:
            value = &p.HX;
            companion = &p.HZ;
            return true;
        default:
            return false;
    }
}

void readRing(astro::EphmerisTime m, double longitude, double latitude) {
    AllPointsRead(m, longitude, latitude, RingPointsRead);
}

// Callers take the failure count before a ring's reads; any change since then marks that ring as
// failed.
bool failedSince(std::int64_t before) { return EphemerisReadFailures != before; }

// Ring kind `kind` of the pane (of the second chart with `second`) marked
// unread or read; an unread ring's points are cleared.
bool markUnread(bool unread, std::int32_t kind, std::int32_t pane, bool second = false) {
    (second ? RingUnread2 : RingUnread)[static_cast<std::size_t>(kind)][static_cast<std::size_t>(pane)] = unread;
    // An unread ring clears 24 points, 0 to 23, or 24 to 47 for the second chart; the flag is
    // returned so callers can reuse it.
    if (unread) {
        const int first = second ? 24 : 0;
        for (int p = first; p < first + 24; ++p) ChartPoints[p][kind][pane] = astro::PlanetPointData{};
    }
    return unread;
}

// The day number at which the midheaven of `longitude` reaches `target`
// with obliquity `epsilon`, searched from day 40000. With `keepSidereal`
// each trial's sidereal angle is left in SiderealTime.
double midheavenDay(double target, double epsilon, double longitude, bool keepSidereal) {
    // Every search starts from day 40000, whatever day is wanted.
    double d = 40000.0;
    for (int i = 0; i < kMidheavenSearchLimit; ++i) {
        const double theta = siderealAngleOfDay(d, longitude);
        if (keepSidereal) SiderealTime = theta;
        const double delta = astro::DC180(chartMidheaven(theta, epsilon) - target);
        if (std::fabs(delta) <= kMidheavenTolerance) break;
        // A Newton-like step: an error of 36.098564724 degrees moves the trial day back by 0.1
        // day.
        d -= delta / kSiderealDegreesPerDay;
    }
    // After kMidheavenSearchLimit steps the last trial is returned, even without meeting the
    // tolerance.
    return d;
}

void transformsOfNatalNumber(const ChartVal& t, std::int32_t ring, std::int32_t pane) {
    // HMN only counts above 1, and it is applied with the tab's HMNT as its kind.
    if (t.dhp != kNoDividedHarmonic) dividedHarmonicTransform(ring, pane, t.dhp);
    if (t.HMN > 1.0) harmonicTransform(ring, pane, t.HMN, t.HMNT);
}

void discoveryMarks(std::int32_t point, std::int32_t ring0, std::int32_t ring1) {
    WorkingSettingSet.PointHidden[point][ring0] = 1;
    WorkingSettingSet.AspectPointOff[point][ring0] = 1;
    // When both ring arguments are the same ring, it is marked only once.
    if (ring1 != ring0) {
        WorkingSettingSet.PointHidden[point][ring1] = 1;
        WorkingSettingSet.AspectPointOff[point][ring1] = 1;
    }
}

// A second natal ring without a date has no chart: its natal and progressed
// points and its cusps are cleared, so nothing of an earlier tab stays, and
// no ephemeris read is made (a read outside the ephemeris's years would stop
// the animation and, for the solar-arc methods, show a message each redraw).
void clearSecondChart(std::int32_t pane) {
    // Both natal and progressed rings lose points 24 and above, and the cusp rows from kCuspRows2
    // on are zeroed.
    for (int p = 24; p < kChartPointCount; ++p)
        for (int ring : {0, 1}) ChartPoints[p][ring][pane] = astro::PlanetPointData{};
    for (int r = kCuspRows2; r < kCuspRows; ++r) CuspTable[r][0] = CuspTable[r][1] = 0.0;
    // The second progressed moment falls back to the second natal moment, so neither refers to an
    // earlier tab.
    Progressed2Moment = Natal2Moment;
}

void singleChart(std::int32_t tab, std::int32_t pane) {
    ChartVal& t = ChartTab[tab];
    const dialogs::NatalDataRecord& natal = t.NData1[0];
    const astro::EphmerisTime n = NatalMoment;

    SiderealTime = siderealAngleOfMoment(n, natal.Dlon);
    TransitMomentCompute(tab);
    // With TITRAN above 4 the transit ring is read at the moment mirrored about the natal one, 2n
    // minus T: natal 1000 and transit 1300 are read at 700.
    const astro::EphmerisTime transitRead = t.TITRAN > 4 ? 2 * n - TransitMoment : TransitMoment;
    std::int64_t before = EphemerisReadFailures;
    readRing(transitRead, t.TData.Dlon, t.TData.Dlat);
    HouseCusps(t.TIHOUSE, 2, tab, transitRead, t.TData.Dlon, t.TData.Dlat);
    RingPointsStore(2, pane, RingPointsRead, ChartPoints, tab);
    // The transit ring takes its own harmonic number hnt, not HMN.
    if (t.hnt > 1.0) harmonicTransform(2, pane, t.hnt, t.HMNT);
    markUnread(failedSince(before), 2, pane);

    // The obliquity is set from the natal day (seconds divided by 86400) only after the transit
    // read above.
    setChartObliquity(static_cast<double>(n) / 86400.0);
    before = EphemerisReadFailures;
    readRing(n, natal.Dlon, natal.Dlat);
    HouseCusps(t.TIHOUSE, 0, tab, n, natal.Dlon, natal.Dlat);
    RingPointsStore(0, pane, RingPointsRead, ChartPoints, tab);
    transformsOfNatalNumber(t, 0, pane);
    // The progressed ring starts from the natal points: an unread natal ring
    // leaves it unread too.
    const bool natalUnread = markUnread(failedSince(before), 0, pane);

    // When the natal ring failed, before keeps its older value, so the natal failures also mark
    // the progressed ring unread.
    if (!natalUnread) before = EphemerisReadFailures;
    ProgressedRingCompute(tab);
    RingPointsStore(1, pane, RingPointsRead, ChartPoints, tab);
    if (t.hnp > 1.0) harmonicTransform(1, pane, t.hnp, t.HMNT);
    markUnread(failedSince(before), 1, pane);

    const dialogs::NatalDataRecord& natal2 = t.NData2[0];
    // The second chart's flags are cleared first, so a dateless second chart stays flagged as read
    // while its points are cleared.
    RingUnread2[0][static_cast<std::size_t>(pane)] = RingUnread2[1][static_cast<std::size_t>(pane)] = false;
    if (hasNoDate(natal2)) {
        clearSecondChart(pane);
    } else {
        before = EphemerisReadFailures;
        readRing(Natal2Moment, natal2.Dlon, natal2.Dlat);
        HouseCusps2(t.TIHOUSE, 0, tab, Natal2Moment, natal2.Dlon, natal2.Dlat);
        RingPointsStore2(0, pane, RingPointsRead, ChartPoints, tab);
        const bool natal2Unread = markUnread(failedSince(before), 0, pane, true);

        // As for the first chart, a failed second natal ring carries its failures into the second
        // progressed ring.
        if (!natal2Unread) before = EphemerisReadFailures;
        ProgressedRing2Compute(tab);
        RingPointsStore2(1, pane, RingPointsRead, ChartPoints, tab);
        // With second set, the harmonic acts on points 24 to 47.
        if (t.hnp > 1.0) harmonicTransform(1, pane, t.hnp, t.HMNT, true);
        markUnread(failedSince(before), 1, pane, true);
    }

    // A mark hides a point and takes it out of aspects when the chart's day comes before the
    // mark's day: natal and progressed rings by the natal day, point plus 24 by the second natal
    // day, and the transit ring alone by the transit day.
    if (WorkingSettingSet.DiscoveryFlag != 0) {
        const double d1 = static_cast<double>(NatalMoment) / 86400.0;
        const double d2 = static_cast<double>(Natal2Moment) / 86400.0;
        const double d3 = static_cast<double>(TransitMoment) / 86400.0;
        for (const DiscoveryMark& mark : kDiscoveryMarks) {
            if (d1 < mark.day) discoveryMarks(mark.point, 0, 1);
            if (d2 < mark.day) discoveryMarks(mark.point + 24, 0, 1);
            if (d3 < mark.day) discoveryMarks(mark.point, 2, 2);
        }
    }
}

void meanPositionComposite(std::int32_t tab, std::int32_t pane) {
    ChartVal& t = ChartTab[tab];
    const dialogs::NatalDataRecord& first = t.NData1[0];
    const std::int32_t members = compositeMemberCount(tab);
    // Taken once and used for every member's day number.
    const double ddu = zoneOffset();

    // The mean midheaven of the members, seen from the first member's place.
    std::vector<double> midheavens(static_cast<std::size_t>(members));
    // The search uses the obliquity of the last member read.
    double lastEpsilon = 0.0;
    for (int i = 0; i < members; ++i) {
        const dialogs::NatalDataRecord& r = t.NData1[i];
        DayNumber = astro::DYDTtoJuliandays(r.Dymd, r.Dhms, ddu, 0);
        lastEpsilon = chartObliquity(DayNumber);
        // Every member's midheaven is taken at the first member's longitude.
        midheavens[i] = chartMidheaven(siderealAngleOfDay(DayNumber, first.Dlon), lastEpsilon);
    }
    const double meanMidheaven = circularMean(midheavens.data(), members);
    // The day whose midheaven equals the mean becomes DayNumber and leaves its sidereal angle in
    // SiderealTime.
    DayNumber = midheavenDay(meanMidheaven, lastEpsilon, first.Dlon, true);

    const std::int64_t natalBefore = EphemerisReadFailures;
    for (int i = 0; i < members; ++i) {
        const dialogs::NatalDataRecord& r = t.NData1[i];
        readRing(momentOfRecord(r.Dymd, r.Dhms), r.Dlon, r.Dlat);
        // Set after each member's read, so each read after the first sees the obliquity of the
        // searched day.
        setChartObliquity(DayNumber);
        for (int p = 0; p < 24; ++p) {
            CompositeLongitudes[p][i] = RingPointsRead[p].LP;
            CompositeDeclinations[p][i] = RingPointsRead[p].DC;
            // DX is zeroed in each member's points before they are averaged.
            RingPointsRead[p].DX = 0.0;
        }
    }
    // compositeMean leaves the mean points in RingPointsRead for the cusps and the store below.
    compositeMean(members, RingPointsRead);
    // The houses follow the mean points: the Equal and sign systems take the
    // composite's own Ascendant and Sun.
    HouseCusps(t.TIHOUSE, 0, tab, momentOfRecord(first.Dymd, first.Dhms), first.Dlon, first.Dlat);
    RingPointsStore(0, pane, RingPointsRead, ChartPoints, tab);
    transformsOfNatalNumber(t, 0, pane);
    const bool natalUnread = markUnread(failedSince(natalBefore), 0, pane);

    CompositeTransitMomentCompute(tab);
    // A failed natal ring counts from natalBefore, so its failures mark the progressed ring unread
    // as well.
    const std::int64_t progressedBefore = natalUnread ? natalBefore : EphemerisReadFailures;
    CompositeProgressedCompute(tab);
    RingPointsStore(1, pane, RingPointsRead, ChartPoints, tab);

    // The progressed cusps use the day whose midheaven meets progressed point 11's longitude, at
    // the obliquity of day 40000, and leave SiderealTime as it is.
    const double progressedDay = midheavenDay(RingPointsRead[11].LP, chartObliquity(40000.0), first.Dlon, false);
    HouseCusps(t.TIHOUSE, 1, tab, momentOfDay(progressedDay), first.Dlon, first.Dlat);
    markUnread(failedSince(progressedBefore), 1, pane);

    const std::int64_t transitBefore = EphemerisReadFailures;
    readRing(TransitMoment, t.TData.Dlon, t.TData.Dlat);
    HouseCusps(t.TIHOUSE, 2, tab, TransitMoment, t.TData.Dlon, t.TData.Dlat);
    RingPointsStore(2, pane, RingPointsRead, ChartPoints, tab);
    markUnread(failedSince(transitBefore), 2, pane);
}

void timeMidpointComposite(std::int32_t tab, std::int32_t pane) {
    ChartVal& t = ChartTab[tab];
    const dialogs::NatalDataRecord& first = t.NData1[0];
    const std::int32_t members = compositeMemberCount(tab);

    double sum = 0.0;
    for (int i = 0; i < members; ++i) sum += static_cast<double>(momentOfRecord(t.NData1[i].Dymd, t.NData1[i].Dhms));
    // The mean of the members' moments is rounded: 1000 and 1004 give 1002.
    NatalMoment = astro::Round(sum / members);
    double y, mo, d, h, mi, s;
    // This replaces the shown date and time that ChartCompute set from the first record.
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(NatalMoment, zoneOffset(), 0, y, mo, d, h, mi, s, NatalShownDate,
                                          NatalShownTime);

    setChartObliquity(static_cast<double>(NatalMoment) / 86400.0);
    // The natal ring's horizon coordinates take this chart's own sidereal time.
    SiderealTime = siderealAngleOfMoment(NatalMoment, first.Dlon);
    const std::int64_t natalBefore = EphemerisReadFailures;
    readRing(NatalMoment, first.Dlon, first.Dlat);
    HouseCusps(t.TIHOUSE, 0, tab, NatalMoment, first.Dlon, first.Dlat);
    RingPointsStore(0, pane, RingPointsRead, ChartPoints, tab);
    // Copied because the transit read below overwrites the work table.
    const astro::PlanetPoints natalPoints = RingPointsRead;
    const bool natalUnread = failedSince(natalBefore);

    TransitMomentCompute(tab);
    setChartObliquity(static_cast<double>(TransitMoment) / 86400.0);
    const std::int64_t transitBefore = EphemerisReadFailures;
    readRing(TransitMoment, t.TData.Dlon, t.TData.Dlat);
    HouseCusps(t.TIHOUSE, 2, tab, TransitMoment, t.TData.Dlon, t.TData.Dlat);
    RingPointsStore(2, pane, RingPointsRead, ChartPoints, tab);
    const bool transitUnread = failedSince(transitBefore);

    // The progression starts from the composite's natal points, not from
    // what the transit ring left in the work table.
    RingPointsRead = natalPoints;
    const std::int64_t progressedBefore = EphemerisReadFailures;
    ProgressedRingCompute(tab);
    RingPointsStore(1, pane, RingPointsRead, ChartPoints, tab);
    // Natal failures also mark the progressed ring unread.
    const bool progressedUnread = natalUnread || failedSince(progressedBefore);

    // All three rings here take the natal numbers dhp and HMN, unlike the plain chart, where
    // transit and progressed rings use hnt and hnp.
    for (std::int32_t ring = 0; ring < 3; ++ring) transformsOfNatalNumber(t, ring, pane);
    // Marking comes after the transforms, so a failed ring ends cleared whatever the transforms
    // wrote.
    markUnread(natalUnread, 0, pane);
    markUnread(progressedUnread, 1, pane);
    markUnread(transitUnread, 2, pane);
}

}  // namespace

void harmonicTransform(std::int32_t ring, std::int32_t pane, double number, std::int32_t kind, bool second) {
    // Only kinds 0 and 1 transform; any other kind leaves the points as they are.
    if (kind != 0 && kind != 1) return;
    const int first = second ? 24 : 0;
    // Each transformed point gets its companion set to 100.
    for (int p = first; p < first + 24; ++p) {
        double* c = nullptr;
        double* companion = nullptr;
        // An unmapped CoordSystem returns at the first point, so no point changes.
        if (!coordinatePair(ChartPoints[p][ring][pane], c, companion)) return;
        // Kind 1 multiplies the coordinate by the harmonic number and wraps it.
        if (kind == 1) {
            *c = astro::DC360(*c * number);
        } else {
            // Kind 0 with number 2: s is 15, and x of 100 gives n 6, m 6, q 0, so the result is
            // 180 + 10 = 190; x of 200 gives n 13, q 1, so 15 + 390 + 5 = 410, which wraps to 50.
            const double s = 30.0 / number;
            const double x = astro::DC360(*c);
            const double n = std::floor(x / s);
            const double m = n - 12.0 * std::floor(n / 12.0);
            const double q = std::floor((n - m) / 12.0);
            *c = astro::DC360(q * s + 30.0 * n + (x - n * s));
        }
        *companion = 100.0;
    }
}

void dividedHarmonicTransform(std::int32_t ring, std::int32_t pane, std::int32_t point) {
    // A point number from a damaged tab file names no point: no transform.
    if (point < 0 || point >= kChartPointCount) return;
    // The factor grows with the named point's natal coordinate: 90 gives 1.25, so a coordinate of
    // 100 becomes 125.
    const double factor = 1.0 + PointCoordinate(ChartPoints[point][0][pane], CoordSystem) / 360.0;
    // Only the first chart's 24 points are transformed.
    for (int p = 0; p < 24; ++p) {
        double* c = nullptr;
        double* companion = nullptr;
        if (!coordinatePair(ChartPoints[p][ring][pane], c, companion)) return;
        *c = astro::DC360(*c * factor);
        *companion = 100.0;
    }
}

void ChartCompute(std::int32_t tab, std::int32_t pane) {
    const ChartVal& t = ChartTab[tab];
    NatalMoment = momentOfRecord(t.NData1[0].Dymd, t.NData1[0].Dhms);
    Natal2Moment = momentOfRecord(t.NData2[0].Dymd, t.NData2[0].Dhms);
    NatalShownDate = t.NData1[0].Dymd;
    NatalShownTime = t.NData1[0].Dhms;
    // Both second-chart flags are reset here before any ring is computed.
    RingUnread2[0][static_cast<std::size_t>(pane)] = RingUnread2[1][static_cast<std::size_t>(pane)] = false;
    // Gousei 0 selects a plain chart; otherwise a Gouseitype of 0 selects the mean-position
    // composite and any other value selects the time-midpoint composite.
    if (t.Gousei == 0)
        singleChart(tab, pane);
    else if (t.Gouseitype == 0)
        meanPositionComposite(tab, pane);
    else
        timeMidpointComposite(tab, pane);
}

}  // namespace chart3
