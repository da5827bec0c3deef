#include "revolutiondates.h"

#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "housecusp.h"
#include "pointrows.h"
#include "primitives.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr std::int32_t kPane = 1;
constexpr std::int32_t kTransitRing = 2;
constexpr double kYearDays = 365.2425;
constexpr double kSiderealMonthDays = 27.322;
constexpr std::int32_t kHouses = 12;

// Solar returns and their converse forms turn with the year.
bool solarMode(std::uint8_t mode) { return mode == 1 || mode == 2 || mode == 6 || mode == 7; }

// Eight digits of a date, six of a time.
std::string digits(double value, int width) {
    std::string s = std::to_string(astro::Trunc(value));
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

}  // namespace

void RevolutionDatesDraw(std::int32_t tab, const std::string& heading, double zone) {
    const ChartVal& t = ChartTab[tab];
    if (t.TITRAN == 0) return;
    PaneDrawing drawing(kPane);
    const double u = DrawUnit;
    const std::int32_t line = WorkingSettingSet.ChartColors.LineColor;
    const std::int32_t back = WorkingSettingSet.ChartColors.BackColor;
    const int x1 = static_cast<int>(astro::Trunc(32 * u)), y1 = static_cast<int>(astro::Trunc(2 * u - 1));
    const int x2 = static_cast<int>(astro::Trunc(42 * u)), y2 = static_cast<int>(astro::Trunc(28.15 * u + 1));
    if (DrawTarget* target = CurrentDrawTarget(kPane)) target->Fill(x1, y1, x2, y2, back);
    CanvasLineDraw(line, kPenSolid, kPenModeCopy, x1, y1, x2 - 1, y1, kPane);
    CanvasLineDraw(line, kPenSolid, kPenModeCopy, x2 - 1, y1, x2 - 1, y2 - 1, kPane);
    CanvasLineDraw(line, kPenSolid, kPenModeCopy, x2 - 1, y2 - 1, x1, y2 - 1, kPane);
    CanvasLineDraw(line, kPenSolid, kPenModeCopy, x1, y2 - 1, x1, y1, kPane);
    CanvasTextWrite(heading, line, kPane, 33 * u, 2 * u, 1);

    const double period = solarMode(t.TITRAN) ? kYearDays : kSiderealMonthDays;
    const double direction = t.TITRAN < 5 ? -1 : 1;
    const double start = astro::DYDTtoJuliandays(t.TData.Dymd, t.TData.Dhms, zone, 0);
    DayNumber = start;
    for (int i = 0; i < 24; ++i) {
        if (i == 10 || i == 11) continue;
        const double c = ChartPoints[static_cast<std::size_t>(i)][kTransitRing][kPane].LP;
        // The point's share of its house of the transit ring (none under a
        // system without twelve cusps).
        for (std::int32_t house = 1; house <= kHouses; ++house) {
            const std::optional<double> from = HouseCusp(t.TIHOUSE, kTransitRing, house);
            const std::optional<double> to = HouseCusp(t.TIHOUSE, kTransitRing, house % kHouses + 1);
            if (!from || !to) break;
            const double a = astro::DC180(*from - c);
            const double b = astro::DC180(*to - c);
            if (a < 0 && b > 0) {
                const double day = start + period * direction * astro::DC180(a) / astro::DC180(b - a);
                double y, mo, d, h, mi, s;
                astro::JuliandaystoDYDT(day, zone, 0, y, mo, d, h, mi, s, WorkDate, WorkTime);
                CanvasTextWrite(
                    PointGlyphText[static_cast<std::size_t>(i)] + digits(WorkDate, 8) + " " + digits(WorkTime, 6), line,
                    kPane, 32.8 * u, (3 + 1.05 * i) * u, 1);
                break;
            }
        }
    }
}

}  // namespace chart3
