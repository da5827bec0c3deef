// The shared library exports the angle and text helpers by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dlopen_fixture.h"

namespace {

class HelpersExports : public dlopen_test::ExportsTest {};

TEST_F(HelpersExports, AngleHelpers) {
    auto dc360 = sym<double (*)(double)>("DC360");
    auto dc180 = sym<double (*)(double)>("DC180");
    auto dc30 = sym<double (*)(double, int32_t)>("DC30");
    auto sign = sym<int32_t (*)(double)>("signC");
    auto marume = sym<double (*)(double, double)>("Marume");
    auto dcint = sym<int32_t (*)(int32_t, int32_t)>("DCint");
    auto dcxc = sym<double (*)(double, double)>("DCxc");
    auto degreel = sym<void (*)(double, double*, double*, double*, char*)>("DEGREEL");
    auto degreeh = sym<void (*)(double, double*, double*, double*)>("DEGREEH");
    ASSERT_TRUE(dc360 && dc180 && dc30 && sign && marume && dcint && dcxc && degreel && degreeh);
    EXPECT_EQ(dc360(-30), 330);
    EXPECT_EQ(dc180(180), -180);
    EXPECT_EQ(dc30(29.99999, 1), 29.9999);
    EXPECT_EQ(sign(359.9), 11);
    EXPECT_EQ(marume(-2.5, 1), -2);
    EXPECT_EQ(dcint(-7, 3), 2);
    EXPECT_EQ(dcxc(170, 4), -10);
    double d = 0, m = 0, s = 0;
    char text[1024] = "?";
    degreel(-12.25, &d, &m, &s, text);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 15);
    EXPECT_EQ(std::string(text), "-");
    degreeh(100, &d, &m, &s);
    EXPECT_EQ(d, 6);
    EXPECT_EQ(m, 40);
}

TEST_F(HelpersExports, TextHelpers) {
    auto copys = sym<const char* (*)(const char*, int32_t, int32_t)>("copys");
    auto extract = sym<const char* (*)(const char*)>("Extract34");
    auto toFloat = sym<double (*)(const char*)>("StringToFloatN");
    auto toInt = sym<int32_t (*)(const char*)>("StringToIntegerN");
    ASSERT_TRUE(copys && extract && toFloat && toInt);
    EXPECT_EQ(std::string(copys("日本", 3, 2)), "本");
    EXPECT_EQ(std::string(extract(" \"東京\" ")), "東京");
    EXPECT_EQ(toFloat(" 12.5 "), 12.5);
    EXPECT_EQ(toFloat("12,5"), 0);
    EXPECT_EQ(toInt(" -7 "), -7);
    EXPECT_EQ(toInt("12.5"), 0);
}

}  // namespace
