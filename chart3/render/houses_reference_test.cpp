// House cusps against the reference library (Swiss Ephemeris, tests only).
#include "houses.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "chart3/render/testsupport/chart_fixture.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"

namespace chart3 {
namespace {

// houseRows takes radians and the reference calls take degrees, so every value passed between them
// is divided or multiplied by this.
constexpr double kDeg = 180.0 / astro::pi;

// Signed difference of two longitudes, degrees.
double apart(double a, double b) { return astro::DC180(a - b); }

// A sidereal angle and latitude given straight to houseRows and swe_houses_armc, with no moment
// involved.
struct Place {
    double theta;     // sidereal angle, degrees
    double latitude;  // degrees
};
// Both hemispheres up to 66 degrees, sidereal angles round the circle.
const Place places[] = {
    {0.0, 35.7},   {17.3, 51.5},   {89.9, -33.9}, {123.4, 60.0}, {181.0, -45.0}, {215.5, 66.0},
    {270.0, 10.0}, {301.7, -66.0}, {333.3, 0.5},  {45.0, -12.3}, {160.0, 64.9},  {359.5, -58.2},
};

struct SystemCase {
    std::uint8_t system;
    int swe;
    double tolerance;  // degrees
};
// Placidus is checked only to 3e-4 degrees because its rows end an iteration; the closed-form
// systems must agree to 1e-9.
const SystemCase systems[] = {
    {housePlacidus, 'P', 3e-4},      {houseKoch, 'K', 1e-9},  {houseCampanus, 'C', 1e-9},
    {houseRegiomontanus, 'R', 1e-9}, {houseEqual, 'E', 1e-9},
};

// Our row of the cusp of house h (1..12) for a system.
int rowOfHouse(std::uint8_t system, int h) { return system == houseCampanus ? 2 * (h - 1) : h - 1; }

TEST(HouseRows, EqualTheReferenceGivenTheSameSiderealAngleAndObliquity) {
    // Both sides share this obliquity in degrees, so any difference comes from the house formulas
    // alone.
    const double eps = 23.4392911;
    for (const SystemCase& sc : systems) {
        for (const Place& pl : places) {
            double cusps[13], ascmc[10];
            // The reference fills cusps[1] to cusps[12]; index 0 is unused, which is why the house
            // loop starts at 1.
            swe_houses_armc(pl.theta, pl.latitude, eps, sc.swe, cusps, ascmc);
            std::array<double, 25> rows{};
            // The Equal houses start from our own Ascendant (Placidus row 0).
            std::array<double, 25> placidus{};
            // Placidus gets 0 for the ascendant and the sun; its row 0 is then taken as the start
            // of the Equal houses.
            houseRows(housePlacidus, pl.theta / kDeg, eps / kDeg, pl.latitude, 0, 0, 1e-6, placidus);
            const auto got = houseRows(sc.system, pl.theta / kDeg, eps / kDeg, pl.latitude, astro::DC360(placidus[0]),
                                       0, 1e-6, rows);
            // Every place lies within 66 degrees of latitude, so Placidus and Koch must not fall
            // back to houseEqual here.
            EXPECT_EQ(got, sc.system);
            for (int h = 1; h <= 12; ++h) {
                // Campanus spaces its cusps two rows apart, so house 4 is read from row 6.
                const double ours = rows[rowOfHouse(sc.system, h)];
                // apart compares on the circle, so 359.99 against 0.01 counts as 0.02 apart, not
                // 359.98.
                EXPECT_NEAR(apart(ours, cusps[h]), 0.0, sc.tolerance)
                    << "system " << sc.swe << " theta " << pl.theta << " latitude " << pl.latitude << " house " << h
                    << ": want " << cusps[h] << " got " << astro::DC360(ours);
            }
        }
    }
}

// Egypt takes its Ascendant, Midheaven and Descendant from the reference Placidus angles
// (ascmc[0], ascmc[1]); its rows 2 and 6 equal Campanus rows 21 and 15.
TEST(HouseRows, EgyptDividesThePrimeVerticalLikeCampanus) {
    // Here the obliquity is in radians; it is multiplied back to degrees for the reference call.
    const double eps = 23.4392911 / kDeg;
    for (const Place& pl : places) {
        std::array<double, 25> egypt{}, campanus{};
        houseRows(houseEgypt, pl.theta / kDeg, eps, pl.latitude, 0, 0, 1e-6, egypt);
        houseRows(houseCampanus, pl.theta / kDeg, eps, pl.latitude, 0, 0, 1e-6, campanus);
        double cusps[13], ascmc[10];
        swe_houses_armc(pl.theta, pl.latitude, eps * kDeg, 'P', cusps, ascmc);
        EXPECT_NEAR(apart(egypt[0], ascmc[0]), 0.0, 1e-9) << "Ascendant at " << pl.theta;
        EXPECT_NEAR(apart(egypt[4], ascmc[1]), 0.0, 1e-9) << "Midheaven at " << pl.theta;
        // Row 8 is the Ascendant plus 180; apart absorbs a sum above 360.
        EXPECT_NEAR(apart(egypt[8], ascmc[0] + 180.0), 0.0, 1e-9) << "Descendant at " << pl.theta;
        EXPECT_NEAR(apart(egypt[2], campanus[21]), 0.0, 1e-9);
        EXPECT_NEAR(apart(egypt[6], campanus[15]), 0.0, 1e-9);
    }
}

struct HouseMomentTest : test::ChartFixture {};

TEST_F(HouseMomentTest, GeodeticSystemsTakeTheGeographicLongitudeAsSiderealAngle) {
    const double eps = 0;  // filled per moment
    (void)eps;
    ChartTab[0].TIHOUSE = houseGeodeticPlacidus;
    const astro::EphmerisTime m = momentOf(19870615, 120000);
    // The obliquity of the moment, in degrees, for the reference.
    const double epsilon = astro::EA(m) * kDeg;
    for (const Place& pl : places) {
        // Angles above 180 become west longitudes, for example 215.5 becomes -144.5; DC360 turns
        // that back into 215.5 for the reference.
        const double longitude = pl.theta > 180 ? pl.theta - 360 : pl.theta;
        for (auto [system, swe, tolerance] :
             {std::tuple{houseGeodeticPlacidus, 'P', 3e-4}, std::tuple{houseGeodeticKoch, 'K', 1e-6}}) {
            // Ring 1 writes column 1 of CuspTable, which the loop below reads.
            HouseCusps(system, 1, 0, m, longitude, pl.latitude);
            double cusps[13], ascmc[10];
            // The reference gets the place's longitude as its sidereal angle, which is what the
            // geodetic systems are expected to use.
            swe_houses_armc(astro::DC360(longitude), pl.latitude, epsilon, swe, cusps, ascmc);
            for (int h = 1; h <= 12; ++h)
                EXPECT_NEAR(apart(CuspTable[h - 1][1], cusps[h]), 0.0, tolerance)
                    << "system " << swe << " longitude " << longitude << " house " << h;
        }
    }
}

TEST_F(HouseMomentTest, CuspsOfAMomentLieCloseToTheReferenceFrom1900To2100) {
    // swe_houses needs the ephemeris files for its own sidereal time.
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    struct Case {
        double date, time, longitude, latitude;
    };
    const Case cases[] = {
        {19000301, 63000, 139.7, 35.7}, {19450815, 120000, -0.1, 51.5},  {19691120, 235959, 151.2, -33.9},
        {20000101, 0, 10.75, 59.9},     {20240229, 153000, -74.0, 40.7}, {20990731, 80000, -58.4, -34.6},
    };
    for (const Case& c : cases) {
        const astro::EphmerisTime m = momentOf(c.date, c.time);
        // Delta T is subtracted to get universal time; seconds divided by 86400 plus 2400000.5
        // give the Julian day, treating the moment as seconds from that epoch.
        const double jdUt =
            static_cast<double>(m - astro::EphmerisTimeToEphmerisTimeDeltaTime(m)) / 86400.0 + 2400000.5;
        for (auto [system, swe] : {std::pair{housePlacidus, 'P'}, std::pair{houseKoch, 'K'},
                                   std::pair{houseCampanus, 'C'}, std::pair{houseRegiomontanus, 'R'}}) {
            HouseCusps(system, 0, 0, m, c.longitude, c.latitude);
            double cusps[13], ascmc[10];
            swe_houses(jdUt, c.latitude, c.longitude, swe, cusps, ascmc);
            // 0.05 degrees is allowed because HouseCusps works out its own sidereal time and
            // obliquity independently of the reference.
            for (int h = 1; h <= 12; ++h)
                EXPECT_NEAR(apart(CuspTable[rowOfHouse(system, h)][0], cusps[h]), 0.0, 0.05)
                    << "system " << swe << " date " << c.date << " house " << h;
        }
    }
}

}  // namespace
}  // namespace chart3
