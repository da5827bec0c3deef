// Timing-table lines as both chart programs read them: the zone's minutes
// by either rounding, fields after leading blanks, bytes that are no CP932.
#include "timinglines.h"

#include <gtest/gtest.h>

#include "runtime/sjis.h"

namespace chart3 {
namespace {

std::string sjis(const std::string& utf8) { return runtime::utf8ToSjis(utf8); }

TEST(TimingTableZone, RoundsTheHoursToWholeMinutesAsAsked) {
    const struct {
        const char* title;
        double floorMinutes, towardZeroMinutes;
    } cases[] = {
        {"[Aspect Time] by VolarinKEB9    JST  2026/05/01", 540, 540},
        {"[Aspect Time] by VolarinKEB-3.5    NST  2026/05/01", -210, -210},
        // -3.51 h is -210.6 minutes.
        {"[Aspect Time] by VolarinKEB-3.51   XX", -211, -210},
        // 5.755 h is 345.3 minutes.
        {"[Aspect Time] by VolarinKEB5.755   XX", 345, 345},
        // The field's leading blanks are skipped.
        {"[Aspect Time] by VolarinKEB  8     XX", 480, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_DOUBLE_EQ(TimingTableZone(sjis(c.title), ZoneMinutes::Floor), c.floorMinutes / 1440.0);
        EXPECT_DOUBLE_EQ(TimingTableZone(sjis(c.title), ZoneMinutes::TowardZero), c.towardZeroMinutes / 1440.0);
    }
}

TEST(ReadTimingLine, FieldsSkipLeadingBlanks) {
    const TimingLine r = ReadTimingLine(sjis("2026年 5月 1日 9時 5分 T月 000 N太陽"));
    EXPECT_EQ(r.date, 20260501);
    EXPECT_EQ(r.time, 90500);
    EXPECT_EQ(r.text, "T月 000 N太陽");
}

TEST(ReadTimingLine, BytesThatAreNoCp932ReadAsReplacementCharacters) {
    // 0x81 0x20 starts a double-byte character that CP932 does not continue
    // with a blank; 0xA0 is no character at all.
    const TimingLine r = ReadTimingLine(sjis("2026年05月01日12時35分 ") + "A\x81\x7F" + "B\xA0" + "C");
    EXPECT_EQ(r.date, 20260501);
    EXPECT_EQ(r.time, 123500);
    EXPECT_EQ(r.text.substr(0, 1), "A");
    EXPECT_NE(r.text.find("\xEF\xBF\xBD"), std::string::npos) << r.text;
    EXPECT_EQ(r.text.back(), 'C');
}

}  // namespace
}  // namespace chart3
