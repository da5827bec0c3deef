#include "eastern/syuku/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "eastern/syuku/mansion.h"
#include "eastern/syuku/syukusettings.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/testsettingsfile.h"

namespace syuku {
namespace {

constexpr double kJst = 9.0 / 24.0;

TEST(MansionCalendar, FourMonthsFromNovemberCrossTheYear) {
    const std::vector<CalendarDay> days = calendarDays(2025, 11, 4, kJst);
    ASSERT_EQ(days.size(), 30u + 31 + 31 + 28);
    EXPECT_EQ(days.front().year, 2025);
    EXPECT_EQ(days.front().month, 11);
    EXPECT_EQ(days.front().weekday, 6);  // 2025-11-01 was a Saturday
    EXPECT_EQ(days[61].year, 2026);
    EXPECT_EQ(days[61].month, 1);
    EXPECT_EQ(days[61].day, 1);
    EXPECT_EQ(days[61].weekday, 4);  // Thursday
    EXPECT_EQ(days.back().month, 2);
    EXPECT_EQ(days.back().day, 28);
}

TEST(MansionCalendar, StepMovesTheStartByWholeMonths) {
    EXPECT_EQ(stepCalendarStart(20250115, -1), 20241201);
    EXPECT_EQ(stepCalendarStart(20251214, 1), 20260101);
    EXPECT_EQ(stepCalendarStart(20250301, 1), 20250401);
}

TEST(MansionCalendar, DayTextIsSixBytesInEveryCase) {
    struct Case {
        int m, natal, count;
        const char* want;
    } cases[] = {
        {5, 5, 27, "觜命☆"}, {4, 5, 27, "畢親◎"}, {8, 5, 27, "鬼安　"}, {4, 5, 28, "畢　　"}, {0, 5, 27, "　　　"}};
    for (const Case& c : cases) {
        const std::string t = dayMansionText(c.m, c.natal, c.count);
        EXPECT_EQ(t, c.want);
        EXPECT_EQ(runtime::utf8ToSjis(t).size(), 6u) << t;
    }
}

TEST(MansionCalendarExport, LayoutOfAYear) {
    // Mansion of a day: a simple function of the day number, so the cells
    // can be worked out by hand.
    const DayMansion byDay = [](double t) { return static_cast<int>(std::floor(t)) % 27 + 1; };
    // 2023: 1 January and 1 October were Sundays, 1 April and 1 July Saturdays.
    const std::vector<std::string> lines = yearCalendarLines(2023, kJst, "JST", "2026/12/14", 5, 27, byDay);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "宿曜カレンダー  9    JST  2026/12/14");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "  2023年 1月");
    EXPECT_EQ(lines[3], kWeekdayHeader);
    // The first week: Sunday 1 to Saturday 7, 70 bytes.
    const std::string week1 = runtime::utf8ToSjis(lines[4]);
    EXPECT_EQ(week1.size(), 70u);
    EXPECT_EQ(week1.substr(0, 2), " 1");
    // 2023-01-01 12:00 JST is day number 59945.125: mansion 59945 % 27 + 1 = 6
    // (参), relation 6 - 5 + 1 = 2 (栄, ◎).
    EXPECT_EQ(lines[4].substr(0, 2 + 9 + 2), " 1参栄◎  ");
    auto headerIndex = [&](const std::string& h) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == h) return i;
        return std::string::npos;
    };
    const std::size_t april = headerIndex("  2023年 4月");
    ASSERT_NE(april, std::string::npos);
    EXPECT_EQ(lines[april + 1], kWeekdayHeader);
    EXPECT_EQ(lines[april + 2].substr(0, 62), std::string(60, ' ') + " 1");
    EXPECT_EQ(runtime::utf8ToSjis(lines[april + 2]).size(), 70u);  // Saturday ends the line
    const std::size_t october = headerIndex("  2023年 10月");
    ASSERT_NE(october, std::string::npos);
    EXPECT_EQ(lines[october + 2].substr(0, 2), " 1");
    // Every day is 10 bytes and each week line at most 70: the week lines
    // hold 365 days and the indents of the months' first days (2023: Sunday,
    // Wednesday, Wednesday, Saturday, Monday, Thursday, Saturday, Tuesday,
    // Friday, Sunday, Wednesday, Friday: 38 days).
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].find("年 ") == std::string::npos && lines[i] != kWeekdayHeader) {
            const std::size_t n = runtime::utf8ToSjis(lines[i]).size();
            EXPECT_EQ(n % 10, 0u) << i;
            EXPECT_LE(n, 70u) << i;
            bytes += n;
        }
    EXPECT_EQ(bytes, 365u * 10 + 380u);
}

TEST(MansionCalendarExport, TwentyEightKeepsTenBytesWhereTheRelationIsTwentyEight) {
    const DayMansion always4 = [](double) { return 4; };
    const std::vector<std::string> lines = yearCalendarLines(2023, kJst, "JST", "2026/12/14", 5, 28, always4);
    EXPECT_EQ(lines[4].substr(0, 2 + 9 + 2), " 1畢　　  ");
    EXPECT_EQ(runtime::utf8ToSjis(lines[4]).size(), 70u);
}

