#include "wheel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "dialguard.h"
#include "glyphspread.h"
#include "panedraw.h"
#include "pointcoordinate.h"
#include "pointrows.h"
#include "primitives.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) { return degrees / kDegreesPerRadian; }
std::int32_t truncated(double x) { return static_cast<std::int32_t>(astro::Trunc(x)); }

const ChartColorSet& colours() { return WorkingSettingSet.ChartColors; }

astro::PlanetPointData& pointOf(std::int32_t j, std::int32_t k, std::int32_t pane) {
    return ChartPoints.at(static_cast<std::size_t>(j)).at(static_cast<std::size_t>(k))[pane];
}

double coordinate(std::int32_t j, std::int32_t k, std::int32_t pane) {
    return PointCoordinate(pointOf(j, k, pane), CoordSystem);
}

bool hidden(std::int32_t j, std::int32_t k) {
    return WorkingSettingSet.PointHidden[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] == 1;
}

// The entries of a band: by VgamenMem, the transit ring and a tab without a
// second chart the first chart only.
void bandRange(const ChartVal& tab, std::int32_t k, std::int32_t& first, std::int32_t& last) {
    first = 0;
    last = 47;
    if (tab.VgamenMem == 1 || k == 2 || !HasSecondChart(tab)) last = 23;
    if (tab.VgamenMem == 2 && k != 2) first = 24;
}

// A line in a colour from (r1, a1) to (r2, a2) about the wheel's centre.
void polarLine(std::int32_t colour, std::int32_t style, double r1, double a1, double r2, double a2, std::int32_t pane) {
    CanvasLineDraw(colour, style, kPenModeCopy, WheelCentreX - r1 * std::cos(a1), WheelCentreY + r1 * std::sin(a1),
                   WheelCentreX - r2 * std::cos(a2), WheelCentreY + r2 * std::sin(a2), pane);
}

// Spreads the glyphs of band ring kind k and writes their screen longitude
// (radians, before rotation) into TH of every entry 0 to 47.
void spreadBand(const ChartVal& tab, std::int32_t k, std::int32_t pane, double spacing) {
    std::int32_t first, last;
    bandRange(tab, k, first, last);
    const bool dial = tab.HMNT == 2;
    const double h = DialHarmonic(tab.HMN);
    const double sun = coordinate(0, k, pane);
    std::int32_t n = 0;
    for (std::int32_t j = first; j <= last; ++j) {
        if (hidden(j, k) || PointUnread(j, k, pane)) continue;
        const double c = coordinate(j, k, pane);
        SpreadLongitude[static_cast<std::size_t>(n)] = dial ? DialPosition(tab.HMN, c) * h : astro::DC360(c - sun);
        SpreadOrder[static_cast<std::size_t>(n)] = j;
        ++n;
    }
    GlyphSpread(n - 1, spacing);
    for (std::int32_t j = 0; j < kChartPointCount; ++j) {
        const double spread = SpreadLongitude[static_cast<std::size_t>(j)];
        pointOf(j, k, pane).TH = dial ? rad(spread) : rad(sun + spread);
    }
}

// The glyph texts of points 23 and 47 for a band of ring kind k.
void bandGlyphTexts(std::int32_t k, bool second) {
    PointGlyphText[23] = UserPointMark(WorkingSettingSet.UserPointKind[static_cast<std::size_t>(2 * k)]);
    if (second && k < 2) {
        PointGlyphText[47] = UserPointMark(WorkingSettingSet.UserPointKind[static_cast<std::size_t>(2 * k + 1)]);
    }
}

// Cusps of the equal-house systems filled from the ring drawn.
void fillEqualCusps(const ChartVal& tab, std::int32_t k, std::int32_t pane) {
    double base = 0.0;
    if (tab.TIHOUSE == 5) base = pointOf(10, k, pane).LP;
    if (tab.TIHOUSE == 6) base = astro::Int(pointOf(0, k, pane).LP / 30.0) * 30.0;
    if (tab.TIHOUSE == 7) base = pointOf(0, k, pane).LP;
    for (std::size_t i = 0; i <= 12; ++i) {
        CuspTable[i][static_cast<std::size_t>(k)] = astro::DC360(30.0 * static_cast<double>(i) + base);
    }
}

