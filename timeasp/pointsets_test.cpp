// The rows of points: the step rule, the composite's circular means, the
// harmonic transforms of the natal row, and the ten progression methods on
// the generated test ephemeris.
#include <gtest/gtest.h>

#include <cmath>

#include "search_fixture.h"
#include "shared/astro/timescales.h"

namespace timeasp {
namespace {

using testing::SearchHarness;

// Signed difference through std::remainder, in -180 to 180, so 359 against 1 gives -2 and wrapped
// longitudes still compare near zero.
double turn(double a, double b) { return std::remainder(a - b, 360.0); }

// Each case uses a fresh harness, marks its (row, point) cells and expects the step. Cells outside
// rowT and rowRT leave it at 172800, as the first and last cases show.
TEST(StepRule, FastestSelectedTransitPointSetsTheStep) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // (row, point)
        double step;
    } cases[] = {
        {"progressions only", {{rowP, 0}, {rowN, 1}, {rowRP, 10}}, 172800},
        {"transit Jupiter", {{rowT, 5}}, 86400},
        {"converse transit Pluto", {{rowRT, 9}}, 86400},
        {"transit Mars", {{rowT, 4}, {rowT, 5}}, 43200},
        {"transit Venus", {{rowT, 3}}, 17280},
        {"converse transit Moon and Mars", {{rowRT, 1}, {rowT, 4}}, 17280},
        {"transit Sun", {{rowT, 0}}, 17280},
        {"converse transit Ascendant", {{rowRT, 10}}, 864},
        {"transit Part of Fortune", {{rowT, 14}, {rowT, 0}}, 864},
        {"progressed Ascendant", {{rowP, 10}}, 172800},
    };
    for (const Case& c : cases) {
        SearchHarness h;
        for (const auto& [row, point] : c.cells) h.s.PointSelect[row][point] = selected;
        EXPECT_EQ(h.search.stepRule(), c.step) << c.name;
    }
}

TEST(CompositeNatalSet, LongitudesAreCircularMeansNotReduced) {
    SearchHarness h;
    h.s.PersonCount = 2;
    h.s.BirthSet[0] = h.s.NatalShown;
    h.s.BirthSet[1] = h.s.NatalShown;
    h.s.BirthSet[1].Dymd = 19900102;  // one day later
    h.source.epoch = recordMoment(h.s.BirthSet[0], h.s.ZoneDays);
    h.source.motion[0] = {350, 20, 0, 0};  // 350, then 10
    h.source.motion[1] = {170, 30, 0, 0};  // 170, then 200
    h.source.motion[2] = {100, 0, 20, 0};  // the same for both
    h.search.points.NatalPointsSet();
    EXPECT_NEAR(h.search.points.PointLon[0], 0, 1e-9);
    // Point 1 averages 170 and 200 to the direction 185, which atan2 returns as -175; point 0's
    // 350 and 10 give 0 rather than 180.
    EXPECT_NEAR(h.search.points.PointLon[1], -175, 1e-9);
    EXPECT_NEAR(h.search.points.PointLon[2], 100, 1e-9);
    EXPECT_NEAR(h.search.points.PointDec[2], 20, 1e-9);
    EXPECT_EQ(h.s.NatalET, h.source.epoch);
}

TEST(CompositeNatalSet, TakesAtMostTwoHundredAndOnePersons) {
    SearchHarness h;
    h.s.PersonCount = 250;
    for (int p = 0; p < 250; ++p) h.s.BirthSet[p] = h.s.NatalShown;
    h.source.record = true;
    h.search.points.NatalPointsSet();
    // 250 records, but only maxPersons of them are read, one recorded read each.
    EXPECT_EQ(h.source.moments.size(), static_cast<std::size_t>(maxPersons));
}

