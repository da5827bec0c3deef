#include "classical.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/settings/aspecttables.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr std::int32_t kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kMars = 4, kJupiter = 5, kSaturn = 6;
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kAscendant = 10;
constexpr std::int32_t kFortune = 14;
const std::string kBlank = "\u3000";

constexpr std::array<std::int32_t, 12> kDomicile = {kMars, kVenus, kMercury, kMoon, kSun, kMercury,
                                                    kVenus, kMars, kJupiter, kSaturn, kSaturn, kJupiter};
constexpr std::array<std::int32_t, 12> kExaltation = {kSun, kMoon, kLunarNode, kJupiter, kNone, kMercury,
                                                      kSaturn, kNone, kNone, kMars, kNone, kVenus};
constexpr std::array<std::int32_t, 12> kTriplicityDay = {kSun, kVenus, kSaturn, kMars, kSun, kVenus,
                                                         kSaturn, kMars, kSun, kVenus, kSaturn, kMars};
constexpr std::array<std::int32_t, 12> kTriplicityNight = {kJupiter, kMoon, kMercury, kMars, kJupiter, kMoon,
                                                           kMercury, kMars, kJupiter, kMoon, kMercury, kMars};
constexpr std::array<std::int32_t, 12> kDetriment = {kVenus, kMars, kJupiter, kSaturn, kSaturn, kJupiter,
                                                     kMars, kVenus, kMercury, kMoon, kSun, kMercury};
constexpr std::array<std::int32_t, 12> kFall = {kSaturn, kNone, kNone, kMars, kNone, kVenus,
                                                kSun, kMoon, kNone, kJupiter, kNone, kMercury};
constexpr std::array<std::int32_t, 7> kFaces = {kMars, kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter};

// The terms of each sign: (ruler, last degree within the sign).
struct Term {
    std::int32_t ruler;
    std::int32_t last;
};
constexpr std::array<std::array<Term, 5>, 12> kTerms = {{
    {{{kJupiter, 5}, {kVenus, 13}, {kMercury, 20}, {kMars, 25}, {kSaturn, 29}}},
    {{{kVenus, 7}, {kMercury, 14}, {kJupiter, 21}, {kSaturn, 25}, {kMars, 29}}},
    {{{kMercury, 6}, {kJupiter, 13}, {kVenus, 20}, {kSaturn, 24}, {kMars, 29}}},
    {{{kMars, 5}, {kJupiter, 12}, {kMercury, 19}, {kVenus, 26}, {kSaturn, 29}}},
    {{{kSaturn, 5}, {kMercury, 12}, {kVenus, 18}, {kJupiter, 24}, {kMars, 29}}},
    {{{kMercury, 6}, {kVenus, 12}, {kJupiter, 17}, {kSaturn, 23}, {kMars, 29}}},
    {{{kSaturn, 5}, {kVenus, 10}, {kJupiter, 18}, {kMercury, 23}, {kMars, 29}}},
    {{{kMars, 5}, {kJupiter, 13}, {kVenus, 20}, {kMercury, 26}, {kSaturn, 29}}},
    {{{kJupiter, 7}, {kVenus, 13}, {kMercury, 18}, {kSaturn, 24}, {kMars, 29}}},
    {{{kVenus, 5}, {kMercury, 11}, {kJupiter, 18}, {kMars, 24}, {kSaturn, 29}}},
    {{{kSaturn, 5}, {kMercury, 11}, {kVenus, 19}, {kJupiter, 24}, {kMars, 29}}},
    {{{kVenus, 7}, {kJupiter, 13}, {kMercury, 19}, {kMars, 25}, {kSaturn, 29}}},
}};

