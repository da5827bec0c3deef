// Time scales and calendar: day numbers, civil fields, delta T, moments and
// field-wise steps.
//
// Day numbers of dates are checked against ERFA's eraCal2jd (Gregorian) and
// Meeus, Astronomical Algorithms, 2nd ed., ch. 7 (Julian calendar).
#include "timescales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace astro {
namespace {

struct Fields {
    double year, month, day, hours, minutes, seconds;
};

// Renders fields as y-m-d h:mi:s with each field cut to a whole number; the year goes through long
// long so negative years keep their sign. Two Fields therefore compare equal by text when their
// whole parts agree, and a fraction such as 59.9 s reads as 59 and is not caught.
std::string text(const Fields& f) {
    return std::to_string(static_cast<long long>(f.year)) + "-" + std::to_string(static_cast<int>(f.month)) + "-" +
           std::to_string(static_cast<int>(f.day)) + " " + std::to_string(static_cast<int>(f.hours)) + ":" +
           std::to_string(static_cast<int>(f.minutes)) + ":" + std::to_string(static_cast<int>(f.seconds));
}

TEST(Uruu, LeapYearsOfBothCalendarsIncludingNegativeYears) {
    struct Row {
        double year;
        std::int32_t flag;
        bool leap;
    };
    // Seconds and centuries separate the calendars: 1900 and -100 are common years in the
    // Gregorian calendar but leap years in the Julian one. Year 0, -4 and -400 are leap years,
    // while -1 and -5 fail the divisible-by-four test in both.
    const Row rows[] = {
        {2000, 0, true},  {1900, 0, false}, {1900, 1, true}, {2024, 0, true}, {2023, 0, false},
        {2023, 1, false}, {0, 0, true},     {0, 1, true},    {-4, 0, true},   {-4, 1, true},
        {-100, 0, false}, {-100, 1, true},  {-400, 0, true}, {-1, 0, false},  {-5, 1, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Uruu(r.year, r.flag), r.leap) << "year " << r.year << " flag " << r.flag;
    }
}

TEST(YYMMDDtoJuliandays, DayNumbersOfPublishedDates) {
    struct Row {
        const char* name;
        double year, month, day;
        std::int32_t flag;
        double mjd;
    };
    // The reform rows show the calendars meeting: Gregorian 1582-10-15 and Julian 1582-10-05 give
    // the same day, -100840. The last rows run on linearly: day 0 of March 2024 is February 29
    // (60369), and month 13 or day 32 of December 1999 both land on 2000-01-01 (51544). EXPECT_EQ
    // is exact, so 51544.25 must come out bit for bit.
    const Row rows[] = {
        {"2000-01-01", 2000, 1, 1, 0, 51544},
        {"1858-11-17 is day 0", 1858, 11, 17, 0, 0},
        {"Gregorian reform day", 1582, 10, 15, 0, -100840},
        {"Julian day before the reform", 1582, 10, 5, 1, -100840},
        {"year 0, March 15", 0, 3, 15, 0, -678867},
        {"Julian -584-03-15", -584, 3, 15, 1, -892175},
        {"1600-01-01", 1600, 1, 1, 0, -94553},
        {"-390-01-01", -390, 1, 1, 0, -821385},
        {"-3000-01-01", -3000, 1, 1, 0, -1774668},
        {"3000-01-01", 3000, 1, 1, 0, 416787},
        {"leap day 2024-02-29", 2024, 2, 29, 0, 60369},
        {"day 0 of March is the last of February", 2024, 3, 0, 0, 60369},
        {"month 13 is January of the next year", 1999, 13, 1, 0, 51544},
        {"days run on past the month", 1999, 12, 32, 0, 51544},
        {"a fraction of a day carries", 2000, 1, 1.25, 0, 51544.25},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(YYMMDDtoJuliandays(r.year, r.month, r.day, r.flag), r.mjd) << r.name;
    }
}

TEST(DYDTtoJuliandays, SplitsNegativeAndYearZeroDatesAndAppliesTheZone) {
    struct Row {
        const char* name;
        double date, time, zone;
        std::int32_t flag;
        double mjd;
    };
    // -5840315 splits as year -584, month 3, day 15 because the sign belongs to the year alone;
    // 315 has no year digits and is year 0. For Japan, 9/24 - 0.375 = 0, so the day is 51544
    // itself. The tolerance of 1e-9 day (about 86 microseconds) still catches the half second
    // (about 5.8e-6 day).
    const Row rows[] = {
        {"Julian -584-03-15", -5840315, 0, 0, 1, -892175},
        {"315 is March 15 of year 0", 315, 0, 0, 0, -678867},
        {"noon", 20000101, 120000, 0, 0, 51544.5},
        {"09:00 in Japan is 00:00 UT", 20000101, 90000, 0.375, 0, 51544},
        {"fraction of a second carries", 20000101, 0.5, 0, 0, 51544 + 0.5 / 86400},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(DYDTtoJuliandays(r.date, r.time, r.zone, r.flag), r.mjd, 1e-9) << r.name;
    }
}

TEST(JuliandaystoDYDT, CivilFieldsInAZoneWithSecondsCut) {
    struct Row {
        const char* name;
        double mjd, zone;
        std::int32_t flag;
        Fields want;
        double date, time;
    };
    // In the west row, 51544.1 - 0.25 = 51543.85, so 0.85 day = 20.4 h gives 20:24:00 on
    // 1999-12-31. In the 56.9 s row the fraction is cut, giving 123456. Every call must also
    // return 0.
    const Row rows[] = {
        {"noon UT in Japan", 51544.5, 0.375, 0, {2000, 1, 1, 21, 0, 0}, 20000101, 210000},
        {"0.9 s after 12:34:56 is cut",
         51544 + (12 * 3600 + 34 * 60 + 56.9) / 86400.0,
         0,
         0,
         {2000, 1, 1, 12, 34, 56},
         20000101,
         123456},
        {"Julian calendar", -100840, 0, 1, {1582, 10, 5, 0, 0, 0}, 15821005, 0},
        {"negative year", -892175, 0, 1, {-584, 3, 15, 0, 0, 0}, -5840315, 0},
        {"year 0", -678867, 0, 0, {0, 3, 15, 0, 0, 0}, 315, 0},
        {"west of Greenwich goes to the day before", 51544.1, -0.25, 0, {1999, 12, 31, 20, 24, 0}, 19991231, 202400},
        {"leap day", 60369.75, 0, 0, {2024, 2, 29, 18, 0, 0}, 20240229, 180000},
    };
    for (const Row& r : rows) {
        // Zero-initialised so that a field the routine never writes compares as 0 rather than as
        // garbage.
        Fields got{};
        double date = 0, time = 0;
        EXPECT_EQ(JuliandaystoDYDT(r.mjd, r.zone, r.flag, got.year, got.month, got.day, got.hours, got.minutes,
                                   got.seconds, date, time),
                  0);
        EXPECT_EQ(text(got), text(r.want)) << r.name;
        EXPECT_EQ(date, r.date) << r.name;
        EXPECT_EQ(time, r.time) << r.name;
    }
}

// A day number a hair below midnight (as sums like hours / 24 - zone give
// it) is taken as that midnight; at the end of a month that must be the
// first day of the next month, not day 32 of this one.
TEST(JuliandaystoDYDT, AHairBelowTheEndOfAMonthIsTheNextMonthsFirstDay) {
    struct Row {
        const char* name;
        double mjd;
        double date;
    };
    // 51575 is 2000-02-01 (51544 + 31) and 51604 is 2000-03-01 (51575 + 29 for leap February). A
    // step of 1e-11 day lies inside the 1e-10 day allowance, so each row must read exactly
    // 00:00:00 of that first day.
    const Row rows[] = {
        {"end of January", 51575 - 1e-11, 20000201},
        {"end of the year", 51544 - 1e-11, 20000101},
        {"end of February of a leap year", 51604 - 1e-11, 20000301},
    };
    for (const Row& r : rows) {
        Fields got{};
        double date = 0, time = 0;
        JuliandaystoDYDT(r.mjd, 0, 0, got.year, got.month, got.day, got.hours, got.minutes, got.seconds, date, time);
        EXPECT_EQ(date, r.date) << r.name;
        EXPECT_EQ(time, 0) << r.name;
    }
}

// Converting a civil time of a zone to universal time, as the birth-data
// files do: 05:30 on the first of a month in India is 00:00 UT of that day.
TEST(JuliandaystoDYDT, CivilMidnightOfAZoneComesOutAsTheFirstOfTheMonthInUniversalTime) {
    // india is 5.5/24 day, which is not exact in binary, so 05:30:00 (53000) minus it can land a
    // hair below the start of the UT day. The dates include ends of a month, of the year and of
    // leap February 2024, where cutting low would give the day before. outTime starts at -1 so a
    // time left unwritten fails.
    const double india = (5 + 30 / 60.0) / 24;
    const double dates[] = {19031001, 19031101, 19040101, 19040201, 20240301, 19991201};
    for (double date : dates) {
        const double n = DYDTtoJuliandays(date, 53000, india, 0);
        double y, m, d, h, mi, s, outDate = 0, outTime = -1;
        JuliandaystoDYDT(n, 0, 0, y, m, d, h, mi, s, outDate, outTime);
        EXPECT_EQ(outDate, date);
        EXPECT_EQ(outTime, 0) << date;
    }
}

TEST(JulianDaysToAtomicdaysDeltaTime, ValuesOfTheModelAtItsSeams) {
    struct Row {
        const char* name;
        double year, month, day;
        std::int64_t seconds;
    };
    // Each date is taken at noon (+0.5). The rows straddle the seams of the model: 89 s on
    // 1599-12-31 against 80 s on 1600-01-01, the fixed 41 s of 1971, one-second rises at July 1972
    // and January 2017, and 70 s at the end of 2021 against 73 s in January 2022.
    const Row rows[] = {
        {"2000-01-01", 2000, 1, 1, 64},  {"2000-12-31", 2000, 12, 31, 64}, {"1972-06-30", 1972, 6, 30, 42},
        {"1972-07-01", 1972, 7, 1, 43},  {"2021-03-01", 2021, 3, 1, 70},   {"2021-12-31", 2021, 12, 31, 70},
        {"2022-01-15", 2022, 1, 15, 73}, {"1599-12-31", 1599, 12, 31, 89}, {"1600-01-01", 1600, 1, 1, 80},
        {"1900-01-01", 1900, 1, 1, -3},  {"1971-06-01", 1971, 6, 1, 41},   {"2016-12-31", 2016, 12, 31, 68},
        {"2017-01-01", 2017, 1, 1, 69},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(JulianDaysToAtomicdaysDeltaTime(YYMMDDtoJuliandays(r.year, r.month, r.day, 0) + 0.5), r.seconds)
            << r.name;
    }
}

// Either side of the leap seconds of 1972-07-01 and 2017-01-01, and a hair
// before midnight (which the calendar counts as the next month): the same
// value whichever moment was asked about before, the month just left, the
// month itself or one far away.
TEST(JulianDaysToAtomicdaysDeltaTime, AMomentsValueDoesNotDependOnTheMomentsAskedBefore) {
    struct Row {
        double year, month, day, fraction;
        std::int64_t seconds;
    };
    // fraction is days added to 00:00 of the date. -1e-6 day (about 0.086 s before midnight) still
    // reads 42, while -1e-11 day reads 43, as the hair-below allowance takes it as July 1.
    const Row rows[] = {
        {1972, 7, 1, -0.5, 42},  {1972, 7, 1, -1e-6, 42}, {1972, 7, 1, -1e-11, 43}, {1972, 7, 1, 0, 43},
        {1972, 7, 1, 1e-7, 43},  {1972, 7, 31, 0.9, 43},  {2017, 1, 1, -1e-11, 69},  {2016, 12, 31, 0.99, 68},
        {2017, 1, 1, 1e-9, 69},  {2017, 1, 31, 0.999, 69},
    };
    const double far = YYMMDDtoJuliandays(1850, 3, 10, 0);
    for (const Row& r : rows) {
        const double n = YYMMDDtoJuliandays(r.year, r.month, r.day, 0) + r.fraction;
        // Before each check another day number is asked about: one far away, one within a day
        // either side, one 20 days either side, or n itself. Anything carried over from that
        // earlier call would then show as a wrong value for n.
        for (const double before : {far, n - 0.6, n + 0.6, n - 20, n + 20, n}) {
            JulianDaysToAtomicdaysDeltaTime(before);
            EXPECT_EQ(JulianDaysToAtomicdaysDeltaTime(n), r.seconds) << r.year << "-" << r.month << "-" << r.day
                                                                     << " + " << r.fraction << " after " << before;
        }
    }
}

// 1972-07-01 is MJD 41499, and 41499 x 86400 = 3585513600. Its 00:00:00 UTC is that plus 43,
// giving 3585513643, and 23:59:59 of June 30 is 3585513600 - 1 + 42, giving 3585513641. The moment
// between them, 3585513642, is the leap second.
TEST(EphmerisTimeToEphmerisTimeDeltaTime, DeltaTOfTheUniversalTimeOfAMoment) {
    // 1972-06-30 23:59:59 UTC and 1972-07-01 00:00:00 UTC either side of the
    // first leap second: the moment is terrestrial time, the value that of
    // its universal time.
    EXPECT_EQ(EphmerisTimeToEphmerisTimeDeltaTime(3585513641), 42);
    EXPECT_EQ(EphmerisTimeToEphmerisTimeDeltaTime(3585513643), 43);
    EXPECT_EQ(EphmerisTimeToEphmerisTimeDeltaTime(51544LL * 86400 + 64), 64);
}

TEST(DYDTtoEphmerisTime, MomentsOfPublishedInstants) {
    struct Row {
        const char* name;
        double date, time, zone;
        std::int32_t flag;
        EphmerisTime moment;
    };
    // 1972-01-01 is MJD 41317, and 41317 x 86400 = 3569788800. Adding the whole-second delta T of
    // 42 (TAI - UTC 10 s plus TT - TAI 32.184 s, rounded) gives 3569788842. The 2000 and 2017 rows
    // likewise add 64 and 69. The Japan row writes the same instant as 09:00 with zone 0.375.
    const Row rows[] = {
        {"1972-01-01 00:00:00 UTC (TAI - UTC 10 s)", 19720101, 0, 0, 0, 3569788842},
        {"the same instant in Japan", 19720101, 90000, 0.375, 0, 3569788842},
        {"2000-01-01 00:00:00 UTC (TAI - UTC 32 s)", 20000101, 0, 0, 0, 51544LL * 86400 + 64},
        {"2017-01-01 00:00:00 UTC (TAI - UTC 37 s)", 20170101, 0, 0, 0, 57754LL * 86400 + 69},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DYDTtoEphmerisTime(r.date, r.time, r.zone, r.flag), r.moment) << r.name;
    }
}

