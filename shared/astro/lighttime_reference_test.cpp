// Light time against the Swiss Ephemeris: the geometric geocentric distance
// of each body, turned into days of light travel.
#include "lighttime.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using astro::EphmerisTime;

class LightTimeReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char path[] = KEB32_SWE_EPHE_PATH;
        swe_set_ephe_path(path);
    }
    static void TearDownTestSuite() { swe_close(); }
};

// Geometric geocentric distance (AU) of a Swiss Ephemeris body at a
// terrestrial-time modified Julian day.
double referenceDistance(int body, double mjdTT) {
    double xx[6] = {};
    char err[AS_MAXCH] = {};
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;
    const int rc = swe_calc(mjdTT + 2400000.5, body, flags, xx, err);
    EXPECT_GE(rc, 0) << err;
    return xx[2];
}

TEST_F(LightTimeReference, SunAndPlanetsWithinOnePartInAThousand) {
    struct Row {
        const char* name;
        std::int32_t point;
        int body;
        double limit;  // largest relative error allowed
    };
    // The planets' limit is the one part in a thousand the light time needs;
    // the Sun's series is the short one given for it.
    const Row rows[] = {
        {"Sun", 0, SE_SUN, 2e-4},       {"Mercury", 2, SE_MERCURY, 1e-3}, {"Venus", 3, SE_VENUS, 1e-3},
        {"Mars", 4, SE_MARS, 1e-3},     {"Jupiter", 5, SE_JUPITER, 1e-3}, {"Saturn", 6, SE_SATURN, 1e-3},
        {"Uranus", 7, SE_URANUS, 1e-3}, {"Neptune", 8, SE_NEPTUNE, 1e-3}, {"Pluto", 9, SE_PLUTO, 1e-3},
    };
    // 1800-01-01 to 2200-01-01 in steps of 29.3 days.
    for (const Row& r : rows) {
        double worst = 0.0;
        double worstDay = 0.0;
        for (double d = -21915.0; d < 124187.0; d += 29.3) {
            const EphmerisTime m = static_cast<EphmerisTime>(std::llround(d * 86400.0));
            const double want = referenceDistance(r.body, d) * astro::lightDaysPerAU;
            const double got = astro::DistanceP(m, r.point);
            const double rel = (got - want) / want;
            if (std::fabs(rel) > std::fabs(worst)) {
                worst = rel;
                worstDay = d;
            }
        }
        EXPECT_LT(std::fabs(worst), r.limit) << r.name << ": worst relative error " << worst << " at day " << worstDay;
        std::printf("%-8s worst relative error %+.2e at MJD %.1f\n", r.name, worst, worstDay);
    }
}

}  // namespace
