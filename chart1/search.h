// The season and lunation searches of the single-wheel program: the moment
// at which the Sun reaches a longitude, or the Moon an angle from the Sun,
// read with OnePointRead at the place of HoroData. The iterations are the
// main program's (chart3/render/eventsearch.h) with this program's bounds.
#pragma once

#include <optional>

#include "chart3/render/eventsearch.h"
#include "shared/astro/ephemeris.h"

namespace KEB32horon001 {

// Seasons: jump a year on the target at 0 and 360; 11 corrections. Phases:
// a new moon within 0.002 degree; 16 corrections.
inline constexpr chart3::AngleSearchBounds kSolarBounds{0.005, 1e-9, 11, true};
inline constexpr chart3::AngleSearchBounds kLunarBounds{0.002, 1e-5, 16};

// The Sun at `target` degrees (0, 90, 180, 270, 360) near `start`; nothing
// once a read fails (the search ends there, without a message).
std::optional<astro::EphmerisTime> SolarIngressSearch(double target, astro::EphmerisTime start);

// The Moon `target` degrees from the Sun near `start`, from two reads a
// step (Sun, then Moon); nothing once a read fails.
std::optional<astro::EphmerisTime> LunarPhaseSearch(double target, astro::EphmerisTime start);

}  // namespace KEB32horon001
