/*
 * Computes astro-cartography lines as vertices in picture pixels, then draws them. MapLineShapes
 * checks the calibration and fills shapes in a fixed order through meridian, ascDsc and circle.
 * Each of these first resets its shape with startShape. The circle table of cosines and sines is
 * built once, on first use. MapLinesDraw walks each shape's vertices, joins the flagged ones, and
 * writes the label last.
 */
#include "cartography.h"

#include <cmath>

#include "chart3/render/chartmath.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/primitives.h"
#include "shared/astro/constants.h"

namespace chart3 {

namespace {

using astro::rad;

// 721 points rather than 720, so that j = 0 and j = 720 both exist and the circle closes at 360
// degrees.
constexpr int kCirclePoints = 721;       // t = 0 to 360 degrees in halves
// About pi/2 radians; added to the declination so that sin/cos gives tan(delta + pi/2), which is
// -cot(delta).
constexpr double kDeclinationTurn = 1.57079633;
constexpr double kAscStartStep = 0.5;    // pixels
constexpr double kAscStep = 3;           // pixels
constexpr double kAscJump = 40;          // rows that make a step be cut
// Starting at 0.5, a step is cut to 0.1 and then 0.02, which is accepted because it is not above
// 0.02. Starting at 3, the cuts run 0.6, 0.12, 0.024, 0.0048.
constexpr double kAscFinestStep = 0.02;  // no cutting at or below this step
constexpr double kAscCut = 0.2;
// Two consecutive circle points this many columns apart or more are taken to straddle the wrap,
// and are not joined.
constexpr double kCircleJump = 320;      // columns: a segment across the wrap
constexpr double kMeridianTop = 1;
constexpr double kMeridianBottom = 398;
constexpr double kMeridianRight = 1000;

// cos t and sin t of the circles' 721 points.
struct CircleTable {
    std::array<double, kCirclePoints> cosT{};
    std::array<double, kCirclePoints> sinT{};
    CircleTable() {
        for (int j = 0; j < kCirclePoints; ++j) {
            // Point j lies at j / 2 degrees, turned into radians by dividing by rad.
            const double t = j / 2.0 / rad;
            cosT[static_cast<std::size_t>(j)] = std::cos(t);
            sinT[static_cast<std::size_t>(j)] = std::sin(t);
        }
    }
};

const CircleTable& circleTable() {
    // A function-local static, so the table is built on the first call only.
    static const CircleTable table;
    return table;
}

// Reduces into [0, w) for positive w, negatives included: wrapped(-10, 630) = 620.
double wrapped(double x, double w) { return x - std::floor(x / w) * w; }

// A shape of kind `kind` with no vertices, label or move: the fields of a
// new one, the vertices' storage kept.
void startShape(MapLineShape& s, std::int32_t kind) {
    s.kind = kind;
    // clear keeps the capacity, so a reused shape does not allocate again.
    s.vertices.clear();
    s.labelAfter = -1;
    s.labelX = 0;
    s.labelY = 0;
    s.labelMoved = false;
}

void meridian(MapLineShape& s, const dialogs::MapCalibration& c, double w, std::int32_t kind, double culmination,
              double declination, double unit) {
    startShape(s, kind);
    const bool ic = kind == kMapLineIc;
    // The IC sits half a turn from the MC. With culmination 100, xScale 1.75, x0 322 and w 630,
    // the MC lands at 497 and the IC at 812, wrapped to 182.
    const double x = wrapped((ic ? culmination + 180 : culmination) * c.xScale + c.x0, w);
    if (x > 0 && x < kMeridianRight) {
        s.vertices.reserve(2);
        s.vertices.push_back({x, kMeridianTop, false});
        s.vertices.push_back({x, kMeridianBottom, true});
    }
    // The MC label goes at the point's declination row and the IC label at the mirrored row; both
    // are lifted one unit.
    double y = (ic ? c.y0 + declination * c.yScale : c.y0 - declination * c.yScale) - unit;
    if (y > kMapHeight - 1.4 * unit || y < 0.4 * unit) {
        y = 0.5 * unit;
        s.labelMoved = true;
    }
    // A meridian that got no vertices gets no label either.
    if (x >= 0.4 * unit && x <= kMapWidth - 0.4 * unit && !s.vertices.empty()) {
        s.labelAfter = 1;
        s.labelX = x - 0.5 * unit;
        s.labelY = y;
    }
}

void ascDsc(MapLineShape& s, const dialogs::MapCalibration& c, double culmination, double declination, double unit) {
    startShape(s, kMapLineAscDsc);
    const double turned = declination / rad + kDeclinationTurn;
    const double slope = std::sin(turned) / std::cos(turned);
    auto row = [&](double x) {
        // The hour angle, in radians, of the longitude under column x.
        const double hourAngle = ((x - c.x0) / c.xScale - culmination) / rad;
        return c.y0 - std::atan(std::cos(hourAngle) * slope) * rad * c.yScale;
    };
    double x = 0;
    double previous = row(0);
    s.vertices.push_back({0, previous, false});
    double step = kAscStartStep;
    while (true) {
        x += step;
        const double y = row(x);
        // A big row jump means the curve is racing toward a pole. The step is undone and shrunk,
        // unless it is already 0.02 or less, in which case the jump is accepted.
        if (std::abs(y - previous) > kAscJump && step > kAscFinestStep) {
            x -= step;
            step *= kAscCut;
            continue;
        }
        // After each accepted vertex the step goes back to the full 3 pixels.
        step = kAscStep;
        s.vertices.push_back({x, y, true});
        // The first accepted vertex inside the 0.4-unit margin carries the label. Vertex 0 is
        // never checked.
        if (s.labelAfter < 0 && y > 0.4 * unit && y < kMapHeight - 0.4 * unit && x > 0.4 * unit &&
            x < kMapWidth - 0.4 * unit) {
            s.labelAfter = static_cast<std::int32_t>(s.vertices.size()) - 1;
            s.labelX = x - 0.5 * unit;
            s.labelY = y - 0.5 * unit;
        }
        previous = y;
        // The last vertex can lie up to one step past the picture's right edge.
        if (x >= kMapWidth) break;
    }
}

void circle(MapLineShape& s, const dialogs::MapCalibration& c, double w, std::int32_t kind, double culmination,
            double declination, double unit) {
    startShape(s, kind);
    const CircleTable& table = circleTable();
    // theta is the circle's latitude in a frame whose pole is the sub-point. For A = 60, theta is
    // 30 and the circle's radius factor cos theta is about 0.866.
    const double theta = (90 - kMapLineAngles[static_cast<std::size_t>(kind)]) / rad;
    const double l = culmination / rad;
    const double colatitude = (90 - declination) / rad;
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    const double cosL = std::cos(l), sinL = std::sin(l);
    const double cosC = std::cos(colatitude), sinC = std::sin(colatitude);
    s.vertices.reserve(kCirclePoints);
    double before = 0;
    for (int j = 0; j < kCirclePoints; ++j) {
        const double x0 = table.cosT[static_cast<std::size_t>(j)] * cosTheta;
        const double y0 = table.sinT[static_cast<std::size_t>(j)] * cosTheta;
        // z0 = sin theta = cos A, so every point lies A degrees from the pole before the frame is
        // turned.
        const double z0 = sinTheta;
        // Turned by the colatitude about y, then by the longitude about z.
        const double tilted = cosC * x0 + sinC * z0;
        const double bigX = cosL * tilted - sinL * y0;
        const double bigY = sinL * tilted + cosL * y0;
        const double bigZ = -sinC * x0 + cosC * z0;
        const double longitude = std::atan2(bigY, bigX);
        const double latitude = std::atan2(bigZ, std::sqrt(bigX * bigX + bigY * bigY));
        const double x = wrapped(longitude * rad * c.xScale + c.x0, w);
        const double y = c.y0 - latitude * rad * c.yScale;
        // Point 0 is never joined. A later point is joined only when its wrapped column is within
        // 320 of the previous one.
        s.vertices.push_back({x, y, j >= 1 && std::abs(x - before) < kCircleJump});
        // The circles keep a full unit of margin for the label, wider than the 0.4 unit used by
        // the other kinds.
        if (s.labelAfter < 0 && y > unit && y < kMapHeight - unit && x > unit && x < kMapWidth - unit) {
            s.labelAfter = j;
            s.labelX = x - 0.5 * unit;
            s.labelY = y - 0.5 * unit;
        }
        before = x;
    }
}

}  // namespace

// For example, 360 x 1.75 = 630 pixels per turn; any xScale below 1/360 gives 0 and an unusable
// calibration.
double MapTurnWidth(const dialogs::MapCalibration& c) { return std::trunc(360 * c.xScale); }

bool MapCalibrationUsable(const dialogs::MapCalibration& c) { return MapTurnWidth(c) >= 1; }

double MapCulminationLongitude(double rightAscension, double dayNumber, double chartLongitude) {
    return rightAscension + chartLongitude - siderealAngleOfDay(dayNumber, chartLongitude) * rad;
}

void MapLineShapes(const dialogs::MapCalibration& c, double culmination, double declination,
                   const std::array<std::uint8_t, kMapLineKinds>& chosen, double drawUnit,
                   std::vector<MapLineShape>& shapes) {
    // The number of shapes filled so far on this call.
    std::size_t made = 0;
    // The next shape: one held from an earlier call (its vertices' storage
    // taken again), else a new one.
    auto next = [&]() -> MapLineShape& {
        // The list grows only when this call needs more shapes than it already holds.
        if (made == shapes.size()) shapes.emplace_back();
        return shapes[made++];
    };
    if (MapCalibrationUsable(c)) {
        const double w = MapTurnWidth(c);
        auto on = [&](std::int32_t kind) { return chosen[static_cast<std::size_t>(kind)] == 1; };
        // This order (IC, MC, ASC/DSC, then the circles) is the drawing order that MapLinesDraw
        // follows.
        if (on(kMapLineIc)) meridian(next(), c, w, kMapLineIc, culmination, declination, drawUnit);
        if (on(kMapLineMc)) meridian(next(), c, w, kMapLineMc, culmination, declination, drawUnit);
        if (on(kMapLineAscDsc)) ascDsc(next(), c, culmination, declination, drawUnit);
        // Kinds 1 to 11 are the circles; kind 7, the ASC/DSC curve, is skipped because it was
        // drawn above.
        for (std::int32_t k = 1; k < kMapLineIc; ++k) {
            if (k != kMapLineAscDsc && on(k)) circle(next(), c, w, k, culmination, declination, drawUnit);
        }
    }
    // Drops shapes left over from an earlier, longer call. An unusable calibration leaves the list
    // empty.
    shapes.resize(made);
}

std::vector<MapLineShape> MapLineShapes(const dialogs::MapCalibration& c, double culmination, double declination,
                                        const std::array<std::uint8_t, kMapLineKinds>& chosen, double drawUnit) {
    std::vector<MapLineShape> shapes;
    MapLineShapes(c, culmination, declination, chosen, drawUnit, shapes);
    return shapes;
}

void MapLineDraw(DrawTarget& target, std::int32_t colour, std::int32_t style, std::int32_t mode, double x1, double y1,
                 double x2, double y2) {
    target.Line(pixelOf(x1), pixelOf(y1), pixelOf(x2), pixelOf(y2), colour, style, mode, kMapPenWidth);
}

void MapTextWrite(DrawTarget& target, const std::string& text, std::int32_t colour, double x, double y, double size,
                  double drawUnit) {
    target.SetTextFace(kChartFace);
    // White text cell, so the label covers the lines beneath it.
    target.SetTextBrush(kMapLabelCell);
    target.Text(pixelOf(x), pixelOf(y), text, colour, pixelOf(drawUnit * size));
}

void MapLinesDraw(DrawTarget& target, const std::vector<MapLineShape>& shapes, const std::string& pointGlyph,
                  double drawUnit) {
    for (const MapLineShape& s : shapes) {
        std::int32_t colour = kMapRed, style = kPenSolid, labelColour = kMapRed;
        // The circles and the curve are labelled with the point glyph followed by the kind's
        // label. The meridians below replace this with the glyph alone.
        std::string label = pointGlyph + kMapLineLabels[static_cast<std::size_t>(s.kind)];
        if (s.kind == kMapLineIc) {
            colour = labelColour = kMapIcColour;
            style = kPenDot;
            label = pointGlyph;
        } else if (s.kind == kMapLineMc) {
            colour = kMapMcColour;
            // A moved MC label is written in red, not in the MC's blue.
            labelColour = s.labelMoved ? kMapRed : kMapMcColour;
            style = kPenDash;
            label = pointGlyph;
        }
        for (std::size_t i = 0; i < s.vertices.size(); ++i) {
            const MapVertex& v = s.vertices[i];
            // Vertex 0 is never joined in any shape, so i - 1 is always a valid index here.
            if (v.joined) {
                const MapVertex& p = s.vertices[i - 1];
                MapLineDraw(target, colour, style, kPenModeCopy, p.x, p.y, v.x, v.y);
            }
        }
        // The label on its white cell over the whole line, which so never
        // runs through it.
        if (s.labelAfter >= 0 && static_cast<std::size_t>(s.labelAfter) < s.vertices.size())
            MapTextWrite(target, label, labelColour, s.labelX, s.labelY, 1, drawUnit);
    }
}

}  // namespace chart3