// What a reader found in a settings file, as the tables below write it.
enum class Found { Sound, Unreadable, Refused, Lacking, Cut, Empty };

void expectFound(const runtime::SettingsFileRead& read, Found found, int line) {
    EXPECT_EQ(read.damaged(), found != Found::Sound);
    EXPECT_EQ(read.badLine, line);
    EXPECT_EQ(!read.refused.empty(), found == Found::Refused) << read.refused;
    EXPECT_EQ(!read.lacking.empty(), found == Found::Lacking || found == Found::Empty);
    EXPECT_EQ(read.cut, found == Found::Cut);
}

TEST(SyukuSettings, ReadingChecksAndDefaults) {
    runtime::testing::TempDir dir;
    const std::string path = (dir.path() / "KEB32Syuku.ikt").string();
    runtime::SettingsFileRead read;
    EXPECT_EQ(readSyukuSettings(path, &read), SyukuSettings{});  // missing: white, black, 27, 0
    EXPECT_TRUE(read.missing);
    EXPECT_FALSE(read.damaged());
    constexpr int W = 0xFFFFFF, B = 0;  // the factory colours
    struct Case {
        std::string text;
        SyukuSettings want;
        Found found;
        int line;
    } cases[] = {
        {"    16777215\n           0\n 28\n 2\n", {0xFFFFFF, 0, 28, 2}, Found::Sound, 0},
        {"0 0 27 1", {0, 0, 27, 1}, Found::Sound, 0},  // one line, no line end: every value there
        // A value the program does not take is its factory value; the rest
        // are read and kept.
        {"0 0 29 5", {0, 0, 27, 0}, Found::Refused, 1},
        {"8421504\n255\n29\n2\n", {8421504, 255, 27, 2}, Found::Refused, 3},
        {"8421504\n255\n28\n5\n", {8421504, 255, 28, 0}, Found::Refused, 4},
        {"8421504\n255\n-1\n2\n", {8421504, 255, 27, 2}, Found::Refused, 3},
        {"-1\n255\n28\n2\n", {W, 255, 28, 2}, Found::Refused, 1},
        {"8421504\n16777216\n28\n2\n", {8421504, B, 28, 2}, Found::Refused, 2},
        // A number that cannot be read: the colours are the factory ones, a
        // count read before it stays, it and what follows are not read.
        {"abc", {W, B, 27, 0}, Found::Unreadable, 1},
        {"8421504\nx\n28\n2\n", {W, B, 27, 0}, Found::Unreadable, 2},
        {"8421504\n255\nnan\n2\n", {W, B, 27, 0}, Found::Unreadable, 3},
        {"8421504\n255\n28\n7,0000\n", {W, B, 28, 0}, Found::Unreadable, 4},
        {"1e400\n255\n28\n2\n", {W, B, 27, 0}, Found::Unreadable, 1},
        {"8421504\n99999999999\n28\n2\n", {W, B, 27, 0}, Found::Unreadable, 2},
        {std::string(10 << 20, '7') + "\n255\n28\n2\n", {W, B, 27, 0}, Found::Unreadable, 1},
        // A file that ends early keeps what it holds.
        {"8421504\n255\n", {8421504, 255, 27, 0}, Found::Lacking, 2},
        {"8421504\n255\n28\n", {8421504, 255, 28, 0}, Found::Lacking, 3},
        {"", {W, B, 27, 0}, Found::Empty, 0},
        // ... and one that ends inside a number with values to come loses
        // that number.
        {"255 65280 28", {255, 65280, 27, 0}, Found::Cut, 1},
        {"8421504\n25", {8421504, B, 27, 0}, Found::Cut, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(readSyukuSettings(path, &read), c.want);
        expectFound(read, c.found, c.line);
    }
    // A folder under the name: the factory values.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_EQ(readSyukuSettings(path, &read), SyukuSettings{});
    EXPECT_TRUE(read.damaged());
    std::filesystem::remove(path);
    const SyukuSettings s{0x123456, 0xFF, 28, 1};
    writeSyukuSettings(path, s);
    EXPECT_EQ(readSyukuSettings(path, &read), s);
    EXPECT_FALSE(read.damaged());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "     1193046\r\n         255\r\n 28\r\n 1\r\n");
}

// Whatever the window leaves (the colour dialog's colours, 27 or 28
// mansions, each of the three methods), the file it writes is read back as
// it was written, without a word.
TEST(SyukuSettings, EverySettingTheWindowCanReachIsReadBackAsWrittenWithoutAWord) {
    runtime::testing::TempDir dir;
    const std::string path = (dir.path() / "KEB32Syuku.ikt").string();
    runtime::testing::expectEachReadBackAsWritten<SyukuSettings>(
        {{"the factory settings", SyukuSettings{}},
         {"the first choice of everything", {0, 0, 27, 0}},
         {"the last choice of everything", {0xFFFFFF, 0xFFFFFF, 28, 2}}},
        [&](const SyukuSettings& s) { writeSyukuSettings(path, s); },
        [&] {
            runtime::SettingsFileRead read;
            const SyukuSettings back = readSyukuSettings(path, &read);
            return runtime::testing::ReadBack<SyukuSettings>{back, runtime::testing::toldOf(path, read)};
        });
}

}  // namespace
}  // namespace syuku
