#include "arrangement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart3/render/drawtarget.h"
#include "chart3/render/glyphspread.h"
#include "rulership.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr int kPlanets = 10;
constexpr double kSpacing = 10.0;
constexpr double kRadians = std::numbers::pi / 180.0;

int cut(double v) { return static_cast<int>(v); }

std::int32_t signOf(double longitude) { return astro::signC(astro::DC360(longitude)) % 12; }

}  // namespace

double ArrangementRotation(double ascendant, double sun, double cusp1, std::int32_t houseSystem, std::int32_t dhp,
                           double harmonic, std::int32_t coordSystem) {
    double theta = ascendant;
    if (houseSystem == 6) theta = std::trunc(sun / 30.0) * 30.0;
    if (dhp != 24 || harmonic > 1.0) theta = 0.0;
    if (houseSystem >= 7) theta = cusp1;
    if (houseSystem == 10) theta = std::trunc(cusp1 / 30.0) * 30.0;
    if (coordSystem == 4) theta = 0.0;
    return theta;
}

void ArrangementCountsWrite(DrawTarget& target, double du, const SignCounts& c,
                            const std::array<std::string, 9>& labels, std::int32_t colour) {
    const double l = 15 * du;
    const int h = cut(0.8 * du);
    const auto text = [&](const std::string& s, double x, double y) { target.Text(cut(x), cut(y), s, colour, h); };
    for (int i = 0; i < 4; ++i) {
        text(CountText(c.element[static_cast<std::size_t>(i)]), 0.5 * du, l + (i + 1) * du);
        text(labels[static_cast<std::size_t>(5 + i)], 2 * du, l + (i + 1) * du);
    }
    for (int i = 0; i < 3; ++i) {
        text(CountText(c.quality[static_cast<std::size_t>(i)]), 5 * du, l + (i + 1) * du);
        text(labels[static_cast<std::size_t>(2 + i)], 6.5 * du, l + (i + 1) * du);
    }
    for (int i = 0; i < 2; ++i) {
        text(CountText(c.polarity[static_cast<std::size_t>(i)]), 10 * du, l + (i + 1) * du);
        text(labels[static_cast<std::size_t>(i)], 11.5 * du, l + (i + 1) * du);
    }
}

int ArrangementWrite(DrawTarget& target, int width, int height, const ArrangementView& view) {
    const int u = std::min(width / 15, height / 20);
    const double du = u;
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, height, view.back);
    target.SetTextBrush(view.back);
    const int cx = cut(7.5 * du), cy = cx;
    const int r1 = cut(cx - 1.3 * du);
    const int r2 = cut(r1 + 0.7 * du);
    const int r3 = cut(r1 - 0.6 * du);
    const int ring = cut(cx - 0.2 * du);
    target.Circle(cx - ring, cy - ring, cx + ring, cy + ring, view.line, 1);

    const int shown = view.planetsOnly ? kPlanets : kArrangementPoints;
    const auto lp = [&](int p) { return view.longitude[static_cast<std::size_t>(p)]; };
    for (int k = 0; k < shown; ++k) {
        SpreadLongitude[static_cast<std::size_t>(k)] = astro::DC360(lp(k) - view.rotation);
        SpreadOrder[static_cast<std::size_t>(k)] = k;
    }
    GlyphSpread(shown - 1, kSpacing);
    std::array<double, kArrangementPoints> phi{};
    for (int p = 0; p < shown; ++p) phi[static_cast<std::size_t>(p)] = SpreadLongitude[static_cast<std::size_t>(p)] * kRadians;

    for (int p = 0; p < shown; ++p) {
        const double f = phi[static_cast<std::size_t>(p)];
        target.Text(cut(cx - r1 * std::cos(f) - 0.35 * du), cut(cy + r1 * std::sin(f) - 0.35 * du),
                    view.glyphs[static_cast<std::size_t>(p)], view.point, cut(0.6 * du));
    }
    const auto mark = [&](double f, std::int32_t pen, std::int32_t brush) {
        const double x = cx - r2 * std::cos(f), y = cy + r2 * std::sin(f);
        target.FilledCircle(cut(x - 0.2 * du), cut(y - 0.2 * du), cut(x + 0.2 * du), cut(y + 0.2 * du), pen, brush, 1);
    };
    for (int d = 0; d < shown; ++d) {
        const std::int32_t k = RulerOf(lp(d));
        const double fd = phi[static_cast<std::size_t>(d)], fk = phi[static_cast<std::size_t>(k)];
        if (SignRuler[static_cast<std::size_t>(signOf(lp(k)))] == d)
            mark(fd, view.line, view.planetsOnly ? view.line : view.value);
        if (k == d) mark(fd, view.planetsOnly ? view.value : view.sign, view.sign);
        const int xd = cut(cx - r3 * std::cos(fd)), yd = cut(cy + r3 * std::sin(fd));
        const int xk = cut(cx - r3 * std::cos(fk)), yk = cut(cy + r3 * std::sin(fk));
        const int xm = cut((xd + xk) / 2.0), ym = cut((yd + yk) / 2.0);
        target.Line(xd, yd, xm, ym, view.line, kPenSolid, kPenModeCopy, 1);
        target.Line(xm, ym, xk, yk, view.sign, kPenSolid, kPenModeCopy, 1);
    }

    std::vector<double> longitudes(view.longitude.begin(), view.longitude.begin() + shown);
    ArrangementCountsWrite(target, du, CountBySign(longitudes), view.labels, view.line);
    return u;
}

}  // namespace chart3
