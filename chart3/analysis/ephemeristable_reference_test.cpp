// The ephemeris table's Sun column against the reference library (Swiss
// Ephemeris, tests only): daily rows from 2024-01-01 0h read through the
// program's point reader lie within 0.012 degree of the reference's
// geometric longitude of the mean equinox (the position mode's frame).
#include "ephemeristable.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/render/wrappers.h"
#include "shared/astro/helpers.h"

namespace chart3 {
namespace {

struct EphemerisReference : test::ChartFixture {
    EphemerisReference() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }
};

TEST_F(EphemerisReference, TheSunColumnByDaysFollowsTheReferenceLibrary) {
    const std::int64_t before = EphemerisReadFailures;
    const EphemerisPointReader read = [](std::int32_t point, astro::EphmerisTime t, astro::PlanetPointData& p) {
        const std::int64_t failures = EphemerisReadFailures;
        OnePointRead(point, p, t, 139.75, 35.68);
        return EphemerisReadFailures == failures;
    };
    const astro::EphmerisTime start = momentOf(20240101, 0);
    const std::vector<EphemerisRow> rows =
        EphemerisTableRead(read, {0}, start, EphemerisIntervalSeconds(1, 0), kEphemerisTextRows);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kEphemerisTextRows));
    EXPECT_EQ(EphemerisReadFailures, before);
    for (const EphemerisRow& row : rows) {
        char err[AS_MAXCH];
        const double tt = static_cast<double>(row.moment) / 86400.0 + 2400000.5;
        const double ut = tt - swe_deltat_ex(tt, SEFLG_SWIEPH, err);
        double x[6];
        ASSERT_GE(swe_calc_ut(ut, SE_SUN, SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT, x, err), 0) << err;
        ASSERT_EQ(row.points.size(), 1u);
        EXPECT_NEAR(astro::DC180(row.points[0].LP - x[0]), 0.0, 0.012) << EphemerisRowDate(row.moment, 9.0 / 24.0, 0);
    }
    EXPECT_EQ(EphemerisRowDate(rows[20].moment, settings().ddu, 0), "20240121 000000");
}

}  // namespace
}  // namespace chart3
