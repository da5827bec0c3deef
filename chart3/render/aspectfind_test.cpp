// The aspect finder over a table of cases: orb columns by class, applying
// and separating on both sides of exactness, coordinate systems, whole-degree
// comparison, switches, tie-breaks and the parallels.
#include "aspectfind.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "chartstate.h"

namespace chart3 {
namespace {

// Every column different, so that a case tells which one was used:
// major wide app/sep, major tight app/sep, minor wide app/sep, minor tight
// app/sep, parallel wide, tight.
constexpr std::array<double, 10> kOrbs = {6, 5, 2, 1.5, 2, 1.5, 1, 0.5, 1, 0.3};
// Minor orbs wide enough for two neighbouring minor aspects.
constexpr std::array<double, 10> kWideMinor = {6, 5, 2, 1.5, 4, 4, 3, 3, 1, 0.3};

// Only longitude, daily motion and declination are set; every other coordinate keeps the default
// of PlanetPointData.
astro::PlanetPointData point(double lp, double dx, double dc = 0.0) {
    astro::PlanetPointData p;
    p.LP = lp;
    p.DX = dx;
    p.DC = dc;
    return p;
}

// Asp -1 with Aor 100 is the finder's record for no aspect.
struct Case {
    const char* what;
    astro::PlanetPointData p1, p2;
    std::array<double, 10> orbs;
    std::int32_t compareMode;
    std::int32_t asp;
    double aor;
    std::int32_t aas, ast;
};

TEST(AspectFind, AspectByOrbColumnSideAndTieBreak) {
    // Zero bytes: every aspect is sought.
    const std::array<std::uint8_t, 26> on{};
    // 5.5 faster and 100 slower give 94.5 + 270 = 364.5, a distance of 4.5, applying inside orb 6.
    // 14.5 gives -4.5, separating inside orb 5, and 15.5 leaves -5.5 outside. 0 and 46.5 meet
    // index 21 at 361.5, 1.5 inside the minor orb 2. 0 and 327 match index 1 at -3 and then index
    // 2 at 3, and the later index is kept. At 327.5, index 1 lies 2.5 off, within its tight 3, so
    // Ast stays 1 although index 2 at 3.5 is not tight.
    const Case cases[] = {
        {"p1 faster: 270 from the faster point", point(10, 1.0), point(100, 0.1), kOrbs, 0, 17, 0.0, 0, 1},
        {"p2 faster: 90", point(10, 0.1), point(100, 1.0), kOrbs, 0, 7, 0.0, 0, 1},
        {"major applying within wide", point(5.5, 1.0), point(100, 0.1), kOrbs, 0, 17, 4.5, 0, 0},
        {"major applying beyond separating wide", point(4.5, 1.0), point(100, 0.1), kOrbs, 0, 17, 5.5, 0, 0},
        {"major separating within wide", point(14.5, 1.0), point(100, 0.1), kOrbs, 0, 17, -4.5, 1, 0},
        {"major separating beyond wide", point(15.5, 1.0), point(100, 0.1), kOrbs, 0, -1, 100.0, 0, 0},
        {"major applying tight", point(8.2, 1.0), point(100, 0.1), kOrbs, 0, 17, 1.8, 0, 1},
        {"major separating not tight", point(11.8, 1.0), point(100, 0.1), kOrbs, 0, 17, -1.8, 1, 0},
        {"conjunction takes the major orbs", point(0, 1.0), point(4, 0.1), kOrbs, 0, 0, 4.0, 0, 0},
        {"minor applying within its wide orb", point(0, 1.0), point(46.5, 0.1), kOrbs, 0, 21, 1.5, 0, 0},
        {"minor separating beyond its wide orb", point(0, 1.0), point(43.5, 0.1), kOrbs, 0, -1, 100.0, 0, 0},
        {"minor applying tight", point(0, 1.0), point(45.8, 0.1), kOrbs, 0, 21, 0.8, 0, 1},
        {"the other side of the slower point", point(90, 1.0), point(45, 0.1), kOrbs, 0, 3, 0.0, 0, 1},
        {"whole degrees: 10.9 and 100.2, p1 faster", point(10.9, 1.0), point(100.2, 0.1), kOrbs, 1, 17, 0.0, 0, 1},
        {"whole degrees: p2 faster", point(10.9, 0.1), point(100.2, 1.0), kOrbs, 1, 7, 0.0, 0, 1},
        {"real numbers: 10.9 and 100.2", point(10.9, 1.0), point(100.2, 0.1), kOrbs, 0, 17, -0.7, 1, 1},
        {"the later of two minor aspects", point(0, 1.0), point(327, 0.1), kWideMinor, 0, 2, 3.0, 0, 0},
        {"tight kept from an earlier match", point(0, 1.0), point(327.5, 0.1), kWideMinor, 0, 2, 3.5, 0, 1},
        {"no relative motion counts as applying", point(0, 0.5), point(89, 0.5), kOrbs, 0, 17, -1.0, 0, 1},
        {"orbs of 20 or more: just under 20",
         point(0, 1.0),
         point(19.5, 0.1),
         {25, 25, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         0,
         19.5,
         0,
         0},
        {"orbs of 20 or more: not at 20.5",
         point(0, 1.0),
         point(20.5, 0.1),
         {25, 25, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         -1,
         100.0,
         0,
         0},
    };
    // Every case runs in the ecliptic with no aspect switched off; only compareMode varies.
    for (const Case& c : cases) {
        const astro::Aspects a = AspectFindIn(c.p1, c.p2, kCoordEcliptic, c.orbs.data(), on.data(), c.compareMode);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(a.Asp, c.asp);
        EXPECT_NEAR(a.Aor, c.aor, 1e-9);
        // No-aspect cases make no claim on Aas.
        if (c.asp >= 0) {
            EXPECT_EQ(a.Aas, c.aas);
        }
        EXPECT_EQ(a.Ast, c.ast);
    }
}

// RA 10 on the faster point and 130 give 120 + 240 = 360, index 16. The BP values differ by 0.2,
// inside the tight parallel orb 0.3. HX 20 and 200 are opposite, and HZ 5 and -5 sum to 0.
TEST(AspectFind, EquatorialAndHouseSystemsTakeTheirOwnCoordinates) {
    const std::array<std::uint8_t, 26> on{};
    astro::PlanetPointData p1 = point(0, 1.0, 50), p2 = point(0, 0.1, -50);
    p1.RA = 10;
    p2.RA = 130;  // trine
    p1.BP = 3;
    p2.BP = 3.2;  // parallel
    p1.HX = 20;
    p2.HX = 200;  // opposition
    p1.HZ = 5;
    p2.HZ = -5;  // contra-parallel
    const astro::Aspects eq = AspectFindIn(p1, p2, kCoordEquatorial, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(eq.Asp, 16);  // 240 from the faster point
    EXPECT_EQ(eq.Ppp, 24);
    EXPECT_NEAR(eq.pop, 0.2, 1e-9);
    EXPECT_EQ(eq.Ppt, 1);
    EXPECT_EQ(eq.Ppc, -1);
    const astro::Aspects house = AspectFindIn(p1, p2, kCoordHouse, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(house.Asp, 12);
    EXPECT_EQ(house.Ppp, -1);
    EXPECT_EQ(house.Ppc, 25);
    EXPECT_EQ(house.poc, 0.0);
    // Any other system value is the ecliptic: a conjunction, declinations +-50.
    const astro::Aspects other = AspectFindIn(p1, p2, 7, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(other.Asp, 0);
    EXPECT_EQ(other.Ppc, 25);
}

TEST(AspectFind, ParallelsOfDeclinations) {
    // With all 26 bytes set, no aspect is sought, yet bytes 24 and 25 do not stop the parallels.
    std::array<std::uint8_t, 26> off;
    off.fill(1);
    // Declinations +10 and -10: contra-parallel at 0, no parallel at 20.
    astro::Aspects a = AspectFindIn(point(0, 1, 10), point(90, 0, -10), kCoordEcliptic, kOrbs.data(), off.data(), 0);
    EXPECT_EQ(a.Ppc, 25);
    EXPECT_EQ(a.poc, 0.0);
    EXPECT_EQ(a.Pct, 1);
    EXPECT_EQ(a.Ppp, -1);
    EXPECT_EQ(a.pop, 100.0);
    // Every aspect switched off: no aspect, parallels still found.
    EXPECT_EQ(a.Asp, -1);
    EXPECT_EQ(a.Aor, 100.0);
    // Declinations 10.5 and 10 differ by 0.5: inside the wide orb 1 but not the tight 0.3.
    a = AspectFindIn(point(0, 1, 10.5), point(0, 0, 10), kCoordEcliptic, kOrbs.data(), off.data(), 0);
    EXPECT_EQ(a.Asp, -1);
    EXPECT_EQ(a.Ppp, 24);
    EXPECT_NEAR(a.pop, 0.5, 1e-12);
    EXPECT_EQ(a.Ppt, 0);
}

// Equal daily motions make m zero, so the exact conjunction counts as applying. The declinations
// sum to -25, so there is no contra-parallel.
TEST(AspectFind, APointWithItselfIsAnExactConjunctionAndParallel) {
    const std::array<std::uint8_t, 26> on{};
    const astro::PlanetPointData p = point(123.4, 0.9, -12.5);
    const astro::Aspects a = AspectFindIn(p, p, kCoordEcliptic, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(a.Asp, 0);
    EXPECT_EQ(a.Aor, 0.0);
    EXPECT_EQ(a.Aas, 0);
    EXPECT_EQ(a.Ppp, 24);
    EXPECT_EQ(a.pop, 0.0);
}

TEST(AspectFind, ACompanionCoordinateBeyondNinetyDegreesTakesNoParallel) {
    const std::array<std::uint8_t, 26> on{};
    // The harmonic rings mark an unknown declination with 100.
    const astro::Aspects none =
        AspectFindIn(point(0, 1, 100), point(3, 0, 100), kCoordEcliptic, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(none.Ppp, -1);
    EXPECT_EQ(none.pop, 100.0);
    EXPECT_EQ(none.Ppc, -1);
    EXPECT_EQ(none.poc, 100.0);
    EXPECT_EQ(none.Asp, 0);  // the aspect is still found
    const astro::Aspects one =
        AspectFindIn(point(0, 1, 100), point(10, 0, -80), kCoordEcliptic, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(one.Ppc, -1);
    // Ninety degrees itself is a position.
    const astro::Aspects edge =
        AspectFindIn(point(0, 1, 90), point(10, 0, 90), kCoordEcliptic, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(edge.Ppp, 24);
}

// AspectCompareMode is a global read by AspectFind, so it is set back to 0 before the checks and
// later tests see the default. The motions 0.3 and 0.4 change nothing.
TEST(AspectFind, SwitchesSkipAspectsAndTheViewStateChoosesWholeDegrees) {
    std::array<std::uint8_t, 26> switches{};
    switches[17] = 1;
    astro::Aspects a =
        AspectFind(point(10.9, 1.0), point(100.2, 0.1), kCoordEcliptic, kOrbs.data(), switches.data(), 0.3, 0.4);
    EXPECT_EQ(a.Asp, -1);
    switches[17] = 0;
    AspectCompareMode = 1;
    a = AspectFind(point(10.9, 1.0), point(100.2, 0.1), kCoordEcliptic, kOrbs.data(), switches.data());
    AspectCompareMode = 0;
    EXPECT_EQ(a.Asp, 17);
    EXPECT_EQ(a.Aor, 0.0);
}

TEST(AspectFind, SeptilesAreHeldWithFiveDecimals) {
    EXPECT_EQ(AspectFinderAngles[4], 51.42857);
    EXPECT_EQ(AspectFinderAngles[20], 308.57143);
    const std::array<std::uint8_t, 26> on{};
    // 360 / 7 apart: the stored angle leaves the distance 0.0000043 degree.
    const astro::Aspects a =
        AspectFindIn(point(0, 1.0), point(360.0 - 360.0 / 7.0, 0.1), kCoordEcliptic, kOrbs.data(), on.data(), 0);
    EXPECT_EQ(a.Asp, 4);
    EXPECT_NEAR(a.Aor, 51.42857 - 360.0 / 7.0, 1e-12);
}

}  // namespace
}  // namespace chart3
