// The cusp of house i of each house system as the windows read it, against
// the reference library (Swiss Ephemeris, tests only): its house routine
// given the chart's sidereal angle and obliquity.
#include "housecusp.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <optional>

#include "houses.h"
#include "shared/astro/angles.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace chart3 {
namespace {

constexpr double kDeg = 180.0 / astro::pi;

struct Chart {
    const char* what;
    double date, time;  // civil time of JST
    double longitude, latitude;
};
const Chart charts[] = {
    {"Tokyo 1985-07-12 14:30", 19850712, 143000, 139.75, 35.68},
    {"Sydney 1969-11-20 23:59:59", 19691120, 235959, 151.2, -33.9},
    {"Oslo 2000-01-01 0:00", 20000101, 0, 10.75, 59.9},
    {"Buenos Aires 2099-07-31 8:00", 20990731, 80000, -58.4, -34.6},
};

struct SystemRow {
    std::uint8_t system;
    int swe;             // the reference's letter; 0: no twelve cusps
    double tolerance;    // degrees
};
const SystemRow systems[] = {
    {housePlacidus, 'P', 3e-4},  // the iteration stops within 1e-6 radians
    {houseCampanus, 'C', 1e-3},
    {houseRegiomontanus, 'R', 1e-3},
    {houseEgypt, 0, 0.0},
};

TEST(HouseCusp, EachSystemsCuspOfHouseIAgreesWithTheReference) {
    for (const Chart& c : charts) {
        const astro::EphmerisTime m = astro::DYDTtoEphmerisTime(c.date, c.time, 9.0 / 24.0, 0);
        // The chart's local sidereal angle as the program defines it, and
        // the mean obliquity of the moment.
        const double ut = static_cast<double>(m - astro::EphmerisTimeToEphmerisTimeDeltaTime(m)) / 86400.0;
        const double revolutions = (ut - 40000.0) * 1.002737909 + 0.671262 + c.longitude / 360.0;
        const double armc = (revolutions - std::floor(revolutions)) * 360.0;
        const double eps = astro::EA(m) * kDeg;
        for (const SystemRow& s : systems) {
            SCOPED_TRACE(std::string(c.what) + ", system " + std::to_string(s.system));
            std::array<double, 25> rows{};
            rows.fill(-1.0);
            houseCuspsOf(s.system, m, c.longitude, c.latitude, 0.0, 0.0, 0, 0, 1e-6, rows);
            double cusps[13], ascmc[10];
            if (s.swe) swe_houses_armc(armc, c.latitude, eps, s.swe, cusps, ascmc);
            for (std::int32_t h = 1; h <= 12; ++h) {
                const std::optional<double> ours = HouseCuspOf(s.system, rows, h);
                if (!s.swe) {
                    EXPECT_FALSE(ours.has_value()) << "house " << h << ": Egypt has sixteen divisions";
                    continue;
                }
                ASSERT_TRUE(ours.has_value()) << "house " << h;
                EXPECT_NEAR(astro::DC180(*ours - cusps[h]), 0.0, s.tolerance)
                    << "house " << h << ": want " << cusps[h] << " got " << *ours;
            }
        }
    }
}

}  // namespace
}  // namespace chart3
