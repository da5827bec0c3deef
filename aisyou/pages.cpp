/*
 * Draws the pages of the compatibility program onto a canvas: aspect grids, grids measured from
 * each Ascendant, half sums, and a scored summary. Each draw function takes a unit from pageUnit
 * and builds a PagePainter, which clears the canvas to the background colour. It then places text
 * and lines on a grid counted in that unit and returns the unit to the caller. The aspect and
 * Ascendant pages share crossGrids for their two point grids. Parts that belong to a chart that
 * was not read are left blank.
 */
#include "pages.h"

#include <algorithm>
#include <cmath>

#include "platform/form.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32aisyou1 {

namespace {

using platform::Canvas;
using platform::TColor;

// Truncates toward zero, so negative positions move up: -1.7 becomes -1, not -2.
int trunc(double x) { return static_cast<int>(std::trunc(x)); }

std::string fmt(const char* pattern, double v) { return runtime::FormatFloat(pattern, v); }
std::string txt(double v) { return runtime::FloatToStr(v); }

// The text and line primitives of one page.
class PagePainter {
public:
    // When printing, everything is shifted by three units and the base font is 0.9 units high
    // instead of 0.8. For example, a unit of 20 gives an offset of 60 and a font height of 18.
    PagePainter(Canvas& c, int width, int height, bool printing, int unit, TColor background)
        : c_(c), offset_(printing ? trunc(3.0 * unit) : 0), u(unit) {
        c_.Font.Name = "ＭＳ ゴシック";
        c_.Font.Height = printing ? trunc(0.9 * u) : trunc(0.8 * u);
        c_.Pen.Color = background;
        c_.Pen.Style = platform::PenStyle::Solid;
        c_.Pen.Width = 1;
        c_.Brush.Color = background;
        c_.Brush.Style = platform::BrushStyle::Solid;
        // Pen and brush are both set to the background colour, so this fill clears the whole page.
        // Each draw function therefore repaints from scratch and never relies on earlier content.
        c_.FillRect(QRect(0, 0, width, height));
    }
    // Font height is set again on every call from factor times unit, so the height set in the
    // constructor lasts only until the first text call.
    void text(int x, int y, const std::string& t, TColor colour, double factor) {
        c_.Font.Color = colour;
        c_.Font.Height = trunc(factor * u);
        c_.TextOut(x + offset_, y + offset_, t);
    }
    // The offset is added before truncating, so fractional grid positions such as 17.5 units land
    // on the same pixel in every call.
    void line(TColor colour, double x1, double y1, double x2, double y2) {
        c_.Pen.Color = colour;
        c_.Pen.Style = platform::PenStyle::Solid;
        c_.MoveTo(trunc(x1 + offset_), trunc(y1 + offset_));
        c_.LineTo(trunc(x2 + offset_), trunc(y2 + offset_));
    }

private:
    Canvas& c_;
    int offset_;

public:
    // Kept public so layout code can compute positions in the same unit the painter scales fonts
    // by.
    const int u;
};

// Person line of pages 0 to 2.
void personLine(PagePainter& p, const NatalDataRecord& r, int y, int m, double factor, TColor colour) {
    const int u = p.u;
    // The name sits at column 2. Dymd, Dhms, signed longitude and latitude, and Dnat follow from
    // column 11.
    p.text(2 * u + m, y, r.Dnam, colour, factor);
    p.text(11 * u + m, y,
           txt(r.Dymd) + " " + txt(r.Dhms) + " E" + fmt("000.00 ;-000.00", r.Dlon) + " N" +
               fmt("000.00;-00.00", r.Dlat) + " " + r.Dnat + " ",
           colour, factor);
}

TColor hitColour(const AspectHit& h, const CompatSettings& s) {
    const auto i = static_cast<std::size_t>(h.index);
    // Tight hits take their colour from CAT and wide ones from CAW, indexed by the hit's angle
    // index, so that index must lie inside both tables.
    return h.tight ? s.CAT[i] : s.CAW[i];
}

void hitText(PagePainter& p, int x, int y, const AspectHit& h, const CompatSettings& s, double factor) {
    // A hit that was not found draws nothing and leaves its cell empty.
    if (h.found()) p.text(x, y, angleGlyph(h.index), hitColour(h, s), factor);
}

// Column heads, the two grids with their row glyphs, counts and lines,
// shared by pages 0 and 1; `middle` draws the columns between the grids.
// Without both natal charts there are no counts.
template <class Middle>
void crossGrids(PagePainter& p, int m, const CrossGrids& g, const CompatSettings& s, double factor, bool counted,
                Middle middle) {
    const int u = p.u;
    // Heads the first grid at columns 1 onward and the second at columns 22 onward, both on row 3.
    for (int i = 0; i < gridPoints; ++i) {
        p.text((i + 1) * u + m, 3 * u, pointGlyph(i), s.CPL, 1);
        p.text((i + 22) * u + m, 3 * u, pointGlyph(i), s.CPL, 1);
    }
    for (int j = 0; j < gridPoints; ++j) {
        // Row j sits at row j+4. Its glyph is repeated at columns 13 and 21, framing the middle
        // columns, and again at column 34 after the second grid.
        const int y = (j + 4) * u;
        p.text(m, y, pointGlyph(j), s.CPL, 1);
        for (int k = 0; k < gridPoints; ++k) hitText(p, (k + 1) * u + m, y, g.first[j][k], s, 1);
        p.text(13 * u + m, y, pointGlyph(j), s.CPL, factor);
        middle(j, y);
        p.text(21 * u + m, y, pointGlyph(j), s.CPL, factor);
        for (int k = 0; k < gridPoints; ++k) hitText(p, (k + 22) * u + m, y, g.second[j][k], s, 1);
        p.text(34 * u + m, y, pointGlyph(j), s.CPL, factor);
    }
    // Putting `counted` in the loop condition skips all counts at once. Entries step 2.3 units
    // apart, and the second grid's counts sit 18 units further right: i = 2 gives x = 5.1u and
    // 23.1u.
    for (int i = 0; i < angleCount && counted; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.text(trunc((2.3 * i + 0.5) * u + m), 16 * u, angleGlyph(i) + fmt("00", g.firstCount[k]), s.CPL, factor);
        p.text(trunc((2.3 * i + 18.5) * u + m), 16 * u, angleGlyph(i) + fmt("00", g.secondCount[k]), s.CPL, factor);
    }
    // Fourteen horizontal rules, rows 3 to 16, span the full 35-unit width.
    for (int i = 0; i <= 13; ++i) p.line(s.CLI, m, (i + 3) * u, 35 * u + m, (i + 3) * u);
    for (int i = 0; i <= 35; ++i) {
        // Columns 15 to 20 are not ruled so the middle text stays open; the single rule at 17.5
        // separates the A and B middle columns.
        if (i > 14 && i < 21) continue;
        p.line(s.CLI, i * u + m, 3 * u, i * u + m, 16 * u);
    }
    p.line(s.CLI, trunc(17.5 * u) + m, 3 * u, trunc(17.5 * u) + m, 16 * u);
}

}  // namespace

