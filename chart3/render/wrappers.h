// The main program's ephemeris wrappers and small point routines: every
// ring reads the ephemeris through AllPointsRead or OnePointRead, which hand
// on the reader options of the chart state and the basic settings and turn
// a failed read into the substitute the chart goes on with.
#pragma once

#include <cstdint>
#include <string>

#include "chartstate.h"
#include "pointcoordinate.h"
#include "precession.h"
#include "shared/astro/ephemeris.h"

namespace chart3 {

// The redraw's message for rings the ephemeris could not serve.
inline constexpr const char* kOutsideEphemerisMessage =
    "暦表ファイルが無いか、その範囲外の日時です。読めない円は点も表の値も描きません。";

// Own caption of a failed point read; common captions of the eclipse marks.
inline constexpr int kCaptionPointReadFailed = 164;
inline constexpr int kCaptionSolarEclipse = 482;
inline constexpr int kCaptionLunarEclipse = 486;

// Points 0 to 23 of a moment and place into `points`.
// Given:    moment .. epoch   as astro::PlanetPointDataRead
// Returned: points            the reader's table; in position mode 4 every
//                             longitude reduced to 0..360. After a failed
//                             read (any code but 0, or an I/O error) all
//                             zeros.
// A failed read is counted in EphemerisReadFailures and stops the animation
// timer of the chart window. Nothing is shown and no error escapes.
void AllPointsRead(astro::EphmerisTime moment, double longitude, double latitude, const std::string& file,
                   std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric, astro::EphmerisTime epoch,
                   astro::PlanetPoints& points);

// AllPointsRead with the program's reader options: EPHEMERIS and BUNTEN of
// the basic settings, NodeKind, TopocentricFlag and EquinoxEpoch.
void AllPointsRead(astro::EphmerisTime moment, double longitude, double latitude, astro::PlanetPoints& points);

// One point 0 to 23 with the program's reader options. A failed read is
// counted, shows own caption 164 unless EphemerisFailuresCollected is set,
// and zeroes LP, DC and DR of the result. `unused` is the
// argument callers hand over and the routine ignores.
void OnePointRead(std::int32_t point, astro::PlanetPointData& result, astro::EphmerisTime moment, double longitude,
                  double latitude, std::int32_t unused = 0);


// Ring kind shown by a view code's single-ring windows (3 above 8), and the
// ring kind drawn innermost.
std::int32_t ViewRingIndex(std::int32_t view);
std::int32_t ViewInnerRing(std::int32_t view);

// A number text; an empty text or one that is no number gives 0.
double SafeStrToFloat(const std::string& text);

// The eclipse mark of a ring named after a new or full moon: `result` is the
// name, or common caption 482 (solar) or 486 (lunar) when the Sun and the
// Moon of ring `ringKind` of pane 1 stand close enough to the node.
void EclipseTest(const std::string& name, const ChartPointTable& chart, std::int32_t ringKind, std::string& result);

// Altitude (degrees) of an ecliptic longitude and declination above the
// horizon of a place at a moment.
double HorizonAltitude(astro::EphmerisTime moment, double longitude, double declination, double placeLongitude,
                       double placeLatitude);

// Counts of the ephemeris reads through the wrappers since program start
// (table reads and point reads), for benchmarks.
std::int64_t ephemerisTableReads();
std::int64_t ephemerisPointReads();

}  // namespace chart3
