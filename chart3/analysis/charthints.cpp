#include "charthints.h"

#include <cmath>

#include "chart3/render/aspectfind.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/ringlabels.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "hinttexts.h"
#include "pointhouse.h"
#include "runtime/numbers.h"

namespace chart3 {

namespace {

constexpr std::int32_t kFilterRow = 6;  // the aspect filter's row
constexpr std::int32_t kRangeRow = 7;   // the degree-range comparison's row

const astro::PlanetPointData& chartPoint(std::int32_t p, std::int32_t r) {
    return ChartPoints.at(static_cast<std::size_t>(p)).at(static_cast<std::size_t>(r))[kPaneFirst];
}

// The aspect row of a pair of rings: natal-natal 0, natal-progressed 1,
// natal-transit 2, progressed-progressed 3, progressed-transit 4,
// transit-transit 5.
std::int32_t ringPairRow(std::int32_t a, std::int32_t b) {
    if (a > b) std::swap(a, b);
    static constexpr std::int32_t rows[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
    return rows[a][b];
}

enum class ViewKind { Single, Triple, Double, None };

struct Pass {
    std::int32_t ring;  // the partners' ring kind
    std::int32_t pairRow;
};

ViewKind viewKind(std::int32_t view) {
    if (view >= 2 && view <= 4) return ViewKind::Single;
    if (view == 0) return ViewKind::Triple;
    if (view >= 5 && view <= 7) return ViewKind::Double;
    return ViewKind::None;
}

std::vector<Pass> passesOf(std::int32_t view, std::int32_t r) {
    switch (view) {
        case 2: return {{r, 0}};
        case 3: return {{r, 3}};
        case 4: return {{r, 5}};
        case 0: return {{0, ringPairRow(r, 0)}, {1, ringPairRow(r, 1)}, {2, ringPairRow(r, 2)}};
        case 5: return {{0, ringPairRow(r, 0)}, {2, ringPairRow(r, 2)}};
        case 6: return {{0, ringPairRow(r, 0)}, {1, ringPairRow(r, 1)}};
        case 7: return {{1, ringPairRow(r, 1)}, {2, ringPairRow(r, 2)}};
        default: return {};
    }
}

std::string ringLetter(std::int32_t r) { return r == 0 ? "n" : r == 1 ? "p" : "t"; }

std::string labelOf(std::int32_t point, std::int32_t ring) {
    std::string label;
    RingPointLabel(point, ring, label);
    return label;
}

std::int32_t lineColour(std::int32_t aspect, std::int32_t tight) {
    return WorkingSettingSet.AspectLineColor[aspect + 1][tight ? 1 : 0];
}

}  // namespace

std::string HintLine::Text() const {
    std::string text;
    for (const std::string& f : fields) text += f;
    return text;
}

std::int32_t PointHouse(std::int32_t point, std::int32_t ring) {
    if (CurrentTab < 0 || point < 0 || point >= kChartPointCount || ring < 0 || ring >= kRingKindCount) return -1;
    const ChartVal& tab = ChartTab[CurrentTab];
    const double g = PointCoordinate(chartPoint(point, ring), CoordSystem);
    const std::int32_t column = tab.Vgamen >= 1 && tab.Vgamen <= 3 ? 0 : ring;
    CuspColumn cusps{};
    for (std::size_t row = 0; row < cusps.size(); ++row) cusps[row] = CuspTable[row][static_cast<std::size_t>(column)];
    return HouseOfCoordinate(g, cusps, tab.TIHOUSE);
}

std::vector<HintLine> AspectHintList(std::int32_t target, const AspectTexts& texts) {
    std::vector<HintLine> lines;
    if (CurrentTab < 0 || target < 0) return lines;
    const std::int32_t r = target / 100, p = target % 100;
    if (r >= kRingKindCount || p >= kChartPointCount) return lines;
    const ChartVal& tab = ChartTab[CurrentTab];
    const ViewKind kind = viewKind(tab.Vgamen);
    const SettingSet& w = WorkingSettingSet;
    for (const Pass& pass : passesOf(tab.Vgamen, r)) {
        const std::int32_t s = pass.ring;
        const std::int32_t pairRow = pass.pairRow;
        const std::int32_t working = AspectFilter != -1 ? kFilterRow : AspectCompareMode == 1 ? kRangeRow : pairRow;
        const std::uint8_t* switches = kind == ViewKind::Double ? w.AspectKindOff[working] : w.AspectKindOff[pairRow];
        const double* orbs = w.AspectOrb[working];
        // The row whose bytes a found aspect (or parallel) must pass.
        const std::uint8_t* further = kind == ViewKind::Triple   ? w.AspectKindOff[working]
                                      : kind == ViewKind::Double ? w.AspectKindOff[pairRow]
                                                                 : nullptr;
        const std::uint8_t* parallelRow = kind == ViewKind::Single   ? w.AspectKindOff[working]
                                          : kind == ViewKind::Triple ? w.AspectKindOff[pairRow]
                                                                     : nullptr;
        std::int32_t first = 0, last = 47;
        if (tab.VgamenMem == 1) last = 23;
        if (tab.VgamenMem == 2) first = 23;
        if (s == 2) first = 0, last = 23;
        const bool ownLabels = kind != ViewKind::Single;
        const std::string pointLabel = ownLabels ? labelOf(p, r) : ringLetter(r);
        const std::string partnerLetter = ringLetter(r);
        for (std::int32_t u = first; u <= last; ++u) {
            if (w.AspectPointOff[u][s] != 0) continue;
            if (u == p && s == r) continue;
            const astro::Aspects f = AspectFind(chartPoint(p, r), chartPoint(u, s), CoordSystem, orbs, switches);
            const std::string partnerLabel = ownLabels ? labelOf(u, s) : partnerLetter;
            const std::string& pointGlyph = PointGlyphText[static_cast<std::size_t>(p)];
            const std::string& partnerGlyph = PointGlyphText[static_cast<std::size_t>(u)];
            if (f.Asp != -1 && (further == nullptr || further[f.Asp] == 0) && lines.size() < kHintLineLimit) {
                HintLine line;
                line.fields = {pointGlyph,
                               pointLabel,
                               AspectLabels[0][static_cast<std::size_t>(f.Asp + 1)] + (f.Aas == 0 ? "接" : "離"),
                               partnerGlyph,
                               partnerLabel,
                               runtime::FormatFloat(" 0.00", std::fabs(f.Aor)) + " " +
                                   texts.Text(p, u, HintAspectClass(f.Asp))};
                line.colour = lineColour(f.Asp, f.Ast);
                line.key = std::fabs(f.Aor);
                lines.push_back(std::move(line));
            }
            if (parallelRow == nullptr) continue;
            const struct {
                bool found;
                std::int32_t code, tight;
                double orb;
            } parallels[2] = {{f.Ppp == kAspectParallel && f.Ppt == 1, kAspectParallel, f.Ppt, f.pop},
                              {f.Ppc == kAspectContraParallel && f.Pct == 1, kAspectContraParallel, f.Pct, f.poc}};
            for (const auto& par : parallels) {
                if (!par.found || parallelRow[par.code] != 0 || lines.size() >= kHintLineLimit) continue;
                HintLine line;
                line.fields = {pointGlyph,
                               pointLabel,
                               glyphText(par.code == kAspectParallel ? 0x2C : 0x2D) + "　",
                               partnerGlyph,
                               partnerLabel,
                               runtime::FormatFloat(" 0.00", par.orb) + " " + texts.Text(p, u, 0)};
                line.colour = lineColour(par.code, par.tight);
                line.key = par.orb;
                lines.push_back(std::move(line));
            }
        }
    }
    SortHintLines(lines, [](const HintLine& l) { return l.key; });
    return lines;
}

}  // namespace chart3
