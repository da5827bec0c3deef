// The rise moments against the reference library (Swiss Ephemeris, tests
// only): at each listed moment the reference body's true altitude (no
// refraction) crosses 0 within 30 seconds, going up.
#include "risetimes.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>

#include "chart3/render/testsupport/chart_fixture.h"
#include "chart3/render/wrappers.h"

namespace chart3 {
namespace {

constexpr astro::EphmerisTime kTolerance = 30;  // seconds
constexpr astro::EphmerisTime kSpan = 25 * 3600;

const int bodies[10] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
const struct {
    double date, time;
} moments[] = {{20240320, 120000}, {19870615, 30000}, {20501221, 180000}};

struct RiseReference : test::ChartFixture {
    RiseReference() { swe_set_ephe_path(const_cast<char*>(KEB32_SWE_EPHE_PATH)); }

    // The reference body's true altitude at a moment (TT seconds since MJD 0).
    static double altitude(int body, astro::EphmerisTime moment, double lon, double lat) {
        char err[AS_MAXCH];
        const double tt = static_cast<double>(moment) / 86400.0 + 2400000.5;
        const double ut = tt - swe_deltat_ex(tt, SEFLG_SWIEPH, err);
        double x[6], geo[3] = {lon, lat, 0.0}, hor[3];
        if (swe_calc_ut(ut, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x, err) < 0) ADD_FAILURE() << err;
        swe_azalt(ut, SE_EQU2HOR, geo, 0.0, 10.0, x, hor);
        return hor[1];
    }
};

TEST_F(RiseReference, SunMoonAndPlanetsRiseWhereTheReferenceCrossesTheHorizonGoingUp) {
    for (double lat : {0.0, 35.0, 60.0})
        for (const auto& m : moments) {
            const double lon = 139.7;
            const astro::EphmerisTime start = RiseSearchStart(momentOf(m.date, m.time), settings().ddu);
            const RisePointReader read = EphemerisRiseReader(settings().EPHEMERIS, 1, 0, 0, EquinoxEpoch, lon, lat);
            for (int p = 0; p < 10; ++p) {
                SCOPED_TRACE(testing::Message() << "point " << p << " latitude " << lat << " date " << m.date);
                const RiseMoment rise = RiseMomentFind(read, p, start, lon, lat);
                ASSERT_TRUE(rise.read);
                const bool upAtStart = altitude(bodies[p], start, lon, lat) > 0.0;
                if (!rise.rises) {
                    // Only where the reference shows no rise within the span.
                    EXPECT_EQ(lat, 60.0);
                    for (astro::EphmerisTime t = 0; t < kSpan; t += 300) {
                        const astro::EphmerisTime a = upAtStart ? start - t - 300 : start + t;
                        EXPECT_FALSE(altitude(bodies[p], a, lon, lat) <= 0.0 && altitude(bodies[p], a + 300, lon, lat) > 0.0)
                            << "a rise near " << a - start << " s";
                    }
                    continue;
                }
                EXPECT_LT(altitude(bodies[p], rise.moment - kTolerance, lon, lat), 0.0);
                EXPECT_GT(altitude(bodies[p], rise.moment + kTolerance, lon, lat), 0.0);
                // Up at the start: the rise before it; else the next one.
                if (upAtStart) {
                    EXPECT_LE(rise.moment, start + kTolerance);
                    EXPECT_GE(rise.moment, start - kSpan);
                } else {
                    EXPECT_GE(rise.moment, start - kTolerance);
                    EXPECT_LE(rise.moment, start + kSpan);
                }
            }
        }
}

TEST_F(RiseReference, TheRisesAgreeWithTheReferenceRiseSearchWithinAMinute) {
    // The reference's rise of the disc centre without refraction, searched
    // from three hours before ours; the Moon read topocentrically on both
    // sides, as the reference's rise search takes its parallax.
    for (double lat : {0.0, 35.0, 60.0})
        for (const auto& m : moments) {
            const double lon = 139.7;
            const astro::EphmerisTime start = RiseSearchStart(momentOf(m.date, m.time), settings().ddu);
            for (int p = 0; p < 10; ++p) {
                SCOPED_TRACE(testing::Message() << "point " << p << " latitude " << lat << " date " << m.date);
                const std::uint8_t topocentric = p == 1 ? 1 : 0;
                const RisePointReader read =
                    EphemerisRiseReader(settings().EPHEMERIS, 1, 0, topocentric, EquinoxEpoch, lon, lat);
                const RiseMoment rise = RiseMomentFind(read, p, start, lon, lat);
                ASSERT_TRUE(rise.read);
                if (!rise.rises) continue;
                char err[AS_MAXCH];
                const double tt = static_cast<double>(rise.moment) / 86400.0 + 2400000.5;
                const double ours = tt - swe_deltat_ex(tt, SEFLG_SWIEPH, err);
                double geo[3] = {lon, lat, 0.0}, theirs = 0.0;
                const int rc = swe_rise_trans(ours - 3.0 / 24.0, bodies[p], nullptr,
                                              SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT,
                                              SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geo, 0.0,
                                              0.0, &theirs, err);
                ASSERT_EQ(rc, 0) << err;
                EXPECT_NEAR((theirs - ours) * 86400.0, 0.0, 60.0);
            }
        }
}

TEST_F(RiseReference, ThePolarSummerSunIsListedAfterTheTwentyOnePasses) {
    const double lon = 15.0, lat = 75.0;
    const astro::EphmerisTime start = RiseSearchStart(momentOf(20240621, 120000), settings().ddu);
    for (astro::EphmerisTime t = -kSpan; t <= kSpan; t += 1800) ASSERT_GT(altitude(SE_SUN, start + t, lon, lat), 0.0);
    const RisePointReader read = EphemerisRiseReader(settings().EPHEMERIS, 1, 0, 0, EquinoxEpoch, lon, lat);
    const RiseMoment rise = RiseMomentFind(read, 0, start, lon, lat);
    ASSERT_TRUE(rise.read);
    EXPECT_FALSE(rise.rises);
    // The passes t := t - trunc(h / 200 x 86400) s; the Sun never settles.
    astro::EphmerisTime t = start;
    for (int pass = 0; pass < 21; ++pass) {
        const astro::PlanetPointData sun = read(0, t).value();
        t -= static_cast<astro::EphmerisTime>(std::trunc(HorizonAltitude(t, sun.LP, sun.DC, lon, lat) / 200.0 * 86400.0));
    }
    EXPECT_EQ(rise.moment, t);
    EXPECT_NE(rise.moment, start);
}

}  // namespace
}  // namespace chart3
