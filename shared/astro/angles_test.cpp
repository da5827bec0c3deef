// Chart angles: relations between the angles, the fields they write, the
// fixed-equinox mode and the geometry of each angle.
#include "angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using astro::EphmerisTime;
using astro::PlanetPointData;
using astro::PlanetPoints;

// Tolerance for relations the code meets exactly, such as the Ascendant equalling the East Point
// at the equator or the Part of Fortune sum, so only floating-point rounding is allowed.
constexpr double microDegree = 1e-6;

// Rounds a day count to whole seconds and uses it as the moment; for example, 51544.5 days gives
// 4453444800 seconds.
EphmerisTime momentOfDay(double d) { return static_cast<EphmerisTime>(std::llround(d * 86400.0)); }

// Folds a difference into -180 to 180. std::fmod keeps the sign of a - b, so both ends need a
// correction: 359.5 against 0.5 gives 359, then -1; 0.5 against 359.5 gives -359, then 1.
double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

const EphmerisTime sampleMoments[] = {momentOfDay(33282.3), momentOfDay(51544.5), momentOfDay(60310.77),
                                      momentOfDay(70000.1)};

// Direction cosines, in the equatorial frame, of the ecliptic point of
// longitude L (degrees) and latitude 0, for obliquity e (radians).
struct Vec {
    double x, y, z;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Turns the point (cos L, sin L, 0) about the x axis by the obliquity, which moves an ecliptic
// longitude into the equatorial frame that localFrame uses.
Vec eclipticPoint(double L, double e) {
    const double l = L / astro::rad;
    return Vec{std::cos(l), std::sin(l) * std::cos(e), std::sin(l) * std::sin(e)};
}

// The local frame of a place with sidereal angle t (radians) and latitude f
// (radians): zenith, north point, east and west points of the horizon.
struct LocalFrame {
    Vec zenith, north, east, west;
};
// The zenith has right ascension t and declination f. North is the zenith turned 90 degrees toward
// the pole, so its dot product with the zenith is 0. East and west lie on the equator, 90 degrees
// on either side of the meridian.
LocalFrame localFrame(double t, double f) {
    return LocalFrame{
        {std::cos(f) * std::cos(t), std::cos(f) * std::sin(t), std::sin(f)},
        {-std::sin(f) * std::cos(t), -std::sin(f) * std::sin(t), std::cos(f)},
        {-std::sin(t), std::cos(t), 0.0},
        {std::sin(t), -std::cos(t), 0.0},
    };
}

// With latitude 0, sin f is 0 and cos f is 1, so the Ascendant's atan2(ct, -st ce) is the same
// expression as the East Point's. The two must agree to rounding.
TEST(ChartAngles, AscendantIsTheEastPointAtTheEquator) {
    for (EphmerisTime m : sampleMoments) {
        for (double lon : {0.0, 139.7, -75.0}) {
            const PlanetPointData asc = astro::ASCE2(m, lon, 0.0, m, 1, astro::pointAscendant);
            const PlanetPointData ep = astro::ASCE2(m, lon, 0.0, m, 1, astro::pointEastPoint);
            EXPECT_NEAR(angleDiff(asc.LP, ep.LP), 0.0, microDegree) << m << " " << lon;
        }
    }
}

TEST(ChartAngles, EachAngleLiesWhereItsDefinitionPutsIt) {
    // On the horizon in the east (Ascendant), on the upper meridian
    // (Midheaven), on the prime vertical in the west (Vertex); checked with the
    // place's own frame, at latitudes north, south and inside the tropics.
    for (EphmerisTime m : sampleMoments) {
        // Used as the obliquity in radians, the unit eclipticPoint expects.
        const double e = astro::EA(m);
        for (double lat : {-60.0, -35.0, -20.0, -5.0, 0.0, 10.0, 23.0, 35.0, 60.0}) {
            for (double lon = -170.0; lon < 180.0; lon += 20.0) {
                const double t = astro::chartSiderealAngle(m, lon);
                const LocalFrame f = localFrame(t, lat / astro::rad);
                PlanetPoints p{};
                astro::ASCE(m, lon, lat, m, 1, p);
                const Vec asc = eclipticPoint(p[astro::pointAscendant].LP, e);
                const Vec mc = eclipticPoint(p[astro::pointMidheaven].LP, e);
                const Vec vx = eclipticPoint(p[astro::pointVertex].LP, e);
                // The normal of the meridian plane is perpendicular to both the zenith and the
                // pole. upperMeridian is the equator's point on the upper meridian, and a positive
                // dot product with it rules out the lower crossing.
                const Vec meridianNormal{-std::sin(t), std::cos(t), 0.0};
                const Vec upperMeridian{std::cos(t), std::sin(t), 0.0};
                // A zero dot product with the zenith puts the Ascendant on the horizon. A positive
                // one with east picks the eastern of the two horizon crossings.
                EXPECT_NEAR(dot(asc, f.zenith), 0.0, 1e-9) << lat << " " << lon;
                EXPECT_GT(dot(asc, f.east), 0.0) << lat << " " << lon;
                EXPECT_NEAR(dot(mc, meridianNormal), 0.0, 1e-9) << lat << " " << lon;
                EXPECT_GT(dot(mc, upperMeridian), 0.0) << lat << " " << lon;
                // The prime vertical contains the zenith, east and west, so north is its normal.
                // GE lets the check accept a Vertex that lies exactly on the meridian.
                EXPECT_NEAR(dot(vx, f.north), 0.0, 1e-9) << lat << " " << lon;
                EXPECT_GE(dot(vx, f.west), 0.0) << "Vertex in the east at latitude " << lat << ", longitude " << lon;
            }
        }
    }
}

// The rows cover a Sun equal to the Moon, where the Part of Fortune equals the Ascendant, and sums
// that cross 360 either way. want is not wrapped, so it is compared through angleDiff, and the
// range checks show that ASCE wraps into 0 to 360.
TEST(ChartAngles, PartOfFortuneFollowsAscendantMoonAndSun) {
    const EphmerisTime m = sampleMoments[1];
    struct Row {
        double sun, moon;
    };
    const Row rows[] = {{100.0, 100.0}, {10.0, 250.0}, {350.0, 20.0}, {0.0, 359.5}};
    for (const Row& r : rows) {
        PlanetPoints p{};
        p[astro::pointSun].LP = r.sun;
        p[astro::pointMoon].LP = r.moon;
        astro::ASCE(m, 139.7, 35.7, m, 1, p);
        const double want = p[astro::pointAscendant].LP + r.moon - r.sun;
        EXPECT_NEAR(angleDiff(p[astro::pointPartOfFortune].LP, want), 0.0, microDegree) << r.sun << " " << r.moon;
        EXPECT_GE(p[astro::pointPartOfFortune].LP, 0.0);
        EXPECT_LT(p[astro::pointPartOfFortune].LP, 360.0);
    }
}

TEST(ChartAngles, WritesOnlyLongitudeDeclinationAndDirectionOfTheAngles) {
    PlanetPoints p{};
    for (int i = 0; i < astro::planetPointCount; ++i) {
        // Gives every point distinct values in every field, so a write to any field other than LP,
        // DC and DR of points 10 to 14 shows up as a difference from before.
        p[i] = PlanetPointData{1.0 * i, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9, 10, 11};
    }
    const PlanetPoints before = p;
    astro::ASCE(sampleMoments[2], 139.7, 35.7, sampleMoments[2], 1, p);
    for (int i = 0; i < astro::planetPointCount; ++i) {
        const bool angle = i >= astro::pointAscendant && i <= astro::pointPartOfFortune;
        if (!angle) {
            EXPECT_EQ(p[i].LP, before[i].LP) << i;
            EXPECT_EQ(p[i].DC, before[i].DC) << i;
            EXPECT_EQ(p[i].DR, before[i].DR) << i;
        }
        EXPECT_EQ(p[i].BP, before[i].BP) << i;
        EXPECT_EQ(p[i].RA, before[i].RA) << i;
        EXPECT_EQ(p[i].HX, before[i].HX) << i;
        EXPECT_EQ(p[i].HZ, before[i].HZ) << i;
        EXPECT_EQ(p[i].DX, before[i].DX) << i;
        EXPECT_EQ(p[i].TH, before[i].TH) << i;
        EXPECT_EQ(p[i].VX, before[i].VX) << i;
        EXPECT_EQ(p[i].VY, before[i].VY) << i;
        if (angle) {
            // The header states that every direction ASCE writes is 0.
            EXPECT_EQ(p[i].DR, 0) << i;
        }
    }
}

TEST(ChartAngles, DeclinationsAreThoseOfTheEclipticPointsAndEastPointIsZero) {
    for (EphmerisTime m : sampleMoments) {
        const double e = astro::EA(m);
        PlanetPoints p{};
        p[astro::pointSun].LP = 30.0;
        p[astro::pointMoon].LP = 200.0;
        astro::ASCE(m, 10.0, 50.0, m, 1, p);
        for (int i = astro::pointAscendant; i <= astro::pointPartOfFortune; ++i) {
            // The textbook asin(sin L sin e) equals eclipticPointDeclination's atan2 form, because
            // sin²L cos²e + cos²L = 1 - sin²L sin²e. The East Point is set to 0 after setAngle.
            const double want =
                i == astro::pointEastPoint ? 0.0 : std::asin(std::sin(p[i].LP / astro::rad) * std::sin(e)) * astro::rad;
            EXPECT_NEAR(p[i].DC, want, 1e-9) << "point " << i;
        }
    }
}

// The loop stops at the East Point because ASCE2 serves points 10 to 13 only. Mode 4 with a
// different epoch checks that both routines take the same precession path.
TEST(ChartAngles, SinglePointRoutineAgreesWithTheFullOne) {
    for (EphmerisTime m : sampleMoments) {
        for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{4}}) {
            const EphmerisTime epoch = momentOfDay(51544.5);
            PlanetPoints p{};
            astro::ASCE(m, -43.2, -22.9, epoch, mode, p);
            for (std::int32_t i = astro::pointAscendant; i <= astro::pointEastPoint; ++i) {
                const PlanetPointData one = astro::ASCE2(m, -43.2, -22.9, epoch, mode, i);
                EXPECT_NEAR(one.LP, p[i].LP, 1e-9) << "point " << i << " mode " << int(mode);
                EXPECT_NEAR(one.DC, p[i].DC, 1e-9) << "point " << i << " mode " << int(mode);
                EXPECT_EQ(one.DR, 0);
            }
        }
    }
}