TEST(YYMMDDHHMSSCtoEphmerisTime, SecondSixtyEntersTheLeapSecondOfItsDay) {
    // 08:59:60 in Japan is the June 1972 leap second, not the December one.
    EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(1972, 7, 1, 8, 59, 60, 0.375, 0), 3585513642);
    EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(1972, 6, 30, 23, 59, 60, 0, 0), 3585513642);
    // The December 1972 leap second lies 184 days (July 1 to December 31) and one inserted second
    // after the June one: 3585513642 + 184 x 86400 + 1 = 3601411243.
    EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(1972, 12, 31, 23, 59, 60, 0, 0), 3601411243);
    // The same day written in the Julian calendar (13 days behind).
    EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(1972, 6, 17, 23, 59, 60, 0, 1), 3585513642);
    // Second 60 of a day without a leap second is the next minute's first.
    EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(2000, 1, 1, 0, 0, 60, 0, 0),
              YYMMDDHHMSSCtoEphmerisTime(2000, 1, 1, 0, 1, 0, 0, 0));
}

// Fields beyond their range run on linearly, also through the check by
// the reverse conversion.
TEST(YYMMDDHHMSSCtoEphmerisTime, FieldsBeyondTheirRangeRunOn) {
    struct Row {
        const char* name;
        double day, hours, minutes, seconds;
        double wantDay, wantHours, wantMinutes, wantSeconds;
    };
    // Each row is compared with the same instant written within range, both in Japan's zone. -1 s
    // on day 2 borrows back through midnight to 23:59:59 of day 1, and 150 minutes carry to 02:30.
    const Row rows[] = {
        {"3600 seconds", 1, 0, 0, 3600, 1, 1, 0, 0},
        {"90 seconds", 1, 0, 0, 90, 1, 0, 1, 30},
        {"-1 second", 2, 0, 0, -1, 1, 23, 59, 59},
        {"150 minutes", 1, 0, 150, 0, 1, 2, 30, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(2000, 1, r.day, r.hours, r.minutes, r.seconds, 0.375, 0),
                  YYMMDDHHMSSCtoEphmerisTime(2000, 1, r.wantDay, r.wantHours, r.wantMinutes, r.wantSeconds, 0.375, 0))
            << r.name;
    }
}

