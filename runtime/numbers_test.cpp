/*
 * Table-driven tests of the number-text routines: each FormatFloat row goes through expectFormats,
 * and the general format, integer text and both parsers are checked row by row. Each parser's Def
 * variant gets a fallback that no row can produce, so a fallback taken by mistake shows up as a
 * failure. ParseTypedNumber is checked separately for numbers, blank texts and junk, because it
 * reports blank and value apart. The last test switches the whole process to a decimal-comma
 * locale, building one if needed, and sets "C" back at its end, so the locale is shared state for
 * the tests that follow.
 */
#include "runtime/numbers.h"

#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One row of a formatting table: the pattern, the value, and the exact text FormatFloat must
// return.
struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

// Rows 1-28: the example table of the Delphi run-time library's FormatFloat
// documentation (values 1234, -1234, 0.5, 0).
const FormatCase kPublished[] = {
    {"0", 1234, "1234"},
    {"0", -1234, "-1234"},
    {"0", 0.5, "1"},
    {"0", 0, "0"},
    {"0.00", 1234, "1234.00"},
    {"0.00", -1234, "-1234.00"},
    {"0.00", 0.5, "0.50"},
    {"0.00", 0, "0.00"},
    {"#.##", 1234, "1234"},
    {"#.##", -1234, "-1234"},
    {"#.##", 0.5, ".5"},
    {"#.##", 0, ""},
    {"#,##0.00", 1234, "1,234.00"},
    {"#,##0.00", -1234, "-1,234.00"},
    {"#,##0.00", 0.5, "0.50"},
    {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
    {"#,##0.00;(#,##0.00)", 0.5, "0.50"},
    {"#,##0.00;;Zero", 1234, "1,234.00"},
    {"#,##0.00;;Zero", -1234, "-1,234.00"},
    {"#,##0.00;;Zero", 0, "Zero"},
    {"0.000E+00", 1234, "1.234E+03"},
    {"0.000E+00", -1234, "-1.234E+03"},
    {"0.000E+00", 0.5, "5.000E-01"},
    {"0.000E+00", 0, "0.000E+00"},
    {"#.###E-0", 1234, "1.234E3"},
    {"#.###E-0", -1234, "-1.234E3"},
    {"#.###E-0", 0.5, "5E-1"},
    {"#.###E-0", 0, "0E0"},
};

// Patterns of the suite's files and windows.
const FormatCase kSuite[] = {
    {" 000.000 ;-000.000 ", 135.5, " 135.500 "},
    {" 000.000 ;-000.000 ", -35.25, "-035.250 "},
    {" 000.000 ;-000.000 ", 139.76912345, " 139.769 "},
    {" 000.000 ;-000.000 ", -0.0004, " 000.000 "},  // rounds to zero: no sign
    {"00000000 ", 19800101, "19800101 "},
    {"000000 ", 93005, "093005 "},
    {"  00000000; -00000000", 19800101, "  19800101"},
    {"  00000000; -00000000", -5000101, " -05000101"},
    {" 00000000;-00000000", 20000101, " 20000101"},
    {"+00.00;-00.00;+00.00", 0, "+00.00"},
    {"+00.00;-00.00;+00.00", -3.456, "-03.46"},
    {"000.00;-00.00", -1.5, "-01.50"},
    {"0.0;-0.0", -0.04, "0.0"},
    {"00.00", 29.995, "30.00"},  // stored as 29.99500000000000099
    {"0.00", 1.005, "1.00"},     // stored as 1.00499999999999989
    {"00.00", 0.125, "00.13"},   // an exact half rounds away from zero
    {"00.00", -0.125, "-00.13"},
    {"00", 7, "07"},
    {"##0", 0, "0"},
    {"##0", 12345, "12345"},
    {"000\xEF\xBE\x9F", 5, "005\xEF\xBE\x9F"},  // half-width degree mark after the digits
    {"0000", 1999.5, "2000"},
    {"00.0000", 1.23456789, "01.2346"},
    {"\"N\"0", 5, "N5"},
};

// The message names the pattern and the value, because the table loops give no other way to tell
// which row failed.
void expectFormats(const FormatCase& c) {
    EXPECT_EQ(runtime::FormatFloat(c.pattern, c.value), c.expected)
        << "pattern \"" << c.pattern << "\" value " << c.value;
}

TEST(FormatFloat, FollowsThePublishedExampleTable) {
    for (const FormatCase& c : kPublished) expectFormats(c);
}

TEST(FormatFloat, FormatsTheSuitesPatterns) {
    for (const FormatCase& c : kSuite) expectFormats(c);
}

// With no pattern at all, the output is the general format, so -0.5 keeps its sign and its single
// decimal.
TEST(FormatFloat, EmptyPatternGivesTheGeneralFormat) {
    EXPECT_EQ(runtime::FormatFloat("", 1234), "1234");
    EXPECT_EQ(runtime::FormatFloat("", -0.5), "-0.5");
}

struct GeneralCase {
    double value;
    const char* expected;
};

// Worked limits: 1/3 shows 15 significant digits, and 2/3 rounds its 15th digit up to 7.
// 123456789012345 has 15 integer digits and stays plain, while 1e15 has 16 and turns into "1E15".
// 0.0001 sits exactly at the threshold and stays plain; 0.00001 is below it and gives "1E-5".
TEST(FloatToStr, GivesAtMostFifteenSignificantDigits) {
    const GeneralCase cases[] = {
        {0, "0"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {35.6581, "35.6581"},
        {139.7414, "139.7414"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {19991231.0, "19991231"},
    };
    for (const GeneralCase& c : cases) EXPECT_EQ(runtime::FloatToStr(c.value), c.expected) << c.value;
}

TEST(IntToStr, PlainDecimal) {
    EXPECT_EQ(runtime::IntToStr(0), "0");
    // The lowest 32-bit value passes through the 64-bit parameter unchanged.
    EXPECT_EQ(runtime::IntToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(runtime::IntToStr(16776960), "16776960");
}

// Every row is checked through both entry points. The fallback -1 equals no expected value, so a
// text wrongly refused by StrToFloatDef would fail.
TEST(StrToFloat, AcceptsNumberTexts) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5}, {"  -35.25  ", -35.25}, {"+7", 7},         {".5", 0.5},
        {"5.", 5},    {"1e3", 1000},          {"2.5E-2", 0.025}, {"139.769", 139.769},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::StrToFloat(c.text), c.value) << c.text;
        EXPECT_EQ(runtime::StrToFloatDef(c.text, -1), c.value) << c.text;
    }
}

