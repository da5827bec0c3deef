// The rise times of the chart points: for each listed point the moment at
// which it rises through altitude 0 (no refraction, semi-diameter or dip)
// at a place, searched from the day boundary nearest the natal moment, and
// the point's position at that moment.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "shared/astro/ephemeris.h"
#include "shared/astro/timescales.h"

namespace chart3 {

// The points listed, one a row: 0 to 9 and 15 to 21.
inline constexpr std::array<std::int32_t, 17> kRisePoints = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21};

// Reads one point at a moment; nothing when the reader cannot give it.
using RisePointReader = std::function<std::optional<astro::PlanetPointData>(std::int32_t point, astro::EphmerisTime)>;

// The reader of the ephemeris file with the given options.
RisePointReader EphemerisRiseReader(const std::string& file, std::uint8_t mode, std::uint8_t nodeKind,
                                    std::uint8_t topocentric, astro::EphmerisTime epoch, double placeLongitude,
                                    double placeLatitude);

struct RiseMoment {
    bool read = false;   // false: the reader failed, nothing to list
    bool rises = false;  // false: no rise near the start; the moment of the fallback passes
    astro::EphmerisTime moment = 0;
    astro::PlanetPointData position;  // the point at `moment`
};

// The day boundary of the zone (days, east positive) nearest the moment.
astro::EphmerisTime RiseSearchStart(astro::EphmerisTime natal, double zone);

// The rise of a point near `start`: the last rise before it when the point
// is then above the horizon, else the next one, found to about a second
// wherever it lies within 25 hours of the start. A point that does not rise
// there is given the moment after 21 passes of the correction
// t := t - trunc(h / 200 x 86400) s (h the altitude in degrees).
RiseMoment RiseMomentFind(const RisePointReader& read, std::int32_t point, astro::EphmerisTime start,
                          double placeLongitude, double placeLatitude);

// The four cells of a row: point glyph; sign glyph and degrees in the sign
// "00.00"; civil date "0000/00/00" and time "00:00" in the zone. Blank
// cells when the point could not be read.
std::array<std::string, 4> RiseRowTexts(std::int32_t point, const RiseMoment& rise, double zone);

}  // namespace chart3