// Returns the largest whole unit for which the page's columns and rows fit the canvas. Printing
// uses larger divisors to leave room for the offset. With the first row, a screen of 1080 by 690
// gives min(30, 30) = 30. A page value outside 0 to 3 is clamped, and a canvas smaller than the
// divisors yields 0.
int pageUnit(Page page, int w, int h, bool printing) {
    struct Div {
        int sw, sh, pw, ph;
    };
    constexpr Div divs[] = {{36, 23, 41, 24}, {35, 22, 40, 23}, {38, 21, 42, 22}, {35, 22, 40, 23}};
    const Div& d = divs[std::clamp(static_cast<int>(page), 0, 3)];
    return printing ? std::min(w / d.pw, h / d.ph) : std::min(w / d.sw, h / d.sh);
}

// Lays out the header, the cross grids with natal positions between them, five progressed rows,
// and two rows of hits for the 22 points against each person.
int drawAspectPage(Canvas& c, int w, int h, bool printing, const PageInput& in, const AspectPageValues& v) {
    const CompatSettings& s = in.settings;
    const auto& chartSlots = in.charts.chartSlots;
    PagePainter p(c, w, h, printing, pageUnit(pageAspects, w, h, printing), s.CBA);
    const int u = p.u, m = 5;
    const double f = 0.9;
    personLine(p, in.charts.A, 0, m, f, s.CLI);
    personLine(p, in.charts.B, u, m, f, s.CLI);
    p.text(m, 2 * u, in.captions[11], s.CLI, f);
    p.text(21 * u + m, 2 * u, in.captions[12], s.CLI, f);
    p.text(trunc(15.5 * u + m), 3 * u, in.captions[13], s.CLI, f);
    p.text(19 * u + m, 3 * u, in.captions[14], s.CLI, f);
    // The sign and degrees of a point of a slot; nothing of an unread one.
    auto position = [&](const ChartSlot& slot, int point, int x, int y) {
        if (!slot.read) return;
        const double lon = slot.LP[static_cast<std::size_t>(point)];
        p.text(x, y, signGlyph(astro::signC(lon)), s.CSI, f);
        p.text(x + u, y, fmt("00.00", astro::DC30(lon, 0)), s.CVA, f);
    };
    const ChartSlot& natalA = chartSlots[slotNatalA];
    const ChartSlot& natalB = chartSlots[slotNatalB];
    // Counts appear only when both natal charts were read.
    crossGrids(p, m, v.grids, s, f, natalA.read && natalB.read, [&](int j, int y) {
        position(natalA, j, trunc(14.2 * u + m), y);
        position(natalB, j, trunc(17.7 * u + m), y);
    });
    // The five progressed rows fill rows 17 to 21 below the grids.
    for (int i = 0; i < 5; ++i) {
        const int y = (i + 17) * u;
        p.text(m, y, pointGlyph(i) + "p", s.CPL, f);
        hitText(p, trunc(1.5 * u) + m, y, v.progressed[i], s, f);
        p.text(trunc(2.5 * u) + m, y, pointGlyph(i) + "p", s.CPL, f);
        position(chartSlots[slotProgressedA], i, 4 * u + m, y);
        position(chartSlots[slotProgressedB], i, trunc(7.5 * u) + m, y);
    }
    p.text(trunc(11.5 * u) + m, 17 * u, in.captions[16], s.CLI, f);
    // The 22 columns start at 11.5 units. Rows 18 and 20 carry point glyphs, and rows 19 and 21
    // carry A's and B's hits. Column 3 instead repeats point 3's glyph, and only for a chart that
    // was read.
    for (int i = 0; i < 22; ++i) {
        const int x = trunc((i + 11.5) * u) + m;
        p.text(x, 18 * u, pointGlyph(i), s.CPL, f);
        p.text(x, 20 * u, pointGlyph(i), s.CPL, f);
        if (i == 3) {
            if (natalA.read) p.text(x, 19 * u, pointGlyph(3), s.CPL, f);
            if (natalB.read) p.text(x, 21 * u, pointGlyph(3), s.CPL, f);
        } else {
            hitText(p, x, 19 * u, v.venusA[i], s, f);
            hitText(p, x, 21 * u, v.venusB[i], s, f);
        }
    }
    return u;
}