TEST(EphmerisTimeToYYMMDDHHMSSCDYDT, LeapSecondsShowAsSecondSixty) {
    struct Row {
        const char* name;
        EphmerisTime moment;
        double zone;
        std::int32_t flag;
        double date, time;
    };
    // One moment is read in three settings: second 60 stays when the zone moves the date (Japan,
    // 1972-07-01 08:59:60) and when the calendar does (Julian 1972-06-17). The moments one before
    // and one after read 23:59:59 and 00:00:00, so only the leap second's own moment carries
    // second 60.
    const Row rows[] = {
        {"first leap second", 3585513642, 0, 0, 19720630, 235960},
        {"first leap second in Japan", 3585513642, 0.375, 0, 19720701, 85960},
        {"first leap second, Julian calendar", 3585513642, 0, 1, 19720617, 235960},
        {"second before it", 3585513641, 0, 0, 19720630, 235959},
        {"second after it", 3585513643, 0, 0, 19720701, 0},
        {"second leap second", 3601411243, 0, 0, 19721231, 235960},
        {"second after that", 3601411244, 0, 0, 19730101, 0},
        {"last leap second", 4989945668, 0, 0, 20161231, 235960},
        {"1972-01-01 00:00:00", 3569788842, 0, 0, 19720101, 0},
    };
    for (const Row& r : rows) {
        Fields f{};
        double date = 0, time = 0;
        EphmerisTimeToYYMMDDHHMSSCDYDT(r.moment, r.zone, r.flag, f.year, f.month, f.day, f.hours, f.minutes, f.seconds,
                                       date, time);
        EXPECT_EQ(date, r.date) << r.name;
        EXPECT_EQ(time, r.time) << r.name;
    }
}