TEST(ChartAngles, SinglePointRoutineGivesAZeroRecordOutsideItsPoints) {
    // The values lie below the range (-1, 0, 9), on the Part of Fortune (14), and above it.
    for (std::int32_t point : {-1, 0, 9, 14, 15, 47, 1000}) {
        const PlanetPointData one = astro::ASCE2(sampleMoments[1], 0.0, 35.0, 0, 1, point);
        EXPECT_EQ(one.LP, 0.0) << point;
        EXPECT_EQ(one.DC, 0.0) << point;
        EXPECT_EQ(one.DR, 0) << point;
    }
}

TEST(ChartAngles, FixedEquinoxModePrecessesAllFiveIntoPlusMinus180) {
    const EphmerisTime m = momentOfDay(60310.77);
    const EphmerisTime epoch = momentOfDay(51544.5);
    const double e = astro::EA(m);
    PlanetPoints plain{}, fixed{};
    // The same Sun and Moon go into both arrays, so the two Parts of Fortune differ only by the
    // precession.
    for (PlanetPoints* p : {&plain, &fixed}) {
        (*p)[astro::pointSun].LP = 280.0;
        (*p)[astro::pointMoon].LP = 75.0;
    }
    astro::ASCE(m, 139.7, 35.7, epoch, 1, plain);
    astro::ASCE(m, 139.7, 35.7, epoch, 4, fixed);
    for (int i = astro::pointAscendant; i <= astro::pointPartOfFortune; ++i) {
        double want = plain[i].LP;
        // Applies to the mode-1 longitude the same call ASCE makes in mode 4, which reproduces the
        // expected precessed value.
        astro::SaisaKeisan(m, epoch, want);
        EXPECT_NEAR(fixed[i].LP, want, 1e-9) << "point " << i;
        EXPECT_GE(fixed[i].LP, -180.0) << "point " << i;
        EXPECT_LT(fixed[i].LP, 180.0) << "point " << i;
        // Declination of the precessed longitude with the moment's obliquity.
        const double dc =
            i == astro::pointEastPoint ? 0.0 : std::asin(std::sin(fixed[i].LP / astro::rad) * std::sin(e)) * astro::rad;
        EXPECT_NEAR(fixed[i].DC, dc, 1e-9) << "point " << i;
    }
    // About 24 years of precession, some 0.336 degree.
    EXPECT_NEAR(angleDiff(fixed[astro::pointAscendant].LP, plain[astro::pointAscendant].LP), -0.336, 0.002);
}