// Uses the same grids and layout as the aspect page at font factor 1. The middle columns show each
// point's longitude minus LP[10], passed through astro::DC360.
int drawAscendantPage(Canvas& c, int w, int h, bool printing, const PageInput& in, const CrossGrids& g) {
    const CompatSettings& s = in.settings;
    const auto& chartSlots = in.charts.chartSlots;
    PagePainter p(c, w, h, printing, pageUnit(pageAscendant, w, h, printing), s.CBA);
    const int u = p.u, m = 5;
    personLine(p, in.charts.A, 0, m, 1, s.CLI);
    personLine(p, in.charts.B, u, m, 1, s.CLI);
    p.text(m, 2 * u, in.captions[43], s.CLI, 1);
    p.text(21 * u + m, 2 * u, in.captions[44], s.CLI, 1);
    p.text(trunc(15.5 * u + m), 3 * u, in.captions[13], s.CLI, 1);
    p.text(19 * u + m, 3 * u, in.captions[14], s.CLI, 1);
    const ChartSlot& natalA = chartSlots[slotNatalA];
    const ChartSlot& natalB = chartSlots[slotNatalB];
    // A point's place from its own Ascendant; nothing of an unread chart.
    auto fromAscendant = [&](const ChartSlot& slot, int point, int x, int y) {
        if (slot.read)
            p.text(x, y, fmt("000.00", astro::DC360(slot.LP[static_cast<std::size_t>(point)] - slot.LP[10])), s.CVA, 1);
    };
    crossGrids(p, m, g, s, 1, natalA.read && natalB.read, [&](int j, int y) {
        fromAscendant(natalA, j, trunc(14.2 * u + m), y);
        fromAscendant(natalB, j, trunc(17.7 * u + m), y);
    });
    return u;
}

