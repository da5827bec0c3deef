// Horizon coordinates of the stored natal ring against the reference
// library's azimuth and altitude (Swiss Ephemeris, tests only).
#include "ringstore.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "shared/astro/angles.h"
#include "shared/astro/helpers.h"
#include "wrappers.h"

namespace chart3 {
namespace {

struct RingStoreReferenceTest : test::ChartFixture {};

// HX and HZ of a direction given by the reference azimuth (from the south,
// westwards) and altitude, degrees.
void houseCircleOf(double azimuth, double altitude, double& hx, double& hz) {
    const double r = astro::pi / 180.0;
    const double up = std::sin(altitude * r);
    const double west = std::cos(altitude * r) * std::sin(azimuth * r);
    const double north = -std::cos(altitude * r) * std::cos(azimuth * r);
    hz = std::atan2(north, std::hypot(up, west)) / r;
    hx = astro::DC360(270.0 - std::atan2(west, up) / r);
}

TEST_F(RingStoreReferenceTest, NatalHorizonMatchesTheReferenceAtBirth) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    struct Case {
        double date, time, longitude, latitude;
    };
    const Case cases[] = {{19870615, 120000, 139.7, 35.7},
                          {19520229, 33000, -0.13, 51.5},
                          {20301111, 200000, 151.2, -33.9},
                          {19101010, 101010, -99.1, 19.4}};
    for (const Case& c : cases) {
        ChartTab[0].NData1[0].Dlat = c.latitude;
        NatalMoment = momentOf(c.date, c.time);
        SiderealTime = astro::chartSiderealAngle(NatalMoment, c.longitude);
        AllPointsRead(NatalMoment, c.longitude, c.latitude, RingPointsRead);
        RingPointsStore(0, 1, RingPointsRead, ChartPoints, 0);
        const double jdUt =
            static_cast<double>(NatalMoment - astro::EphmerisTimeToEphmerisTimeDeltaTime(NatalMoment)) / 86400.0 +
            2400000.5;
        double geo[3] = {c.longitude, c.latitude, 0.0};
        for (int p : {0, 1, 4, 5, 9}) {
            const astro::PlanetPointData& d = ChartPoints[p][0][1];
            double ecl[3] = {d.LP, d.BP, 1.0}, horizon[3];
            swe_azalt(jdUt, SE_ECL2HOR, geo, 0.0, 0.0, ecl, horizon);
            double hx, hz;
            houseCircleOf(horizon[0], horizon[1], hx, hz);
            EXPECT_NEAR(astro::DC180(d.HX - hx), 0.0, 0.05) << c.date << " point " << p;
            EXPECT_NEAR(d.HZ - hz, 0.0, 0.05) << c.date << " point " << p;
        }
    }
}

}  // namespace
}  // namespace chart3
