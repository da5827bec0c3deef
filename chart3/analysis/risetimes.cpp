/*
 * Finds when a chart point rises at a place. It steps from a start moment with steps sized by the
 * point's altitude, halves the bracketing pair down to one second, and falls back to a fixed
 * correction loop when no crossing turns up within 25 hours. Every position comes through a
 * RisePointReader, so the file reader built by EphemerisRiseReader and any other reader plug in
 * alike. Any failed read ends the search with `read` left false. RiseSearchStart supplies the
 * start, and RiseRowTexts formats the found moment.
 */
#include "risetimes.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "chart3/render/pointrows.h"
#include "chart3/render/wrappers.h"
#include "runtime/exceptions.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

// Above any listed point's rate of change of altitude (Earth's turn plus
// the Moon's own motion), degrees a second: from altitude h no crossing
// can lie nearer than |h| / kMaxAltitudeRate seconds.
constexpr double kMaxAltitudeRate = 20.0 / 3600.0;
// Bound on how far the stepping search may move from the start before giving up and using the
// fallback passes.
constexpr astro::EphmerisTime kSearchSpan = 25 * 3600;
// Floor on a step, so that a point sitting near altitude 0 still advances by a minute each try.
constexpr astro::EphmerisTime kMinStep = 60;
constexpr int kFallbackPasses = 21;
constexpr double kSettled = 0.0001;

// Altitude from the point's LP and DC at moment t, seen from the given place.
double altitude(const astro::PlanetPointData& p, astro::EphmerisTime t, double lon, double lat) {
    return HorizonAltitude(t, p.LP, p.DC, lon, lat);
}

}  // namespace

RisePointReader EphemerisRiseReader(const std::string& file, std::uint8_t mode, std::uint8_t nodeKind,
                                    std::uint8_t topocentric, astro::EphmerisTime epoch, double placeLongitude,
                                    double placeLatitude) {
    // The lambda captures by value, so the file name and options live in the closure after the
    // caller's arguments are gone. A nonzero code or an EInOutError both become nullopt.
    return [=](std::int32_t point, astro::EphmerisTime t) -> std::optional<astro::PlanetPointData> {
        std::int32_t code = 0;
        try {
            astro::PlanetPointData p = astro::PlanetPointDataRead2(t, placeLongitude, placeLatitude, file, mode,
                                                                   nodeKind, topocentric, epoch, point, code);
            if (code == 0) return p;
        } catch (const runtime::EInOutError&) {
        }
        return std::nullopt;
    };
}

astro::EphmerisTime RiseSearchStart(astro::EphmerisTime natal, double zone) {
    // Worked example: a natal moment of 0.7 day with a zone of 0.375 gives trunc(0.7 + 0.375 +
    // 0.5) = 1, so the start is 86400 s.
    return static_cast<astro::EphmerisTime>(std::trunc(static_cast<double>(natal) / 86400.0 + zone + 0.5)) * 86400;
}

RiseMoment RiseMomentFind(const RisePointReader& read, std::int32_t point, astro::EphmerisTime start,
                          double placeLongitude, double placeLatitude) {
    RiseMoment out;
    std::optional<astro::PlanetPointData> p = read(point, start);
    if (!p) return out;
    double h = altitude(*p, start, placeLongitude, placeLatitude);
    // Up at the start: back to the rise before it; else on to the next.
    const astro::EphmerisTime dir = h > 0.0 ? -1 : 1;
    astro::EphmerisTime t = start;
    while (std::llabs(t - start) < kSearchSpan) {
        const auto step =
            std::max(kMinStep, static_cast<astro::EphmerisTime>(std::fabs(h) / kMaxAltitudeRate));
        const astro::EphmerisTime next = t + dir * step;
        const std::optional<astro::PlanetPointData> q = read(point, next);
        if (!q) return out;
        const double hn = altitude(*q, next, placeLongitude, placeLatitude);
        // Moving forward, a crossing shows as the point now being above; moving back, as the point
        // now being at or below 0.
        if ((dir > 0) == (hn > 0.0)) {
            // Below at `below`, above at `above`: halve to a second.
            astro::EphmerisTime below = dir > 0 ? t : next, above = dir > 0 ? next : t;
            // Keeps `below` at or under 0 and `above` over 0, ending one second apart. The moment
            // is therefore the first second found above the horizon.
            while (above - below > 1) {
                const astro::EphmerisTime mid = below + (above - below) / 2;
                const std::optional<astro::PlanetPointData> m = read(point, mid);
                if (!m) return out;
                (altitude(*m, mid, placeLongitude, placeLatitude) > 0.0 ? above : below) = mid;
            }
            // Read again at `above`, since the last bisection read may have been at `below`.
            const std::optional<astro::PlanetPointData> a = read(point, above);
            if (!a) return out;
            out.moment = above;
            out.position = *a;
            out.rises = out.read = true;
            return out;
        }
        t = next;
        h = hn;
    }
    // No rise near the start: the passes of the correction from the start.
    t = start;
    for (int pass = 0; pass < kFallbackPasses; ++pass) {
        p = read(point, t);
        if (!p) return out;
        h = altitude(*p, t, placeLongitude, placeLatitude);
        out.position = *p;
        // Each pass moves t back by the altitude share of a day. For example, h = 2 degrees gives
        // 864 s earlier, and a negative h moves t later. `rises` stays false on this path.
        t -= static_cast<astro::EphmerisTime>(std::trunc(h / 200.0 * 86400.0));
        if (std::fabs(h) < kSettled) break;
    }
    out.moment = t;
    out.read = true;
    return out;
}

std::array<std::string, 4> RiseRowTexts(std::int32_t point, const RiseMoment& rise, double zone) {
    std::array<std::string, 4> cells;
    if (!rise.read) return cells;
    cells[0] = PointGlyphText[static_cast<std::size_t>(point)];
    const double lp = astro::DC360(rise.position.LP);
    // The clamp keeps the index within the twelve sign glyphs. For example, 217.12 gives sign 7
    // and "07.12"; "%05.2f" pads to five characters.
    const int sign = std::min(11, static_cast<int>(lp / 30.0));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%05.2f", lp - 30.0 * sign);
    cells[1] = SignGlyphText[static_cast<std::size_t>(sign)] + buf;
    double y = 0, mo = 0, d = 0, hh = 0, mi = 0, s = 0, date = 0, time = 0;
    // Only the civil year, month, day, hour and minute in the zone are used for the cells.
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(rise.moment, zone, 0, y, mo, d, hh, mi, s, date, time);
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d));
    cells[2] = buf;
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(hh), static_cast<int>(mi));
    cells[3] = buf;
    return cells;
}

}  // namespace chart3
