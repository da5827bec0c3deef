#include "sunmoontimes.h"

#include <algorithm>
#include <cmath>

#include "chart3/render/housecusp.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr const char* kHeadings[kSunMoonColumns] = {"N_house-N_planet", "N_house-P_planet", "N_house-T_planet",
                                                     "P_house-P_planet", "P_house-T_planet", "T_house-T_planet"};
constexpr int kHouses = 12;

}  // namespace

std::optional<double> SunMoonEntry(double g, const SunMoonCusps& cusps, std::int32_t ring, std::int32_t houseSystem,
                                   bool before, double start, double period) {
    if (!HasTwelveHouseCusps(houseSystem)) return std::nullopt;
    const auto r = static_cast<std::size_t>(ring);
    const auto cusp = [&](std::int32_t house) {
        return cusps[static_cast<std::size_t>(*HouseCuspRow(houseSystem, house))][r];
    };
    for (std::int32_t h = 1; h <= kHouses; ++h) {
        const double a = cusp(h);
        const double e = cusp(h % kHouses + 1);
        const double d1 = astro::DC180(a - g), d2 = astro::DC180(e - g);
        if (d1 < 0.0 && d2 > 0.0) {
            const double sigma = before ? 1.0 : -1.0;
            return start + astro::DC180(d1) * sigma / astro::DC180(d2 - d1) * period;
        }
    }
    return std::nullopt;
}

std::string SunMoonMomentText(double dayNumber, double zone) {
    double y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, date = 0, time = 0;
    astro::JuliandaystoDYDT(dayNumber, zone, 0, y, mo, d, h, mi, s, date, time);
    return runtime::FormatFloat("00000000", date) + " " + runtime::FormatFloat("000000", time);
}

void SunMoonTimesDraw(DrawTarget& target, int width, int height, const SunMoonView& view) {
    target.SetTextFace(kChartFace);
    target.SetTextBrush(view.back);
    target.Fill(0, 0, width, height, view.back);
    const double u = std::min(width / 60.0, height / 57.0);
    const int font = static_cast<int>(u);
    const auto text = [&](double x, double y, const std::string& t) {
        target.Text(static_cast<int>(x * u), static_cast<int>(y * u), t, view.line, font);
    };
    const bool houses = HasTwelveHouseCusps(view.houseSystem);
    const bool before = view.transitMode >= 5;
    const struct {
        const std::string& title;
        double period;
    } blocks[2] = {{view.lunarTitle, kLunarTimePeriod}, {view.solarTitle, kSolarTimePeriod}};
    for (int b = 0; b < 2; ++b) {
        const double top = 28.0 * b;
        text(3, top, blocks[b].title);
        text(2, top + 1, "Fast Date=" + SunMoonMomentText(view.start, view.zone));
        text(2, top + 2, "Last Date=" + SunMoonMomentText(view.start + blocks[b].period, view.zone));
        if (!houses) {
            text(2, top + 4, view.noCuspNote);
            continue;
        }
        for (int j = 0; j < kSunMoonColumns; ++j) {
            text(2 + 9.5 * j, top + 3, kHeadings[j]);
            const auto ring = static_cast<std::size_t>(kSunMoonPointRing[static_cast<std::size_t>(j)]);
            for (int k = 0; k < kSunMoonRows; ++k) {
                const auto p = static_cast<std::size_t>(SunMoonRowPoint(k));
                const std::optional<double> m =
                    SunMoonEntry(view.longitude[p][ring], view.cusps, kSunMoonCuspRing[static_cast<std::size_t>(j)],
                                 view.houseSystem, before, view.start, blocks[b].period);
                if (m) text(2 + 9.5 * j, top + 4 + 1.05 * k, view.glyphs[p] + SunMoonMomentText(*m, view.zone));
            }
        }
    }
}

}  // namespace chart3