// The degree rulers: (first degree, last degree, rulers in order).
struct DegreeRange {
    std::int32_t first, last;
    std::array<std::int32_t, 3> rulers;
};
constexpr std::int32_t X = kNone;
constexpr DegreeRange kByDay[] = {
    {0, 20, {kSun, X, X}},          {21, 25, {kSun, kMars, X}},      {26, 29, {kSun, X, X}},
    {30, 59, {kVenus, X, X}},       {60, 80, {kMercury, X, X}},      {81, 84, {kMercury, kSaturn, X}},
    {85, 89, {kMercury, X, X}},     {90, 95, {kMoon, kMars, X}},     {96, 102, {kJupiter, X, X}},
    {103, 119, {kMoon, X, X}},      {120, 149, {kSun, X, X}},        {150, 179, {kMercury, X, X}},
    {180, 185, {kSaturn, X, X}},    {186, 189, {kVenus, kSaturn, X}}, {190, 209, {kSaturn, X, X}},
    {210, 239, {kMars, X, X}},      {240, 269, {kJupiter, X, X}},    {270, 275, {kVenus, kSaturn, X}},
    {276, 279, {kSaturn, X, X}},    {280, 288, {kMars, kSaturn, X}}, {289, 294, {kMars, X, X}},
    {295, 329, {kSaturn, X, X}},    {330, 337, {kVenus, X, X}},      {338, 349, {kJupiter, X, X}},
    {350, 355, {kMars, X, X}},      {356, 359, {kJupiter, X, X}},
};
constexpr DegreeRange kByNight[] = {
    {0, 9, {kMars, X, X}},           {10, 19, {kSun, kMars, X}},      {20, 29, {kMars, X, X}},
    {30, 37, {kVenus, kMoon, X}},    {38, 59, {kMoon, X, X}},         {60, 89, {kMercury, X, X}},
    {90, 95, {kMoon, kMars, X}},     {96, 102, {kJupiter, X, X}},     {103, 119, {kMoon, X, X}},
    {120, 138, {kSun, X, X}},        {139, 139, {kJupiter, X, X}},    {140, 144, {kSun, kJupiter, X}},
    {145, 149, {kSun, X, X}},        {150, 179, {kMercury, X, X}},    {180, 185, {kSaturn, X, X}},
    {186, 190, {kVenus, X, X}},      {191, 198, {kVenus, kSaturn, X}}, {199, 199, {kMercury, kVenus, kSaturn}},
    {200, 203, {kMercury, kVenus, X}}, {204, 209, {kVenus, X, X}},     {210, 239, {kMars, X, X}},
    {240, 269, {kJupiter, X, X}},    {270, 279, {kSaturn, X, X}},     {280, 288, {kMars, kSaturn, X}},
    {289, 294, {kMars, X, X}},       {295, 329, {kSaturn, X, X}},     {330, 337, {kVenus, X, X}},
    {338, 349, {kJupiter, X, X}},    {350, 356, {kMars, X, X}},       {357, 359, {kJupiter, X, X}},
};

// The sign of a longitude, -1 outside 0 to 360.
std::int32_t signOf(double longitude) {
    if (!(longitude >= 0.0 && longitude < 360.0)) return kNone;
    return static_cast<std::int32_t>(longitude / 30.0);
}

std::int32_t bySign(const std::array<std::int32_t, 12>& table, double longitude) {
    const std::int32_t s = signOf(longitude);
    return s < 0 ? kNone : table[static_cast<std::size_t>(s)];
}

std::string glyphOf(std::int32_t point) { return point < 0 ? kBlank : glyphText(point); }

int cut(double v) { return static_cast<int>(v); }

}  // namespace

std::int32_t DomicileRuler(double l) { return bySign(kDomicile, l); }
std::int32_t ExaltationRuler(double l) { return bySign(kExaltation, l); }
std::int32_t DetrimentRuler(double l) { return bySign(kDetriment, l); }
std::int32_t FallRuler(double l) { return bySign(kFall, l); }

bool IsDayChart(double sun, double ascendant) { return astro::DC360(sun - ascendant) >= 180.0; }

std::int32_t TriplicityRuler(double ascendant, double sun, double l) {
    return bySign(IsDayChart(sun, ascendant) ? kTriplicityDay : kTriplicityNight, l);
}

std::int32_t TermRuler(double l) {
    const std::int32_t s = signOf(l);
    if (s < 0) return kNone;
    const std::int32_t d = static_cast<std::int32_t>(l) - 30 * s;
    for (const Term& t : kTerms[static_cast<std::size_t>(s)])
        if (d <= t.last) return t.ruler;
    return kNone;
}

std::int32_t FaceRuler(double l) {
    if (!(l >= 0.0 && l < 360.0)) return kNone;
    return kFaces[static_cast<std::size_t>(static_cast<std::int32_t>(l / 10.0) % 7)];
}

std::string DegreeRulerText(std::int32_t degree, bool day) {
    const auto find = [degree](const auto& table) -> const DegreeRange* {
        for (const DegreeRange& r : table)
            if (degree >= r.first && degree <= r.last) return &r;
        return nullptr;
    };
    const DegreeRange* r = day ? find(kByDay) : find(kByNight);
    if (!r) return "";
    std::string text;
    int count = 0;
    for (std::int32_t p : r->rulers)
        if (p >= 0) {
            text += glyphText(p);
            ++count;
        }
    return count == 1 ? text + kBlank : text;
}