TEST(EphmerisTimeToYYMMDDHHMSSCDYDT, NewYearComesBackAsNewYear) {
    // Each year's New Year moment must come back as 00:00:00 on January 1. The list holds adjacent
    // years that straddle seams of the delta T model (1599/1600, 1970/1971/1972, 2021/2022), as
    // well as negative years, year 0 and years far from the leap-second era.
    const double years[] = {-4000, -3001, -3000, -391, -390, -1,   0,    947,  948,  1599, 1600, 1970,
                            1971,  1972,  2021,  2022, 2049, 2050, 2150, 2151, 2999, 3000, 3001, 4000};
    for (double y : years) {
        const EphmerisTime e = YYMMDDHHMSSCtoEphmerisTime(y, 1, 1, 0, 0, 0, 0, 0);
        Fields f{};
        double date = 0, time = 0;
        EphmerisTimeToYYMMDDHHMSSCDYDT(e, 0, 0, f.year, f.month, f.day, f.hours, f.minutes, f.seconds, date, time);
        EXPECT_EQ(text(f), text({y, 1, 1, 0, 0, 0}));
    }
}

// Moments inside a forward jump of delta T belong to no civil second and
// show as the last second before the jump (1971 holds 41 s, 1972 starts at
// 42 s; 2021 holds 70 s, 2022 starts at 73 s).
TEST(EphmerisTimeToYYMMDDHHMSSCDYDT, MomentsInsideAForwardJumpShowTheSecondBeforeIt) {
    struct Row {
        const char* name;
        double year;
        std::int64_t jump;
    };
    // jump is the rise of delta T at that New Year: 41 to 42 s in 1972 and 70 to 73 s in 2022.
    // first - last is then one civil second plus the jump (2 and 4). The loop visits every moment
    // from last up to first - 1, and all of them must read 23:59:59 on December 31.
    const Row rows[] = {{"1972", 1972, 1}, {"2022", 2022, 3}};
    for (const Row& r : rows) {
        const EphmerisTime first = YYMMDDHHMSSCtoEphmerisTime(r.year, 1, 1, 0, 0, 0, 0, 0);
        const EphmerisTime last = YYMMDDHHMSSCtoEphmerisTime(r.year - 1, 12, 31, 23, 59, 59, 0, 0);
        EXPECT_EQ(first - last, 1 + r.jump) << r.name;
        for (EphmerisTime e = last; e < first; ++e) {
            Fields f{};
            double date = 0, time = 0;
            EphmerisTimeToYYMMDDHHMSSCDYDT(e, 0, 0, f.year, f.month, f.day, f.hours, f.minutes, f.seconds, date, time);
            EXPECT_EQ(text(f), text({r.year - 1, 12, 31, 23, 59, 59})) << r.name << " at " << e - last;
        }
    }
}

