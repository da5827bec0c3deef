/*
 * Draws a tab's aspect lines for one pane inside the wheel. AspectLinesDraw chooses by the tab's
 * view between dial pictures, when HMNT and AspectLineMode are both 2, and ordinary lines over
 * one, two or three rings. Ordinary lines test each pair of points with AspectFind, using an orb
 * and switch row of WorkingSettingSet, and draw in the colours and pens of the aspect's row. Dial
 * pictures compare both midpoints of two points with a third point against DialOrb and
 * DialTightOrb. Points switched off or unread are skipped, and each pair tested leaves its record
 * in LastAspect.
 */
#include "aspectlines.h"

#include <cmath>

#include "aspectfind.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "dialguard.h"
#include "pointcoordinate.h"
#include "primitives.h"
#include "shared/astro/helpers.h"
#include "wheel.h"
#include "wrappers.h"

namespace chart3 {

namespace {

// Through codeLine's code + 1 these use colour and style rows 14 and 15: the chord between the
// pair, and the line from its middle to the third point.
constexpr int kDialChordCode = 13;
constexpr int kDialMidpointCode = 14;

struct Range {
    std::int32_t first = 0, last = 47;
};

// The points of the lines by VgamenMem: 1 the first chart, 2 from point 23;
// a tab without a second chart none of points 24 to 47.
Range pointRange(const ChartVal& tab) {
    const std::int32_t last = HasSecondChart(tab) ? 47 : 23;
    if (tab.VgamenMem == 1) return {0, 23};
    // With VgamenMem 2 and no second chart, the range is 23 to 23, a single point.
    if (tab.VgamenMem == 2) return {23, last};
    return {0, last};
}

const astro::PlanetPointData& pointOf(std::int32_t p, std::int32_t r, std::int32_t pane) {
    return ChartPoints.at(static_cast<std::size_t>(p)).at(static_cast<std::size_t>(r))[pane];
}

bool takesNoAspect(std::int32_t p, std::int32_t r) {
    // A 1 in AspectPointOff keeps that point of that ring out of every aspect line and dial
    // picture.
    return WorkingSettingSet.AspectPointOff[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] == 1;
}

struct Spot {
    double x, y;
};

Spot spotOf(std::int32_t p, std::int32_t r, std::int32_t pane, double radius, double offset) {
    // TH is taken in radians by std::cos and std::sin. TH 0 with no offset lands at the radius to
    // the left of the wheel centre.
    const double a = pointOf(p, r, pane).TH - offset;
    return {WheelCentreX - radius * std::cos(a), WheelCentreY + radius * std::sin(a)};
}

void codeLine(int code, std::int32_t tight, std::int32_t style, const Spot& a, const Spot& b, std::int32_t pane) {
    // Aspect index code uses row code + 1 of the line tables, column 1 when tight; a style below 0
    // takes the table's pen.
    const std::size_t i = static_cast<std::size_t>(code + 1);
    const std::size_t t = tight ? 1 : 0;
    const std::int32_t pen = style >= 0 ? style : WorkingSettingSet.AspectLineStyle[i][t];
    CanvasLineDraw(WorkingSettingSet.AspectLineColor[i][t], pen, kPenModeCopy, a.x, a.y, b.x, b.y, pane);
}

// The row of orbs and sought aspects of the single and triple wheels.
int findRow(int ringRow) {
    // AspectFilter is tested first, so row 6 wins over row 7 when both apply.
    if (AspectFilter != -1) return 6;
    if (AspectCompareMode == 1) return 7;
    return ringRow;
}

// Finds and draws the aspects of one pair of points.
void pairLines(std::int32_t p, std::int32_t rp, double radiusP, std::int32_t q, std::int32_t rq, double radiusQ,
               int ringRow, int searchRow, std::int32_t pane) {
    if (takesNoAspect(p, rp) || takesNoAspect(q, rq)) return;
    if (PointUnread(p, rp, pane) || PointUnread(q, rq, pane)) return;
    const SettingSet& w = WorkingSettingSet;
    // Orbs and switches of the search row decide what is found, and the ring row's switches decide
    // what is drawn. An aspect found through row 6 but off in the ring row draws nothing.
    const astro::Aspects f = AspectFind(pointOf(p, rp, pane), pointOf(q, rq, pane), CoordSystem, w.AspectOrb[searchRow],
                                        w.AspectKindOff[searchRow]);
    // Every pair that reaches the finder leaves its record here, with or without a line.
    LastAspect = f;
    const std::uint8_t* shown = w.AspectKindOff[ringRow];
    // Bytes 24 and 25 gate the parallels only here; the finder always tests them.
    const bool parallel = shown[kAspectParallel] == 0 && f.Ppp == kAspectParallel;
    const bool contraParallel = shown[kAspectContraParallel] == 0 && f.Ppc == kAspectContraParallel;
    const bool aspect = f.Asp != -1 && shown[f.Asp] == 0;
    if (!parallel && !contraParallel && !aspect) return;  // most pairs: no line, no place to find
    const Spot a = spotOf(p, rp, pane, radiusP, WheelRotation);
    const Spot b = spotOf(q, rq, pane, radiusQ, WheelRotation);
    // One pair can get up to three lines, drawn over each other in this order.
    if (parallel) codeLine(kAspectParallel, f.Ppt, -1, a, b, pane);
    if (contraParallel) codeLine(kAspectContraParallel, f.Pct, -1, a, b, pane);
    if (aspect) codeLine(f.Asp, f.Ast, -1, a, b, pane);
}

// All pairs of one ring, or of two rings (q from 0).
void ringPairs(const Range& range, std::int32_t r1, double radius1, std::int32_t r2, double radius2, int ringRow,
               int searchRow, std::int32_t pane) {
    // One ring takes each pair once, with p below q. Two rings join every p of the range with q
    // from 0 to range.last, the same point number included.
    if (r1 == r2) {
        for (std::int32_t p = range.first; p <= range.last - 1; ++p)
            for (std::int32_t q = p + 1; q <= range.last; ++q)
                pairLines(p, r1, radius1, q, r2, radius2, ringRow, searchRow, pane);
        return;
    }
    for (std::int32_t p = range.first; p <= range.last; ++p)
        for (std::int32_t q = 0; q <= range.last; ++q)
            pairLines(p, r1, radius1, q, r2, radius2, ringRow, searchRow, pane);
}

// Rings 0, 1 and 2 read RingRadius 2, 9 and 16.
double ringRadiusOf(std::int32_t ring) { return RingRadius[static_cast<std::size_t>(2 + 7 * ring)]; }

// The dial position of a point.
double dialOf(const ChartVal& tab, std::int32_t p, std::int32_t r, std::int32_t pane) {
    // The point's coordinate in CoordSystem, placed on the dial of tab.HMN.
    return DialPosition(tab.HMN, PointCoordinate(pointOf(p, r, pane), CoordSystem));
}

// The midpoint picture of pair (i, j) of ring A and point k of ring B.
void dialPicture(const ChartVal& tab, std::int32_t i, std::int32_t j, std::int32_t ra, double radiusA, std::int32_t k,
                 std::int32_t rb, double radiusB, std::int32_t pane) {
    if (takesNoAspect(i, ra) || takesNoAspect(j, ra) || takesNoAspect(k, rb)) return;
    if (PointUnread(i, ra, pane) || PointUnread(j, ra, pane) || PointUnread(k, rb, pane)) return;
    const double h = DialHarmonic(tab.HMN);
    const double m1 = (dialOf(tab, i, ra, pane) + dialOf(tab, j, ra, pane)) / 2.0;
    // m2 is the other midpoint, 180 / h further on the dial; with h of 4 it lies 45 degrees on.
    const double m2 = astro::DCx(m1 + 180.0 / h, h);
    const double ck = dialOf(tab, k, rb, pane);
    const double d1 = std::fabs(astro::DCxc(m1 - ck, h));
    const double d2 = std::fabs(astro::DCxc(m2 - ck, h));
    if (!(d1 < DialOrb || d2 < DialOrb)) return;
    const bool tight = d1 < DialTightOrb || d2 < DialTightOrb;
    // Dial spots take no WheelRotation, unlike the aspect lines.
    const Spot a = spotOf(i, ra, pane, radiusA, 0.0);
    const Spot b = spotOf(j, ra, pane, radiusA, 0.0);
    codeLine(kDialChordCode, tight, kPenSolid, a, b, pane);
    // The dotted line starts from the middle of the drawn chord, not from a dial position.
    codeLine(kDialMidpointCode, tight, kPenDot, {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0},
             spotOf(k, rb, pane, radiusB, 0.0), pane);
}

void dialRingPairs(std::int32_t tabIndex, std::int32_t pane, bool triple) {
    const ChartVal& tab = ChartTab[tabIndex];
    const Range range = pointRange(tab);
    for (int n = 0; n < 9; ++n) {
        if (DialPairOff[static_cast<std::size_t>(n)] != 0) continue;
        // n = 5 gives ra = 1 and rb = 2: pairs of ring 1 pictured against points of ring 2.
        const std::int32_t ra = n / 3, rb = n % 3;
        const double radiusA = ringRadiusOf(ra), radiusB = ringRadiusOf(rb);
        for (std::int32_t i = range.first; i <= (ra == rb ? range.last - 1 : range.last); ++i) {
            // Within one ring, the second point runs from i + 1 to 23. Across rings, the triple
            // wheel runs it from 0 to 23 and the double wheel over the range.
            const std::int32_t jFirst = ra == rb ? i + 1 : (triple ? 0 : range.first);
            const std::int32_t jLast = ra == rb ? 23 : (triple ? 23 : range.last);
            for (std::int32_t j = jFirst; j <= jLast; ++j)
                for (std::int32_t k = range.first; k <= range.last; ++k)
                    dialPicture(tab, i, j, ra, radiusA, k, rb, radiusB, pane);
        }
    }
}

}  // namespace

void AspectLinesDraw(std::int32_t tab, std::int32_t pane) {
    const std::int32_t view = ChartTab[tab].Vgamen;
    // In dial mode, views other than 0, 1 to 3, 5 and 6 draw nothing.
    if (ChartTab[tab].HMNT == 2 && AspectLineMode == 2) {
        if (view == 0) DialLinesTriple(tab, pane);
        if (view >= 1 && view <= 3) DialLinesSingle(tab, pane);
        if (view == 5 || view == 6) DialLinesDouble(tab, pane);
        return;
    }
    if (view == 0) AspectLinesTriple(tab, pane);
    if (view >= 1 && view <= 4) AspectLinesSingle(tab, pane);
    if (view >= 5 && view <= 7) AspectLinesDouble(tab, pane);
}

void AspectLinesSingle(std::int32_t tab, std::int32_t pane) {
    const std::int32_t ring = ViewRingIndex(ChartTab[tab].Vgamen);
    if (ring < 0 || ring > 2) return;
    // Ring rows 0, 3 and 5 are the same rows the triple wheel uses for a ring with itself.
    static const int rows[3] = {0, 3, 5};
    const int row = rows[ring];
    const double radius = 8.0 * DrawUnit;
    ringPairs(pointRange(ChartTab[tab]), ring, radius, ring, radius, row, findRow(row), pane);
}

void AspectLinesTriple(std::int32_t tab, std::int32_t pane) {
    static const std::int32_t pairs[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};
    const Range range = pointRange(ChartTab[tab]);
    for (int row = 0; row < 6; ++row) {
        const std::int32_t r1 = pairs[row][0], r2 = pairs[row][1];
        ringPairs(range, r1, ringRadiusOf(r1), r2, ringRadiusOf(r2), row, findRow(row), pane);
    }
}

// Searches with the same row it shows, without findRow's rows 6 and 7. The inner ring is drawn at
// RingRadius[2] and the outer at [9], whatever their ring numbers.
void AspectLinesDouble(std::int32_t tab, std::int32_t pane) {
    std::int32_t inner, outer;
    int rows[3];
    switch (ChartTab[tab].Vgamen) {
        case 5:
            inner = 0;
            outer = 2;
            rows[0] = 0;
            rows[1] = 2;
            rows[2] = 5;
            break;
        case 6:
            inner = 0;
            outer = 1;
            rows[0] = 0;
            rows[1] = 1;
            rows[2] = 3;
            break;
        case 7:
            inner = 1;
            outer = 2;
            rows[0] = 3;
            rows[1] = 4;
            rows[2] = 5;
            break;
        default:
            return;
    }
    const Range range = pointRange(ChartTab[tab]);
    const double ri = RingRadius[2], ro = RingRadius[9];
    ringPairs(range, inner, ri, inner, ri, rows[0], rows[0], pane);
    ringPairs(range, inner, ri, outer, ro, rows[1], rows[1], pane);
    ringPairs(range, outer, ro, outer, ro, rows[2], rows[2], pane);
}

void DialLinesSingle(std::int32_t tabIndex, std::int32_t pane) {
    const ChartVal& tab = ChartTab[tabIndex];
    const std::int32_t ring = ViewRingIndex(tab.Vgamen);
    if (ring < 0 || ring > 2) return;
    const Range range = pointRange(tab);
    const double radius = 8.0 * DrawUnit;
    // Every pair i < j meets every k of the range, k equal to i or j included.
    for (std::int32_t i = range.first; i <= range.last - 1; ++i)
        for (std::int32_t j = i + 1; j <= range.last; ++j)
            for (std::int32_t k = range.first; k <= range.last; ++k)
                dialPicture(tab, i, j, ring, radius, k, ring, radius, pane);
}

void DialLinesDouble(std::int32_t tab, std::int32_t pane) { dialRingPairs(tab, pane, false); }

void DialLinesTriple(std::int32_t tab, std::int32_t pane) { dialRingPairs(tab, pane, true); }

}  // namespace chart3