DignityRow DignityRowOf(const std::array<astro::PlanetPointData, kClassicalPoints>& points, std::int32_t planet) {
    const auto lp = [&](std::int32_t p) { return points[static_cast<std::size_t>(p)].LP; };
    const double asc = lp(kAscendant), sun = lp(kSun), l = lp(planet);
    enum class Form { Own, Mutual, Plain };
    // The cell of a table's ruler q: own, mutual (q's longitude gives back
    // the planet) or plain.
    const auto cell = [&](std::int32_t q, auto&& table, bool mutualTest, const char* letter, Form& form) {
        if (q == planet) {
            form = Form::Own;
            return "<" + glyphOf(q) + ">";
        }
        if (mutualTest && q >= 0 && q < kClassicalPoints && table(lp(q)) == planet) {
            form = Form::Mutual;
            return " " + glyphOf(q) + letter;
        }
        form = Form::Plain;
        return " " + glyphOf(q) + " ";
    };
    DignityRow row;
    Form f;
    row.cells[0] = cell(DomicileRuler(l), DomicileRuler, true, "M", f);
    if (f != Form::Plain) row.score = 5;
    row.cells[1] = cell(ExaltationRuler(l), ExaltationRuler, true, "M", f);
    if (f != Form::Plain) row.score += 4;
    const auto triplicity = [&](double x) { return TriplicityRuler(asc, sun, x); };
    row.cells[2] = cell(triplicity(l), triplicity, true, "m", f);
    if (f == Form::Own) row.score += 3;
    row.cells[3] = cell(TermRuler(l), TermRuler, true, "m", f);
    if (f == Form::Own) row.score += 2;
    row.cells[4] = cell(FaceRuler(l), FaceRuler, true, "m", f);
    if (f == Form::Own) row.score += 1;
    std::string peregrine;
    if (row.score == 0) {
        row.score = -5;
        peregrine = "p";
    }
    row.cells[5] = cell(DetrimentRuler(l), DetrimentRuler, false, "", f);
    if (f == Form::Own) row.score -= 5;
    row.cells[6] = cell(FallRuler(l), FallRuler, false, "", f);
    if (f == Form::Own) row.score -= 4;
    const std::string text = " " + std::to_string(row.score);
    row.scoreText = (row.score < 0 ? text.substr(1, 3) : text) + peregrine;
    return row;
}