TEST(NatalRowTransform, HarmonicsAndDividedHarmonicFollowTheirFormulas) {
    struct Case {
        const char* name;
        double hn;
        int kind;
        int dh;
        double in[3];
        double out[3];
    } cases[] = {
        // factor 360 / 90 + 1 = 5: the chosen point maps onto itself
        {"divided harmonic at 90", 1, 1, 1, {10, 90, 100}, {50, 90, 140}},
        {"divided harmonic at 0: unchanged", 1, 1, 1, {10, 0, 100}, {10, 0, 100}},
        {"A harmonic 3", 3, 1, -1, {100, 130, 350}, {300, 30, 330}},
        // K harmonic 2: slices of 15 degrees move to the signs' starts,
        // every twelve slices add 15
        {"K harmonic 2", 2, 0, -1, {20, 200, 7}, {35, 50, 7}},
        {"harmonic 1: unchanged", 1, 0, -1, {20, 200, 7}, {20, 200, 7}},
        {"harmonic below 1: unchanged", 0.5, 1, -1, {20, 200, 7}, {20, 200, 7}},
    };
    // Harmonic 3 multiplies and wraps: 100, 130 and 350 give 300, 390 - 360 = 30 and 1050 - 720 =
    // 330. The divided harmonic at 90 uses factor 5, so 100 gives 500 - 360 = 140.
    for (const Case& c : cases) {
        SearchHarness h;
        h.s.HarmonicNumber = c.hn;
        h.s.HarmonicKind = c.kind;
        h.s.DivHarmonicPoint = c.dh;
        auto& lon = h.search.points.PointLon;
        lon.fill(0);
        for (int i = 0; i < 3; ++i) lon[i] = c.in[i];
        h.search.natalRowTransform();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(lon[i], c.out[i], 1e-9) << c.name << " point " << i;
    }
}

// The reader on the generated test ephemeris, with every moment it is asked
// for noted.
class RecordingSource final : public PointSource {
public:
    // Forwards both kinds of read to the ephemeris reader and notes each moment, so a test can
    // count the reads a method makes and check when they fall.
    explicit RecordingSource(const TimeAspectSettings& s) : inner(s) {}
    std::int32_t readAll(EphmerisTime t, double lon, double lat, astro::PlanetPoints& points) override {
        moments.push_back(t);
        return inner.readAll(t, lon, lat, points);
    }
    astro::PlanetPointData readOne(std::int32_t point, EphmerisTime t, double lon, double lat,
                                   std::int32_t& code) override {
        moments.push_back(t);
        return inner.readOne(point, t, lon, lat, code);
    }
    EphemerisPointSource inner;
    std::vector<EphmerisTime> moments;
};

class ProgressionMethods : public ::testing::Test {
protected:
    // Fixes the birth, its place and a fixed equinox at the birth moment. The natal set read here
    // is what the tests compare against.
    ProgressionMethods() : source(s), sets(s, source) {
        s.BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        s.BaseSettei.BUNTEN = 1;
        s.ZoneDays = 9.0 / 24;
        s.NatalShown.Dymd = 19900101;
        s.NatalShown.Dhms = 120000;
        s.NatalShown.Dlon = 139.77;
        s.NatalShown.Dlat = 35.7;
        s.NatalET = recordMoment(s.NatalShown, s.ZoneDays);
        s.FixedEquinoxET = s.NatalET;
        sets.TransitPointsAt(s.NatalET, s.NatalShown.Dlon, s.NatalShown.Dlat);
        natalLon = sets.PointLon;
        natalDec = sets.PointDec;
    }
    // The set of a method at a step.
    void at(int method, EphmerisTime step) {
        s.ProgMethod = method;
        sets.StepET = step;
        // Cleared so that moments holds only this call's reads.
        source.moments.clear();
        sets.ProgressedPointsAt();
    }
    std::array<double, chartPointCount> anglesAt(EphmerisTime t) {
        // A second PointSets leaves the fixture's work set and cache alone. It is seeded with the
        // natal longitudes because the Part of Fortune reads points 0 and 1.
        PointSets other(s, source);
        other.PointLon = natalLon;
        other.AnglesFromSiderealTime(t, s.NatalShown.Dlon, s.NatalShown.Dlat);
        return other.PointLon;
    }

    TimeAspectSettings s;
    RecordingSource source;
    PointSets sets;
    std::array<double, chartPointCount> natalLon{}, natalDec{};
    // Thirty years of 365.2422 days, in whole seconds.
    const EphmerisTime thirtyYears = 946707782;
};