TEST(JDplusYYMMDDHHMSSC, FieldWiseStepsWithOneCarryPerField) {
    struct Row {
        const char* name;
        double date, time;
        double years, months, days, hours, minutes, seconds;
        double wantDate, wantTime;
    };
    // Steps run in Japan's zone and are read back in it. January 31 plus a month is February 31,
    // which runs on 2 days in 2024 and 3 in 2023. February 29, 2024 plus a year is February 29,
    // 2025, which runs on to March 1. Thirty hours carry once into the day, giving 06:00 on
    // January 2.
    const Row rows[] = {
        {"Jan 31 + 1 month, leap year", 20240131, 0, 0, 1, 0, 0, 0, 0, 20240302, 0},
        {"Jan 31 + 1 month, common year", 20230131, 0, 0, 1, 0, 0, 0, 0, 20230303, 0},
        {"Mar 1 - 1 day", 20240301, 0, 0, 0, -1, 0, 0, 0, 20240229, 0},
        {"last second of a year + 1 s", 20231231, 235959, 0, 0, 0, 0, 0, 1, 20240101, 0},
        {"Feb 29 + 1 year", 20240229, 0, 1, 0, 0, 0, 0, 0, 20250301, 0},
        {"Jan 25 + 10 days", 20240125, 0, 0, 0, 10, 0, 0, 0, 20240204, 0},
        {"Jan 1 00:00 - 1 s", 20240101, 0, 0, 0, 0, 0, 0, -1, 20231231, 235959},
        {"Jan 15 - 1 month", 20240115, 120000, 0, -1, 0, 0, 0, 0, 20231215, 120000},
        {"+12 months", 20240515, 0, 0, 12, 0, 0, 0, 0, 20250515, 0},
        {"+ 30 hours runs on", 20240101, 0, 0, 0, 0, 30, 0, 0, 20240102, 60000},
    };
    for (const Row& r : rows) {
        const double n =
            JDplusYYMMDDHHMSSC(r.date, r.time, r.years, r.months, r.days, r.hours, r.minutes, r.seconds, 0.375, 0);
        Fields f{};
        double date = 0, time = 0;
        JuliandaystoDYDT(n, 0.375, 0, f.year, f.month, f.day, f.hours, f.minutes, f.seconds, date, time);
        EXPECT_EQ(date, r.wantDate) << r.name;
        EXPECT_EQ(time, r.wantTime) << r.name;
    }
}

