// Light time: fixed distances, points without one, and the Sun's series.
#include "lighttime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using astro::EphmerisTime;

EphmerisTime momentOfDay(double d) { return static_cast<EphmerisTime>(std::llround(d * 86400.0)); }

const EphmerisTime sampleMoments[] = {momentOfDay(15020.0), momentOfDay(51544.5), momentOfDay(60310.25),
                                      momentOfDay(88069.0)};

TEST(LightTime, DaysPerAstronomicalUnit) { EXPECT_NEAR(astro::lightDaysPerAU, 0.0057755, 1e-7); }

TEST(LightTime, FixedDistancesWhateverTheMoment) {
    struct Row {
        std::int32_t point;
        double days;
    };
    const Row rows[] = {
        // The Moon at its mean distance of 384400 km: 1.28 seconds.
        {1, 0.0000148405},           {17, 2.776 * 0.0057755183}, {18, 2.773 * 0.0057755183},
        {19, 2.667 * 0.0057755183},  {20, 2.362 * 0.0057755183}, {21, 13.621 * 0.0057755183},
        {22, 43.933 * 0.0057755183}, {23, 50.0 * 0.0057755183},  // about 0.2888 day
    };
    for (EphmerisTime m : sampleMoments) {
        for (const Row& r : rows) {
            EXPECT_NEAR(astro::DistanceP(m, r.point), r.days, 1e-8) << "point " << r.point;
        }
    }
}

TEST(LightTime, PointsWithoutDistanceGiveZero) {
    for (std::int32_t point : {-1, 10, 11, 12, 13, 14, 15, 16, 24, 47, 100}) {
        EXPECT_EQ(astro::DistanceP(sampleMoments[1], point), 0.0) << "point " << point;
    }
}

TEST(LightTime, SunAtPerihelionAndAphelion) {
    // Earth at perihelion 2000 January 3 (0.98333 AU) and aphelion 2000 July 4
    // (1.01668 AU), Astronomical Almanac for 2000.
    struct Row {
        double mjd;
        double au;
    };
    const Row rows[] = {{51546.25, 0.98333}, {51729.0, 1.01668}};
    for (const Row& r : rows) {
        EXPECT_NEAR(astro::DistanceP(momentOfDay(r.mjd), 0) / astro::lightDaysPerAU, r.au, 0.0001) << r.mjd;
    }
}

TEST(LightTime, SunStaysWithinItsYearlyRange) {
    double lo = 1.0, hi = 0.0;
    for (double d = 51544.0; d < 51544.0 + 366.0; d += 0.5) {
        const double t = astro::DistanceP(momentOfDay(d), 0);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    EXPECT_GT(lo, 0.00567);
    EXPECT_LT(lo, 0.00569);
    EXPECT_GT(hi, 0.00586);
    EXPECT_LT(hi, 0.00588);
}

TEST(LightTime, PlanetsLieBetweenTheirNearestAndFarthest) {
    // Geocentric distance bounds of each planet (AU): |a - 1| shortened and
    // a + 1 lengthened by the orbits' eccentricities.
    struct Row {
        std::int32_t point;
        double nearest, farthest;
    };
    const Row rows[] = {{2, 0.54, 1.47}, {3, 0.26, 1.74}, {4, 0.37, 2.68}, {5, 3.9, 6.5},
                        {6, 7.9, 11.1},  {7, 17.2, 21.1}, {8, 28.7, 31.4}, {9, 28.5, 50.5}};
    for (const Row& r : rows) {
        for (double d = 33282.0; d < 70000.0; d += 97.0) {
            const double au = astro::DistanceP(momentOfDay(d), r.point) / astro::lightDaysPerAU;
            EXPECT_GT(au, r.nearest) << "point " << r.point << " MJD " << d;
            EXPECT_LT(au, r.farthest) << "point " << r.point << " MJD " << d;
        }
    }
}

// The light time of a moment, computed on a thread that has asked for no
// other moment before.
double freshDistanceP(EphmerisTime m, std::int32_t point) {
    double out = 0;
    std::thread([&] { out = astro::DistanceP(m, point); }).join();
    return out;
}

// Each planet's series are kept expanded about the last whole day of
// universal time asked for: what a moment gives must not depend on the
// moments asked before it. Forward by the hour over midnight, back again,
// a jump of a century and back, the same moment twice.
TEST(LightTime, AMomentGivesTheSameWhateverWasAskedBefore) {
    const EphmerisTime start = momentOfDay(51543.75);
    std::vector<EphmerisTime> moments;
    for (int h = 0; h < 40; ++h) moments.push_back(start + h * 3600);
    for (int h = 40; h-- > 0;) moments.push_back(start + h * 3600 + 17);
    for (EphmerisTime m : {momentOfDay(88069.3), start, momentOfDay(15020.9), momentOfDay(15020.9), start - 1})
        moments.push_back(m);
    for (std::int32_t point = 2; point <= 8; ++point) {
        for (EphmerisTime m : moments) {
            const double asked = astro::DistanceP(m, point);
            EXPECT_EQ(asked, freshDistanceP(m, point)) << "point " << point << " moment " << m;
        }
    }
}

// Where one day's expansion hands over to the next (midnight, universal
// time) the distance runs on without a step: the second difference of
// one-second steps stays far below any step a wrong derivative would make
// (a wrong first derivative jumps by hundredths of an AU).
TEST(LightTime, PlanetDistancesRunOnOverMidnight) {
    for (double day : {15020.0, 51544.0, 60310.0, 88069.0}) {
        // Delta T is below five minutes in these years: midnight lies within
        // the scan.
        const EphmerisTime from = momentOfDay(day) - 60;
        for (std::int32_t point = 2; point <= 8; ++point) {
            double worst = 0;
            double previous = astro::DistanceP(from, point);
            double current = astro::DistanceP(from + 1, point);
            for (EphmerisTime m = from + 2; m < from + 420; ++m) {
                const double next = astro::DistanceP(m, point);
                worst = std::max(worst, std::fabs(next - 2 * current + previous));
                previous = current;
                current = next;
            }
            EXPECT_LT(worst / astro::lightDaysPerAU, 2e-7) << "point " << point << " MJD " << day;
        }
    }
}

}  // namespace
