#include "arabicparts.h"

#include <algorithm>
#include <cmath>

#include "aspectcell.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "rulership.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

constexpr int kAsc = 10;
constexpr int kSun = 0, kMoon = 1, kVenus = 3, kMars = 4, kJupiter = 5, kSaturn = 6, kUranus = 7, kNeptune = 8;
constexpr double kTextSize = 0.7;
constexpr double kAfterNoon = 120000.0;

int cut(double v) { return static_cast<int>(v); }

}  // namespace

ArabicParts ArabicPartsCompute(const ArabicPartInput& in) {
    const auto& l = in.longitude;
    const double asc = l[kAsc], sun = l[kSun], moon = l[kMoon], venus = l[kVenus], mars = l[kMars],
                 jupiter = l[kJupiter], saturn = l[kSaturn], uranus = l[kUranus], neptune = l[kNeptune];
    const auto ruler = [&](double cusp) { return l[static_cast<std::size_t>(RulerOf(cusp))]; };
    const auto house = [&](int h) { return in.houseCusp[static_cast<std::size_t>(h - 1)]; };
    ArabicParts p{};
    p[0] = asc + moon - sun;
    p[1] = asc + sun - moon;
    p[2] = asc + sun - venus;
    p[3] = asc + venus - sun;
    p[4] = 2.0 * asc + 180.0 - venus;
    p[5] = asc + sun - saturn;
    p[6] = asc + moon - venus;
    p[7] = asc + jupiter - moon;
    p[8] = asc + venus - moon;
    p[9] = asc + mars - saturn;
    p[10] = asc + jupiter - saturn;
    if (const auto h9 = house(9)) p[11] = asc + *h9 - ruler(*h9);
    if (const auto h8 = house(8)) {
        p[12] = asc + ruler(*h8) - saturn;
        p[15] = asc + *h8 - moon;
    }
    p[13] = asc + sun - jupiter;
    const double fortune = astro::DC360(*p[0]);
    p[14] = in.recordTime > kAfterNoon ? asc + sun - fortune : asc - sun + fortune;
    if (const auto h12 = house(12)) p[16] = asc + *h12 - ruler(*h12);
    p[17] = asc + neptune - sun;
    p[18] = asc + uranus - sun;
    for (auto& x : p)
        if (x) x = astro::DC360(*x);
    return p;
}

int ArabicPartsWrite(DrawTarget& target, int width, int height, const ArabicPartsView& view) {
    const int u = std::min(width / 40, height / 24);
    target.SetTextFace(kChartFace);
    target.Fill(0, 0, width, height, view.back);
    target.SetTextBrush(view.back);
    const int textHeight = cut(std::fabs(u * kTextSize));
    const auto line = [&](int x1, int y1, int x2, int y2) {
        target.Line(x1, y1, x2, y2, view.line, kPenSolid, kPenModeCopy, 1);
    };
    const int bottom = cut(20.0 * u * 1.2);
    // The points' glyphs stand in the middle of the header row, whose line
    // lies 2 pixels above the first part's row: at the picture's top edge
    // their tops were cut off.
    const int headerY = std::max(0, (cut(1.2 * u) - 2 - textHeight) / 2);
    for (int i = 0; i < kArabicPartPoints; ++i) {
        const int x = cut((i + 7.45) * u);
        line(x, 0, x, bottom);
        target.Text(cut((i + 7.5) * u), headerY, view.glyphs[static_cast<std::size_t>(i)],
                    view.pointColour[static_cast<std::size_t>(i)], textHeight);
    }
    line(cut(31.45 * u), 0, cut(31.45 * u), bottom);

    const int right = cut(45.0 * u);
    bool noted = false;
    for (int k = 0; k < kArabicPartCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const int y = cut((k + 1) * 1.2 * u);
        target.Text(0, y, view.names[kk], view.line, textHeight);
        if (const std::optional<double> value = view.parts[kk]) {
            const double part = *value;
            target.Text(cut(4.0 * u), y,
                        SignGlyphText[static_cast<std::size_t>(astro::signC(astro::DC360(part)) % 12)], view.sign,
                        textHeight);
            target.Text(cut(5.0 * u), y, runtime::FormatFloat("00.00", astro::DC30(part, view.capFlag)), view.value,
                        textHeight);
            for (int d = 0; d < kArabicPartPoints; ++d) {
                const AspectCellText cell = AspectCellOf(view.points[static_cast<std::size_t>(d)], part, view.orbs,
                                                         view.aspectOff, view.compareMode, view.aspectColour);
                target.Text(cut((d + 7.5) * u), y, cell.text, cell.colour, textHeight);
            }
        } else if (!noted) {
            // The first part without a value says why; the later ones stay blank.
            target.Text(cut(4.0 * u), y, view.noCuspNote, view.line, textHeight);
            noted = true;
        }
        target.Text(cut(32.0 * u), y, view.formulas[kk], view.line, textHeight);
        line(0, y - 2, right, y - 2);
    }
    line(0, bottom - 2, right, bottom - 2);
    return u;
}

}  // namespace chart3