int drawHalfSumPage(Canvas& c, int w, int h, bool printing, const PageInput& in, const HalfSumPageValues& v) {
    const CompatSettings& s = in.settings;
    PagePainter p(c, w, h, printing, pageUnit(pageHalfSum, w, h, printing), s.CBA);
    const int u = p.u;
    personLine(p, in.charts.A, 0, 0, 1, s.CLI);
    personLine(p, in.charts.B, u, 0, 1, s.CLI);
    double year, month, day, hour, minute, second, date, time;
    // Converts the comparison day in the sources' zone into date and time values, which are
    // printed as 8 and 6 digits.
    astro::JuliandaystoDYDT(in.charts.comparisonDay, in.charts.sources.zone, 0, year, month, day, hour, minute, second,
                            date, time);
    p.text(11 * u, 2 * u, fmt("00000000", date) + " " + fmt("000000", time), s.CLI, 1);
    // Starting columns of the four contact groups; each contact's group must index this array.
    const int bounds[4] = {trunc(8.7 * u), trunc(13.5 * u), trunc(27.8 * u), 32 * u};
    for (std::size_t k = 0; k < 14; ++k) {
        // Fourteen rows spaced 1.5 units apart: row 0 at 3.5u, row 13 at 23u.
        const int y = trunc((1.5 * static_cast<double>(k) + 3.5) * u);
        // A person whose chart was not read has no half sums to show.
        auto halfSum = [&](const HalfSum& sum, bool read, int x) {
            if (!read) return;
            p.text(x, y, halfSumName(sum.row), sum.bad ? s.CMA : s.CBN, 1);
            p.text(x + 5 * u, y, fmt("000.00", sum.h), s.CVA, 1);
            p.text(x + 8 * u, y, "=", s.CLI, 1);
        };
        halfSum(v.a[k], v.readA, 0);
        halfSum(v.b[k], v.readB, 19 * u);
        int point = -1, x = 0;
        // When the point changes, x returns to the first bound. Each contact then starts no
        // earlier than its group's bound and advances 1.5 units. With u = 20 the bounds are 174,
        // 270, 556 and 640. A group-0 contact goes at 174; the same point's next contact, in group
        // 1, goes at max(204, 270) = 270.
        for (const HalfSumContact& contact : v.contacts[k]) {
            if (contact.point != point) {
                point = contact.point;
                x = bounds[0];
            }
            x = std::max(x, bounds[contact.group]);
            // Points 6 and 8 take CMA, points 3 and 5 take CBN, and the rest take CPL.
            const TColor colour = (point == 6 || point == 8) ? s.CMA : (point == 3 || point == 5) ? s.CBN : s.CPL;
            p.text(x, y, pointGlyph(point) + contact.suffix, colour, 1);
            x += trunc(1.5 * u);
        }
    }
    return u;
}

