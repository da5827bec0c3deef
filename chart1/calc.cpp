/*
 * Reads the ephemeris for a chart and commits it to the shared chart state. HoroCalc turns
 * HoroData into a moment and reads every point into a scratch copy. Only on success does it store
 * the moment, the sidereal angle, the raw points, the house cusps and the rounded points with
 * their derived frames, in that order. The order matters because the cusps take the Ascendant and
 * point 0 from HoroEphPoints, and the frames take HoroTime and HoroSidereal. A failed read leaves
 * that state alone and shows one message.
 */
#include "calc.h"

#include <cmath>
#include <exception>

#include "chart3/render/houses.h"
#include "chart3/render/ringtime.h"
#include "platform/dialogs.h"
#include "runtime/numbers.h"
#include "shared/astro/constants.h"
#include "shared/astro/coords.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"

namespace KEB32horon001 {

namespace {

// The position mode in which longitudes are brought into 0 to 360 and the obliquity is taken at
// the epoch SYU.
constexpr std::uint8_t kFixedEquinoxMode = 4;
constexpr double kMillionth = 1000000.0;

}  // namespace

std::string ephemerisFailureMessage(const std::string& file) {
    const std::string problem = astro::ephemerisFileProblemText(file);
    // An empty problem text means the file itself is sound, so the failure lies with the moment or
    // the place.
    return problem.empty() ? std::string(kEphemerisMessage) : problem;
}

double chartSidereal(astro::EphmerisTime moment, double longitude) {
    // Worked: day 51544.5 at Greenwich gives s = 11544.5 x 1.002737909 + 0.671262, about
    // 11576.779.
    const double s = (static_cast<double>(moment) / 86400.0 - 40000.0) * 1.002737909 + 0.671262 + longitude / 360.0;
    // floor keeps only the fraction of a turn, negative s included; 0.779 gives about 4.895
    // radians.
    return (s - std::floor(s)) * 2.0 * astro::pi;
}

bool AllPointsRead(const std::string& file, std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric,
                   astro::EphmerisTime epoch, astro::EphmerisTime moment, double longitude, double latitude,
                   astro::PlanetPoints& points) {
    std::int32_t code = 0;
    // A thrown reader error is folded into a nonzero code, so both kinds of failure take the same
    // path.
    try {
        code = astro::PlanetPointDataRead(moment, longitude, latitude, file, mode, nodeKind, topocentric, epoch, points);
    } catch (const std::exception&) {
        code = -1;
    }
    if (code != 0) {
        platform::ShowMessage(ephemerisFailureMessage(file));
        return false;
    }
    // Only mode 4 normalises; other modes keep the reader's longitudes.
    if (mode == kFixedEquinoxMode)
        for (int p = 0; p < kHoroPoints; ++p) points[p].LP = astro::DC360(points[p].LP);
    return true;
}

void OnePointRead(std::int32_t point, astro::PlanetPointData& result, double longitude, double latitude,
                  astro::EphmerisTime moment) {
    // The message names BaseSettei.EPHEMERIS, the same file the quiet read used.
    if (!OnePointReadQuiet(point, result, longitude, latitude, moment))
        platform::ShowMessage(ephemerisFailureMessage(BaseSettei.EPHEMERIS));
}

bool OnePointReadQuiet(std::int32_t point, astro::PlanetPointData& result, double longitude, double latitude,
                       astro::EphmerisTime moment) {
    std::int32_t code = 0;
    try {
        result = astro::PlanetPointDataRead2(moment, longitude, latitude, BaseSettei.EPHEMERIS, BaseSettei.BUNTEN,
                                             Settei.NOD, Settei.SIS, Settei.SYU, point, code);
    } catch (const std::exception&) {
        code = -1;
    }
    if (code != 0) {
        // Only these three fields are reset; the rest of result keeps whatever it held.
        result.LP = 0.0;
        result.DC = 0.0;
        result.DR = 0;
        return false;
    }
    if (BaseSettei.BUNTEN == kFixedEquinoxMode) result.LP = astro::DC360(result.LP);
    return true;
}

void HoroPointsSet(const astro::PlanetPoints& source, std::array<astro::PlanetPointData, kHoroPoints>& target) {
    // In mode 4 the equator is that of the epoch SYU; otherwise it is that of the chart's moment.
    const astro::EphmerisTime t = BaseSettei.BUNTEN == kFixedEquinoxMode ? Settei.SYU : HoroTime;
    const astro::Obliquity eps = astro::obliquityAt(t);
    for (int k = 0; k < kHoroPoints; ++k) {
        astro::PlanetPointData& p = target[k];
        p.LP = astro::Marume(source[k].LP, kMillionth);
        p.DC = astro::Marume(source[k].DC, kMillionth);
        p.DX = astro::Marume(source[k].DX, kMillionth);
        p.DR = source[k].DR;
        // The frames come from the already rounded LP and DC and are then rounded themselves.
        astro::LpDcToRaBpHHxHHz(p.LP, p.DC, eps, HoroSidereal, HoroData.Dlat, p.RA, p.BP, p.HX, p.HZ);
        p.RA = astro::Marume(p.RA, kMillionth);
        p.BP = astro::Marume(p.BP, kMillionth);
        p.HX = astro::Marume(p.HX, kMillionth);
        p.HZ = astro::Marume(p.HZ, kMillionth);
    }
}

void HouseCusps(std::uint8_t system, double latitude, double longitude, astro::EphmerisTime moment) {
    // The requested system may not be the one computed; outcome.system records which one filled
    // HouseCusp.
    const chart3::HouseCuspOutcome outcome =
        chart3::houseCuspsOf(system, moment, longitude, latitude, HoroEphPoints[10].LP, HoroEphPoints[0].LP,
                             BaseSettei.BUNTEN, Settei.SYU, kPlacidusTolerance, HouseCusp);
    HouseSystemUsed = outcome.system;
}

bool HoroCalc() {
    const astro::EphmerisTime moment = chart3::RingMoment(HoroData.Dymd, HoroData.Dhms, BaseSettei.ddu);
    // Reading into a copy keeps HoroEphPoints untouched when the read fails.
    astro::PlanetPoints read = HoroEphPoints;
    if (!AllPointsRead(BaseSettei.EPHEMERIS, BaseSettei.BUNTEN, Settei.NOD, Settei.SIS, Settei.SYU, moment,
                       HoroData.Dlon, HoroData.Dlat, read)) {
        // With an earlier chart, HoroData is rolled back so the shown data match the points; with
        // none, the flag tells the drawing code there is nothing to place.
        if (HoroComputed)
            HoroData = HoroDataComputed;
        else
            HoroPointsMissing = true;
        return false;
    }
    HoroTime = moment;
    HoroSidereal = chartSidereal(HoroTime, HoroData.Dlon);
    HoroEphPoints = read;
    // Needs HoroEphPoints from the line above, since HouseCusps reads the Ascendant and point 0
    // from it.
    HouseCusps(Settei.THO, HoroData.Dlat, HoroData.Dlon, HoroTime);
    HoroPointsSet(HoroEphPoints, HoroPoints);
    HoroDataComputed = HoroData;
    HoroComputed = true;
    // Cleared so that an earlier failure no longer blanks the wheels.
    HoroPointsMissing = false;
    return true;
}

}  // namespace KEB32horon001
