#include "wrappers.h"

#include <cmath>

#include "chart3/settings/mainwindow_iface.h"
#include "chartwindow.h"
#include "eclipse.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {

namespace {

std::int64_t tableReads = 0;
std::int64_t pointReads = 0;

constexpr std::uint8_t kFixedEquinoxMode = 4;

}  // namespace

std::int64_t ephemerisTableReads() { return tableReads; }
std::int64_t ephemerisPointReads() { return pointReads; }

void AllPointsRead(astro::EphmerisTime moment, double longitude, double latitude, const std::string& file,
                   std::uint8_t mode, std::uint8_t nodeKind, std::uint8_t topocentric, astro::EphmerisTime epoch,
                   astro::PlanetPoints& points) {
    ++tableReads;
    std::int32_t code = 0;
    try {
        code =
            astro::PlanetPointDataRead(moment, longitude, latitude, file, mode, nodeKind, topocentric, epoch, points);
    } catch (const runtime::EInOutError&) {
        code = -1;
    }
    if (code != 0) {
        // Nothing of another ring stands in for the points the file could
        // not give: the table is cleared, and the failure counted.
        ++EphemerisReadFailures;
        if (ChartWindow* window = chartWindow()) window->StopAnimationTimer();
        points = astro::PlanetPoints{};
        return;
    }
    // The fixed-equinox frame gives longitudes from -180; the chart keeps 0 to 360.
    if (mode == kFixedEquinoxMode)
        for (int p = 0; p < 24; ++p) points[p].LP = astro::DC360(points[p].LP);
}

void AllPointsRead(astro::EphmerisTime moment, double longitude, double latitude, astro::PlanetPoints& points) {
    const astro::UtavoBaseSettei& settings = Form001().BaseSettei();
    AllPointsRead(moment, longitude, latitude, settings.EPHEMERIS, settings.BUNTEN, NodeKind, TopocentricFlag,
                  EquinoxEpoch, points);
}

void OnePointRead(std::int32_t point, astro::PlanetPointData& result, astro::EphmerisTime moment, double longitude,
                  double latitude, std::int32_t /*unused*/) {
    ++pointReads;
    MainWindowIface& main = Form001();
    const astro::UtavoBaseSettei& settings = main.BaseSettei();
    std::int32_t code = 0;
    try {
        result = astro::PlanetPointDataRead2(moment, longitude, latitude, settings.EPHEMERIS, settings.BUNTEN, NodeKind,
                                             TopocentricFlag, EquinoxEpoch, point, code);
    } catch (const runtime::EInOutError&) {
        code = -1;
    }
    if (code != 0) {
        ++EphemerisReadFailures;
        if (!EphemerisFailuresCollected) platform::ShowMessage(main.OwnCaptions()[kCaptionPointReadFailed]);
        result.LP = 0.0;
        result.DC = 0.0;
        result.DR = 0;
        return;
    }
    if (settings.BUNTEN == kFixedEquinoxMode) result.LP = astro::DC360(result.LP);
}

std::int32_t ViewRingIndex(std::int32_t view) {
    static constexpr std::int32_t ring[9] = {0, 0, 0, 1, 2, 0, 1, 2, 0};
    if (view > 8) return 3;
    if (view < 0) return 0;
    return ring[view];
}

std::int32_t ViewInnerRing(std::int32_t view) {
    static constexpr std::int32_t ring[9] = {0, 0, 0, 1, 2, 0, 0, 1, 0};
    if (view < 0 || view > 8) return 0;
    return ring[view];
}

double SafeStrToFloat(const std::string& text) {
    return runtime::StrToFloatDef(text.empty() ? std::string_view("0") : std::string_view(text), 0.0);
}

void EclipseTest(const std::string& name, const ChartPointTable& chart, std::int32_t ringKind, std::string& result) {
    result = name;
    const ChartVal& tab = ChartTab[CurrentTab];
    const double m = tab.TITRAN > 4 ? 2.0 * static_cast<double>(NatalMoment) - static_cast<double>(TransitMoment)
                                    : static_cast<double>(TransitMoment);
    const EclipseKind kind = eclipseKindOf(chart[0][ringKind][1], chart[1][ringKind][1], TransitMoment, m);
    if (kind != EclipseKind::none)
        result = Form001().CommonCaptions()[kind == EclipseKind::solar ? kCaptionSolarEclipse : kCaptionLunarEclipse];
}

double HorizonAltitude(astro::EphmerisTime moment, double longitude, double declination, double placeLongitude,
                       double placeLatitude) {
    const double r = astro::pi / 180.0;
    double ra = 0.0, bp = 0.0;
    astro::LpDcToRaBp(longitude, declination, EquinoxEpoch, ra, bp);
    const double u = static_cast<double>(moment - astro::EphmerisTimeToEphmerisTimeDeltaTime(moment)) / 86400.0;
    const double s = (u - 40000.0) * 1.002737909 + 0.671262 + placeLongitude / 360.0;
    const double theta = 2.0 * astro::pi * (s - std::floor(s));
    const double h = theta - ra * r;
    const double dc = declination * r, phi = placeLatitude * r;
    const double sine = std::sin(dc) * std::sin(phi) + std::cos(dc) * std::cos(phi) * std::cos(h);
    return astro::DC180(std::asin(std::fmin(1.0, std::fmax(-1.0, sine))) / r);
}

}  // namespace chart3
