// The chart computation of the single-wheel program: the moment, the local
// sidereal angle, the points in every frame and the house cusps of HoroData.
#pragma once

#include <cstdint>
#include <string>

#include "chart1/state.h"

namespace KEB32horon001 {

// Shown once per failed read of a sound file.
inline constexpr const char* kEphemerisMessage = "天文暦が無いか範囲外です。";

// The message of a failed read of the ephemeris file `file`: what is wrong
// with the file, by its full path, or kEphemerisMessage when the file is
// sound.
std::string ephemerisFailureMessage(const std::string& file);

// Tolerance of the Placidus iteration (radians).
inline constexpr double kPlacidusTolerance = 1e-5;

// The local sidereal angle (radians, 0 to 2 pi) of the chart: the day count
// of terrestrial time (no delta T taken off),
// s = (moment / 86400 - 40000) 1.002737909 + 0.671262 + longitude / 360.
double chartSidereal(astro::EphmerisTime moment, double longitude);

// Points 0 to 23 of a moment and place into `points`. Any code but 0 (and
// an unreadable file) shows the ephemeris message once and leaves the
// table as the reader left it. In position mode 4 longitudes are put in
// 0 to 360. Returns false after a failed read.
bool AllPointsRead(const std::string& file, std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric,
                   astro::EphmerisTime epoch, astro::EphmerisTime moment, double longitude, double latitude,
                   astro::PlanetPoints& points);

// One point 0 to 23 at a moment and place with the program's reader
// options (EPHEMERIS, BUNTEN, NOD, SIS, SYU). A failed read shows the
// ephemeris message and sets LP, DC and DR to 0.
void OnePointRead(std::int32_t point, astro::PlanetPointData& result, double longitude, double latitude,
                  astro::EphmerisTime moment);

// OnePointRead without the message: false after a failed read (the
// result then as OnePointRead leaves it).
bool OnePointReadQuiet(std::int32_t point, astro::PlanetPointData& result, double longitude, double latitude,
                       astro::EphmerisTime moment);

// The chart points from the reader's table: LP, DC, DX rounded to 0.000001
// degree, DR copied, RA, BP, HX, HZ from LP and DC at the sidereal angle
// and latitude of the chart (the equator of SYU in position mode 4).
void HoroPointsSet(const astro::PlanetPoints& source, std::array<astro::PlanetPointData, kHoroPoints>& target);

// The cusps of the chart into HouseCusp and the system they follow into
// HouseSystemUsed: at latitudes of 76 degrees and more (and where Placidus
// or Koch have no cusps) a computed system gives the Equal houses for this
// chart alone; the choice THO is never changed.
void HouseCusps(std::uint8_t system, double latitude, double longitude, astro::EphmerisTime moment);

// HoroTime, HoroSidereal, HoroEphPoints, HouseCusp and HoroPoints of
// HoroData. When the ephemeris cannot serve the moment (or the place) the
// ephemeris message is shown once and the chart stays as last computed:
// HoroData is put back to HoroDataComputed and nothing else changes (with
// no chart computed yet, HoroPointsMissing is set). Returns false then.
bool HoroCalc();

}  // namespace KEB32horon001