TEST(StrToFloat, RefusesOtherTexts) {
    // "0x10" is hexadecimal, which only StrToInt reads. "1e999" has valid grammar but overflows a
    // Double, so it is refused like any non-number. "1,5" is refused whatever the locale.
    for (const char* text : {"", " ", "abc", "1,5", "1.2.3", "1e", "--1", "1 2", ".", "0x10", "1e999"}) {
        EXPECT_THROW(runtime::StrToFloat(text), runtime::EConvertError) << text;
        EXPECT_EQ(runtime::StrToFloatDef(text, -7), -7) << text;
    }
}

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
    EXPECT_EQ(runtime::StrToInt("42"), 42);
    EXPECT_EQ(runtime::StrToInt("  -17"), -17);
    EXPECT_EQ(runtime::StrToInt("$FF"), 255);
    EXPECT_EQ(runtime::StrToInt("0x10"), 16);
    // Written as -2147483647 - 1 so that the expected lowest 32-bit value is an int expression.
    EXPECT_EQ(runtime::StrToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(runtime::StrToInt("2147483647"), 2147483647);
}

TEST(StrToInt, RefusesOtherTexts) {
    // "12 " fails because only leading blanks are allowed. "2147483648" and "-2147483649" are each
    // one step outside the 32-bit range. "$" has the hexadecimal prefix but no digits.
    for (const char* text : {"", "1.5", "12 ", "abc", "2147483648", "-2147483649", "$", "1e3"}) {
        EXPECT_THROW(runtime::StrToInt(text), runtime::EConvertError) << text;
        EXPECT_EQ(runtime::StrToIntDef(text, -9), -9) << text;
    }
}