// House lines of a band by the tab's system; `single` draws the cusp degrees.
void bandHouses(const ChartVal& tab, std::int32_t k, std::int32_t pane, double a, double b, double label, bool single) {
    switch (tab.TIHOUSE) {
        case 1:
            HouseLinesHalfWrite(WheelCentreX, WheelCentreY, a, b, label, k, 23, DrawUnit, WheelRotation, pane,
                                tab.Vgamen);
            return;
        case 3:
            HouseLinesHalfWrite(WheelCentreX, WheelCentreY, a, b, label, k, 15, DrawUnit, WheelRotation, pane,
                                tab.Vgamen);
            return;
        case 5:
        case 6:
        case 7:
            fillEqualCusps(tab, k, pane);
            break;
        case 0:
        case 2:
        case 4:
        case 8:
        case 9:
        case 10:
            break;
        default:
            return;
    }
    if (single) {
        HouseLinesDegreeWrite(WheelCentreX, WheelCentreY, a, b, label, k, DrawUnit, WheelRotation, pane, tab.Vgamen);
    } else {
        HouseLinesWrite(WheelCentreX, WheelCentreY, a, b, label, k, DrawUnit, WheelRotation, pane);
    }
}

bool drawsHouses(const ChartVal& tab, bool innermost) {
    if (tab.HMNT == 2 || CoordSystem != kCoordEcliptic) return false;
    return !innermost || (tab.dhp == 24 && tab.HMN <= 1.0);
}

constexpr double kDialLabelSize = 0.8;
// A digit of the chart face is about 0.44 of its cell wide; a little more.
constexpr double kDigitWidthPerCell = 0.45;

// A dial label's top left corner moved, where its text would leave the
// pane, back inside it; on the right it keeps within the wheel's square
// (the tables stand beyond it).
struct LabelCorner {
    double x, y;
};
LabelCorner dialLabelInPane(const std::string& label, double x, double y, double u) {
    const double cell = static_cast<double>(truncated(kDialLabelSize * u));
    const double width = static_cast<double>(label.size()) * kDigitWidthPerCell * cell;
    const double right = std::min(static_cast<double>(PaneWidth), static_cast<double>(WheelCentreX + WheelRadius));
    const double bottom = static_cast<double>(PaneHeight);
    if (PaneWidth > 0) x = std::max(0.0, std::min(x, right - width));
    if (PaneHeight > 0) y = std::max(0.0, std::min(y, bottom - cell));
    return {x, y};
}

// The outer scale: hour lines, house-frame lines, signs and ticks, or the
// harmonic dial. Constants of the wheel forms.
struct Scale {
    double radius;  // R: the band's outer radius
    double inner;   // inner end of the hour and frame lines
    double signSize;
    double signRadius;
    double signOffsetX, signOffsetY;  // in u
    bool single;
    std::int32_t hourRing;  // ring kind of the Ascendant of the hour lines
};

