// Angle and text helpers.
#include "helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace astro {
namespace {

// Worked case: DC180 of 190 has a = 370, Floor(370 / 360) = 1, so 190 - 360 = -170. DC360 of -30
// gives -30 + 360 = 330. EXPECT_DOUBLE_EQ accepts results within 4 units in the last place.
TEST(AngleHelpers, RangeReductions) {
    struct Row {
        const char* name;
        double (*f)(double);
        double x, want;
    };
    const Row rows[] = {
        {"DC360 360", DC360, 360, 0},
        {"DC360 -30", DC360, -30, 330},
        {"DC360 725", DC360, 725, 5},
        {"DC360 0", DC360, 0, 0},
        {"DC360 -720", DC360, -720, 0},
        {"DC180 180", DC180, 180, -180},
        {"DC180 190", DC180, 190, -170},
        {"DC180 -180", DC180, -180, -180},
        {"DC180 179.5", DC180, 179.5, 179.5},
        {"DC180 -190", DC180, -190, 170},
        // A tiny angle below the range's start wraps to a value that rounds to
        // the range's end; it must stay inside the half-open range.
        {"DC360 -1e-15", DC360, -1e-15, 0},
        {"DC180 -180-1e-14", DC180, -180 - 1e-14, -180},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(r.f(r.x), r.want) << r.name;
}

// The reductions give, bit for bit, x - 360 Floor(x / 360) (DC360) and
// x - 360 Floor((x + 180) / 360) (DC180), Floor a whole number, with their
// end-of-range rules, also
// for angles already in range, which they return at once: at and beside the
// ends of the ranges, where a sum rounds onto an end, for zeros of both
// signs, and for angles of any size.
TEST(AngleHelpers, RangeReductionsFollowTheirFormulaBitForBit) {
    // Floors, then goes through int64 and back to double. This stands for a whole-number Floor,
    // and int64 holds the quotients of angles near 1e9.
    const auto whole = [](double q) { return static_cast<double>(static_cast<std::int64_t>(std::floor(q))); };
    const auto dc360 = [&](double x) {
        const double y = x - 360.0 * whole(x / 360.0);
        return y >= 360.0 ? 0.0 : y;
    };
    const auto dc180 = [&](double x) {
        const double y = x - 360.0 * whole((x + 180.0) / 360.0);
        return y >= 180.0 ? -180.0 : y;
    };
    // Seed angles: zeros of both signs, tiny values, the range ends and very large angles.
    std::vector<double> xs = {0.0, -0.0, 1e-300, -1e-300, 180.0, -180.0, 360.0, -360.0, 540.0, 1e9, -1e9};
    // Adds the four nearest doubles on each side of every range end, where a sum can round onto
    // the end.
    for (double end : {0.0, 180.0, -180.0, 360.0, -360.0}) {
        double below = end, above = end;
        for (int k = 0; k < 4; ++k) {
            below = std::nextafter(below, -1e300);
            above = std::nextafter(above, 1e300);
            xs.push_back(below);
            xs.push_back(above);
        }
    }
    // A fixed seed gives every run the same 40000 random angles. near spans a few wraps and far
    // spans large angles.
    std::mt19937_64 random(360);
    std::uniform_real_distribution<double> near(-400.0, 800.0), far(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(near(random));
        xs.push_back(far(random));
    }
    for (double x : xs) {
        // Comparing bit patterns separates -0.0 from 0.0, which EXPECT_EQ on doubles would count
        // as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(DC360(x)), std::bit_cast<std::uint64_t>(dc360(x))) << x;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(DC180(x)), std::bit_cast<std::uint64_t>(dc180(x))) << x;
    }
}

// Worked case: -15 gives -15 - 30 Floor(-0.5) = 15. 359.99999 gives 29.99999, cut to 29.9999 with
// flag 1. Flags 0 and 2 both cap at 29.99.
TEST(AngleHelpers, DC30CapsBelowTheNextSign) {
    struct Row {
        double x;
        std::int32_t flag;
        double want;
    };
    const Row rows[] = {
        {29.99999, 1, 29.9999}, {29.99999, 0, 29.99},    {29.995, 2, 29.99}, {45, 0, 15},
        {-15, 0, 15},           {359.99999, 1, 29.9999}, {30, 1, 0},         {29.5, 0, 29.5},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(DC30(r.x, r.flag), r.want) << r.x << " flag " << r.flag;
    }
}

// 390 / 30 = 13 is already inside [0, 360), so the result is 13. -10 / 30 reduces to 359.67, which
// floors to 359.
TEST(AngleHelpers, SignNumberOfALongitude) {
    struct Row {
        double x;
        std::int32_t sign;
    };
    // The longitude is not reduced first: 390 and -10 show it.
    const Row rows[] = {{0, 0}, {29.999, 0}, {30, 1}, {359.9, 11}, {390, 13}, {-10, 359}};
    for (const Row& r : rows) EXPECT_EQ(signC(r.x), r.sign) << r.x;
}

// Worked case: 10.1 leaves 0.0999... degree, and 3600 times that floors to 359 seconds, which is 5
// minutes 59 seconds. -1.5 floors to -2 and leaves 0.5, which is 1800 seconds or 30 minutes.
TEST(AngleHelpers, DegreesMinutesSecondsAreCut) {
    struct Row {
        double x, d, m, s;
    };
    const Row rows[] = {
        {10.5, 10, 30, 0}, {10.1, 10, 5, 59}, {-1.5, -2, 30, 0}, {0, 0, 0, 0}, {359.99999, 359, 59, 59},
    };
    for (const Row& r : rows) {
        // Starting at -1 makes an output that was never written fail the check.
        double d = -1, m = -1, s = -1;
        DEGREED(r.x, d, m, s);
        EXPECT_EQ(d, r.d) << r.x;
        EXPECT_EQ(m, r.m) << r.x;
        EXPECT_EQ(s, r.s) << r.x;
    }
}

// The parts come from |x|, so -12.25 and 12.25 split alike and differ only in the sign text.
TEST(AngleHelpers, DegreesOfTheAbsoluteValueWithASign) {
    struct Row {
        double x, d, m, s;
        const char* sign;
    };
    const Row rows[] = {{-12.25, 12, 15, 0, "-"}, {0, 0, 0, 0, " "}, {12.25, 12, 15, 0, "+"}};
    for (const Row& r : rows) {
        double d = -1, m = -1, s = -1;
        std::string sign = "?";
        DEGREEL(r.x, d, m, s, sign);
        EXPECT_EQ(d, r.d) << r.x;
        EXPECT_EQ(m, r.m) << r.x;
        EXPECT_EQ(s, r.s) << r.x;
        EXPECT_EQ(sign, r.sign) << r.x;
    }
}

// Worked case: 100 floors to 6 hours at 15 degrees each. The remaining 10 degrees times 240 is
// 2400 seconds, which is 40 minutes. 359.75 leaves 14.75 degrees, which is 3540 seconds or 59
// minutes.
TEST(AngleHelpers, HoursMinutesSecondsOfTime) {
    struct Row {
        double x, h, m, s;
    };
    const Row rows[] = {{100, 6, 40, 0}, {15, 1, 0, 0}, {359.75, 23, 59, 0}, {0.25, 0, 1, 0}};
    for (const Row& r : rows) {
        double h = -1, m = -1, s = -1;
        DEGREEH(r.x, h, m, s);
        EXPECT_EQ(h, r.h) << r.x;
        EXPECT_EQ(m, r.m) << r.x;
        EXPECT_EQ(s, r.s) << r.x;
    }
}

// -2.5 gives Floor(-2) = -2, so halves always go toward plus infinity. 1.25 with n 2 gives
// Floor(3) / 2 = 1.5.
TEST(AngleHelpers, MarumeRoundsHalfUp) {
    struct Row {
        double x, n, want;
    };
    // 1.005 is held as a little less, so 100.4999... rounds down.
    const Row rows[] = {{1.005, 100, 1.00}, {2.5, 1, 3},        {-2.5, 1, -2},
                        {1.25, 2, 1.5},     {0.126, 100, 0.13}, {-0.124, 100, -0.12}};
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(Marume(r.x, r.n), r.want) << r.x << " " << r.n;
}

// Worked case: -7 and 3 give Floor(-2.33) = -3, so -7 + 9 = 2.
TEST(AngleHelpers, DCintTakesTheSignOfTheDivisor) {
    struct Row {
        std::int32_t a, b, want;
    };
    const Row rows[] = {{-7, 3, 2}, {7, -3, -2}, {7, 3, 1}, {-7, -3, -1}, {6, 3, 0}, {-6, 3, 0}};
    for (const Row& r : rows) EXPECT_EQ(DCint(r.a, r.b), r.want) << r.a << " " << r.b;
}

// DCxc 170 in quarters: Floor((45 + 170) 4 / 360) = 2, so 170 - 180 = -10. DCx -10: Floor(-40 /
// 360) = -1, so -10 + 90 = 80.
TEST(AngleHelpers, SectorsFromZeroAndCentredOnZero) {
    struct Row {
        const char* name;
        double (*f)(double, double);
        double x, n, want;
    };
    const Row rows[] = {
        {"DCx 100 in quarters", DCx, 100, 4, 10},
        {"DCxc 100 in quarters", DCxc, 100, 4, 10},
        {"DCxc 170 in quarters", DCxc, 170, 4, -10},
        {"DCx -10 in quarters", DCx, -10, 4, 80},
        {"DCxc 45 is the sector's upper end", DCxc, 45, 4, -45},
        {"DCx 400 whole circle", DCx, 400, 1, 40},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(r.f(r.x, r.n), r.want) << r.name;
}

// In Shift-JIS, a日b本 is the bytes a, 日 (2 bytes), b, 本 (2 bytes). Bytes 2 to 4 are therefore 日b.
TEST(TextHelpers, CopysCutsByShiftJisBytes) {
    struct Row {
        const char* name;
        const char* text;
        std::int32_t start, count;
        const char* want;
    };
    const Row rows[] = {
        {"past the end stops there", "ab", 2, 5, "b"},
        {"second Japanese character", "日本", 3, 2, "本"},
        {"mixed widths", "a日b本", 2, 3, "日b"},
        {"half-width katakana is one byte", "ｱｲｳ", 2, 1, "ｲ"},
        {"start below 1 counts as 1", "abc", 0, 2, "ab"},
        {"start past the end", "abc", 4, 1, ""},
        {"negative count", "abc", 1, -1, ""},
        {"zero count", "abc", 1, 0, ""},
        {"empty text", "", 1, 3, ""},
        {"bytes 5 onward of a settings line", "SYS=C:\\KEB32\\", 5, 255, "C:\\KEB32\\"},
    };
    for (const Row& r : rows) EXPECT_EQ(copys(r.text, r.start, r.count), r.want) << r.name;
}

TEST(TextHelpers, CopysCuttingACharacterInTwoLeavesAReplacementCharacter) {
    // 日本 is 93 FA 96 7B: bytes 1 to 3 end on the lead byte of 本.
    EXPECT_EQ(copys("日本", 1, 3), "日\xEF\xBF\xBD");
}

// The quotes of "a""b" turn into blanks, giving " a  b ". Trimming then keeps the two inner
// blanks.
TEST(TextHelpers, Extract34RemovesQuotesAndTrims) {
    struct Row {
        const char* text;
        const char* want;
    };
    const Row rows[] = {
        {"  \"Tokyo\"  ", "Tokyo"}, {"\"a\"\"b\"", "a  b"}, {"\t\"x\"\r\n", "x"}, {"\"\"", ""},
        {"東京", "東京"},           {"\"東 京\"", "東 京"},
    };
    for (const Row& r : rows) EXPECT_EQ(Extract34(r.text), r.want) << r.text;
}

// 12,5 gives 0 because only "." separates decimals. 1e999 is out of range and 12.5x has trailing
// text, so both give 0.
TEST(TextHelpers, StringToFloatNGivesZeroOnBadText) {
    struct Row {
        const char* text;
        double want;
    };
    const Row rows[] = {
        {"", 0},
        {"abc", 0},
        {"12,5", 0},
        {" 12.5 ", 12.5},
        {"-139.75", -139.75},
        {"\t35.5\r", 35.5},
        {"1e3", 1000},
        {"12.5x", 0},
        {"1e999", 0},
        {"+7", 7},
        {" ", 0},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(StringToFloatN(r.text), r.want) << r.text;
}

// The loop allows a value up to 2147483648 so that -2147483648 fits after negation. It stops as
// soon as a value passes that bound, so twenty nines cannot overflow int64.
TEST(TextHelpers, StringToIntegerNGivesZeroOnBadText) {
    struct Row {
        const char* text;
        std::int32_t want;
    };
    const Row rows[] = {
        {"", 0},
        {"12.5", 0},
        {" -7 ", -7},
        {"+42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"12a", 0},
        {"-", 0},
        {"$1F", 0},
        {"\t5\r\n", 5},
    };
    for (const Row& r : rows) EXPECT_EQ(StringToIntegerN(r.text), r.want) << r.text;
}

}  // namespace
}  // namespace astro
