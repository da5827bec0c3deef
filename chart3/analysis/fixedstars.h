// The fixed stars: the catalogue fixdstar.txt (five lines a star: ecliptic
// longitude, latitude and visual magnitude of J2000, each the first number
// of its line, then the name and a description), the place of a star at a
// chart moment, and the star table of one ring: the aspect each of the
// ring's 24 points makes to each star, with the star's sign, degree,
// declination and magnitude, or its name, or its description.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/astro/ephemeris.h"
#include "shared/astro/timescales.h"

namespace chart3 {

class DrawTarget;

inline constexpr int kFixedStarCount = 111;
inline constexpr int kFixedStarPoints = 24;
inline constexpr const char* kFixedStarFile = "fixdstar.txt";
// The catalogue's equinox, in EphmerisTime seconds.
inline constexpr double kFixedStarEpoch = 4.4533152e9;

struct FixedStar {
    double longitude = 0.0;  // degrees, equinox of the catalogue
    double latitude = 0.0;
    double magnitude = 0.0;
    std::string name;
    std::string description;
};

// The 111 stars of a catalogue file (CP932). Read without messages: a
// missing or unreadable file, a short file and a line that holds no number
// leave zeros and empty texts; lines after the 111th star are not read.
std::vector<FixedStar> ReadFixedStars(const std::string& path);

// A star's longitude carried from the catalogue's equinox to that of
// `moment` by the general precession in longitude, within 0 to 360.
double FixedStarLongitude(double catalogueLongitude, double moment);

// Which texts stand beside the aspect cells.
enum FixedStarColumnKind : std::int32_t { kStarPlace = 0, kStarName = 1, kStarDescription = 2 };

// What the table shows besides the stars.
struct FixedStarsView {
    std::array<astro::PlanetPointData, kFixedStarPoints> points{};  // the ring's points
    std::array<std::string, kFixedStarPoints> glyphs;               // the points' glyph texts
    std::array<double, 10> orbs{};                                  // the orb row ONN
    std::array<std::uint8_t, 26> aspectOff{};                       // the switch row ATT
    std::int32_t compareMode = 0;                                   // the finder's degree comparison
    std::int32_t capFlag = 0;                                       // display precision: degree cap
    std::int32_t column = kStarPlace;
    double moment = kFixedStarEpoch;                 // the equinox the stars are carried to
    astro::EphmerisTime obliquityMoment = 0;         // the obliquity of the declinations
    std::string dateText;                            // above the first star's texts
    std::string magnitudeSuffix;
    std::int32_t back = 0xFFFFFF, line = 0, sign = 0, value = 0;
    std::array<std::array<std::int32_t, 2>, 27> aspectColour{};  // [aspect + 1][wide, tight]
};

// The table's unit for a picture `width` pixels wide: width / 40, at most 40.
int FixedStarUnit(int width);
// The picture's height for that unit: 135 units.
int FixedStarTableHeight(int unit);

// The table on a picture `width` pixels wide; returns its unit. Star s stands
// in row s + s / 10 + 1, a header row of point glyphs above every tenth.
int FixedStarsWrite(DrawTarget& target, int width, const std::vector<FixedStar>& stars, const FixedStarsView& view);

}  // namespace chart3