// With StepET at the birth the elapsed time is zero, so tP, tA and tM equal the birth and every
// arc is 0. Methods 0 and 9 take their angles from the sidereal formula, so those are compared
// with anglesAt and their declinations are skipped. Method 9 also marks points 4 and up, other
// than the angles, with declination 100.
TEST_F(ProgressionMethods, AtTheBirthEveryMethodGivesTheNatalSet) {
    const auto angles = anglesAt(s.NatalET);
    for (int method = 0; method <= 9; ++method) {
        SCOPED_TRACE(::testing::Message() << "method " << method);
        at(method, s.NatalET);
        for (int j = 0; j < chartPointCount; ++j) {
            const bool angle = j >= 10 && j <= 14;
            double lon = natalLon[j], dec = natalDec[j];
            if ((method == 0 || method == 9) && angle) lon = angles[j];
            if (method == 9 && !angle && j >= 4) dec = 100;
            EXPECT_NEAR(turn(sets.PointLon[j], lon), 0, 1e-7) << "point " << j;
            if (!((method == 0 || method == 9) && angle)) {
                EXPECT_NEAR(sets.PointDec[j], dec, 1e-7) << "point " << j;
            }
        }
    }
}

TEST_F(ProgressionMethods, ThirtyYearsOnTheDayForAYearLiesThirtyDaysAfterTheBirth) {
    at(0, s.NatalET + thirtyYears);
    ASSERT_EQ(source.moments.size(), 1u);
    // Two seconds allow for the truncation of tP.
    EXPECT_NEAR(static_cast<double>(source.moments[0] - s.NatalET), 30 * 86400.0, 2);
    // the angles at the solar rate: 1.97 hours of sidereal time later
    const auto angles = anglesAt(s.NatalET + 7097);
    EXPECT_NEAR(turn(sets.PointLon[11], angles[11]), 0, 0.01);
    // the Part of Fortune of the directed Ascendant and the progressed Sun and Moon
    EXPECT_NEAR(turn(sets.PointLon[14], sets.PointLon[10] + sets.PointLon[1] - sets.PointLon[0]), 0, 1e-9);

    at(8, s.NatalET + thirtyYears);
    ASSERT_EQ(source.moments.size(), 1u);
    // About 401 days: 30 * 365.2422 / 27.3216 days.
    EXPECT_NEAR(static_cast<double>(source.moments[0] - s.NatalET), 30 * 365.2422 / 27.3216 * 86400, 2);

    at(5, s.NatalET + thirtyYears);
    // Method 5 adds Y = 30 degrees to each point, the Ascendant included.
    for (int j : {0, 4, 10}) EXPECT_NEAR(sets.PointLon[j] - natalLon[j], 30, 1e-6) << "point " << j;

    // the solar arc: the directed Sun stands where the progressed Sun is
    at(2, s.NatalET + thirtyYears);
    const double directedSun = sets.PointLon[0];
    at(1, s.NatalET + thirtyYears);
    EXPECT_NEAR(turn(directedSun, sets.PointLon[0]), 0, 1e-9);
}

TEST_F(ProgressionMethods, ConverseStepsLieBeforeTheBirth) {
    // The birth less thirty years, so delta is negative and tP lies 30 days before the birth.
    const EphmerisTime converse = 2 * s.NatalET - (s.NatalET + thirtyYears);
    at(1, converse);
    ASSERT_EQ(source.moments.size(), 1u);
    EXPECT_NEAR(static_cast<double>(source.moments[0] - s.NatalET), -30 * 86400.0, 2);
    at(5, converse);
    EXPECT_NEAR(sets.PointLon[4] - natalLon[4], -30, 1e-6);  // not reduced
}

TEST_F(ProgressionMethods, CpsMarksTheOuterBodiesWithoutDeclination) {
    at(9, s.NatalET + thirtyYears);
    for (int j = 0; j < chartPointCount; ++j) {
        const bool marked = (j >= 4 && j <= 9) || j >= 15;
        // A single chart, so points 15 and up are marked as well as 4 to 9; the angles and points
        // 0 to 3 keep real declinations.
        EXPECT_EQ(sets.PointDec[j] == 100, marked) << "point " << j;
    }
    EXPECT_NEAR(sets.PointLon[5] - natalLon[5], 30, 1e-6);
}

TEST_F(ProgressionMethods, AnUnknownMethodRepeatsThePreviousSet) {
    at(5, s.NatalET + thirtyYears);
    const auto previous = sets.PointLon;
    // Method 12 falls to the default branch, so method 5's ProgPoints are copied again even though
    // the step changed.
    at(12, s.NatalET);
    EXPECT_EQ(sets.PointLon, previous);
}

}  // namespace
}  // namespace timeasp