// Switches the process to a German locale (decimal comma), building it with
// localedef into a temporary folder when the system has none installed.
bool useCommaLocale() {
    // An installed locale is used as it is, and nothing is built.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "keb32-locale";
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "de_DE.UTF-8").string();
    if (!std::filesystem::exists(target)) {
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
        // It fails only when the command fails and no locale folder exists afterwards either; a
        // locale already present in the folder is used even if the command reported an error.
        if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) return false;
    }
    // LOCPATH is set only after the locale exists, so the second setlocale looks for it in the
    // temporary folder.
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(ParseTypedNumber, ReadsWhatAnInputMethodTypes) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"12.5", 12.5},
        {"  7 ", 7},
        {"１２．５", 12.5},         // full-width digits and point
        {"－３", -3},               // full-width hyphen-minus
        {"\u22123.25", -3.25},      // the minus sign U+2212
        {"\u2212１２", -12},
        {"＋８", 8},
        {"　６　", 6},              // full-width blanks around it
        {"1e2", 100},
    };
    for (const auto& c : numbers) {
        const runtime::TypedNumberText t = runtime::ParseTypedNumber(c.text);
        EXPECT_FALSE(t.blank) << c.text;
        ASSERT_TRUE(t.value.has_value()) << c.text;
        EXPECT_EQ(*t.value, c.value) << c.text;
    }
    // Full-width blanks alone count as blank, like ASCII blanks and tabs; a blank text carries no
    // value.
    for (const char* blank : {"", " ", "\t", "　　"}) {
        const runtime::TypedNumberText t = runtime::ParseTypedNumber(blank);
        EXPECT_TRUE(t.blank) << "[" << blank << "]";
        EXPECT_FALSE(t.value.has_value()) << "[" << blank << "]";
    }
    // "nan", "inf" and "-inf" are refused, so only the digit grammar counts. A lone U+2212 is a
    // sign without digits, "1e400" overflows, and full-width "０x１" is refused because hexadecimal
    // is not part of the grammar.
    for (const char* junk : {"abc", "1 2", "1,5", "nan", "inf", "-inf", "1e400", "\u2212", "12度", "1..2", "０x１"}) {
        const runtime::TypedNumberText t = runtime::ParseTypedNumber(junk);
        EXPECT_FALSE(t.blank) << junk;
        EXPECT_FALSE(t.value.has_value()) << junk;
    }
}

TEST(NumberTexts, IgnoreACommaLocale) {
    if (!useCommaLocale()) GTEST_SKIP() << "no German locale available";
    // This proves that the comma locale is really active, so the checks below show that the
    // routines ignore it and do not pass by accident under "C".
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(runtime::FormatFloat(" 000.000 ;-000.000 ", -35.25), "-035.250 ");
    EXPECT_EQ(runtime::FormatFloat("#,##0.00", 1234.5), "1,234.50");
    EXPECT_EQ(runtime::FloatToStr(0.375), "0.375");
    EXPECT_EQ(runtime::FloatToStr(1.5e-7), "1.5E-7");
    EXPECT_EQ(runtime::StrToFloat("139.769"), 139.769);
    // Under this locale the comma is its decimal separator, yet the text is still refused.
    EXPECT_THROW(runtime::StrToFloat("139,769"), runtime::EConvertError);
    // Putting "C" back keeps the locale switch from reaching the tests that run later.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