TEST(ChartAngles, AnglesRepeatAfterOneSiderealDay) {
    // About 86164.09 seconds, which rounds to 86164. Over that time S advances by 86164 / 86400 ×
    // 1.002737909, about 0.9999989 revolutions: almost exactly one turn.
    const double siderealDaySeconds = 86400.0 / 1.002737909;
    for (EphmerisTime m : sampleMoments) {
        const EphmerisTime later = m + static_cast<EphmerisTime>(std::llround(siderealDaySeconds));
        for (std::int32_t i = astro::pointAscendant; i <= astro::pointEastPoint; ++i) {
            const PlanetPointData a = astro::ASCE2(m, 139.7, 35.7, m, 1, i);
            const PlanetPointData b = astro::ASCE2(later, 139.7, 35.7, later, 1, i);
            // Rounding of the day to whole seconds and the day's change of the
            // obliquity stay below 0.01 degree.
            EXPECT_NEAR(angleDiff(a.LP, b.LP), 0.0, 0.01) << "point " << i;
        }
    }
}

TEST(ChartAngles, DefinedAtThePolesAndInCircumpolarLatitudes) {
    // At ±90 degrees cos f is 0, so several atan2 arguments lose a term. The test requires finite
    // longitudes in 0 to 360 and finite declinations. The Moon is set to 123 and the Sun left at
    // 0, so the Part of Fortune moves away from the Ascendant.
    for (double lat : {-90.0, -89.9999, -80.0, -66.6, 66.6, 70.0, 89.9999, 90.0}) {
        for (double lon = 0.0; lon < 360.0; lon += 7.5) {
            PlanetPoints p{};
            p[astro::pointMoon].LP = 123.0;
            astro::ASCE(sampleMoments[1], lon, lat, 0, 1, p);
            for (int i = astro::pointAscendant; i <= astro::pointPartOfFortune; ++i) {
                ASSERT_TRUE(std::isfinite(p[i].LP) && std::isfinite(p[i].DC))
                    << "point " << i << " latitude " << lat << " longitude " << lon;
                EXPECT_GE(p[i].LP, 0.0);
                EXPECT_LE(p[i].LP, 360.0);
            }
        }
    }
}

}  // namespace
