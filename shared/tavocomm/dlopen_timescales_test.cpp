// The shared library exports the time-scale routines and tables by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "dlopen_fixture.h"

namespace {

class TimescalesExports : public dlopen_test::ExportsTest {};

TEST_F(TimescalesExports, CivilTimeToMomentAndBack) {
    auto toMoment = sym<int64_t (*)(double, double, double, int32_t)>("DYDTtoEphmerisTime");
    auto toCivil =
        sym<void (*)(int64_t, double, int32_t, double*, double*, double*, double*, double*, double*, double*, double*)>(
            "EphmerisTimeToYYMMDDHHMSSCDYDT");
    ASSERT_TRUE(toMoment && toCivil);
    EXPECT_EQ(toMoment(19720101, 0, 0, 0), 3569788842);
    double y, m, d, h, n, s, date, time;
    toCivil(3585513642, 0.375, 0, &y, &m, &d, &h, &n, &s, &date, &time);
    EXPECT_EQ(date, 19720701);
    EXPECT_EQ(time, 85960);
    EXPECT_EQ(s, 60);
}

TEST_F(TimescalesExports, DayNumbersAndCalendar) {
    auto uruu = sym<uint8_t (*)(double, int32_t)>("Uruu");
    auto toDay = sym<double (*)(double, double, double, int32_t)>("YYMMDDtoJuliandays");
    auto fromDay = sym<int32_t (*)(double, double, int32_t, double*, double*, double*, double*, double*, double*,
                                   double*, double*)>("JuliandaystoDYDT");
    auto deltaT = sym<int64_t (*)(double)>("JulianDaysToAtomicdaysDeltaTime");
    auto shift = sym<void (*)(double, int32_t, double*, double*, double*, double*, double*, double*)>("ChangeChihouji");
    ASSERT_TRUE(uruu && toDay && fromDay && deltaT && shift);
    EXPECT_EQ(uruu(1900, 0), 0);
    EXPECT_EQ(uruu(1900, 1), 1);
    EXPECT_EQ(toDay(1582, 10, 15, 0), -100840);
    double y, m, d, h, n, s, date, time;
    EXPECT_EQ(fromDay(51544.5, 0.375, 0, &y, &m, &d, &h, &n, &s, &date, &time), 0);
    EXPECT_EQ(date, 20000101);
    EXPECT_EQ(time, 210000);
    EXPECT_EQ(deltaT(51544), 64);
    y = 2024, m = 3, d = 1, h = 5, n = 0, s = 0;
    shift(-0.375, 0, &y, &m, &d, &h, &n, &s);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 20);
}

TEST_F(TimescalesExports, TablesAreDataSymbols) {
    auto rows = sym<const int64_t(*)[8]>("UruubyouTDT");
    auto last = sym<const int32_t*>("Maxuruubyoudata");
    auto months = sym<const double*>("uruubyoudata");
    auto before = sym<const double(*)[2]>("tn");
    auto length = sym<const double(*)[2]>("tn2");
    ASSERT_TRUE(rows && last && months && before && length);
    EXPECT_EQ(*last, 27);
    EXPECT_EQ(rows[1][0], 3585513642);
    EXPECT_EQ(rows[27][7], 69);
    EXPECT_EQ(months[27], 201701);
    EXPECT_EQ(before[12][1], 366);
    EXPECT_EQ(length[2][1], 29);
}

}  // namespace
