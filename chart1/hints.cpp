/*
 * Builds and draws the hint pages. `hintPage` takes the item's last two digits as a point or
 * house. For kinds 1 to 8 it reads one record of a hint text file. For kind 0 it lists the point's
 * aspects from the current chart and the settings' aspect tables. `hintHouse` places a point among
 * the cusps to choose the point-in-house record. `hintLineHeight` fits a line height to the
 * window, and `hintWrite` fills the background and draws at multiples of that height.
 */
#include "hints.h"

#include <algorithm>
#include <cmath>

#include "chart1/state.h"
#include "chart3/analysis/hinttexts.h"
#include "chart3/analysis/pointhouse.h"
#include "chart3/render/aspectfind.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/settings/aspecttables.h"
#include "runtime/numbers.h"

namespace KEB32horon001 {

namespace {

constexpr int kTextLines = 5;       // the texts' line height fits five
constexpr double kWidthUnits = 32;  // ... and 32 to the width
constexpr double kTextHeight = 0.9;
// X offsets in line heights: at u = 20 the mark, partner and rest start at 20, 70 and 110.
constexpr double kMarkX = 1.0, kPartnerX = 3.5, kRestX = 5.5;
constexpr int kParallelGlyph = 0x2C, kContraParallelGlyph = 0x2D;

// Truncates toward zero, so 0.9 × 20 gives 18 and 3.5 × 20 gives 70.
int cut(double v) { return static_cast<int>(std::trunc(v)); }

std::string fileOf(const std::string& folder, const char* stem, const std::string& language) {
    return chart3::languageFileName(folder, stem, language);
}

// The eight lines of a record of a text file, or a line naming the file.
std::vector<std::string> record(const std::string& path, std::size_t first) {
    return chart3::HintRecord(chart3::ReadHintTextFile(path), first);
}

}  // namespace

std::vector<HoroHintLine> hintAspectList(std::int32_t w, const chart3::AspectTexts& texts) {
    std::vector<HoroHintLine> lines;
    // A point with a nonzero `AST` flag takes no aspects, so its list is empty.
    if (w < 0 || w >= kHoroPoints || Settei.AST[static_cast<std::size_t>(w)] != 0) return lines;
    const std::string glyph = chart3::glyphText(w);
    for (std::int32_t p = 0; p < kHoroPoints; ++p) {
        if (p == w || Settei.AST[static_cast<std::size_t>(p)] != 0) continue;
        const astro::Aspects r = chart3::AspectFindIn(HoroPoints[static_cast<std::size_t>(p)],
                                                      HoroPoints[static_cast<std::size_t>(w)], CoordKind,
                                                      Settei.OTT.data(), Settei.ATT.data(), 0);
        const std::string partner = chart3::glyphText(p);
        // `Asp` of -1 means no angle aspect was found, and a nonzero `ATT` entry leaves that
        // aspect out. The label row is indexed from `Asp + 1`. An `Aas` of 0 adds 接, any other
        // value 離.
        if (r.Asp != -1 && Settei.ATT[static_cast<std::size_t>(r.Asp)] == 0) {
            HoroHintLine line;
            line.glyph = glyph;
            line.mark = chart3::AspectLabels[1][static_cast<std::size_t>(r.Asp + 1)] + (r.Aas == 0 ? "接" : "離");
            line.partner = partner;
            line.orb = std::fabs(r.Aor);
            line.rest = runtime::FormatFloat(" 0.00", line.orb) + " " +
                        texts.Text(w, p, chart3::HintAspectClass(r.Asp));
            // An `Ast` of 1 picks the `CAT` colour, any other value the `CAW` colour.
            line.colour = r.Ast == 1 ? Settei.CAT[static_cast<std::size_t>(r.Asp)]
                                     : Settei.CAW[static_cast<std::size_t>(r.Asp)];
            lines.push_back(std::move(line));
        }
        // Parallels are checked apart from the angle aspect, so one pair can give up to three
        // lines. Each needs its tight flag (`Ppt` or `Pct`) equal to 1, and takes `CAT` colour 24
        // or 25.
        const struct {
            bool found;
            int glyph;
            double orb;
            std::size_t colour;
        } parallels[] = {{r.Ppp == chart3::kAspectParallel && r.Ppt == 1, kParallelGlyph, r.pop, 24},
                         {r.Ppc == chart3::kAspectContraParallel && r.Pct == 1, kContraParallelGlyph, r.poc, 25}};
        for (const auto& par : parallels) {
            if (!par.found) continue;
            HoroHintLine line;
            line.glyph = glyph;
            line.mark = chart3::glyphText(par.glyph) + " " + "　";
            line.partner = partner;
            line.orb = par.orb;
            // Parallel lines use text class 0 of the pair.
            line.rest = runtime::FormatFloat(" 0.00", par.orb) + " " + texts.Text(w, p, 0);
            line.colour = Settei.CAT[par.colour];
            lines.push_back(std::move(line));
        }
    }
    // Sorted by orb, smallest first: orbs 0.5, 1 and 2 come out in that order.
    chart3::SortHintLines(lines, [](const HoroHintLine& l) { return l.orb; });
    return lines;
}

std::int32_t hintHouse(std::int32_t point) {
    if (point < 0 || point >= kHoroPoints) return -1;
    // Coordinate kinds other than these three are passed on as -1.
    const std::int32_t kind = CoordKind == kKindEcliptic || CoordKind == kKindEquatorial || CoordKind == kKindHouse
                                  ? CoordKind
                                  : -1;
    const double x = chart3::PointCoordinate(HoroPoints[static_cast<std::size_t>(point)], kind);
    chart3::CuspColumn cusps{};
    // Only the first `cusps.size()` entries of `HouseCusp` are used.
    std::copy_n(HouseCusp.begin(), cusps.size(), cusps.begin());
    return chart3::HouseOfCoordinate(x, cusps, HouseSystemUsed);
}

HintPage hintPage(std::int32_t kind, std::int32_t item, const std::string& folder, const std::string& language) {
    HintPage page;
    page.kind = kind;
    // Item 410 gives 10 (house 10's label); item 4 gives point 4.
    const std::int32_t b = item % 100;
    if (kind == kHintAspects) {
        const chart3::HintTextFile file = chart3::ReadHintTextFile(fileOf(folder, "aspects", language));
        if (!file.found) page.missing = chart3::MissingHintFileLine(file.path);
        page.aspects = hintAspectList(b, chart3::AspectTexts(file));
    } else if (kind == kHintHouseMeaning) {
        // An item of 400 gives 0, which is raised to house 1.
        page.texts = record(fileOf(folder, "houses", language), chart3::HouseRecordStart(std::max(b, 1)));
    } else if (kind == kHintPointInHouse) {
        const std::int32_t h = hintHouse(b);
        // No house found: the file's first record.
        const std::size_t first = h < 1 ? 0 : chart3::PointInHouseRecordStart(h, chart3::HintPointRecord(b));
        page.texts = record(fileOf(folder, "P_IN_H", language), first);
    } else {
        page.texts = record(fileOf(folder, "PLANETS", language),
                            chart3::PlanetsRecordStart(kind, chart3::HintPointRecord(b)));
    }
    return page;
}

double hintLineHeight(const HintPage& page, int width, int height) {
    // The aspect list gets one spare row. With three lines at 640 × 240 this is min(240 / 4, 640 /
    // 32), which is 20.
    const double rows = page.kind == kHintAspects ? static_cast<double>(page.listLines() + 1) : kTextLines;
    return std::min(height / rows, width / kWidthUnits);
}

// For example, u = 20 gives a text height of 18.
int hintTextHeight(double u) { return cut(kTextHeight * u); }

void hintWrite(chart3::DrawTarget& target, int width, int height, double u, const HintPage& page) {
    target.SetTextFace(chart3::kChartFace);
    target.Fill(0, 0, width, height, Settei.CBA);
    target.SetTextBrush(Settei.CBA);
    const int font = hintTextHeight(u);
    if (page.kind != kHintAspects) {
        for (std::size_t i = 0; i < page.texts.size(); ++i)
            target.Text(0, cut(static_cast<double>(i) * u), page.texts[i], Settei.CLI, font);
        return;
    }
    std::size_t row = 0;
    // The line naming a missing file takes row 0 and moves the aspect lines down one row.
    if (!page.missing.empty()) target.Text(0, 0, page.missing, Settei.CLI, font), ++row;
    for (const HoroHintLine& line : page.aspects) {
        // At u = 20 the second aspect line is drawn at y = 20.
        const int y = cut(static_cast<double>(row++) * u);
        target.Text(0, y, line.glyph, Settei.CPL, font);
        target.Text(cut(kMarkX * u), y, line.mark, line.colour, font);
        target.Text(cut(kPartnerX * u), y, line.partner, Settei.CPL, font);
        target.Text(cut(kRestX * u), y, line.rest, Settei.CLI, font);
    }
}

}  // namespace KEB32horon001
