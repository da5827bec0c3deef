// The map lines against ERFA: the meridians stand where the IAU 2006
// Greenwich mean sidereal time (eraGmst06) puts a fixture point's hour angle
// 0 and 180 degrees, every ASC/DSC vertex has the point on the horizon
// (eraHd2ae), and every circle vertex lies the circle's angle from the
// point's sub-point (eraSeps).
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "chart3/analysis/cartography.h"

namespace chart3 {
namespace {

constexpr double kRad = 57.29577951308232;  // degrees per radian
constexpr double kMjd0 = 2400000.5;         // Julian date of modified Julian day 0
constexpr double kUnit = 10;
// A world map of exactly 630 pixels a turn, so a wrapped column is still
// the place's longitude modulo 360.
const dialogs::MapCalibration kWorld{322, 200, 1.75, 1.75};

// Fixture points: a universal-time day number, the chart's longitude and the
// point's right ascension and declination (degrees).
struct Fixture {
    const char* name;
    double day, chartLongitude, alpha, delta;
};
const Fixture kFixtures[] = {
    {"1987-06-15 00:30 UT, Tokyo, a summer Sun", 46961.0 + 0.5 / 24, 139.7, 84.1, 23.3},
    {"2024-03-20 06:30 UT, New York, near the equinox", 60389.0 + 6.5 / 24, -74.0, 359.5, -0.2},
    {"1912-11-02 18:00 UT, Greenwich, far south", 19708.75, 0.0, 200.0, -27.5},
    {"2061-07-28 12:00 UT, Sydney, high north", 74033.5, 151.2, 130.0, 61.0},
};

// Greenwich mean sidereal time (degrees) of a universal-time day number;
// terrestrial time taken 69 s later (its only use is the precession term).
double gmst(double day) { return eraGmst06(kMjd0, day, kMjd0, day + 69.0 / 86400.0) * kRad; }

// Longitude (degrees) where the point culminates, by ERFA.
double culminationByErfa(const Fixture& f) { return f.alpha - gmst(f.day); }

double columnDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 630.0);
    return std::min(d, 630.0 - d);
}

TEST(CartographyReference, MeridiansStandWithinAPixelOfHourAngleZeroAndHalfATurn) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const double m = MapCulminationLongitude(f.alpha, f.day, f.chartLongitude);
        std::array<std::uint8_t, kMapLineKinds> chosen{};
        chosen[kMapLineMc] = chosen[kMapLineIc] = 1;
        const auto shapes = MapLineShapes(kWorld, m, f.delta, chosen, kUnit);
        ASSERT_EQ(shapes.size(), 2u);
        const double mc = culminationByErfa(f);
        const struct {
            const MapLineShape& shape;
            double longitude;
        } lines[] = {{shapes[1], mc}, {shapes[0], mc + 180}};
        for (const auto& l : lines) {
            ASSERT_EQ(l.shape.vertices.size(), 2u);
            const double want = l.longitude * 1.75 + 322;
            EXPECT_LE(columnDistance(l.shape.vertices[0].x, want), 1.0)
                << "kind " << l.shape.kind << ": got " << l.shape.vertices[0].x << ", ERFA " << want;
        }
    }
}

TEST(CartographyReference, EveryAscDscVertexHasThePointOnTheHorizon) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const double m = MapCulminationLongitude(f.alpha, f.day, f.chartLongitude);
        std::array<std::uint8_t, kMapLineKinds> chosen{};
        chosen[kMapLineAscDsc] = 1;
        const auto shapes = MapLineShapes(kWorld, m, f.delta, chosen, kUnit);
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_GT(shapes[0].vertices.size(), 200u);
        double worst = 0;
        for (const MapVertex& v : shapes[0].vertices) {
            const double longitude = (v.x - kWorld.x0) / kWorld.xScale;
            const double latitude = (kWorld.y0 - v.y) / kWorld.yScale;
            const double hourAngle = gmst(f.day) + longitude - f.alpha;
            double azimuth = 0, altitude = 0;
            eraHd2ae(hourAngle / kRad, f.delta / kRad, latitude / kRad, &azimuth, &altitude);
            EXPECT_NEAR(altitude * kRad, 0.0, 0.02) << "at column " << v.x << ", latitude " << latitude;
            worst = std::max(worst, std::abs(altitude * kRad));
        }
        RecordProperty(std::string("worst_altitude_deg_") + std::to_string(&f - kFixtures), std::to_string(worst));
    }
}

// The circles about a fixture point's sub-point, and about longitude 90 on
// the equator, where the latitude of the form arctan(cos(lon) Z / X) has no
// value at the circle's meridian points and loses its precision near them.
TEST(CartographyReference, EveryCircleVertexLiesItsAngleFromTheSubPoint) {
    struct Centre {
        std::string name;
        double culmination;  // what the geometry is given
        double subLongitude, subLatitude;  // the sub-point by ERFA
    };
    std::vector<Centre> centres;
    for (const Fixture& f : kFixtures)
        centres.push_back({f.name, MapCulminationLongitude(f.alpha, f.day, f.chartLongitude), culminationByErfa(f), f.delta});
    centres.push_back({"M = 90 on the equator", 90, 90, 0});
    centres.push_back({"M = -90 on the equator", -90, -90, 0});
    std::array<std::uint8_t, kMapLineKinds> chosen{};
    chosen.fill(1);
    for (const Centre& c : centres) {
        SCOPED_TRACE(c.name);
        const auto shapes = MapLineShapes(kWorld, c.culmination, c.subLatitude, chosen, kUnit);
        ASSERT_EQ(shapes.size(), 13u);
        for (const MapLineShape& s : shapes) {
            if (s.kind == kMapLineMc || s.kind == kMapLineIc || s.kind == kMapLineAscDsc) continue;
            const double angle = kMapLineAngles[static_cast<std::size_t>(s.kind)];
            ASSERT_EQ(s.vertices.size(), 721u);
            for (const MapVertex& v : s.vertices) {
                const double longitude = (v.x - kWorld.x0) / kWorld.xScale;
                const double latitude = (kWorld.y0 - v.y) / kWorld.yScale;
                const double apart = eraSeps(longitude / kRad, latitude / kRad, c.subLongitude / kRad,
                                             c.subLatitude / kRad) * kRad;
                EXPECT_NEAR(apart, angle, 0.02) << "kind " << s.kind << " at " << longitude << ", " << latitude;
            }
        }
    }
}

}  // namespace
}  // namespace chart3