void outerScale(const ChartVal& tab, std::int32_t pane, const Scale& s) {
    const double u = DrawUnit;
    const double r = s.radius;
    const std::int32_t line = colours().LineColor;
    if (tab.HMNT == 2) {
        const double h = DialHarmonic(tab.HMN);
        const double span = 360.0 / h;
        const std::int64_t steps = astro::Trunc(span);
        for (std::int64_t i = 0; i < steps; ++i) {
            const double a = rad(static_cast<double>(i) * h);
            polarLine(line, kPenSolid, r, a, r + (s.single ? 0.4 : 0.3) * u, a, pane);
            if (i % 5 == 0) polarLine(line, kPenSolid, r, a, r + (s.single ? 0.8 : 0.6) * u, a, pane);
            if ((i % 5 == 0 && span > 50) || span < 50 || i == 0) {
                const double xr = r + (s.single ? 1.5 : 1.3) * u;
                const double yr = r + (s.single ? 1.3 : 1.1) * u;
                const std::string label = runtime::FormatFloat("##0", static_cast<double>(i));
                const double x = WheelCentreX - std::cos(a) * xr - 0.35 * u;
                const double y = WheelCentreY + std::sin(a) * yr - 0.35 * u;
                const LabelCorner kept = dialLabelInPane(label, x, y, u);
                CanvasTextWrite(label, colours().ValueColor, pane, kept.x, kept.y, kDialLabelSize);
            }
        }
        const double half = static_cast<double>(astro::Trunc((s.single ? 3.0 : 3.2) * u));
        CanvasLineDraw(line, kPenSolid, kPenModeCopy, WheelCentreX - half, WheelCentreY, WheelCentreX + half,
                       WheelCentreY, pane);
        CanvasLineDraw(line, kPenSolid, kPenModeCopy, WheelCentreX, WheelCentreY - half, WheelCentreX,
                       WheelCentreY + half, pane);
        return;
    }
    if (CoordSystem == kCoordEquatorial) {
        const double ascendant = pointOf(10, s.hourRing, pane).RA;
        for (int i = 0; i < 12; ++i) {
            const double a = rad(i * 30.0 - ascendant);
            polarLine(line, kPenSolid, s.inner, a, r + u, a, pane);
            CanvasTextWrite(runtime::IntToStr(2 * i) + "h", colours().SignColor, pane,
                            WheelCentreX - std::cos(a + 0.1) * (r + 1.2 * u) - 0.6 * u,
                            WheelCentreY + std::sin(a + 0.1) * (r + 0.6 * u) - 0.5 * u, 1.0);
        }
        return;
    }
    if (CoordSystem == kCoordHouse) {
        for (int i = 0; i < 12; ++i) polarLine(line, kPenSolid, s.inner, rad(i * 30.0), r + u, rad(i * 30.0), pane);
        return;
    }
    if (CoordSystem != kCoordEcliptic) return;
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0 - WheelRotation + 0.262;
        const double x = WheelCentreX - std::cos(a) * s.signRadius + s.signOffsetX * u;
        const double y = WheelCentreY + std::sin(a) * s.signRadius + s.signOffsetY * u;
        CanvasTextWrite(SignGlyphText[static_cast<std::size_t>(i)], colours().SignColor, pane, pixelOf(x), pixelOf(y),
                        s.signSize);
    }
    for (int i = 0; i < 72; ++i) {
        const double a = rad(i * 5.0) - WheelRotation;
        if (s.single) {
            double outer = r + (i % 2 == 0 ? 0.4 : 0.2) * u;
            if (i % 6 == 0) outer += 0.9 * u;
            polarLine(line, kPenSolid, r, a, outer, a, pane);
        } else {
            const double outer = i % 6 == 0 ? WheelRadius : astro::Int(r + (i % 2 == 0 ? 0.4 : 0.2) * u);
            polarLine(line, kPenSolid, r - 1, a, outer, a, pane);
        }
    }
    CanvasCircleDraw(WheelCentreX, WheelCentreY, s.single ? truncated(r + 1.3 * u) : WheelRadius, pane);
}

// Constants of a band's points.
struct PointsForm {
    double connectorFrom, connectorTo, tickTo;  // radii
    double labelRadius, labelOffsetX, labelOffsetY;
    double glyphRadius, glyphOffsetX, glyphOffsetY, glyphSize;
    bool smallLabel;
};

void bandPoints(const ChartVal& tab, std::int32_t k, std::int32_t pane, const PointsForm& f) {
    const double u = DrawUnit;
    const bool dial = tab.HMNT == 2;
    const double h = DialHarmonic(tab.HMN);
    std::int32_t first, last;
    bandRange(tab, k, first, last);
    for (std::int32_t j = first; j <= last; ++j) {
        if (hidden(j, k) || PointUnread(j, k, pane)) continue;
        const astro::PlanetPointData& p = pointOf(j, k, pane);
        const double c = PointCoordinate(p, CoordSystem);
        const double g = p.TH - WheelRotation;
        const double t = dial ? rad(DialPosition(tab.HMN, c) * h) : rad(c) - WheelRotation;
        polarLine(colours().PointColor, kPenSolid, f.connectorFrom, g, f.connectorTo, t, pane);
        polarLine(colours().PointColor, kPenSolid, f.connectorTo, t, f.tickTo, t, pane);
        const std::int32_t lx = pixelOf(WheelCentreX - std::cos(g) * f.labelRadius + f.labelOffsetX * u);
        const std::int32_t ly = pixelOf(WheelCentreY + std::sin(g) * f.labelRadius + f.labelOffsetY * u);
        const double value = dial ? DialPosition(tab.HMN, c) : c;
        if (f.smallLabel) {
            GlyphDegreeSmallWrite(lx, ly, value, pane);
        } else {
            GlyphDegreeWrite(lx, ly, value, pane);
        }
        const std::int32_t gx = pixelOf(WheelCentreX - std::cos(g) * f.glyphRadius + f.glyphOffsetX * u);
        const std::int32_t gy = pixelOf(WheelCentreY + std::sin(g) * f.glyphRadius + f.glyphOffsetY * u);
        CanvasTextWrite(PointGlyphText[static_cast<std::size_t>(j)],
                        colours().PointColors[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)], pane, gx, gy,
                        f.glyphSize);
        if (pane == 1) GlyphLabelXY[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = {gx, gy};
    }
}

