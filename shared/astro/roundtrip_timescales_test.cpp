// Civil time survives the round trip through EphmerisTime: every civil
// second entered with YYMMDDHHMSSCtoEphmerisTime (or DYDTtoEphmerisTime)
// comes back unchanged from EphmerisTimeToYYMMDDHHMSSCDYDT, in Japan and at
// Greenwich, in both calendars. The only seconds that cannot come back are
// those that share their moment with another civil second, where delta T
// falls (at 1600-01-01 it falls from 89 s to 80 s).
//
// The civil fields of a universal-time second are made here independently
// of the code under test: calendar dates from the Julian day number by
// Richards' algorithm (Explanatory Supplement to the Astronomical Almanac,
// 3rd ed., 2013, section 15.11.3), for both calendars.
#include "timescales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace astro {
namespace {

constexpr std::int64_t day = 86400;  // seconds in a day

struct Civil {
    std::int64_t year;
    int month, day, hours, minutes, seconds;
    bool operator==(const Civil&) const = default;
};

std::string text(const Civil& c) {
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
           std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" + std::to_string(c.seconds);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Calendar date of a Julian day number (J >= 0), Richards' algorithm.
void dateOfDayNumber(std::int64_t J, bool gregorian, Civil& c) {
    std::int64_t f = J + 1401;
    if (gregorian) f += (((4 * J + 274277) / 146097) * 3) / 4 - 38;
    const std::int64_t e = 4 * f + 3;
    const std::int64_t g = (e % 1461) / 4;
    const std::int64_t h = 5 * g + 2;
    c.day = static_cast<int>((h % 153) / 5 + 1);
    c.month = static_cast<int>(((h / 153 + 2) % 12) + 1);
    c.year = e / 1461 - 4716 + (12 + 2 - c.month) / 12;
}

// The zone offset in days of a zone given in minutes, formed as the basic
// settings form it from "+hh:mm": (hours + minutes / 60) / 24.
double zoneOffset(int zoneMinutes) {
    const int a = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
    const double z = (a / 60 + (a % 60) / 60.0) / 24;
    return zoneMinutes < 0 ? -z : z;
}

// Civil fields of universal second u (seconds since modified Julian day 0)
// in a zone of whole minutes; a leap second shows as second 60 of the minute
// before the following civil second.
Civil civilOf(std::int64_t u, int zoneMinutes, std::int32_t flag, bool leapSecond = false) {
    const std::int64_t local = u + zoneMinutes * 60 - (leapSecond ? 1 : 0);
    const std::int64_t mjd = floorDiv(local, day);
    const std::int64_t sod = local - mjd * day;
    Civil c{};
    dateOfDayNumber(mjd + 2400001, flag == 0, c);
    c.hours = static_cast<int>(sod / 3600);
    c.minutes = static_cast<int>(sod % 3600 / 60);
    c.seconds = static_cast<int>(sod % 60) + (leapSecond ? 1 : 0);
    return c;
}

EphmerisTime momentOf(const Civil& c, int zoneMinutes, std::int32_t flag) {
    return YYMMDDHHMSSCtoEphmerisTime(static_cast<double>(c.year), c.month, c.day, c.hours, c.minutes, c.seconds,
                                      zoneOffset(zoneMinutes), flag);
}

Civil shown(EphmerisTime e, int zoneMinutes, std::int32_t flag, double* date = nullptr, double* time = nullptr) {
    double y, m, d, h, n, s, dd, tt;
    EphmerisTimeToYYMMDDHHMSSCDYDT(e, zoneOffset(zoneMinutes), flag, y, m, d, h, n, s, dd, tt);
    if (date) *date = dd;
    if (time) *time = tt;
    return Civil{static_cast<std::int64_t>(y), static_cast<int>(m), static_cast<int>(d),
                 static_cast<int>(h),          static_cast<int>(n), static_cast<int>(s)};
}

double packedDate(const Civil& c) {
    const double a = static_cast<double>((c.year < 0 ? -c.year : c.year) * 10000 + c.month * 100 + c.day);
    return c.year < 0 ? -a : a;
}
double packedTime(const Civil& c) { return c.hours * 10000 + c.minutes * 100 + c.seconds; }

// Modified Julian day of a Gregorian date (Fliegel and Van Flandern,
// Communications of the ACM 11, 657, 1968; years after -4800).
std::int64_t mjdOf(std::int64_t y, std::int64_t m, std::int64_t d) {
    const std::int64_t a = (m - 14) / 12;
    const std::int64_t jdn =
        (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 - (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
    return jdn - 2400001;
}

struct Combination {
    int zoneMinutes;
    std::int32_t flag;
};
constexpr Combination combinations[] = {{0, 0}, {540, 0}, {0, 1}, {540, 1}};
// The random sample adds zones of half and three quarters of an hour, one
// west of Greenwich, and an odd offset of 23 minutes.
constexpr Combination moreZones[] = {{0, 0},    {540, 0},  {0, 1},   {540, 1}, {330, 0},
                                     {-210, 1}, {-570, 0}, {345, 1}, {23, 0}};

// One civil second of a walk and the moment it was given.
struct Step {
    Civil civil;
    EphmerisTime moment;
};

// Walks the civil seconds from universal second `from` up to `to`, with the
// leap second inserted before universal second `leapBefore` (if any), and
// checks each one's round trip. Returns the seconds that did not come back.
std::vector<Civil> walk(std::int64_t from, std::int64_t to, std::int64_t leapBefore, const Combination& k,
                        std::vector<Step>& steps) {
    steps.clear();
    for (std::int64_t u = from; u < to; ++u) {
        if (u == leapBefore) {
            const Civil c = civilOf(u, k.zoneMinutes, k.flag, true);
            steps.push_back({c, momentOf(c, k.zoneMinutes, k.flag)});
        }
        const Civil c = civilOf(u, k.zoneMinutes, k.flag);
        steps.push_back({c, momentOf(c, k.zoneMinutes, k.flag)});
    }
    std::vector<Civil> lost;
    int unexplained = 0;
    std::string first;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Civil back = shown(steps[i].moment, k.zoneMinutes, k.flag);
        if (back == steps[i].civil) continue;
        lost.push_back(steps[i].civil);
        // A second that does not come back must share its moment with another
        // civil second, which is the one shown for it.
        bool shared = false;
        for (std::size_t j = i >= 20 ? i - 20 : 0; j < steps.size() && j <= i + 20; ++j) {
            if (j != i && steps[j].moment == steps[i].moment && steps[j].civil == back) shared = true;
        }
        if (!shared && unexplained++ == 0) {
            first = "entered " + text(steps[i].civil) + ", moment " + std::to_string(steps[i].moment) + ", shown " +
                    text(back);
        }
    }
    EXPECT_EQ(unexplained, 0) << "zone " << k.zoneMinutes << " flag " << k.flag << ", first: " << first;
    return lost;
}

// The last and first civil day around the start of a year of the delta T
// model, where its pieces meet.
struct Seam {
    const char* name;
    std::int64_t year;  // the first day of this year starts the new piece
    int lostSeconds;    // civil seconds without a moment of their own; -1: not fixed
};

void PrintTo(const Seam& seam, std::ostream* os) { *os << seam.name; }

class DeltaTSeam : public ::testing::TestWithParam<Seam> {};

TEST_P(DeltaTSeam, EverySecondOfTheDaysAroundItComesBack) {
    const Seam& seam = GetParam();
    const std::int64_t boundary = mjdOf(seam.year, 1, 1) * day;
    std::vector<Step> steps;
    for (const Combination& k : combinations) {
        // The civil days before and after the boundary, in the zone's own time.
        const std::int64_t from = boundary - day - k.zoneMinutes * 60;
        const std::vector<Civil> lost = walk(from, from + 2 * day, std::numeric_limits<std::int64_t>::min(), k, steps);
        if (seam.lostSeconds >= 0) {
            EXPECT_EQ(static_cast<int>(lost.size()), seam.lostSeconds)
                << seam.name << " zone " << k.zoneMinutes << " flag " << k.flag;
        }
    }
}

// Where delta T jumps by whole pieces of the model: -390 (+391 s), 948,
// 1600 (89 s to 80 s: nine seconds of 1599 share their moments with the
// first nine of 1600), 1971, 1972 (41 s to 42 s), 2022 (70 s to 73 s),
// 2050 and 2151. Before 948 delta T falls all the time, so a second can be
// lost wherever its rounded value steps down.
INSTANTIATE_TEST_SUITE_P(TimeScales, DeltaTSeam,
                         ::testing::Values(Seam{"y_m390", -390, -1}, Seam{"y948", 948, -1}, Seam{"y1600", 1600, 9},
                                           Seam{"y1971", 1971, 0}, Seam{"y1972", 1972, 0}, Seam{"y2022", 2022, 0},
                                           Seam{"y2050", 2050, 0}, Seam{"y2151", 2151, 0}),
                         [](const ::testing::TestParamInfo<Seam>& p) { return std::string(p.param.name); });

TEST(DeltaTSeam1600, TheLostSecondsAreTheLastNineOf1599) {
    const std::int64_t boundary = mjdOf(1600, 1, 1) * day;
    std::vector<Step> steps;
    for (const Combination& k : combinations) {
        const std::vector<Civil> lost =
            walk(boundary - 60, boundary + 60, std::numeric_limits<std::int64_t>::min(), k, steps);
        ASSERT_EQ(lost.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(text(lost[i]), text(civilOf(boundary - 9 + i, k.zoneMinutes, k.flag)));
        }
    }
}

// Around each leap second (each row of the table after the first): every
// civil second of the day of the leap second and of the day after comes
// back, 23:59:60 included, and the moments run on one second at a time.
class LeapSecond : public ::testing::TestWithParam<int> {};

TEST_P(LeapSecond, EverySecondOfTheDaysAroundItComesBack) {
    const std::int64_t* row = UruubyouTDT[GetParam()];
    const std::int64_t next = (mjdOf(row[1], row[2], row[3]) + 1) * day;
    std::vector<Step> steps;
    for (const Combination& k : combinations) {
        // Every second of both days at Greenwich in the Gregorian calendar; an
        // hour either side of the leap second for the other combinations.
        const bool whole = k.zoneMinutes == 0 && k.flag == 0;
        const std::int64_t from = whole ? next - day : next - 3600;
        const std::int64_t to = whole ? next + day : next + 3600;
        const std::vector<Civil> lost = walk(from, to, next, k, steps);
        EXPECT_TRUE(lost.empty()) << "zone " << k.zoneMinutes << " flag " << k.flag;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            ASSERT_EQ(steps[i].moment - steps[i - 1].moment, 1)
                << "after " << text(steps[i - 1].civil) << " zone " << k.zoneMinutes << " flag " << k.flag;
        }
        // The leap second's moment: (day number of the next day) x 86400 + its
        // TT - UTC - 1.
        EXPECT_EQ(momentOf(civilOf(next, k.zoneMinutes, k.flag, true), k.zoneMinutes, k.flag), next + row[7] - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LeapSecond, ::testing::Range(1, 28));

// A seeded random sample of civil seconds of the years -3000 to 3000.
TEST(RoundTrip, RandomCivilSecondsOfSixThousandYearsComeBack) {
    const std::int64_t first = mjdOf(-3000, 1, 1) * day;
    const std::int64_t last = mjdOf(3001, 1, 1) * day;
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<std::int64_t> pick(first, last - 1);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t u = pick(random);
        const Combination& k = moreZones[i % std::size(moreZones)];
        const Civil c = civilOf(u, k.zoneMinutes, k.flag);
        const EphmerisTime e = momentOf(c, k.zoneMinutes, k.flag);
        ASSERT_EQ(DYDTtoEphmerisTime(packedDate(c), packedTime(c), zoneOffset(k.zoneMinutes), k.flag), e) << text(c);
        double date = 0, time = 0;
        const Civil back = shown(e, k.zoneMinutes, k.flag, &date, &time);
        if (back == c) {
            EXPECT_EQ(date, packedDate(c)) << text(c);
            EXPECT_EQ(time, packedTime(c)) << text(c);
            continue;
        }
        // Only a second that shares its moment with a neighbour may be lost.
        bool shared = false;
        for (int j = -10; j <= 10; ++j) {
            const Civil other = civilOf(u + j, k.zoneMinutes, k.flag);
            if (j != 0 && other == back && momentOf(other, k.zoneMinutes, k.flag) == e) shared = true;
        }
        EXPECT_TRUE(shared) << "zone " << k.zoneMinutes << " flag " << k.flag << ": entered " << text(c) << ", shown "
                            << text(back);
    }
}

}  // namespace
}  // namespace astro
