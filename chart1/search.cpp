#include "search.h"

#include "chart1/calc.h"
#include "chart1/state.h"

namespace KEB32horon001 {

namespace {

constexpr std::int32_t kSun = 0, kMoon = 1;

bool longitudeAt(std::int32_t point, astro::EphmerisTime moment, double& longitude) {
    astro::PlanetPointData p;
    const bool read = OnePointReadQuiet(point, p, HoroData.Dlon, HoroData.Dlat, moment);
    longitude = p.LP;
    return read;
}

}  // namespace

std::optional<astro::EphmerisTime> SolarIngressSearch(double target, astro::EphmerisTime start) {
    const chart3::AngleReader sun = [](astro::EphmerisTime moment, double& longitude) {
        return longitudeAt(kSun, moment, longitude);
    };
    return chart3::SeasonSearch(start, target, sun, kSolarBounds);
}

std::optional<astro::EphmerisTime> LunarPhaseSearch(double target, astro::EphmerisTime start) {
    const chart3::AngleReader elongation = [](astro::EphmerisTime moment, double& angle) {
        double sun = 0.0, moon = 0.0;
        if (!longitudeAt(kSun, moment, sun) || !longitudeAt(kMoon, moment, moon)) return false;
        angle = moon - sun;
        return true;
    };
    return chart3::MoonPhaseSearch(start, target, elongation, kLunarBounds);
}

}  // namespace KEB32horon001