// Band radii from the band's outer radius; `aspectFactor` 1.8 or 2.0.
void bandRadii(int b, std::int32_t outer, double v, double aspectFactor) {
    const std::size_t i = static_cast<std::size_t>(7 * b);
    RingRadius[i + 8] = outer;
    RingRadius[i + 2] = truncated(outer - aspectFactor * v);
    RingRadius[i + 3] = truncated(outer - 1.4 * v);
    RingRadius[i + 4] = truncated(outer - 0.7 * v);
    RingRadius[i + 5] = truncated(outer - 0.4 * v);
    RingRadius[i + 6] = truncated(outer - 0.1 * v);
    RingRadius[i + 7] = truncated(outer + 0.07 * v);
}

void commonRadii(double v) {
    RingRadius[0] = truncated(3 * v);
    RingRadius[1] = truncated(5 * v);
    RingRadius[25] = truncated(WheelRadius - 0.6 * v);
}

double spacingDegrees(double u, double radius, double factor) {
    return std::atan(u / radius) * factor * kDegreesPerRadian;
}

}  // namespace

double WheelRotationDegrees(std::int32_t tabIndex, std::int32_t pane, std::int32_t k, bool single) {
    const ChartVal& tab = ChartTab[tabIndex];
    const std::size_t col = static_cast<std::size_t>(k);
    double r = single ? CuspTable[0][col] : coordinate(10, k, pane);
    if (!single && tab.Gousei != 0) r = CuspTable[0][col];
    if (tab.TIHOUSE == 6) r = astro::Int(coordinate(0, k, pane) / 30.0) * 30.0;
    if (tab.TIHOUSE == 7) r = coordinate(0, k, pane);
    if ((!single || k == 0) && (tab.dhp != 24 || tab.HMN > 1.0)) r = 0.0;
    if (tab.TIHOUSE >= 7) r = CuspTable[0][col];
    if (tab.TIHOUSE == 10) r = astro::Int(CuspTable[0][col] / 30.0) * 30.0;
    if (CoordSystem == kCoordHouse) r = 0.0;
    if (tab.HMNT == 2) r = 0.0;
    return r;
}

void TripleWheelDraw(std::int32_t tabIndex, std::int32_t pane) {
    const ChartVal& tab = ChartTab[tabIndex];
    const double u = DrawUnit;
    const double v = 0.8 * u;
    const std::int32_t r2 = truncated(WheelRadius - 1.2 * v);
    const std::int32_t r1 = truncated(r2 - 2.5 * v);
    const std::int32_t r0 = truncated(r1 - 2.5 * v);
    const std::int32_t outer[3] = {r0, r1, r2};
    for (int b = 0; b < 3; ++b) bandRadii(b, outer[b], v, 1.8);
    commonRadii(v);

    WheelRotation = WheelRotationDegrees(tabIndex, pane, 0, false) / kDegreesPerRadian;
    for (int b = 0; b < 3; ++b) spreadBand(tab, b, pane, spacingDegrees(u, outer[b], 0.71));

    outerScale(tab, pane,
               {static_cast<double>(r2), static_cast<double>(RingRadius[0]), 0.7, static_cast<double>(RingRadius[25]),
                -0.35, -0.35, false, 0});
    CanvasCircleDraw(WheelCentreX, WheelCentreY, r2, pane);
    const std::int32_t inner[3] = {RingRadius[0], r0, r1};
    for (int b = 0; b < 3; ++b) {
        CanvasCircleDraw(WheelCentreX, WheelCentreY, inner[b], pane);
        if (drawsHouses(tab, b == 0)) bandHouses(tab, b, pane, inner[b], outer[b], RingRadius[1], false);
        bandGlyphTexts(b, true);
        const std::size_t i = static_cast<std::size_t>(7 * b);
        bandPoints(tab, b, pane,
                   {static_cast<double>(RingRadius[i + 5]), static_cast<double>(RingRadius[i + 6]),
                    static_cast<double>(RingRadius[i + 7]), static_cast<double>(RingRadius[i + 4]), 0.2, -0.25,
                    static_cast<double>(RingRadius[i + 3]), -0.3, -0.3, 0.6, true});
        PointGlyphText[23] = glyphText(0x17);
        PointGlyphText[47] = glyphText(0x17);
    }
}

