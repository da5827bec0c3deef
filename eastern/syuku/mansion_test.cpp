/*
 * Checks the mansion rules on their own and through MansionOfDate: wrapping into 1..N, the table
 * method by lunar month and day, equal and unequal division of the Moon's longitude, and the
 * relation to the natal mansion. MansionOfDate gets either a fixed Moon, which separates the
 * lunar-date and method paths, or the test ephemeris reader, which covers moments outside the file
 * and a missing file.
 */
#include "eastern/syuku/mansion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eastern/common/sexagenary.h"
#include "runtime/exceptions.h"
#include "shared/astro/timescales.h"

namespace syuku {
namespace {

// A function-local static: the table file is read on the first call only, and that one table
// serves every later test.
const eastern::LunarMonthTable& shipped() {
    static const eastern::LunarMonthTable t =
        eastern::readLunarMonthTable(std::string(KEB32_LUNAR_TABLES) + "/KTSQ%b.dat");
    return t;
}

TEST(MansionWrap, WrapsIntoOneToN) {
    struct Case {
        int x, n, want;
    } cases[] = {{1, 27, 1},    {27, 27, 27}, {28, 27, 1}, {0, 27, 27}, {-26, 27, 1},
                 {-27, 27, 27}, {55, 27, 1},  {29, 28, 1}, {0, 28, 28}};
    // Wrapping keeps 1..n, not 0..n-1: 0 becomes n, -26 with n 27 becomes 1, and 55 becomes 1
    // because 55 = 2 × 27 + 1.
    for (const Case& c : cases) EXPECT_EQ(wrapMansion(c.x, c.n), c.want) << c.x << " " << c.n;
}

// Month 1 day 1 is 25 in the 27 count but 26 in the 28 count, while 12/6 is 1 (婁) in both, so each
// count adds its own amount per month.
TEST(MansionOfLunarDay, TableMethodByMonthAndDay) {
    struct Case {
        int count, month, day;
        double d;
        int want;
        const char* name;
    } cases[] = {
        {27, 1, 1, 1.2, 25, "室"},
        {27, 3, 1, 1.2, 2, "胃"},
        {27, 12, 5, 5.5, 27, "奎"},
        {27, 12, 6, 6.5, 1, "婁"},
        {28, 1, 1, 1.5, 26, "室"},
        {28, 12, 6, 6.5, 1, "婁"},
        // The three months of the 28 system whose addend changes part-way.
        {28, 5, 17, 17.5, 22, "牛"},
        {28, 5, 18, 18.1, 24, "虚"},
        {28, 7, 12, 12.4, 22, "牛"},
        {28, 7, 13, 13.2, 22, "牛"},
        {28, 11, 3, 3.5, 23, "女"},
        {28, 11, 4, 4.1, 25, "危"},
    };
    // In the three changing months consecutive days do not step by one: 5/17 to 5/18 goes from 22
    // to 24, 7/12 to 7/13 stays on 22, and 11/3 to 11/4 goes from 23 to 25.
    for (const Case& c : cases) {
        const int m = mansionOfLunarDay(c.count, c.month, c.day, c.d);
        EXPECT_EQ(m, c.want) << c.count << " " << c.month << "/" << c.day;
        EXPECT_STREQ(mansionName(c.count, m).name, c.name) << c.month << "/" << c.day;
    }
}

// Method 2 divides evenly: 360/27 = 13.333°, so 13.33 is mansion 1 and 13.34 is 2, and 360/28 =
// 12.857°, so 12.86 is 2. Method 1's first boundary in the 27 count lies between 12.7 and 12.9,
// and 278.4 falls in 22 for 27 but in 23 for 28.
TEST(MansionOfLongitude, UnequalWidthsAndEqualDivision) {
    struct Case {
        int method, count;
        double L;
        int want;
    } cases[] = {
        {2, 27, 0.0, 1},    {2, 27, 359.9, 27}, {2, 27, 13.34, 2}, {2, 27, 13.33, 1},   {2, 28, 359.9, 28},
        {2, 28, 12.86, 2},  {1, 27, 54.5, 6},   {1, 28, 54.5, 6},  {1, 27, 273.0, 22},  {1, 28, 273.0, 22},
        {1, 27, 278.4, 22}, {1, 28, 278.4, 23}, {1, 27, 0.0, 1},   {1, 27, 359.99, 27}, {1, 28, 359.99, 28},
        {1, 27, 53.2, 5},   {1, 27, 12.9, 2},   {1, 27, 12.7, 1},
    };
    for (const Case& c : cases) {
        const int m = c.method == 1 ? mansionOfUnequalWidths(c.count, c.L) : mansionOfEqualDivision(c.count, c.L);
        EXPECT_EQ(m, c.want) << "method " << c.method << " N " << c.count << " L " << c.L;
    }
    EXPECT_STREQ(mansionName(27, 22).name, "女");
    EXPECT_STREQ(mansionName(28, 22).name, "牛");
}

// The relation counts from the natal mansion as 1 and wraps: one before the natal is the count
// itself (27 or 28), and mansion 1 against natal 27 is 2.
TEST(MansionRelation, NatalIsOneAndTheOneBeforeIsTwentySeven) {
    struct Case {
        int m, natal, count, k;
    } cases[] = {{5, 5, 27, 1},  {4, 5, 27, 27}, {1, 1, 27, 1},  {27, 1, 27, 27},
                 {1, 27, 27, 2}, {5, 5, 28, 1},  {4, 5, 28, 28}, {3, 5, 28, 27}};
    for (const Case& c : cases) EXPECT_EQ(relationOf(c.m, c.natal, c.count), c.k) << c.m << " " << c.natal;
    EXPECT_STREQ(kRelationNames[0], "命");
    EXPECT_STREQ(kWheelMarks[0], "☆");
    EXPECT_STREQ(kRelationNames[26], "親");
    EXPECT_STREQ(kCalendarMarks[3], "　");
    EXPECT_STREQ(kRelationNames[18], "胎");
}

// A fixed Moon for the tests of the routine's paths.
MoonLongitudeReader fixedMoon(double L) {
    // The reader ignores the moment and place and always reports code 0, so only the given
    // longitude reaches the method.
    return [L](std::int64_t, double, double, std::int32_t& code) {
        code = 0;
        return L;
    };
}

std::int64_t civilNoonSeconds(double date) {
    // The date at 12:00:00 with a 9-hour offset, turned from days to seconds and truncated toward
    // zero.
    return static_cast<std::int64_t>(std::trunc(astro::DYDTtoJuliandays(date, 120000, 9.0 / 24.0, 0) * 86400.0));
}

TEST(MansionOfDate, TableMethodUsesTheLunarDateAtThePlace) {
    // 2000-02-05 is lunar 2000 month 1 day 1 (the new year): 室 in both counts.
    const std::int64_t t = civilNoonSeconds(20000205);
    const MansionResult r27 = MansionOfDate(135, 35, t, kMethodTable, 27, shipped(), fixedMoon(100));
    ASSERT_TRUE(r27.lunar.valid);
    EXPECT_EQ(r27.lunar.year, 2000);
    EXPECT_EQ(r27.lunar.month, 1);
    EXPECT_EQ(r27.lunar.day, 1);
    EXPECT_EQ(r27.mansion, 25);
    EXPECT_EQ(MansionOfDate(135, 35, t, kMethodTable, 28, shipped(), fixedMoon(100)).mansion, 26);
}

TEST(MansionOfDate, LongitudeMethodsKeepTheLunarDateToo) {
    const std::int64_t t = civilNoonSeconds(20000205);
    // 13.34° is just past the first equal boundary of 13.333°, hence mansion 2; the lunar date is
    // filled even so.
    const MansionResult r = MansionOfDate(135, 35, t, kMethodEqual, 27, shipped(), fixedMoon(13.34));
    EXPECT_EQ(r.mansion, 2);
    EXPECT_DOUBLE_EQ(r.moonLongitude, 13.34);
    EXPECT_TRUE(r.lunar.valid);
    EXPECT_EQ(r.lunar.day, 1);
    EXPECT_EQ(MansionOfDate(135, 35, t, kMethodUnequal, 28, shipped(), fixedMoon(278.4)).mansion, 23);
}

TEST(MansionOfDate, AMomentWithoutALunarDateHasNoMansionByTheTable) {
    // 1600-02-10 lies before the table's first month.
    const std::int64_t t =
        static_cast<std::int64_t>(std::trunc(astro::DYDTtoJuliandays(16000210, 120000, 9.0 / 24.0, 0) * 86400.0));
    // With no lunar date the table method has nothing to count from and gives 0, while equal
    // division of longitude 0 still gives 1.
    const MansionResult r = MansionOfDate(135, 35, t, kMethodTable, 27, shipped(), fixedMoon(0));
    EXPECT_FALSE(r.lunar.valid);
    EXPECT_EQ(r.mansion, 0);
    // The longitude methods still have their mansion.
    EXPECT_EQ(MansionOfDate(135, 35, t, kMethodEqual, 27, shipped(), fixedMoon(0)).mansion, 1);
}

TEST(MansionOfDate, AnUnknownMethodKeepsThePreviousResult) {
    MansionResult previous;
    previous.mansion = 9;
    previous.moonLongitude = 111;
    bool read = false;
    // Method 3 is not accepted, so the result passed in last comes back with its mansion 9 and
    // longitude 111.
    const MansionResult r = MansionOfDate(
        135, 35, 0, 3, 27, shipped(),
        [&](std::int64_t, double, double, std::int32_t& code) {
            code = 0;
            read = true;
            return 0.0;
        },
        previous);
    EXPECT_EQ(r.mansion, 9);
    EXPECT_DOUBLE_EQ(r.moonLongitude, 111);
}

// The lunar day runs from 23:00 local mean time, universal time plus
// longitude x 240 seconds: it changes within the second of that instant in
// 1950, 2000 and 2040, not delta T before.
TEST(MansionOfDate, LunarDayChangesAtTheInstantOfLocalMeanTime) {
    struct Case {
        double date, lon;
    } cases[] = {{19500310, 135.0}, {20000612, 139.75}, {20400214, 127.5}};
    for (const Case& k : cases) {
        const double mjd = astro::DYDTtoJuliandays(k.date, 0, 0, 0);
        // 23:00 local mean time in universal seconds: longitude × 240 is the mean-time offset, so
        // 135° gives 32400 s and the instant is 14:00 UT of that date.
        const std::int64_t instant =
            static_cast<std::int64_t>(std::llround(mjd * 86400)) + 23 * 3600 - std::llround(k.lon * 240);
        int days[4];
        int i = 0;
        // Two samples on each side of the instant, the nearest one second away, so the day must
        // change between -1 and +1 and nowhere else in the four minutes.
        for (const std::int64_t offset : {-120, -1, 1, 120}) {
            const double ut = static_cast<double>(instant + offset) / 86400.0;
            const MansionResult r = MansionOfDate(k.lon, 35, eastern::ephmerisTimeOfDayNumber(ut), kMethodTable, 27,
                                                  shipped(), fixedMoon(0));
            ASSERT_TRUE(r.lunar.valid) << k.date;
            days[i++] = r.lunar.day;
        }
        EXPECT_EQ(days[1], days[0]) << k.date;
        EXPECT_EQ(days[2], days[1] + 1) << k.date << " one second after 23:00 local mean time";
        EXPECT_EQ(days[3], days[2]) << k.date;
    }
}

// Outside the ephemeris file the Moon is not read: the longitude methods give
// no mansion and say why; the table method still counts its lunar date.
TEST(MansionOfDate, MoonOutsideTheEphemerisFileGivesNoMansion) {
    const MoonLongitudeReader moon = ephemerisMoonReader(KEB32_TEST_EPHEMERIS, 0);
    for (const double date : {17500615.0, 24500615.0}) {
        const std::int64_t t = astro::DYDTtoEphmerisTime(date, 120000, 9.0 / 24.0, 0);
        for (const int method : {kMethodUnequal, kMethodEqual}) {
            const MansionResult r = MansionOfDate(135, 35, t, method, 27, shipped(), moon);
            EXPECT_NE(r.moonCode, 0) << date << " method " << method;
            EXPECT_EQ(r.mansion, 0) << date << " method " << method;
        }
    }
    const std::int64_t inside = astro::DYDTtoEphmerisTime(20000205, 120000, 9.0 / 24.0, 0);
    const MansionResult r = MansionOfDate(135, 35, inside, kMethodEqual, 27, shipped(), moon);
    EXPECT_EQ(r.moonCode, 0);
    EXPECT_EQ(r.mansion, mansionOfEqualDivision(27, r.moonLongitude));
}

TEST(MansionOfDate, AMissingEphemerisFileThrows) {
    // The reader is built inside the expectation, so the throw counts whether it comes when the
    // reader is made or at the first read.
    EXPECT_THROW(MansionOfDate(135, 35, civilNoonSeconds(20000205), kMethodEqual, 27, shipped(),
                               ephemerisMoonReader("/nonexistent/eph.dat", 0)),
                 runtime::EInOutError);
}

}  // namespace
}  // namespace syuku