int ClassicalTableWrite(DrawTarget& target, int width, int height, const ClassicalView& view) {
    const int u = std::min(width / 28, height / 15);
    const double du = u;
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, height, view.back);
    target.SetTextBrush(view.back);
    const auto text = [&](const std::string& s, std::int32_t colour, double x, double y, double size) {
        target.Text(cut(x), cut(y), s, colour, cut(du * size));
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        target.Line(cut(x1), cut(y1), cut(x2), cut(y2), view.line, kPenSolid, kPenModeCopy, 1);
    };
    // Grid.
    for (int i = 0; i <= 14; ++i)
        if (i != 1) line(0, i * du, 28 * du, i * du);
    line(0, 0, 0, 9 * du);
    for (int i = 0; i <= 7; ++i) line(4.5 * du + 3 * i * du, 0, 4.5 * du + 3 * i * du, 9 * du);
    line(28 * du, 0, 28 * du, 9 * du);
    // Without any cusp the house rows hold one line of text: the column
    // lines stop at the special points' row.
    const bool anyCusp = std::any_of(view.cusps.begin(), view.cusps.end(), [](const auto& c) { return c.has_value(); });
    for (int i = 0; i <= 4; ++i) line(7 * i * du, (anyCusp || i == 0 || i == 4 ? 10 : 13) * du, 7 * i * du, 14 * du);
    // Headings.
    const struct {
        double x, y, size;
    } heads[9] = {{0.3, 0.4, 0.7}, {5, 0.3, 0.7},  {8, 0.3, 0.7},    {10.7, 0.4, 0.5}, {14.2, 0.3, 0.7},
                  {17, 0.3, 0.7},  {19.9, 0.4, 0.5}, {23.5, 0.3, 0.7}, {26.2, 0.3, 0.7}};
    for (int i = 0; i < 9; ++i)
        text(view.headings[static_cast<std::size_t>(i)], view.heading, heads[i].x * du, heads[i].y * du, heads[i].size);
    const auto lp = [&](std::int32_t p) { return view.points[static_cast<std::size_t>(p)].LP; };
    const bool day = IsDayChart(lp(kSun), lp(kAscendant));
    if (day) {
        text(view.day, view.heading, 12 * du, 1.2 * du, 0.7);
    } else {
        text(view.night, view.heading, 11.5 * du, 1.2 * du, 0.7);
    }
    // Planet rows.
    for (std::int32_t p = 0; p < kClassicalPlanets; ++p) {
        const double y = (p + 2) * du + 1;
        const double l = lp(p);
        text(glyphText(p), view.heading, 0.1 * du, y, 0.9);
        const std::string sign = signOf(l) < 0 ? kBlank : SignGlyphText[static_cast<std::size_t>(signOf(l))];
        if (view.numberStyle != 0) {
            text(runtime::FormatFloat("00", std::trunc(astro::DC30(l, view.capFlag))), view.value, 1.1 * du, y, 0.9);
            text(sign, view.sign, 2.1 * du, y, 0.8);
            const double a = std::fabs(l);
            text(runtime::FormatFloat("00", std::trunc((a - std::trunc(a)) * 60.0)), view.value, 3.1 * du, y, 0.9);
        } else {
            text(sign, view.sign, 1.1 * du, y, 0.8);
            text(runtime::FormatFloat("00.00", astro::DC30(l, view.capFlag)), view.value, 2.1 * du, y, 0.9);
        }
        const DignityRow row = DignityRowOf(view.points, p);
        for (int c = 0; c < 7; ++c) text(row.cells[static_cast<std::size_t>(c)], view.line, (5 + 3 * c) * du, y, 0.9);
        text(row.scoreText, view.value, 26 * du, y, 0.9);
    }
    // Cusps and the special points with their degree rulers.
    const auto degreeCells = [&](double l, double x0, double y0) {
        const double whole = std::trunc(l);
        const std::int32_t s = signOf(l);
        text(s < 0 ? kBlank : SignGlyphText[static_cast<std::size_t>(s)], view.sign, x0 + 2 * du, y0, 0.8);
        text(runtime::FormatFloat("00", astro::DC30(whole, view.capFlag)), view.value, x0 + 2.9 * du, y0, 0.8);
        text(DegreeRulerText(static_cast<std::int32_t>(whole), day), view.heading, x0 + 4 * du, y0, 0.8);
    };
    text(view.houses, view.heading, du, 9.1 * du, 0.85);
    for (int k = 0; k < 12; ++k) {
        const std::optional<double> c = view.cusps[static_cast<std::size_t>(k)];
        if (!c) continue;
        const double x0 = cut(((k / 3) * 7 + 0.1) * du) + 1;
        const double y0 = cut((k % 3 + 10) * du) + 1;
        const std::string label = (k + 1 < 10 ? " " : "") + std::to_string(k + 1) + view.houseMark;
        text(label, view.line, x0, y0, 0.9);
        degreeCells(*c, x0, y0);
    }
    if (!anyCusp) text(view.noCuspNote, view.line, cut(0.1 * du) + 1, cut(10 * du) + 1, 0.8);
    const double node = lp(kLunarNode);
    const struct {
        double longitude;
        std::int32_t glyph;
    } special[3] = {{lp(kFortune), kFortune}, {node, kLunarNode}, {astro::DC360(node + 180.0), 0x1E}};
    for (int i = 0; i < 3; ++i) {
        const double x0 = cut((7 * i + 0.6) * du) + 1;
        const double y0 = cut(13 * du) + 1;
        text(glyphText(special[i].glyph), view.line, x0, y0, 0.9);
        degreeCells(special[i].longitude, x0, y0);
    }
    // Daily motions.
    text("Motion  by day", view.line, 0, 14.5 * du, 0.9);
    for (int i = 0; i < kClassicalPoints; ++i) {
        const double m = view.points[static_cast<std::size_t>(i)].DX;
        const double a = std::fabs(m);
        const double d = std::trunc(a);
        const double n = std::trunc((a - d) * 60.0);
        const double sec = std::trunc(((a - d) * 60.0 - n) * 60.0);
        const std::string s = glyphText(i) + (m < 0 ? "-" : " ") + runtime::FormatFloat("000", d) + "ﾟ" +
                              runtime::FormatFloat("00", n) + "'" + runtime::FormatFloat("00", sec) + "\"";
        text(s, view.line, (i % 4) * 7 * du, (i / 4 + 15.5) * du, 0.9);
    }
    return u;
}

}  // namespace chart3