TEST(ETplusYYMMDDHHMSSC, StepsTheCivilFieldsOfAMoment) {
    // start is 12:00 on 2024-01-31 in Japan. Zero offsets must return it unchanged and one day
    // must give February 1. One month runs on from February 31 to March 2. The last line passes
    // the June 1972 leap second through its civil fields and must keep its moment, so second 60
    // survives the round trip.
    const EphmerisTime start = DYDTtoEphmerisTime(20240131, 120000, 0.375, 0);
    EXPECT_EQ(ETplusYYMMDDHHMSSC(start, 0, 0, 0, 0, 0, 0, 0.375, 0), start);
    EXPECT_EQ(ETplusYYMMDDHHMSSC(start, 0, 0, 1, 0, 0, 0, 0.375, 0), DYDTtoEphmerisTime(20240201, 120000, 0.375, 0));
    EXPECT_EQ(ETplusYYMMDDHHMSSC(start, 0, 1, 0, 0, 0, 0, 0.375, 0), DYDTtoEphmerisTime(20240302, 120000, 0.375, 0));
    // Zero offsets keep a leap second where it is.
    EXPECT_EQ(ETplusYYMMDDHHMSSC(3585513642, 0, 0, 0, 0, 0, 0, 0, 0), 3585513642);
}

TEST(ChangeChihouji, ShiftsFieldsByTheZoneWithOneBorrowPerField) {
    struct Row {
        const char* name;
        double zone;
        Fields in, want;
    };
    // Zone -3.5/24 has whole hours -4 (rounded down) and +30 minutes, so 01:10 on 2023-12-31
    // borrows to 21:10 on the 30th and then becomes 21:40. Zone 5.5/24 adds 5 h (23:45) and then
    // 30 min, carrying to 00:15 on March 1 of leap 2024. Second 60 is kept while the date moves to
    // July 1.
    const Row rows[] = {
        {"to the last day of a leap February", -0.375, {2024, 3, 1, 5, 0, 0}, {2024, 2, 29, 20, 0, 0}},
        {"to the last day of April", -0.375, {2024, 5, 1, 2, 0, 0}, {2024, 4, 30, 17, 0, 0}},
        {"to the year before", -0.375, {2024, 1, 1, 5, 0, 0}, {2023, 12, 31, 20, 0, 0}},
        {"half-hour zone west", -3.5 / 24, {2023, 12, 31, 1, 10, 0}, {2023, 12, 30, 21, 40, 0}},
        {"to the year after", 0.375, {2023, 12, 31, 20, 0, 0}, {2024, 1, 1, 5, 0, 0}},
        {"second 60 stays", 0.375, {1972, 6, 30, 23, 59, 60}, {1972, 7, 1, 8, 59, 60}},
        {"half-hour zone east", 5.5 / 24, {2024, 2, 29, 18, 45, 10}, {2024, 3, 1, 0, 15, 10}},
    };
    for (const Row& r : rows) {
        Fields f = r.in;
        ChangeChihouji(r.zone, 0, f.year, f.month, f.day, f.hours, f.minutes, f.seconds);
        EXPECT_EQ(text(f), text(r.want)) << r.name;
    }
}

