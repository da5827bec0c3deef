// Typed numbers of the analysis windows' boxes: what each kind of box takes,
// and the message (naming the box) for what it refuses.
#include "typednumbers.h"

#include <gtest/gtest.h>

namespace chart3 {
namespace {

TEST(TypedNumbers, EachKindTakesWhatItsBoxCanUse) {
    const struct {
        TypedKind kind;
        const char* text;
        double value;
    } cases[] = {
        {TypedKind::Date, "19850712", 19850712},
        {TypedKind::Date, " 20240229 ", 20240229},            // a leap day
        {TypedKind::Date, "１９８５０７１２", 19850712},       // full-width digits of an input method
        {TypedKind::Date, "-5000315", -5000315},              // a year before 1
        {TypedKind::Date, "\u22125000315", -5000315},         // written with the minus sign U+2212
        {TypedKind::Date, "20000229", 20000229},              // a leap day of a 400th year
        {TypedKind::Date, "-4000229", -4000229},              // and of the year -400
        {TypedKind::IntervalDays, "－１．５", -1.5},
        {TypedKind::Time, "000000", 0},
        {TypedKind::Time, "235959", 235959},
        {TypedKind::Harmonic, "8", 8},
        {TypedKind::Harmonic, "12.5", 12.5},
        {TypedKind::Harmonic, "360", 360},
        {TypedKind::IntervalDays, "0.5", 0.5},
        {TypedKind::IntervalDays, "-7", -7},                  // backwards
        {TypedKind::IntervalDays, "0", 0},                    // with a time, an interval of hours
        {TypedKind::IntervalTime, "120000", 120000},
        {TypedKind::IntervalTime, "480000", 480000},          // two days in hours
    };
    for (const auto& c : cases) {
        const TypedNumber n = ReadTypedNumber(c.kind, "欄", c.text);
        ASSERT_TRUE(n.value.has_value()) << c.text << ": " << n.message;
        EXPECT_EQ(*n.value, c.value) << c.text;
        EXPECT_TRUE(n.message.empty());
    }
}

TEST(TypedNumbers, WhatABoxCannotUseIsRefusedWithAMessageNamingTheBox) {
    const struct {
        TypedKind kind;
        const char* text;
        const char* says;  // part of the message
    } cases[] = {
        {TypedKind::Date, "abc", "数として読めません"},
        {TypedKind::Date, "", "何も入っていません"},
        {TypedKind::Date, "　", "何も入っていません"},
        {TypedKind::Date, "1e30", "使えません"},
        {TypedKind::Date, "19850231", "使えません"},   // no 31st of February
        {TypedKind::Date, "20230229", "使えません"},   // not a leap year
        {TypedKind::Date, "19000229", "使えません"},   // nor is a century year not divisible by 400
        {TypedKind::Date, "-1000229", "使えません"},   // the year -100 neither
        {TypedKind::Date, "nan", "数として読めません"},
        {TypedKind::Date, "19851301", "使えません"},
        {TypedKind::Date, "19850712.5", "使えません"},
        {TypedKind::Time, "abc", "数として読めません"},
        {TypedKind::Time, "", "何も入っていません"},
        {TypedKind::Time, "1e30", "使えません"},
        {TypedKind::Time, "-143000", "使えません"},
        {TypedKind::Time, "146000", "使えません"},     // minute 60
        {TypedKind::Time, "240000", "使えません"},
        {TypedKind::Harmonic, "abc", "数として読めません"},
        {TypedKind::Harmonic, "", "何も入っていません"},
        {TypedKind::Harmonic, "1e30", "使えません"},
        {TypedKind::Harmonic, "-8", "使えません"},
        {TypedKind::Harmonic, "0", "使えません"},
        {TypedKind::IntervalDays, "abc", "数として読めません"},
        {TypedKind::IntervalDays, "", "何も入っていません"},
        {TypedKind::IntervalDays, "1e30", "使えません"},
        {TypedKind::IntervalDays, "1 day", "数として読めません"},
        {TypedKind::IntervalTime, "abc", "数として読めません"},
        {TypedKind::IntervalTime, "", "何も入っていません"},
        {TypedKind::IntervalTime, "1e30", "使えません"},
        {TypedKind::IntervalTime, "-120000", "使えません"},
        {TypedKind::IntervalTime, "1200.5", "使えません"},
    };
    for (const auto& c : cases) {
        const TypedNumber n = ReadTypedNumber(c.kind, "年月日入力", c.text);
        EXPECT_FALSE(n.value.has_value()) << c.text;
        EXPECT_EQ(n.message.find("「年月日入力」"), 0u) << n.message;
        EXPECT_NE(n.message.find(c.says), std::string::npos) << c.text << ": " << n.message;
    }
}

TEST(TypedNumbers, ALongEntryIsRepeatedCutShort) {
    const std::string typed(100, 'x');
    const TypedNumber n = ReadTypedNumber(TypedKind::Harmonic, "ハーモ数", typed);
    EXPECT_NE(n.message.find("「" + std::string(24, 'x') + "…」"), std::string::npos) << n.message;
}

}  // namespace
}  // namespace chart3
