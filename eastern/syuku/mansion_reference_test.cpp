// The mansion by equal division of the ecliptic against the Moon's apparent
// longitude of the reference library, away from the mansions' boundaries.
#include <gtest/gtest.h>

#include <swephexp.h>
#include <cmath>

#include "eastern/syuku/mansion.h"
#include "shared/astro/timescales.h"

namespace syuku {
namespace {

double referenceMoon(std::int64_t moment) {
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc(static_cast<double>(moment) / 86400.0 + 2400000.5, SE_MOON, SEFLG_SWIEPH, x, err) < 0)
        ADD_FAILURE() << err;
    return x[0];
}

TEST(MansionReference, EqualDivisionAgreesWithTheReferenceMoon) {
    swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH));
    const MoonLongitudeReader moon = ephemerisMoonReader(KEB32_TEST_EPHEMERIS, 0);
    int compared = 0;
    for (int day = 0; day < 365; day += 3) {
        const std::int64_t t = astro::DYDTtoEphmerisTime(19870101, 120000, 9.0 / 24.0, 0) + day * 86400LL;
        const double ref = referenceMoon(t);
        const double width = 360.0 / 27;
        const double within = std::fmod(ref, width);
        if (within < 0.3 || within > width - 0.3) continue;
        std::int32_t code = 0;
        EXPECT_EQ(mansionOfEqualDivision(27, moon(t, 139.7, 35.7, code)), mansionOfEqualDivision(27, ref)) << day;
        EXPECT_EQ(code, 0) << day;
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace syuku
