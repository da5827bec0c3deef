// The number fields of the timing table's lines against the general number
// formatter they stand in for: tables of the values that matter (halves,
// carries, padding, negatives, values too large for the field) and sweeps
// over the ranges the lines use.
#include "linefields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace timeasp::fields {
namespace {

std::string text(char* (*field)(char*, double), double v) {
    char bytes[fieldBytes + 1];
    return std::string(bytes, static_cast<std::size_t>(field(bytes, v) - bytes));
}

TEST(LineFields, DegreesInSignAsTheFormatterWritesThem) {
    const double values[] = {0,       5e-324,  0.004999, 0.005,  0.0050001, 0.015,   0.025,  0.125,    1.005,
                             1.0049,  9.995,   12.345,   29.985, 29.99,     29.995,  29.9999, 59.99,  59.995,
                             59.9951, 99.9849, 99.985,   99.99,  99.995,    99.9999, 100,     123.456, 1e300,
                             -0.0,    -0.004,  -0.005,   -0.5,   -12.345,   -1e300};
    for (double v : values) EXPECT_EQ(text(putFixed2, v), runtime::FormatFloat("00.00", v)) << v;
    // Every thousandth from 0 to 100 and the neighbours of each half.
    for (int i = 0; i <= 100000; ++i) {
        const double v = i / 1000.0;
        for (double w : {v, std::nextafter(v, -1.0), std::nextafter(v, 1000.0)})
            ASSERT_EQ(text(putFixed2, w), runtime::FormatFloat("00.00", w)) << w;
    }
}

TEST(LineFields, TwoDigitFieldsAsTheFormatterWritesThem) {
    const double values[] = {0, 0.4999, 0.5, 1, 9, 9.5, 10, 29, 59, 59.4999, 59.5, 59.99, 60, 99, 99.5,
                             100, 123, 1e15, 1e18, -0.4, -0.5, -1, -9, -10, -59.5, -123};
    for (double v : values) EXPECT_EQ(text(putTwo, v), runtime::FormatFloat("00", v)) << v;
    for (int i = -2000; i <= 20000; ++i) {
        const double v = i / 100.0;
        ASSERT_EQ(text(putTwo, v), runtime::FormatFloat("00", v)) << v;
    }
}

TEST(LineFields, YearsAsTheFormatterWritesThem) {
    const double values[] = {0, 5, 987, 1899, 2024, 2101, 9999, 10000, 12345, -1, -5, -987, -9999, -10000, -12345};
    for (double v : values) EXPECT_EQ(text(putYear, v), runtime::FormatFloat("0000", v)) << v;
    for (int year = -11000; year <= 11000; ++year)
        ASSERT_EQ(text(putYear, year), runtime::FormatFloat("0000", year)) << year;
}

}  // namespace
}  // namespace timeasp::fields
