// The house cusps against the Swiss Ephemeris' house routine (tests only).
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>

#include "chart1/calc.h"
#include "chart1/state.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {
namespace {

TEST(HousesAgainstReference, ComputedSystemsAgreeWithinFiveHundredthsOfADegreeUpToSixtyDegrees) {
    struct System {
        std::uint8_t tho;
        char swe;
        int step;  // our rows per reference cusp
    };
    const System systems[] = {{0, 'P', 1}, {1, 'C', 2}, {2, 'R', 1}, {4, 'K', 1}};
    const double latitudes[] = {0.0, 12.5, 35.6812, 45.0, 52.3, 60.0, -33.87, -47.0, -60.0};
    const double longitudes[] = {139.7671, -74.0, 2.35};
    double worst = 0.0;
    BaseSettei = {};
    BaseSettei.BUNTEN = 2;
    for (int hour = 0; hour < 24; hour += 5) {
        const astro::EphmerisTime moment = astro::DYDTtoEphmerisTime(20240506, hour * 10000.0 + 1234, 0, 0);
        const double ut = static_cast<double>(moment - astro::EphmerisTimeToEphmerisTimeDeltaTime(moment));
        const double jd = ut / 86400.0 + 2400000.5;
        for (const double lon : longitudes) {
            for (const double lat : latitudes) {
                for (const System& s : systems) {
                    double cusps[13] = {}, ascmc[10] = {};
                    swe_houses(jd, lat, lon, s.swe, cusps, ascmc);
                    Settei.THO = s.tho;
                    HouseCusps(s.tho, lat, lon, moment);
                    ASSERT_EQ(Settei.THO, s.tho);
                    for (int i = 0; i < 12; ++i) {
                        const double d = std::fabs(astro::DC180(HouseCusp[i * s.step] - cusps[i + 1]));
                        worst = std::max(worst, d);
                        EXPECT_LT(d, 0.05) << s.swe << " lat " << lat << " lon " << lon << " hour " << hour
                                           << " cusp " << i + 1;
                    }
                }
            }
        }
    }
    swe_close();
    RecordProperty("worst", std::to_string(worst));
    BaseSettei = {};
    Settei = {};
}

}  // namespace
}  // namespace KEB32horon001
