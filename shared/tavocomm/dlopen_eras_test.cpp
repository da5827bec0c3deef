// Loads the shared library and calls the Japanese-era exports by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dlopen_fixture.h"

namespace {

using dlopen_test::symbol;

using QgengoiFn = const char* (*)(double, double*, double*, double*);
using GetFn = const char* (*)(std::int32_t);
using SetFn = void (*)(std::int32_t, const char*);

TEST(ErasExports, QgengoiGivesTextAndNumbers) {
    const auto qgengoi = symbol<QgengoiFn>("Qgengoi");
    ASSERT_NE(qgengoi, nullptr);
    double year = 0, month = 0, day = 0;
    EXPECT_STREQ(qgengoi(18680522, &year, &month, &day), "慶応4年閏04月01日　ユリウス暦1868年05月10日 (金)");
    EXPECT_EQ(year, 1868);
    EXPECT_EQ(month, 104);
    EXPECT_EQ(day, 1);
}

TEST(ErasExports, KyuMIsADataSymbol) {
    const auto* kyuM = symbol<const std::int32_t*>("kyuM");
    ASSERT_NE(kyuM, nullptr);
    // 594: months 1 to 9, then the marker and the intercalary ninth month.
    EXPECT_EQ(kyuM[20], 30);
    EXPECT_EQ(kyuM[21], 0);
    EXPECT_EQ(kyuM[22], 29);
    EXPECT_EQ(kyuM[16315], 30);
}

TEST(ErasExports, TextTablesAreReadAndWrittenThroughAccessors) {
    const auto youbiGet = symbol<GetFn>("youbistr_Get");
    const auto youbiSet = symbol<SetFn>("youbistr_Set");
    const auto f10Get = symbol<GetFn>("F10str_Get");
    const auto f12Get = symbol<GetFn>("F12str_Get");
    const auto f12Set = symbol<SetFn>("F12str_Set");
    ASSERT_TRUE(youbiGet && youbiSet && f10Get && f12Get && f12Set && symbol<SetFn>("F10str_Set"));
    EXPECT_STREQ(youbiGet(0), "水");
    EXPECT_STREQ(youbiGet(6), "火");
    EXPECT_STREQ(f10Get(9), "癸");
    EXPECT_STREQ(f12Get(11), "亥");
    // Out of range: an empty text, and a write that changes nothing.
    EXPECT_STREQ(youbiGet(7), "");
    EXPECT_STREQ(f12Get(-1), "");
    f12Set(12, "x");
    EXPECT_STREQ(f12Get(11), "亥");

    // A weekday written through the accessor shows in the era line.
    const auto qgengoi = symbol<QgengoiFn>("Qgengoi");
    ASSERT_NE(qgengoi, nullptr);
    youbiSet(2, "Fri");
    EXPECT_STREQ(youbiGet(2), "Fri");
    const std::string text = qgengoi(18681023, nullptr, nullptr, nullptr);
    youbiSet(2, "金");
    EXPECT_EQ(text, "明治元年09月08日　ユリウス暦1868年10月11日 (Fri)");
    EXPECT_STREQ(youbiGet(2), "金");
}

}  // namespace
