/*
 * Draws the dispositor wheel from the chart state that HoroCalc leaves. It takes the points of
 * ArrangeMode, turns their longitudes by arrangementRotation, and hands them to
 * chart3::GlyphSpread through the shared SpreadLongitude and SpreadOrder arrays so that crowded
 * glyphs are pushed apart. The spread angles then place three rings of marks around one centre:
 * glyphs at r1, reception dots at r2 and ruler lines at r3. The counts below the wheel are built
 * separately from the raw longitudes of the points PLT shows.
 */
#include "arrangement.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart1/state.h"
#include "chart3/analysis/arrangement.h"
#include "chart3/analysis/rulership.h"
#include "chart3/render/glyphspread.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/settings/aspecttables.h"
#include "shared/astro/helpers.h"

namespace KEB32horon001 {

namespace {

constexpr int kPlanets = 10;
constexpr int kAscendant = 10;
constexpr double kSpacing = 10.0;  // degrees between glyphs at least
constexpr double kRadians = std::numbers::pi / 180.0;

// Truncates toward zero, so -1.7 becomes -1; every pixel coordinate in the drawing passes through
// here.
int cut(double v) { return static_cast<int>(std::trunc(v)); }

// A nonzero PLT entry hides the point.
bool hidden(int point) { return Settei.PLT[static_cast<std::size_t>(point)] != 0; }

double longitudeOf(int point) { return HoroPoints[static_cast<std::size_t>(point)].LP; }

// The points of the mode in point order: the ten planets, or every point
// PLT shows.
std::vector<int> modePoints() {
    std::vector<int> points;
    // Mode 1 takes points 0 to 9 whatever PLT says; any other mode walks all kHoroPoints and drops
    // the hidden ones.
    for (int p = 0; p < (ArrangeMode == 1 ? kPlanets : kHoroPoints); ++p)
        if (ArrangeMode == 1 || !hidden(p)) points.push_back(p);
    return points;
}

}  // namespace

// Later tests override earlier ones: with system 10 a first cusp of 47.3 is replaced by its sign
// start, 30, and house coordinates win over everything, giving 0.
double arrangementRotation() {
    double a = chart3::PointCoordinate(HoroPoints[kAscendant], CoordKind);
    if (HouseSystemUsed == 6) a = 30.0 * std::trunc(chart3::PointCoordinate(HoroPoints[0], CoordKind) / 30.0);
    if (HouseSystemUsed >= 7) a = HouseCusp[0];
    if (HouseSystemUsed == 10) a = 30.0 * std::trunc(HouseCusp[0] / 30.0);
    if (CoordKind == kKindHouse) a = 0.0;
    return a;
}

int arrangementWrite(chart3::DrawTarget& target, int width, int height) {
    // Integer division picks the tighter side: 300 x 480 gives min(20, 24) = 20.
    const int k = std::min(width / 15, height / 20);
    const double du = k;
    target.SetTextFace(chart3::kChartFace);
    target.Fill(0, 0, width, height, Settei.CBA);
    target.SetTextBrush(Settei.CBA);
    // With du = 20: cx = cy = 150, r1 = 124, r2 = 138, r3 = 112 and ring = 146, so the dots sit
    // outside the glyphs and the lines inside them.
    const int cx = cut(7.5 * du), cy = cx;
    const int r1 = cut(cx - 1.3 * du);  // glyphs
    const int r2 = cut(r1 + 0.7 * du);  // dots
    const int r3 = cut(r1 - 0.6 * du);  // lines
    const int ring = cut(cx - 0.2 * du);
    // The ring is drawn before the missing-chart check, so it is the only mark when no chart has
    // been read.
    target.Circle(cx - ring, cy - ring, cx + ring, cy + ring, Settei.CLI, 1);
    // No chart could be read yet: there are no positions to arrange.
    if (HoroPointsMissing) return k;

    // Glyph angles, spread 10 degrees apart at least.
    const std::vector<int> points = modePoints();
    const double rotation = arrangementRotation();
    for (std::size_t e = 0; e < points.size(); ++e) {
        chart3::SpreadLongitude[e] = astro::DC360(longitudeOf(points[e]) - rotation);
        chart3::SpreadOrder[e] = points[e];
    }
    // GlyphSpread takes the last index, not the count; an empty list would pass -1, hence the
    // guard.
    if (!points.empty()) chart3::GlyphSpread(static_cast<std::int32_t>(points.size()) - 1, kSpacing);
    std::array<double, kHoroPoints> theta{};
    for (int p : points) theta[static_cast<std::size_t>(p)] = chart3::SpreadLongitude[static_cast<std::size_t>(p)] * kRadians;
    const auto at = [&](int radius, int p) {
        const double t = theta[static_cast<std::size_t>(p)];
        // Angle 0 lies left of the centre, and growing angles run down and round counter-clockwise
        // on screen, since y grows downward; a longitude equal to the rotation lands at nine
        // o'clock.
        return std::pair<double, double>(cx - radius * std::cos(t), cy + radius * std::sin(t));
    };

    for (int p : points) {
        const auto [x, y] = at(r1, p);
        target.Text(cut(x - 0.35 * du), cut(y - 0.35 * du), chart3::glyphText(p), Settei.CPL, cut(0.6 * du));
    }
    const auto dot = [&](int p, std::int32_t colour) {
        const auto [x, y] = at(r2, p);
        target.FilledCircle(cut(x - 0.2 * du), cut(y - 0.2 * du), cut(x + 0.2 * du), cut(y + 0.2 * du), colour, colour,
                            1);
    };
    // A tenth of the unit, 2 pixels at du = 20.
    const int pen = cut(du / 10.0);
    for (int o : points) {
        const int r = chart3::RulerOf(longitudeOf(o));
        // r is the ruler of o's sign; if r's sign is in turn ruled by o, the line-coloured dot is
        // drawn, which also holds when o rules its own sign.
        if (chart3::RulerOf(longitudeOf(r)) == o) dot(o, Settei.CLI);  // mutual reception, or its own sign
        // Drawn after the line-coloured dot, so it covers that dot at the same centre.
        if (r == o) dot(o, Settei.CSI);                                 // its own sign
        // A hidden ruler gets no line even in mode 1, though the point itself still has its glyph
        // and dots.
        if (hidden(r)) continue;
        const auto [px, py] = at(r3, o);
        const auto [qx, qy] = at(r3, r);
        const int x1 = cut(px), y1 = cut(py), x2 = cut(qx), y2 = cut(qy);
        // The line is split at its midpoint: the half at o is in the line colour, the half at the
        // ruler in the sign colour; when r equals o both halves have no length.
        const int mx = cut((x1 + x2) / 2.0), my = cut((y1 + y2) / 2.0);
        target.Line(x1, y1, mx, my, Settei.CLI, chart3::kPenSolid, chart3::kPenModeCopy, pen);
        target.Line(mx, my, x2, y2, Settei.CSI, chart3::kPenSolid, chart3::kPenModeCopy, pen);
    }

    // The counts of the points of the mode that PLT shows.
    std::vector<double> counted;
    // Hidden points are left out of the counts in either mode.
    for (int p : points)
        if (!hidden(p)) counted.push_back(longitudeOf(p));
    std::array<std::string, 9> labels;
    // Nine captions in a row, starting at kCaptionCountLabels.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = commonCaption(kCaptionCountLabels + static_cast<int>(i));
    chart3::ArrangementCountsWrite(target, du, chart3::CountBySign(counted), labels, Settei.CLI);
    return k;
}

}  // namespace KEB32horon001
