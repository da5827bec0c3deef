// The lunar-month table files and the walk from a day count to a lunar date.
#include "lunartable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "shared/astro/captions.h"
#include "shared/astro/eras.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/datetime.h"

namespace eastern {
namespace {

// Folder of the table files, set by the build.
const std::string tables = KEB32_LUNAR_TABLES;

// The shipped table is read once on first use and shared by every test; %b is part of the file
// name as written.
const LunarMonthTable& shipped() {
    static const LunarMonthTable t = readLunarMonthTable(tables + "/KTSQ%b.dat");
    return t;
}

// D of a civil moment at a longitude (local mean time = the zone here).
double dayCount(double date, double time, double zone, double lon) {
    // The header's D: modified Julian day plus longitude / 360 plus 1/24 plus the base. At 135
    // degrees east lon / 360 is 0.375, the same as a +09:00 zone, so local mean time and zone time
    // agree.
    return astro::DYDTtoJuliandays(date, time, zone, 0) + lon / 360.0 + 1.0 / 24.0 + kLunarDayBase;
}

// Every entry is rest except the first ones, which are head's.
LunarMonthTable tableOf(std::vector<std::int32_t> head, std::int32_t rest) {
    LunarMonthTable t{};
    t.fill(rest);
    for (std::size_t i = 0; i < head.size(); ++i) t[i] = head[i];
    return t;
}

// The first line is skipped as a header; cells are split at every comma with no quoting.
std::vector<std::vector<std::string>> readCsv(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(LunarWalk, FirstDayOfTheTableAndTheDayBefore) {
    const LunarDate first = LunarDateFromTable(shipped(), 1.0);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.year, 1600);
    EXPECT_EQ(first.month, 1);
    EXPECT_EQ(first.day, 1);
    EXPECT_EQ(first.leap, 0);
    // Before the first month there is no lunar date (never a day 0).
    EXPECT_FALSE(LunarDateFromTable(shipped(), 0.99).valid);
    EXPECT_FALSE(LunarDateFromTable(shipped(), -400.0).valid);
}

// With 30, 0, 29, 29 then 30s: month 1 covers D 1 to below 31, leap month 1 D 31 to below 60,
// month 2 from 60 and month 3 from 89.
TEST(LunarWalk, IntercalaryMarkerMakesTheNextEntryALeapMonth) {
    const LunarMonthTable t = tableOf({30, 0, 29, 29}, 30);
    struct Row {
        double D;
        int month, day, leap;
    };
    const Row rows[] = {{1, 1, 1, 0},  {30.99, 1, 30, 0}, {31, 1, 1, 1}, {59.5, 1, 29, 1},
                        {60, 2, 1, 0}, {88.99, 2, 29, 0}, {89, 3, 1, 0}};
    for (const Row& r : rows) {
        const LunarDate d = LunarDateFromTable(t, r.D);
        EXPECT_TRUE(d.valid) << r.D;
        EXPECT_EQ(d.month, r.month) << r.D;
        EXPECT_EQ(d.day, r.day) << r.D;
        EXPECT_EQ(d.leap, r.leap) << r.D;
        // The whole part of offset is the day.
        EXPECT_DOUBLE_EQ(std::trunc(d.offset), d.day) << r.D;
    }
}

TEST(LunarWalk, ThirteenthRegularMonthIsMonthOneOfTheNextYear) {
    // With all months of 30 days twelve months fill 360 days, so D = 361 falls in the thirteenth.
    const LunarMonthTable t = tableOf({}, 30);
    const LunarDate d = LunarDateFromTable(t, 12 * 30 + 1);
    EXPECT_EQ(d.year, 1601);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
}

// At 135 degrees and +09:00 the added 1/24 makes 23:00 the start of the lunar day, so 22:30 is day
// 25 and 23:30 already day 26.
TEST(LunarWalk, TwentyThreeThirtyLocalMeanTimeIsTheNextLunarDay) {
    // 2000-01-01 is old-calendar 11-25 of lunar 1999.
    const LunarDate evening = LunarDateFromTable(shipped(), dayCount(20000101, 223000, 0.375, 135));
    const LunarDate late = LunarDateFromTable(shipped(), dayCount(20000101, 233000, 0.375, 135));
    EXPECT_EQ(evening.month, 11);
    EXPECT_EQ(evening.day, 25);
    EXPECT_EQ(late.day, 26);
}

TEST(LunarWalk, NoLunarDatePastTheLastMonthOfTheTable) {
    // A table that ends on a marker has no month after it.
    const LunarMonthTable marker = tableOf({}, 29);
    // total sums every entry but the last, the 0 marker; D = total lies in the final 29-day month,
    // which covers total - 28 up to below total + 1.
    LunarMonthTable t = marker;
    t.back() = 0;
    double total = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) total += t[i];
    EXPECT_TRUE(LunarDateFromTable(t, total).valid);
    EXPECT_FALSE(LunarDateFromTable(t, total + 1).valid);
    EXPECT_FALSE(LunarDateFromTable(t, 1e9).valid);
}

TEST(LunarTableFile, ShippedTableBeginsWithLunar1600AndEndsWithMonth12Of2124) {
    const LunarMonthTable& t = shipped();
    const std::vector<std::int32_t> head = {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29};
    EXPECT_EQ(std::vector<std::int32_t>(t.begin(), t.begin() + 12), head);
    double total = 0;
    for (std::int32_t h : t) total += h;
    // With no marker, total + 0.5 lies in the last day of the last month and total + 1 in no
    // month.
    const LunarDate last = LunarDateFromTable(t, total + 0.5);
    EXPECT_TRUE(last.valid);
    EXPECT_EQ(last.year, 2124);
    EXPECT_EQ(last.month, 12);
    EXPECT_EQ(last.leap, 0);
    EXPECT_FALSE(LunarDateFromTable(t, total + 1).valid);
    // Its last day is 2125-02-02.
    double y, mo, d, h, mi, s, date, time;
    // total less kLunarDayBase takes the last day's D back to a modified Julian day at longitude
    // 0.
    astro::JuliandaystoDYDT(total - kLunarDayBase, 0, 0, y, mo, d, h, mi, s, date, time);
    EXPECT_EQ(date, 21250202);
    // The Zi Wei program's file holds the same months.
    EXPECT_EQ(readLunarMonthTable(tables + "/KTSsmq%b.dat"), t);
}

// Every day from 16000215 to 18721231 at noon, +09:00 and 135 degrees, is walked and compared with
// Qgengoi, whose month is the walk's month plus 100 in a leap month; only the first five
// mismatches are listed.
TEST(LunarTableFile, WalkAgreesWithTheOldCalendarEveryDayTo1872) {
    const LunarMonthTable& t = shipped();
    const double from = astro::DYDTtoJuliandays(16000215, 0, 0, 0);
    const double to = astro::DYDTtoJuliandays(18721231, 0, 0, 0);
    int days = 0, mismatches = 0;
    for (double mjd = from; mjd <= to; mjd += 1) {
        double y, mo, d, h, mi, s, date, time;
        astro::JuliandaystoDYDT(mjd, 0, 0, y, mo, d, h, mi, s, date, time);
        double ky, km, kd;
        astro::Qgengoi(date, ky, km, kd);
        const LunarDate w = LunarDateFromTable(t, dayCount(date, 120000, 0.375, 135));
        const bool same = w.valid && w.year == ky && w.month + 100 * w.leap == km && w.day == kd;
        if (!same && ++mismatches <= 5)
            ADD_FAILURE() << date << ": walk " << w.year << "/" << (w.leap ? "閏" : "") << w.month << "/" << w.day
                          << ", old calendar " << ky << "/" << km << "/" << kd;
        ++days;
    }
    EXPECT_EQ(mismatches, 0);
    // More than 99000 days shows the loop covered the whole range.
    EXPECT_GT(days, 99000);
    struct Row {
        double date;
        int month, leap, day;
    };
    // A leap month 4, the regular month 5 after it and the last day are checked one by one.
    for (const Row& r : {Row{18680522, 4, 1, 1}, Row{18680620, 5, 0, 1}, Row{18721231, 12, 0, 2}}) {
        const LunarDate w = LunarDateFromTable(t, dayCount(r.date, 120000, 0.375, 135));
        EXPECT_EQ(w.month, r.month) << r.date;
        EXPECT_EQ(w.leap, r.leap) << r.date;
        EXPECT_EQ(w.day, r.day) << r.date;
    }
}

TEST(LunarTableFile, MonthsAfter2100AgreeWithDateChinese) {
    // Fixture: the Japanese calendar of date-chinese 2.1.4 (make_fixture.mjs).
    // Left out: months whose new moon lies within minutes of midnight of JST,
    // where the two sources' Moon decides the day:
    //  - 2123-1: its new moon falls near midnight of JST between 2123-01-26
    //    and 01-27 (date-chinese starts the month on the 27th).
    const std::set<std::string> nearMidnight = {"2123-1-0"};
    const LunarMonthTable& t = shipped();
    int compared = 0;
    for (const auto& row : readCsv(std::string(EASTERN_FIXTURE_DIR) + "/months2101.csv")) {
        const int year = std::stoi(row[0]), month = std::stoi(row[1]), leap = std::stoi(row[2]);
        if (year < 2101 || year > 2124) continue;
        const std::string key = row[0] + "-" + row[1] + "-" + row[2];
        // mjd + 0.5 is the row's Julian day less 2400000.5, its modified Julian day; with no
        // longitude term the walk must give day 1 of the row's month.
        const double mjd = std::stod(row[3]) - 2400001.0;
        const LunarDate w = LunarDateFromTable(t, mjd + 0.5 + kLunarDayBase);
        const bool same = w.valid && w.year == year && w.month == month && w.leap == leap && w.day == 1;
        if (nearMidnight.count(key)) {
            // A listed month that starts to agree fails here, so the list holds only months that
            // still differ.
            EXPECT_FALSE(same) << key << " now agrees: drop it from the list";
            continue;
        }
        EXPECT_TRUE(same) << key << ": walk " << w.year << "/" << w.leap << "/" << w.month << "/" << w.day;
        ++compared;
    }
    EXPECT_GT(compared, 290);
}

TEST(LunarTableFile, SectionalTermsAgreeWithLunarJavascriptWithinTwoMinutes) {
    // Read through the table reader: each value kept as a modified Julian day.
    const std::vector<double> terms = readSolarTermTable(tables + "/sichuJD.dat");
    ASSERT_EQ(terms.size(), kSolarTermTableSize);
    int compared = 0;
    for (const auto& row : readCsv(std::string(EASTERN_FIXTURE_DIR) + "/terms.csv")) {
        const int y = std::stoi(row[0]);
        for (std::size_t i = 0; i < 12; ++i) {
            // The fixture's Julian days become modified Julian days as in the reader, and the
            // difference is compared in minutes.
            const double expected = std::stod(row[i + 1]) - 2400000.5;
            // Row y of the table starts at index (y - 1600) x 12.
            EXPECT_NEAR((terms[static_cast<std::size_t>(y - 1600) * 12 + i] - expected) * 1440.0, 0.0, 2.0)
                << y << " " << i;
            ++compared;
        }
    }
    // The fixture holds 201 years of twelve terms.
    EXPECT_EQ(compared, 201 * 12);
    // Every row a year on from the one before, the terms in time order.
    for (std::size_t k = 1; k < terms.size(); ++k) ASSERT_GT(terms[k], terms[k - 1]) << k;
}

// Three bad files: one missing, one a number short of 552 x 12, and one whose second token
// "2305448.x" stops the read before the full count even though enough numbers follow.
TEST(LunarTableFile, SolarTermTableMissingOrShortIsTheRunTimesIoErrorNamingIt) {
    runtime::testing::TempDir dir;
    const auto expectIoError = [](const std::string& path, const char* name) {
        try {
            readSolarTermTable(path);
            ADD_FAILURE() << "no error for " << name;
        } catch (const runtime::EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    };
    expectIoError(dir / "sichuJD.dat", "sichuJD.dat");
    {
        std::ofstream out(dir / "short.dat");
        for (std::size_t i = 0; i + 1 < kSolarTermTableSize; ++i) out << "2305447.5" << (i % 12 == 11 ? "\r\n" : " ");
    }
    expectIoError(dir / "short.dat", "short.dat");
    {
        std::ofstream out(dir / "text.dat");
        out << "2305447.5 2305448.x\r\n";
        for (std::size_t i = 0; i < kSolarTermTableSize; ++i) out << "2305447.5 ";
    }
    expectIoError(dir / "text.dat", "text.dat");
    // A full table with a signed value and text after it reads whole.
    {
        std::ofstream out(dir / "full.dat");
        out << "+2400001.25";
        for (std::size_t i = 1; i < kSolarTermTableSize; ++i) out << (i % 12 == 0 ? "\r\n" : " ") << "2400000.5";
        out << "\r\nend of table\r\n";
    }
    const std::vector<double> full = readSolarTermTable(dir / "full.dat");
    ASSERT_EQ(full.size(), kSolarTermTableSize);
    // "+2400001.25" reads past its sign as 2400001.25, kept as 0.75; the last 2400000.5 as 0; the
    // closing text is never read.
    EXPECT_DOUBLE_EQ(full.front(), 0.75);
    EXPECT_DOUBLE_EQ(full.back(), 0.0);
}

// The six numbers of short.dat fall far short of 6686.
TEST(LunarTableFile, MissingOrShortFileIsTheRunTimesIoErrorNamingIt) {
    runtime::testing::TempDir dir;
    try {
        readLunarMonthTable(dir / "KTSQ%b.dat");
        ADD_FAILURE() << "no error for a missing file";
    } catch (const runtime::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("KTSQ%b.dat"), std::string::npos) << e.what();
    }
    { std::ofstream(dir / "short.dat") << "29 30 29\r\n30 0 29\r\n"; }
    try {
        readLunarMonthTable(dir / "short.dat");
        ADD_FAILURE() << "no error for a short file";
    } catch (const runtime::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("short.dat"), std::string::npos) << e.what();
    }
    // Anything after the 6686th number is ignored.
    {
        std::ofstream out(dir / "long.dat");
        // Even indexes hold 30 and odd ones 29, so the last, index 6685, holds 29.
        for (std::size_t i = 0; i < kLunarMonthTableSize; ++i)
            out << (i % 2 ? 29 : 30) << (i % 12 == 11 ? "\r\n" : " ");
        out << "end of table\r\n";
    }
    EXPECT_EQ(readLunarMonthTable(dir / "long.dat")[kLunarMonthTableSize - 1], 29);
}

TEST(LunarTableFile, DateDialogReadsTheBuildsTableWithoutAMessage) {
    platform::test::ScriptedDialogs dlg;  // fails on any message
    astro::CaptionTable captions;
    // checkLunarMonthTable reads the build system folder's table with no message, and the dialog's
    // copy tq must match the shipped table entry by entry.
    dialogs::checkLunarMonthTable(std::string(KEB32_BUILD_SYSDIR) + "/", captions);
    const LunarMonthTable& t = shipped();
    for (std::size_t i = 0; i < dialogs::lunarMonthTableSize; ++i)
        ASSERT_EQ(dialogs::KEB32tavocommA1::tq[i], t[i]) << i;
}

}  // namespace
}  // namespace eastern