// Offsets of whole minutes that are not exact in binary (+00:23, -00:37)
// still move the clock by whole minutes.
TEST(ChangeChihouji, OddMinuteOffsetsGiveWholeMinutes) {
    struct Row {
        double zone;
        double hours, minutes;
    };
    // Each row expects 12:00 moved by exactly the offset's minutes: +23 gives 12:23, -37 gives
    // 11:23 (hour -1 plus 23 minutes) and +5:29 gives 17:29, although none of these offsets is
    // exact in days.
    const Row rows[] = {
        {(0 + 23 / 60.0) / 24, 12, 23}, {-(0 + 37 / 60.0) / 24, 11, 23}, {(5 + 29 / 60.0) / 24, 17, 29}};
    for (const Row& r : rows) {
        double y = 2024, m = 6, d = 15, h = 12, mi = 0, s = 0;
        ChangeChihouji(r.zone, 0, y, m, d, h, mi, s);
        EXPECT_EQ(h, r.hours) << r.zone;
        EXPECT_EQ(mi, r.minutes) << r.zone;
    }
}

TEST(LeapSecondTables, RowsMatchTheirMonthsAndRiseByOneSecond) {
    // ASSERT stops the test here, so the loop below never runs over a different number of rows.
    ASSERT_EQ(Maxuruubyoudata, 27);
    EXPECT_EQ(UruubyouTDT[0][0], 3569788842);
    EXPECT_EQ(UruubyouTDT[1][0], 3585513642);
    // Row i's TT - UTC is 42 + i, so row 1 (June 1972) is 43 s. next is the yyyymm of the month
    // after the row's day: 1972-06-30 gives 197207, and a December row gives January of the next
    // year, such as 197301. That month's 00:00:00 UTC must be the row's moment plus one second.
    for (int i = 1; i <= Maxuruubyoudata; ++i) {
        const std::int64_t* r = UruubyouTDT[i];
        EXPECT_EQ(r[7], 42 + i) << "row " << i;
        // The row takes effect at the start of the month after its day.
        const double next = r[2] == 12 ? (r[1] + 1) * 100 + 1 : r[1] * 100 + r[2] + 1;
        EXPECT_EQ(uruubyoudata[i], next) << "row " << i;
        // 00:00:00 UTC of that month is the row's moment plus one second.
        EXPECT_EQ(YYMMDDHHMSSCtoEphmerisTime(r[2] == 12 ? r[1] + 1 : r[1], r[2] == 12 ? 1 : r[2] + 1, 1, 0, 0, 0, 0, 0),
                  r[0] + 1)
            << "row " << i;
    }
    // Row 28, just past the last filled row, is still zero in both tables.
    EXPECT_EQ(UruubyouTDT[28][0], 0);
    EXPECT_EQ(uruubyoudata[28], 0);
}

}  // namespace
}  // namespace astro