// Lists both persons, then each read person's score total. Combined results follow only when both
// charts were read.
int drawEntertainmentPage(Canvas& c, int w, int h, bool printing, const PageInput& in, const EntertainmentValues& v) {
    const CompatSettings& s = in.settings;
    const astro::CaptionTable& cap = in.captions;
    PagePainter p(c, w, h, printing, pageUnit(pageEntertainment, w, h, printing), s.CBA);
    const int u = p.u;
    int x0 = 0, y = 0;
    auto person = [&](const char* mark, const NatalDataRecord& r) {
        p.text(x0, y, std::string(mark) + r.Dnam, s.CLI, 1);
        p.text(x0 + 10 * u, y,
               fmt("00000000/", r.Dymd) + " " + fmt("000000", r.Dhms) + "  " + fmt(" 000.00;-000.00", r.Dlon) + " " +
                   fmt("000.00;-00.00", r.Dlat) + " " + r.Dnat,
               s.CLI, 1);
        y += u;
    };
    person("Ａ　", in.charts.A);
    person("Ｂ　", in.charts.B);
    y += 2 * u;
    // An unread chart has no score.
    auto score = [&](const char* mark, bool read, std::int32_t s2, std::int32_t s8) {
        if (read)
            p.text(x0, y,
                   std::string(mark) + cap[108] + RightAlignedNumber(s2) + cap[109] + "＋" + cap[110] +
                       RightAlignedNumber(s8) + cap[109] + "＝" + cap[111] + RightAlignedNumber(s2 + s8) + cap[109],
                   s.CLI, 1);
        // The line advances even for an unread chart, so B's score keeps its place.
        y += u;
    };
    score("Ａ　", v.readA, v.S2A, v.S8A);
    score("Ｂ　", v.readB, v.S2B, v.S8B);
    y += 2 * u;
    // What follows is of both persons together.
    if (!v.readA || !v.readB) return u;
    int xs = 0;
    for (int k : {114, 115, 116}) {
        const QString t = platform::qs("　　" + cap[static_cast<std::size_t>(k)]);
        // Each caption is measured at half a unit per QString character, including the two leading
        // full-width spaces. For example, 8 characters at u = 20 give 80. xs ends past the widest
        // caption, so the three numbers line up.
        xs = std::max(xs, trunc(static_cast<double>(t.size()) * u / 2) + x0);
    }
    const std::int32_t scores[3] = {v.L, v.D, v.E};
    const std::string* lists[3] = {&v.listL, &v.listD, &v.listE};
    for (int i = 0; i < 3; ++i) {
        p.text(x0, y, cap[static_cast<std::size_t>(114 + i)], s.CLI, 1);
        p.text(xs, y, RightAlignedNumber(scores[i]), s.CVA, 1);
        p.text(xs + 3 * u, y, cap[109] + "  " + *lists[i], s.CLI, 1);
        y += u;
    }
    y += u;
    // An empty arrow or ascendant string draws nothing, but its line is still reserved.
    if (!v.arrow.empty()) p.text(x0 + 3 * u, y, cap[117] + "  " + v.arrow, s.CLI, 1);
    y += u;
    if (!v.ascendant.empty()) p.text(x0 + 3 * u, y, v.ascendant, s.CLI, 1);
    y += u;
    // Contacts are indented by two units, one per line. Labels up to 120 take CPL and higher ones
    // take CSI.
    x0 = 2 * u;
    for (const EntertainmentContact& contact : v.contacts) {
        y += u;
        p.text(x0, y, contact.text, contact.label <= 120 ? s.CPL : s.CSI, 1);
    }
    return u;
}

}  // namespace KEB32aisyou1
