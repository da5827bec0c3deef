// The chunk's civil clock gives every second the core's conversion gives,
// also across leap seconds, changes of delta T, month and year ends, and in
// years before 1 and after 2100.
#include <gtest/gtest.h>

#include <random>

#include "civilclock.h"

namespace timeasp {
namespace {

TEST(CivilClock, AgreesWithTheCoreConversionEverywhere) {
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> year(-600, 2600), month(1, 12), day(1, 28), second(0, 86399);
    const double zones[] = {9.0 / 24, 0, -3.5 / 24, 5.75 / 24};
    int linearSpans = 0;
    for (int i = 0; i < 3000; ++i) {
        const double zone = zones[i % 4];
        const int s = second(random);
        const astro::EphmerisTime from = astro::YYMMDDHHMSSCtoEphmerisTime(year(random), month(random), day(random),
                                                                           s / 3600, s / 60 % 60, s % 60, zone, 0);
        const astro::EphmerisTime span = i % 3 == 0 ? 4 * 864 : 4 * 172800;
        CivilClock clock;
        clock.prepare(from, from + span, zone);
        linearSpans += clock.linear();
        for (int k = 0; k < 20; ++k) {
            const astro::EphmerisTime m = from + span * k / 19;
            std::array<double, 6> core{};
            double date = 0, time = 0;
            astro::EphmerisTimeToYYMMDDHHMSSCDYDT(m, zone, 0, core[0], core[1], core[2], core[3], core[4], core[5],
                                                  date, time);
            ASSERT_EQ(clock.at(m), core) << "moment " << m << " zone " << zone;
        }
    }
    EXPECT_GT(linearSpans, 2500);
}

// Around the leap second at the end of 2016 (UTC 23:59:60 is 08:59:60 in
// Tokyo) and the turns of months, years and of year 0.
TEST(CivilClock, AgreesAcrossLeapSecondsAndCalendarTurns) {
    struct Case {
        double y, mo, d, h, mi, s;
    } cases[] = {{2017, 1, 1, 8, 58, 0},  {2016, 12, 31, 23, 59, 0}, {2000, 2, 28, 23, 0, 0},
                 {1900, 2, 28, 23, 0, 0}, {0, 12, 31, 23, 0, 0},     {-1, 2, 28, 23, 0, 0}};
    for (const Case& c : cases) {
        const double zone = 9.0 / 24;
        const astro::EphmerisTime from = astro::YYMMDDHHMSSCtoEphmerisTime(c.y, c.mo, c.d, c.h, c.mi, c.s, zone, 0);
        CivilClock clock;
        clock.prepare(from, from + 7200, zone);
        for (astro::EphmerisTime m = from; m <= from + 7200; m += 7) {
            std::array<double, 6> core{};
            double date = 0, time = 0;
            astro::EphmerisTimeToYYMMDDHHMSSCDYDT(m, zone, 0, core[0], core[1], core[2], core[3], core[4], core[5],
                                                  date, time);
            ASSERT_EQ(clock.at(m), core) << c.y << "-" << c.mo << "-" << c.d << " + " << (m - from) << " s";
        }
    }
}

}  // namespace
}  // namespace timeasp