void SingleWheelDraw(std::int32_t tabIndex, std::int32_t pane) {
    const ChartVal& tab = ChartTab[tabIndex];
    const std::int32_t k = tab.Vgamen - 2;
    if (k < 0 || k > 2) return;
    const double u = DrawUnit;
    const double r = static_cast<double>(truncated(10.8 * u));
    WheelRotation = WheelRotationDegrees(tabIndex, pane, k, true) / kDegreesPerRadian;
    spreadBand(tab, k, pane, 5.2);
    const std::int32_t innerCircle = truncated(3 * u);
    CanvasCircleDraw(WheelCentreX, WheelCentreY, innerCircle, pane);
    CanvasCircleDraw(WheelCentreX, WheelCentreY, truncated(r), pane);
    outerScale(tab, pane, {r, static_cast<double>(innerCircle), 1.0, r + 0.65 * u, -0.5, -0.5, true, k});
    if (drawsHouses(tab, k == 0)) bandHouses(tab, k, pane, innerCircle, r, truncated(6 * u), true);
    bandGlyphTexts(k, true);
    bandPoints(tab, k, pane,
               {r - 0.75 * u, r - 0.125 * u, r, static_cast<double>(truncated(9.5 * u)), -0.18, -0.35, 8.5 * u, -0.5,
                -0.45, 0.75, false});
    PointGlyphText[23] = glyphText(0x17);
}

void DoubleWheelDraw(std::int32_t tabIndex, std::int32_t pane) {
    const ChartVal& tab = ChartTab[tabIndex];
    std::int32_t rings[2];
    switch (tab.Vgamen) {
        case 5:
            rings[0] = 0;
            rings[1] = 2;
            break;
        case 6:
            rings[0] = 0;
            rings[1] = 1;
            break;
        case 7:
            rings[0] = 1;
            rings[1] = 2;
            break;
        default:
            return;
    }
    const double u = DrawUnit;
    const double v = u;
    const std::int32_t r1 = truncated(WheelRadius - 1.2 * v);
    const std::int32_t r0 = truncated(r1 - 2.5 * v);
    const std::int32_t outer[2] = {r0, r1};
    for (int b = 0; b < 2; ++b) bandRadii(b, outer[b], v, 2.0);
    RingRadius[22] = r1;
    commonRadii(v);

    WheelRotation = WheelRotationDegrees(tabIndex, pane, rings[0], false) / kDegreesPerRadian;
    spreadBand(tab, rings[0], pane, spacingDegrees(u, RingRadius[3], 0.9));
    spreadBand(tab, rings[1], pane, spacingDegrees(u, RingRadius[10], 0.8));

    outerScale(tab, pane,
               {static_cast<double>(r1), static_cast<double>(RingRadius[0]), 0.8, static_cast<double>(RingRadius[25]),
                -0.35, -0.35, false, 0});
    CanvasCircleDraw(WheelCentreX, WheelCentreY, r1, pane);
    const std::int32_t inner[2] = {RingRadius[0], r0};
    for (int b = 0; b < 2; ++b) {
        const std::int32_t k = rings[b];
        CanvasCircleDraw(WheelCentreX, WheelCentreY, inner[b], pane);
        if (drawsHouses(tab, b == 0)) bandHouses(tab, k, pane, inner[b], outer[b], RingRadius[1], false);
        bandGlyphTexts(k, true);
        const double rb = outer[b];
        const std::size_t i = static_cast<std::size_t>(7 * b);
        bandPoints(tab, k, pane,
                   {rb - 0.75 * u, rb - 0.125 * u, rb, static_cast<double>(RingRadius[i + 4]), 0.0, -0.37,
                    static_cast<double>(truncated(RingRadius[i + 4] - 0.8 * u)), -0.5, -0.45, 0.7, false});
        PointGlyphText[23] = glyphText(0x17);
    }
}

}  // namespace chart3
